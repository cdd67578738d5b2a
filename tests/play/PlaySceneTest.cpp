// The play scene's construction, first-run help, end of a stage and the unlock rule.
#include "PlayTestSupport.h"
#include "play/GameStage.h"
#include "play/HelpLayer.h"
#include "screens/ClearLayer.h"

using playtest::PlayTest;

namespace {

// One row of the construction test: the number put into the run state, the title the scene must
// then show, and the class name the stage node must report.
struct BuildCase {
    int stage;
    const char* title;
    const char* stageClass;  // null: the host holds no stage
};

class PlaySceneBuild : public PlayTest, public ::testing::WithParamInterface<BuildCase> {};

// Enters the stage and checks what stands there after a single frame, before any input. The ASSERT
// lines guard pointers that are used right after them; the other checks let the test go on, so one
// run can report several differences.
TEST_P(PlaySceneBuild, FrameTitleMenuHiddenPopUpsAndStage) {
    const BuildCase& c = GetParam();
    GameScene* scene = enter(c.stage);

    const lumen::Node* frame = scene->getChildByTag(GameScene::kStageFrameTag);
    ASSERT_NE(frame, nullptr);
    const lumen::Rect box = frame->getBoundingBox();
    EXPECT_FLOAT_EQ(box.getMinX(), 10.f);
    // The window is 568 points high here, so a top edge at 563 leaves a margin of 5 points.
    EXPECT_FLOAT_EQ(box.getMaxY(), 563.f);
    auto* title = dynamic_cast<lumen::Label*>(scene->getChildByTag(GameScene::kStageTitleTag));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), c.title);
    EXPECT_EQ(scene->getChildByTag(GameScene::kTopMenuTag), scene->topMenu);
    EXPECT_TRUE(shown(scene->topMenu));
    // Tags 16 to 45 span four pop-ups: the menu from 16, the explanation from 22, the hint list
    // from 27 and the video prompt from 41. rangeHidden passes over tags without a node, such as
    // 43, so this proves that nothing in the range is visible, not that its nodes exist.
    EXPECT_TRUE(rangeHidden(scene, 16, 45));
    EXPECT_TRUE(scene->getIsGameStart());
    EXPECT_FALSE(scene->getIsGameOver());

    GameLayer* host = scene->getGameLayer();
    ASSERT_NE(host, nullptr);
    if (c.stageClass) {
        lumen::Node* stage = host->getChildByTag(1);
        ASSERT_NE(stage, nullptr);
        // Both sides are C strings: STREQ compares their characters, where EXPECT_EQ would compare
        // addresses.
        EXPECT_STREQ(stage->getClassName(), c.stageClass);
        EXPECT_EQ(stage->getLocalZOrder(), 1);
        EXPECT_EQ(static_cast<lumen::Node*>(host->getStage()), stage);
    } else {
        // A number without a stage still gets its host layer, only an empty one, so users of
        // getStage have to expect null.
        EXPECT_EQ(host->getChildrenCount(), 0u);
        EXPECT_EQ(host->getStage(), nullptr);
    }
}

// Stages 1 and 10 are built, while 0 and 11, just outside them, leave the host empty. The titles
// also pin the two-digit padding: 0 gives "STAGE 00" although no stage is made.
INSTANTIATE_TEST_SUITE_P(Stages, PlaySceneBuild,
                         ::testing::Values(BuildCase{1, "STAGE 01", "GameStage1"},
                                           BuildCase{10, "STAGE 10", "GameStage10"},
                                           BuildCase{0, "STAGE 00", nullptr},
                                           BuildCase{11, "STAGE 11", nullptr}));

// The top bar ends 10 points from the right edge and 5 below the top, its buttons 15 x s apart.
void expectTopBarInTheCorner(GameScene* scene, float s) {
    // An ASSERT here leaves only this helper, and the calling test carries on. The order of the
    // children matters below: 0 is the hint button on the left, 1 the menu button at the corner.
    ASSERT_NE(scene->topMenu, nullptr);
    ASSERT_EQ(scene->topMenu->getChildren().size(), 2u);
    const lumen::Size win = lumen::Director::getInstance()->getWinSize();
    const lumen::Rect hint = host::Harness::worldBox(scene->topMenu->getChildren()[0]);
    const lumen::Rect menu = host::Harness::worldBox(scene->topMenu->getChildren()[1]);
    EXPECT_NEAR(menu.getMaxX(), win.width - 10.f, 1e-3);
    EXPECT_NEAR(hint.getMaxY(), win.height - 5.f, 1e-3);
    // Only this gap follows the scale: 15 points at s = 1, about 12.7 at s = 480 / 568. The
    // margins of 10 and 5 checked above are the same for both.
    EXPECT_NEAR(menu.getMinX() - hint.getMaxX(), 15.f * s, 1e-3);
}

// Measures the pop-ups without opening them. They are laid out when the scene is built and merely
// hidden, so their world boxes can be read at once.
TEST_F(PlayTest, PopUpLayoutAgainstTheirBoards) {
    GameScene* scene = enter(1);
    expectTopBarInTheCorner(scene, 1.f);
    using host::Harness;
    const float near = 1e-3f;

    // Menu pop-up: rows stand on their y, centred on W/2; the close button 20 above the bottom.
    const lumen::Rect board = Harness::worldBox(scene->getChildByTag(17));
    const lumen::Rect title = Harness::worldBox(scene->getChildByTag(18));
    EXPECT_NEAR(title.getMaxY(), board.getMaxY() - 15.f, near);
    const lumen::Rect replay = Harness::worldBox(menuItem(scene, 19, 0));
    const lumen::Rect select = Harness::worldBox(menuItem(scene, 19, 1));
    const lumen::Rect help = Harness::worldBox(menuItem(scene, 20, 0));
    const lumen::Rect share = Harness::worldBox(menuItem(scene, 20, 1));
    // The title's top is 15 below the board's, so of these 30 points 15 lie above the title and 15
    // between the title and the top of the row. Subtracting the button's height as well gives the
    // row's lower edge.
    const float firstRow = board.getMaxY() - title.size.height - replay.size.height - 30.f;
    EXPECT_NEAR(replay.getMinY(), firstRow, near);
    EXPECT_NEAR(select.getMinY(), firstRow, near);
    EXPECT_NEAR(select.getMinX() - replay.getMaxX(), 20.f, near);
    // The window is 320 points wide, so 160 is its middle. The pair is centred by its outer edges,
    // which holds even if the two buttons differ in width.
    EXPECT_NEAR((replay.getMinX() + select.getMaxX()) / 2.f, 160.f, near);
    // The second row hangs from the first: its top is 25 below the lower edge of the first row,
    // and taking off its own height gives its lower edge.
    EXPECT_NEAR(help.getMinY(), firstRow - help.size.height - 25.f, near);
    EXPECT_NEAR(share.getMinY(), help.getMinY(), near);
    EXPECT_NEAR((help.getMinX() + share.getMaxX()) / 2.f, 160.f, near);
    const lumen::Rect close = Harness::worldBox(menuItem(scene, 21));
    EXPECT_NEAR(close.getMinY(), board.getMinY() + 20.f, near);
    EXPECT_NEAR(close.getMidX(), board.getMidX(), near);

    // Hint list: icons down the left of the board, each button right of its icon, labels inside.
    const lumen::Rect list = Harness::worldBox(scene->getChildByTag(28));
    const lumen::Rect heading = Harness::worldBox(scene->getChildByTag(29));
    EXPECT_NEAR(heading.getMaxY(), list.getMaxY() - 15.f, near);
    // Holds the element the next icon hangs from: the heading for the first round, then the icon
    // of the round before. The first gap is 35 points, the later ones 20.
    lumen::Rect above = heading;
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        // Each hint row takes three tags in a row: icon 30 + 3k, the button's menu 31 + 3k, label
        // 32 + 3k. For k = 2 that is 36, 37 and 38.
        const lumen::Rect icon = Harness::worldBox(scene->getChildByTag(30 + 3 * k));
        EXPECT_NEAR(icon.getMinX(), list.getMinX() + 15.f, near);
        EXPECT_NEAR(icon.getMaxY(), above.getMinY() - (k == 0 ? 35.f : 20.f), near);
        const lumen::Rect button = Harness::worldBox(menuItem(scene, 31 + 3 * k));
        EXPECT_NEAR(button.getMinX(), icon.getMaxX(), near);
        EXPECT_NEAR(button.getMidY(), icon.getMidY(), near);
        // The label is a child of the scene and not of the button, so its place inside the button
        // is a matter of world coordinates: 20 points from the left edge and centred in height.
        const lumen::Node* label = scene->getChildByTag(32 + 3 * k);
        EXPECT_NEAR(Harness::worldBox(label).getMinX(), button.getMinX() + 20.f, near);
        EXPECT_NEAR(Harness::worldBox(label).getMidY(), button.getMidY(), near);
        above = icon;
    }
    // The buttons are placed from the left, so the board's right edge needs a check of its own;
    // the third row stands for it.
    EXPECT_LT(Harness::worldBox(menuItem(scene, 37)).getMaxX(), list.getMaxX());

    // Video confirmation: the text 10 below the top, "no" then "yes" 20 apart above the bottom.
    const lumen::Rect prompt = Harness::worldBox(scene->getChildByTag(42));
    EXPECT_NEAR(Harness::worldBox(scene->getChildByTag(44)).getMaxY(), prompt.getMaxY() - 10.f,
                near);
    // No child carries tag 43. Range checks over 41 to 45 still work because they pass over
    // missing nodes.
    EXPECT_EQ(scene->getChildByTag(43), nullptr);
    // Item 0 is "no" on the left and item 1 is "yes" on the right; the tests that answer the
    // prompt pick the items by these indices.
    const lumen::Rect no = Harness::worldBox(menuItem(scene, 45, 0));
    const lumen::Rect yes = Harness::worldBox(menuItem(scene, 45, 1));
    EXPECT_NEAR(no.getMinY(), prompt.getMinY() + 20.f, near);
    EXPECT_NEAR(yes.getMinX() - no.getMaxX(), 20.f, near);
    EXPECT_NEAR((no.getMinX() + yes.getMaxX()) / 2.f, prompt.getMidX(), near);
}

// The same fixture with a lower window, for what depends on the height.
class ShortWindow : public PlayTest {
protected:
    // Static because the result is passed to the base constructor, before this object's own part
    // exists. It starts from withJava so that the JVM is started here too.
    static host::HarnessOptions shortFrame() {
        host::HarnessOptions options = withJava();
        options.frameHeight = 960.f;  // 320 x 480 points
        return options;
    }
    ShortWindow() : PlayTest(shortFrame()) {}
};

TEST_F(ShortWindow, HudShrinksWhileMarginsStay) {
    GameScene* scene = enter(1);
    // The HUD's scale is the window's height over the 568 points of the full layout, here about
    // 0.845.
    const float s = 480.f / 568.f;
    const lumen::Node* frame = scene->getChildByTag(GameScene::kStageFrameTag);
    ASSERT_NE(frame, nullptr);
    EXPECT_NEAR(frame->getScale(), s, 1e-5);
    EXPECT_FLOAT_EQ(frame->getBoundingBox().getMinX(), 10.f);
    // 480 - 5 = 475: the margin at the top stays 5 points and is not multiplied by s, which would
    // give about 4.2.
    EXPECT_FLOAT_EQ(frame->getBoundingBox().getMaxY(), 475.f);
    EXPECT_NEAR(scene->getChildByTag(GameScene::kStageTitleTag)->getScale(), s, 1e-5);
    ASSERT_FALSE(scene->topMenu->getChildren().empty());
    EXPECT_NEAR(scene->topMenu->getChildren()[0]->getScale(), s, 1e-5);
    expectTopBarInTheCorner(scene, s);
}

// Passing true to enter leaves the stored help flag alone, so the first scene finds no value and
// shows the help, and the second finds what the first one stored.
TEST_F(PlayTest, FirstPlayShowsHelpOnceReportingItBeforeThePlayScene) {
    GameScene* scene = enter(1, true);
    // The default given is true, so this passes only if the scene has really stored false. It does
    // so when the help appears, not when it is closed.
    EXPECT_FALSE(PrivateUserDefault::getValue("is_show_help", true));
    auto* help = harness.find<HelpLayer>();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->getParent(), scene);
    EXPECT_EQ(help->getLocalZOrder(), 100);
    EXPECT_TRUE(paused());
    const std::string calls = playtest::javaCalls();
    const size_t help3 = calls.find("onSceneEnter(3)");
    ASSERT_NE(help3, std::string::npos) << calls;
    // The search starts at the position of the help's report, so it succeeds only if a report of 0
    // follows the 3. Without that offset the order would not be tested.
    EXPECT_NE(calls.find("onSceneEnter(0)", help3), std::string::npos) << calls;

    // Closing runs the director for the 0.3 s close, then the help is gone and play goes on.
    ASSERT_TRUE(harness.tapNode(menuItem(help, HelpLayer::kCloseMenuTag)));
    EXPECT_FALSE(paused());
    // 0.35 s is just past the 0.3 s of the close. These actions run on the director, which is why
    // it has to be running from the tap onwards and not only once the help is gone.
    harness.advance(0.35f);
    EXPECT_EQ(harness.find<HelpLayer>(), nullptr);
    EXPECT_FALSE(paused());

    enter(1, true);
    EXPECT_EQ(harness.find<HelpLayer>(), nullptr);
}

// The help lies over an open menu pop-up here, so closing it has to return to a paused game,
// unlike the first-run help, whose closing lets play go on.
TEST_F(PlayTest, HelpFromTheMenuPopUpPausesAgainWhenItCloses) {
    // After the pop-up has paused, and within its 0.1 s (its pause must not hit the help's close).
    for (int framesOpen : {6, 2}) {
        SCOPED_TRACE(framesOpen);
        GameScene* scene = enter(2);
        // Calls the handler directly instead of tapping the button, so the count of frames starts
        // exactly at the opening. The null sender is accepted by the handlers used in these tests.
        scene->menuTouched(nullptr);
        harness.step(framesOpen);
        ASSERT_TRUE(harness.tapNode(menuItem(scene, 20, 0)));  // help
        auto* help = harness.find<HelpLayer>();
        ASSERT_NE(help, nullptr);
        EXPECT_TRUE(paused());
        // With 2 frames the pop-up's own pause has not happened yet and must be dropped when the
        // help opens. Left waiting, it would strike while the director runs for the help's close,
        // and the help would never go away.
        EXPECT_FALSE(scene->isPausePending());
        // The help's click plays out; the menu's own click waits behind the pop-up.
        const auto& effects = harness.audio().getEffects();
        // At least two effects are needed because the checks below read the last and the last but
        // one: the help's click, then the click that opened the menu.
        ASSERT_GE(effects.size(), 2u);
        EXPECT_EQ(effects.back().file, "SE_choice.mp3");
        EXPECT_EQ(effects.back().state, lumen::AudioEngine::EffectState::PLAYING);
        EXPECT_EQ(effects[effects.size() - 2].file, "SE_btn.mp3");
        EXPECT_EQ(effects[effects.size() - 2].state, lumen::AudioEngine::EffectState::PAUSED);

        lumen::Node* close = menuItem(help, HelpLayer::kCloseMenuTag);
        // Emptied so that the count of SE_btn.mp3 further down covers only the presses on the
        // close button, without the click that opened the menu.
        trace.clear();
        // Press, one frame and release are sent singly, so that the state right after the release
        // can be checked before the close sequence has run.
        harness.press(host::Harness::worldCentre(close));
        harness.step(1);
        harness.release(host::Harness::worldCentre(close));
        EXPECT_FALSE(paused());
        // A second press during the close sequence does nothing.
        harness.tapNode(close);
        harness.advance(0.35f);
        EXPECT_EQ(harness.find<HelpLayer>(), nullptr);
        EXPECT_TRUE(paused());
        // Two presses, one sound: the second press was dropped and did not start a second close.
        EXPECT_EQ(traceCount("effect SE_btn.mp3"), 1u);

        ASSERT_TRUE(harness.tapNode(menuItem(scene, 21)));  // close the menu pop-up
        EXPECT_FALSE(paused());
        // 0.3 s is three times the pop-up's delay, long enough to show a pause that was left
        // waiting.
        harness.advance(0.3f);
        EXPECT_FALSE(paused());
    }
}

// --- end of a stage -----------------------------------------------------------------------------

struct EndCase {
    // The result passed to gameEnd. Both frame counts below start at that call, so framesToResult
    // includes the frames up to the curtain.
    bool cleared;
    int framesToCurtain;
    int framesToResult;
    const char* sound;
    const char* sign;
    const char* otherSign;
};

class EndTimeline : public PlayTest, public ::testing::WithParamInterface<EndCase> {};

// Follows the end of a stage frame by frame: sound and sign at once, then the curtain, the stored
// state, and last the result scene.
TEST_P(EndTimeline, ResultAfterItsFramesAndASecondEndIgnored) {
    const EndCase& c = GetParam();
    StageManager::getInstance()->setCurrStage(4);
    // Stage 4 starts as Unlocked, so a clear shows up as a change to Cleared, while after a game
    // over it has to stay as it is.
    for (int j = 1; j <= 10; ++j) PrivateUserDefault::setIsClearStage(j, StageState::Unlocked);
    GameScene* scene = enter(4);
    scene->getGameLayer()->gameEnd(c.cleared, c.cleared ? "first" : "");
    // The second call reports the opposite result with another text. Had it any effect, the other
    // sound, the other sign or the text "second" would turn up in the checks below.
    scene->getGameLayer()->gameEnd(!c.cleared, "second");

    EXPECT_TRUE(scene->getIsGameOver());
    EXPECT_TRUE(traced("effect " + std::string(c.sound)));
    // The sum over both sounds is 1, so exactly one ending has played, and the line above tells
    // which.
    EXPECT_EQ(traceCount("effect SE_door_1.mp3") + traceCount("effect SE_gameover.mp3"), 1u);
    EXPECT_EQ(harness.audio().getMusicState(), lumen::AudioEngine::MusicState::STOPPED);
    EXPECT_NE(harness.findByFrame(c.sign), nullptr);
    EXPECT_EQ(harness.findByFrame(c.otherSign), nullptr);
    // For a clear the line looked for is: end cleared=1 text="first". It must occur once, so the
    // ignored second call may not log a line either.
    EXPECT_EQ(traceCount(std::string("end cleared=") + (c.cleared ? "1" : "0") + " text=\"" +
                         (c.cleared ? "first" : "") + "\""),
              1u);

    // The curtain falls when the stamp has shrunk, over the landed sign.
    auto curtain = [scene]() -> const lumen::Node* {
        // Searches the scene's children afresh on each call, since the curtain does not exist at
        // first. Colour and full opacity are both required, so a half-transparent layer is not
        // taken for it.
        for (const lumen::Node* child : scene->getChildren()) {
            auto* layer = dynamic_cast<const lumen::ColorLayer*>(child);
            if (layer && layer->getColor() == lumen::Color3B(41, 41, 41) &&
                layer->getOpacity() == 255) {
                return layer;
            }
        }
        return nullptr;
    };
    // Stops one frame short and then takes the last one, which fixes the exact frame: for a clear
    // 98 frames without a curtain, and it is there on the 99th.
    harness.step(c.framesToCurtain - 1);
    EXPECT_EQ(curtain(), nullptr);
    harness.step(1);
    ASSERT_NE(curtain(), nullptr);
    EXPECT_EQ(curtain()->getLocalZOrder(), 100);
    const lumen::Node* sign = harness.findByFrame(c.sign);
    ASSERT_NE(sign, nullptr);
    // 0.785 x 568 = 445.88. Together with the scale of 1 this shows that the sign has finished its
    // movement by the time the curtain appears.
    EXPECT_NEAR(sign->getPositionY(), 0.785f * 568.f, 1e-3);
    EXPECT_FLOAT_EQ(sign->getScale(), 1.f);

    // The unlock rule runs with the hand-over: the stage is stored cleared exactly then.
    const int expectedState = c.cleared ? StageState::Cleared : StageState::Unlocked;
    // For a clear 105 - 99 - 1 = 5 frames, so the last frame before the hand-over is checked:
    // nothing stored yet and the play scene still running. The game over gives 177 - 171 - 1 = 5
    // as well.
    harness.step(c.framesToResult - c.framesToCurtain - 1);
    EXPECT_EQ(PrivateUserDefault::getIsClearStage(4), StageState::Unlocked);
    EXPECT_EQ(harness.scene(), scene);
    harness.step(1);
    EXPECT_EQ(PrivateUserDefault::getIsClearStage(4), expectedState);
    // The state is stored on one frame and the new scene is looked for after the next, so one more
    // step is needed before harness.scene() can differ.
    harness.step(1);
    ASSERT_NE(harness.scene(), scene);
    auto* result = dynamic_cast<ClearLayer*>(harness.scene()->getChildByTag(1));
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->getLocalZOrder(), 1);
    EXPECT_EQ(result->getisClear(), c.cleared);
    // The text of the first call travels through to the result layer; a game over was ended with
    // an empty one.
    EXPECT_EQ(result->getexContent(), c.cleared ? "first" : "");
}

// The game over takes 72 frames longer to reach the curtain (171 against 99). From there both need
// the same 6 frames to the result.
INSTANTIATE_TEST_SUITE_P(ClearAndGameOver, EndTimeline,
                         ::testing::Values(EndCase{true, 99, 105, "SE_door_1.mp3",
                                                   "animation_ok.png", "animation_ng.png"},
                                           EndCase{false, 171, 177, "SE_gameover.mp3",
                                                   "animation_ng.png", "animation_ok.png"}));

// An ending has to win over an open pop-up: if the director stayed paused, or a waiting pause
// still came, the end sequence would stop and the result would never be reached.
TEST_F(PlayTest, EndingUnderAPopUpStillReachesTheResult) {
    // Within the pop-up's 0.1 s, and after it has paused the game.
    for (int framesOpen : {2, 8}) {
        GameScene* scene = enter(1);
        scene->menuTouched(nullptr);
        harness.step(framesOpen);
        scene->gameEnd(true, "door");
        EXPECT_FALSE(scene->isPausePending());
        // A clear needs 105 frames, or 1.75 s at 60 frames a second, so 2 s are enough for it. A
        // game over, with 177 frames, would need longer.
        harness.advance(2.f);
        EXPECT_FALSE(paused()) << framesOpen;
        EXPECT_NE(dynamic_cast<ClearLayer*>(harness.scene()->getChildByTag(1)), nullptr)
            << framesOpen;
        // The flag outlives the scene in the run state, so the ending has to take it back along
        // with the pop-up.
        EXPECT_FALSE(StageManager::getInstance()->getisHasMainPopUp()) << framesOpen;
    }
}

// --- the unlock rule ----------------------------------------------------------------------------

struct UnlockCase {
    // Names the test and heads the failure messages; it may contain spaces, which are replaced
    // when the suite is set up.
    const char* name;
    int current;
    bool cleared;
    std::vector<int> before;  // stages 1..10
    // The states as plain numbers, entry j - 1 for stage j: 2 is cleared, 1 open, 0 not opened.
    std::vector<int> after;
};

class UnlockRule : public PlayTest, public ::testing::WithParamInterface<UnlockCase> {};

// Stores the states from before, ends the current stage through the real scene and compares the
// ten stored values as a whole, so a stage changed by mistake fails as well.
TEST_P(UnlockRule, StoredStates) {
    const UnlockCase& c = GetParam();
    for (int j = 1; j <= 10; ++j) PrivateUserDefault::setIsClearStage(j, c.before[j - 1]);
    GameScene* scene = enter(c.current);
    scene->gameEnd(c.cleared, "");
    // Has to outlast the longer ending: the game over stores its states at frame 177, about 2.95
    // s, so 3 s leave only three frames to spare.
    harness.advance(3.f);
    std::vector<int> after;
    for (int j = 1; j <= 10; ++j) after.push_back(PrivateUserDefault::getIsClearStage(j));
    EXPECT_EQ(after, c.after) << c.name;
}

// The store stops after each possible count of writes, as a kill would: whatever the count, a
// restart finds the states from before the end or those from after it, never a mix.
TEST_P(UnlockRule, AKillAfterAnyWriteLeavesTheStatesFromBeforeOrAfter) {
    const UnlockCase& c = GetParam();
    lumen::UserSettings& store = harness.settings();
    // Starts empty and thus differs from the ten expected values, which lets the loop below run at
    // least once.
    std::vector<int> onDisk;
    // Each round allows one write more and the loop stops as soon as the new states have reached
    // the file. Where nothing changes, before and after are equal and the round with 0 writes is
    // the last.
    for (int writes = 0; writes <= 12 && onDisk != c.after; ++writes) {
        for (int j = 1; j <= 10; ++j) PrivateUserDefault::setIsClearStage(j, c.before[j - 1]);
        GameScene* scene = enter(c.current);
        // Set only after the states and the scene are in place, so that the preparation is not cut
        // off and just the writes of the ending are counted.
        store.setWriteLimit(writes);
        scene->gameEnd(c.cleared, "");
        harness.advance(3.f);
        // Opens the same file again, as a restart would, so the values read below come from the
        // disk and not from what the running game holds in memory.
        store.open(store.getFilePath());
        onDisk.clear();
        for (int j = 1; j <= 10; ++j) onDisk.push_back(PrivateUserDefault::getIsClearStage(j));
        if (onDisk != c.after) {
            EXPECT_EQ(onDisk, c.before) << c.name << ", after " << writes << " writes";
        }
    }
    // Fails if even 12 writes did not bring the new states to the file; without it a rule that
    // never stored anything would pass the loop.
    EXPECT_EQ(onDisk, c.after) << c.name;
}

// With two cleared the stages up to 6 open, with four those up to 9, but three open nothing: stage
// 4 stays 0 in the first case. After the game over in stage 7, stages 5, 8 and 9 open while 7
// itself keeps its 0. In the replay case a cleared stage counted twice would make four and open
// more. Stage 11 opens nothing, although two stages are cleared.
INSTANTIATE_TEST_SUITE_P(Table, UnlockRule,
                         ::testing::Values(UnlockCase{"third clear opens nothing",
                                                      5,
                                                      true,
                                                      {2, 2, 1, 0, 1, 0, 0, 0, 0, 0},
                                                      {2, 2, 1, 0, 2, 0, 0, 0, 0, 0}},
                                           UnlockCase{"second clear opens up to 6",
                                                      2,
                                                      true,
                                                      {2, 1, 1, 0, 0, 0, 0, 0, 0, 0},
                                                      {2, 2, 1, 1, 1, 1, 0, 0, 0, 0}},
                                           UnlockCase{
                                               "game over with four cleared re-opens up to 9",
                                               7,
                                               false,
                                               {2, 2, 2, 2, 0, 1, 0, 0, 0, 0},
                                               {2, 2, 2, 2, 1, 1, 0, 1, 1, 0}},
                                           UnlockCase{"replaying a cleared stage counts it once",
                                                      3,
                                                      true,
                                                      {2, 2, 2, 0, 0, 0, 0, 0, 0, 0},
                                                      {2, 2, 2, 0, 0, 0, 0, 0, 0, 0}},
                                           UnlockCase{"ninth clear opens stage 10",
                                                      9,
                                                      true,
                                                      {2, 2, 2, 2, 2, 2, 2, 2, 1, 0},
                                                      {2, 2, 2, 2, 2, 2, 2, 2, 2, 1}},
                                           UnlockCase{"a stage above 10 touches nothing",
                                                      11,
                                                      true,
                                                      {2, 2, 0, 0, 0, 0, 0, 0, 0, 0},
                                                      {2, 2, 0, 0, 0, 0, 0, 0, 0, 0}}),
                         [](const ::testing::TestParamInfo<UnlockCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "third clear opens nothing" becomes
                             // third_clear_opens_nothing. Two cases must not end up with the same
                             // name.
                             std::string name = info.param.name;
                             // The cast matters because isalnum is undefined for negative values,
                             // which a plain char can have.
                             for (char& ch : name)
                                 if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

}  // namespace
