/*
 * Plays stage 4 through a test harness: a room with a door, a countdown, a formula board and a
 * calculator whose equals key hides a panel. Stage4Play starts the scene and borrows pointers to
 * the stage, the calculator and the equals key; its helpers turn key faces and finger offsets into
 * touches. Nearly all the timing is counted in frames, 60 to a second, and the helpers use up
 * frames themselves, so adding a tap or a step shifts the frame totals that later checks rely on.
 * Construction and countdown tests build their own PlayScene because they need other screen sizes,
 * saved state or an unstarted scene.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "ColorLayer.h"
#include "Label.h"
#include "Lumen.h"
#include "StageTestSupport.h"
#include "screens/ClearLayer.h"
#include "stages/GameStage4.h"

namespace {

using host::Harness;
using lumen::Vec2;
using stagetest::PlayScene;

// Expected in exContent once the play has ended as cleared through the door.
constexpr const char* kClearText = "ドアはすでに開いていたようです";
constexpr int kCalculatorTag = 5;

// Index in the calculator's key list of each key, by the key's face.
int keyIndex(char face) {
    switch (face) {
        case '7':
            return 0;
        case '8':
            return 1;
        case '9':
            return 2;
        case '-':
            return 3;
        case 'C':
            return 4;
        case '4':
            return 5;
        case '5':
            return 6;
        case '6':
            return 7;
        case '+':
            return 8;
        // The index jumps from 8 to 10 because entry 9 has no face in this switch. The digits that
        // follow must keep their places, or typeKeys taps the wrong key.
        case '1':
            return 10;
        case '2':
            return 11;
        case '3':
            return 12;
        case '0':
            return 13;
        default:
            // Any other face, '=' included, gives -1, which typeKeys rejects before using it as an
            // index. The equals key is reached through partSprites instead.
            return -1;
    }
}

// Shared by the tests that need a started stage 4. The raw pointers belong to the scene that play
// runs and are set in SetUp, so they are null in a constructor.
class Stage4Play : public ::testing::Test {
protected:
    // The default argument lets GoogleTest build the fixture without arguments, while a derived
    // fixture can still pass its own harness options.
    explicit Stage4Play(const host::HarnessOptions& options = {}) : play(4, options) {}
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so the bodies use stage,
        // calculator and key without checking them again.
        ASSERT_TRUE(play.start());
        stage = play.stageAs<GameStage4>();
        ASSERT_NE(stage, nullptr);
        calculator = stage->calculator;
        ASSERT_NE(calculator, nullptr);
        key = calculator->partSprites[0];
        ASSERT_NE(key, nullptr);
    }

    // Taps one calculator key per character, in order. The ASSERTs return only from this helper:
    // after a failure the remaining keys are skipped, but the calling test goes on.
    void typeKeys(const std::string& faces) {
        for (char face : faces) {
            const int index = keyIndex(face);
            ASSERT_GE(index, 0) << face;
            ASSERT_TRUE(play.harness.tapNode(calculator->calcKeys[static_cast<size_t>(index)]));
        }
    }
    // Presses the equals key, moves the finger by the offset and lifts it there.
    void pressEqualsKey(const Vec2& offset = Vec2::ZERO) {
        // The start point is taken once, before the press, because the key may follow the finger.
        // Both the move and the release are measured from it.
        const Vec2 from = Harness::worldCentre(key);
        play.harness.press(from);
        play.harness.step();
        EXPECT_EQ(key->getFrameName(), "ob_calculator_btn_6.png") << "pressed";
        // A zero offset sends no move at all, so a plain press takes two frames and a drag three.
        // Tests that count frames after this call must include the one stepped after the release.
        if (offset != Vec2::ZERO) {
            play.harness.move(from + offset);
            play.harness.step();
        }
        play.harness.release(from + offset);
        play.harness.step();
    }
    // Looks the panel up at every call rather than keeping a pointer, because the panel leaves the
    // calculator once it has been collected. The cast of a missing child simply gives null.
    ItemSprite* panel() const {
        return dynamic_cast<ItemSprite*>(calculator->getChildByTag(ObjectSprite::kAttachTag));
    }
    // 60 points is far beyond the 4 point limit between a press and a drag, so the key moves aside
    // and nothing is judged.
    void uncoverPanel() { pressEqualsKey(Vec2(60.f, 0.f)); }
    std::string shownTime() const { return stage->timerLabel->getString(); }
    std::string formula() const { return stage->questionBoard->formulaLabel->getString(); }

    PlayScene play;
    GameStage4* stage = nullptr;
    ObjectSprite* calculator = nullptr;
    lumen::Sprite* key = nullptr;
};

// --- construction -----------------------------------------------------------------------------

struct BuiltNode {
    const char* name;
    // The path is followed from the stage downwards: {1, 5, 99} is the panel in the calculator in
    // the room. The last entry is also compared with the node's own tag, which works for -1 as
    // well.
    std::vector<int> path;  // tags from the stage; -1 for a node without a tag
    const char* frameOrClass;
    Vec2 anchor;
    // Given in the parent's space, so the panel keeps (251.5, 45) on both screen shapes although
    // the calculator itself moves.
    Vec2 position;
    int order;
    bool visible;
};

struct ScreenShape {
    float width, height;
    float baseScale;
    std::vector<BuiltNode> nodes;
};

// Derives from TestWithParam rather than Stage4Play because each case starts a scene on its own
// screen size, known only from the parameter.
class Stage4Construction : public ::testing::TestWithParam<ScreenShape> {};

// The node at the tag path; a last tag of -1 is the timer label, the room's only label.
lumen::Node* nodeAt(RoomStage* stage, const std::vector<int>& path) {
    lumen::Node* node = stage;
    for (int tag : path) {
        // A tag that was not found ends the walk here, or falls out of the loop as null when it
        // was the last one. The caller therefore has a single null check.
        if (!node) return nullptr;
        // Tags from 0 up are looked up directly; -1 cannot be, so the children are searched by
        // type instead. With several labels the last one would win, which is why the room must
        // hold just one.
        if (tag >= 0) {
            node = node->getChildByTag(tag);
            continue;
        }
        lumen::Node* label = nullptr;
        for (lumen::Node* child : node->getChildren()) {
            if (dynamic_cast<lumen::Label*>(child)) label = child;
        }
        node = label;
    }
    return node;
}

std::string frameOrClassOf(const lumen::Node* node) {
    if (const auto* sprite = dynamic_cast<const lumen::Sprite*>(node)) {
        // A sprite without a frame name falls through to its class name, so one expected string in
        // the table serves both pictures and plain nodes. The node must not be null.
        if (!sprite->getFrameName().empty()) return sprite->getFrameName();
    }
    return node->getClassName();
}

TEST_P(Stage4Construction, BuildsTheRoomAndTheTimeUpPopUp) {
    const ScreenShape& shape = GetParam();
    PlayScene play(4, stagetest::optionsForFrame(shape.width, shape.height));
    ASSERT_TRUE(play.start());
    auto* stage = play.stageAs<GameStage4>();
    ASSERT_NE(stage, nullptr);
    EXPECT_NEAR(stage->baseScale, shape.baseScale, 1e-4f);
    ASSERT_EQ(stage->rooms.size(), 1u);
    EXPECT_EQ(stage->rooms.front(), stage->getChildByTag(1));

    for (const BuiltNode& row : shape.nodes) {
        // Adds the row's name to every failure message in this pass, since the checks below are
        // the same lines for each node.
        SCOPED_TRACE(row.name);
        lumen::Node* node = nodeAt(stage, row.path);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(frameOrClassOf(node), row.frameOrClass);
        // An untagged node reports -1, so the timer label's row passes this check with the same -1
        // that made nodeAt search for it.
        EXPECT_EQ(node->getTag(), row.path.back());
        EXPECT_EQ(node->getAnchorPoint(), row.anchor);
        EXPECT_NEAR(node->getPositionX(), row.position.x, 0.01f);
        EXPECT_NEAR(node->getPositionY(), row.position.y, 0.01f);
        EXPECT_EQ(node->getLocalZOrder(), row.order);
        EXPECT_EQ(node->isVisible(), row.visible);
        EXPECT_FLOAT_EQ(node->getGlobalZOrder(), 0.f);
    }

    // The table has shown what stands at each path; these checks tie the stage's own pointers to
    // those same nodes, which the other tests use.
    EXPECT_EQ(stage->door, nodeAt(stage, {1, 2}));
    EXPECT_EQ(stage->timerBoard, nodeAt(stage, {1, 3}));
    EXPECT_EQ(stage->questionBoard, nodeAt(stage, {1, 4}));
    EXPECT_EQ(stage->calculator, nodeAt(stage, {1, 5}));
    EXPECT_FALSE(stage->timerBoard->touchable);
    EXPECT_FALSE(stage->questionBoard->touchable);
    EXPECT_TRUE(stage->calculator->touchable);
    EXPECT_TRUE(stage->door->touchable);
    EXPECT_NEAR(stage->timerLabel->getScale(), 1.2f * shape.baseScale, 1e-5f);
    EXPECT_TRUE(stage->timerLabel->isBitmapFont());
    EXPECT_EQ(stage->timerLabel->getFontFile(), "ob_number-export.fnt");
    // The panel's own scale stays 1 on both shapes, as its place and size are relative to the
    // calculator.
    EXPECT_FLOAT_EQ(nodeAt(stage, {1, 5, 99})->getScale(), 1.f);
    EXPECT_FALSE(stage->leftArrowMenu->isVisible());
    EXPECT_FALSE(stage->rightArrowMenu->isVisible());

    // Tags 17, 18 and 19 are the shade, board and label of the time-up pop-up. They are children
    // of the stage, not of the room, and start hidden.
    auto* shade = dynamic_cast<lumen::ColorLayer*>(stage->getChildByTag(17));
    ASSERT_NE(shade, nullptr);
    EXPECT_EQ(shade->getContentSize(), lumen::Director::getInstance()->getVisibleSize());
    auto* timeUp = dynamic_cast<lumen::Label*>(stage->getChildByTag(19));
    ASSERT_NE(timeUp, nullptr);
    EXPECT_EQ(timeUp->getString(), "時間切れ");
    EXPECT_EQ(timeUp->getFontFile(), "GenJyuuGothicX-Monospace-Bold.ttf");
    EXPECT_FLOAT_EQ(timeUp->getFontSize(), 18.f);
    EXPECT_EQ(timeUp->getTextColor(), lumen::Color4B(0, 0, 0, 255));
}

const Vec2 kCentre(0.5f, 0.5f);
const Vec2 kTopLeft(0.f, 1.f);

// The second shape is 427 points high against 568, so its base scale is 427 / 568 = 0.751761. The
// door's height of 268 becomes 268 x 0.751761 = 201.472, while the left margin of 15 stays as it
// is. The time-up nodes sit at half the height, 213.5.
INSTANTIATE_TEST_SUITE_P(
    Shapes, Stage4Construction,
    ::testing::Values(
        ScreenShape{
            640.f,
            1136.f,
            1.f,
            {
                {"room", {1}, "Layer", Vec2::ZERO, Vec2::ZERO, 1, true},
                {"door", {1, 2}, "ob_door_1.png", Vec2(1.f, 0.f), Vec2(300.f, 268.f), 2, true},
                {"timer board", {1, 3}, "ob_timer.png", Vec2::ZERO, Vec2(15.f, 468.f), 3, true},
                {"timer label", {1, -1}, "Label", kCentre, Vec2(90.f, 507.6f), 3, true},
                {"question board", {1, 4}, "ob_question.png", kTopLeft, Vec2(15.f, 458.f), 4, true},
                {"calculator",
                 {1, 5},
                 "ob_calculator_bg.png",
                 kTopLeft,
                 Vec2(15.f, 363.f),
                 5,
                 true},
                {"panel", {1, 5, 99}, "ob_panel_4.png", kCentre, Vec2(251.5f, 45.f), 99, true},
                {"time-up shade", {17}, "ColorLayer", kCentre, Vec2(160.f, 284.f), 17, false},
                {"time-up board", {18}, "pop_bg_3.png", kCentre, Vec2(160.f, 284.f), 18, false},
                {"time-up label", {19}, "Label", kCentre, Vec2(160.f, 284.f), 19, false},
            }},
        ScreenShape{
            768.f,
            1024.f,
            0.751761f,
            {
                {"room", {1}, "Layer", Vec2::ZERO, Vec2::ZERO, 1, true},
                {"door", {1, 2}, "ob_door_1.png", Vec2(1.f, 0.f), Vec2(300.f, 201.472f), 2, true},
                {"timer board", {1, 3}, "ob_timer.png", Vec2::ZERO, Vec2(15.f, 351.824f), 3, true},
                {"timer label", {1, -1}, "Label", kCentre, Vec2(71.382f, 383.977f), 3, true},
                {"question board",
                 {1, 4},
                 "ob_question.png",
                 kTopLeft,
                 Vec2(15.f, 341.824f),
                 4,
                 true},
                {"calculator",
                 {1, 5},
                 "ob_calculator_bg.png",
                 kTopLeft,
                 Vec2(15.f, 266.683f),
                 5,
                 true},
                {"panel", {1, 5, 99}, "ob_panel_4.png", kCentre, Vec2(251.5f, 45.f), 99, true},
                {"time-up shade", {17}, "ColorLayer", kCentre, Vec2(160.f, 213.5f), 17, false},
                {"time-up board", {18}, "pop_bg_3.png", kCentre, Vec2(160.f, 213.5f), 18, false},
                {"time-up label", {19}, "Label", kCentre, Vec2(160.f, 213.5f), 19, false},
            }}));

TEST(Stage4Panel, AFoundPanelIsNotHiddenAgain) {
    // Built by hand because Stage4Play would already have started the stage in SetUp. The found
    // flag has to be saved before start(), so that it is in place when the stage is put together.
    PlayScene play(4);
    PrivateUserDefault::setIsExistsPanel(4, true);
    ASSERT_TRUE(play.start());
    lumen::Node* calculator = play.stage()->getChildByTag(1)->getChildByTag(kCalculatorTag);
    ASSERT_NE(calculator, nullptr);
    EXPECT_EQ(calculator->getChildByTag(ObjectSprite::kAttachTag), nullptr);
}

// --- countdown ---------------------------------------------------------------------------------

TEST(Stage4Countdown, StepsOncePerFrameShowingSixtyAtEachMinuteAndTimesOutAtNineHundred) {
    PlayScene play(4);
    // The scene is made directly instead of through play.start(), so that the label can be read
    // before any frame has run. Only then does it still show 30:00, a text the count itself never
    // reaches.
    GameScene* scene = GameScene::sceneWithGameMode(GameMode::Normal);
    ASSERT_NE(scene, nullptr);
    auto* stage = dynamic_cast<GameStage4*>(scene->getGameLayer()->getStage());
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->timerLabel->getString(), "30:00") << "step 0";

    lumen::Director::getInstance()->replaceScene(scene);
    // Runs until the first count step has replaced the starting text, which leaves the countdown
    // at step 1.
    ASSERT_TRUE(
        play.harness.runUntil([&] { return stage->timerLabel->getString() != "30:00"; }, 0.1f));
    struct Step {
        int step;
        const char* shown;
    };
    // After step n the label stands for 900 - n seconds. Step 59 leaves 841, shown as 14:01; step
    // 60 leaves 840, shown as 13:60 rather than 14:00; step 61 goes on with 13:59.
    const Step steps[] = {{1, "14:59"},   {59, "14:01"},  {60, "13:60"}, {61, "13:59"},
                          {840, "00:60"}, {899, "00:01"}, {900, "00:00"}};
    int step = 1;
    for (const Step& s : steps) {
        // Only the difference to the previous row is run, one count step per frame. The first row
        // runs none, because the wait above already made step 1.
        play.harness.step(s.step - step);
        step = s.step;
        EXPECT_EQ(stage->timerLabel->getString(), s.shown) << "step " << s.step;
        if (s.step < 900) {
            EXPECT_FALSE(Harness::isVisibleUpTheTree(stage->getChildByTag(17)))
                << "step " << s.step;
        }
    }

    // 00:00: the time-up pop-up shows and the count stops.
    EXPECT_FALSE(stage->timerRunning);
    for (int tag : {17, 18, 19})
        EXPECT_TRUE(Harness::isVisibleUpTheTree(stage->getChildByTag(tag))) << tag;
    // These ten frames, with two for each of the three taps below, are the 16 counted further
    // down. Another step or tap here would bring the failed end forward past its check.
    play.harness.step(10);
    EXPECT_EQ(stage->timerLabel->getString(), "00:00");

    // Under the shade the door and the calculator take no touch.
    const int switchSounds = play.effectCount("SE_switch.mp3");
    play.harness.tapNode(stage->door);
    play.harness.tapNode(stage->calculator->calcKeys[0]);
    play.harness.tapNode(stage->calculator->partSprites[0]);
    EXPECT_FALSE(scene->getisGameOverTMP());
    EXPECT_EQ(play.effectCount("SE_room_shift.mp3"), 0);
    EXPECT_EQ(play.effectCount("SE_switch.mp3"), switchSounds);

    // The play ends as failed 0.5 s later: 30 frames after the one that showed the pop-up, of
    // which 16 have run.
    play.harness.step(13);
    EXPECT_FALSE(scene->getIsGameOver());
    play.harness.step(1);
    EXPECT_TRUE(scene->getIsGameOver());
    EXPECT_FALSE(scene->getisClear());
    EXPECT_EQ(scene->getexContent(), "");
}

TEST(Stage4Countdown, ALongFrameMakesOneStepAndATinyOneNone) {
    PlayScene play(4);
    GameScene* scene = GameScene::sceneWithGameMode(GameMode::Normal);
    ASSERT_NE(scene, nullptr);
    auto* stage = dynamic_cast<GameStage4*>(scene->getGameLayer()->getStage());
    ASSERT_NE(stage, nullptr);
    struct Frame {
        float dt;
        const char* shown;
    };
    // Frame times gather until they pass 0.01 s; the excess is dropped.
    const Frame frames[] = {{0.5f, "14:59"},    {0.005f, "14:59"}, {0.004f, "14:59"},
                            {0.0015f, "14:58"}, {0.005f, "14:58"}, {2.f, "14:57"}};
    // The first frame leaves nothing over, or the next 0.005 s would already step. Then 0.005 +
    // 0.004 = 0.009 is too little and 0.0015 more makes 0.0105, one step. Even 2 s gives a single
    // step. Calling update directly keeps frames of the harness from adding time of their own.
    for (const Frame& f : frames) {
        stage->update(f.dt);
        EXPECT_EQ(stage->timerLabel->getString(), f.shown) << f.dt;
    }
}

// --- the door ----------------------------------------------------------------------------------

TEST_F(Stage4Play, TheFirstTapOnTheDoorStopsTheCountAndOpensItToTheClear) {
    // The opening starts as the finger lands.
    play.harness.press(Harness::worldCentre(stage->door));
    EXPECT_FALSE(stage->timerRunning);
    EXPECT_TRUE(play.scene()->getisGameOverTMP());
    EXPECT_EQ(play.effectCount("SE_room_shift.mp3"), 1);
    play.harness.step();
    play.harness.release(Harness::worldCentre(stage->door));
    play.harness.step();
    const std::string stopped = shownTime();
    play.harness.tapNode(stage->door);
    EXPECT_EQ(play.effectCount("SE_room_shift.mp3"), 1) << "a second tap does nothing";

    // Six frames at 0.2 s: the clear comes 72 frames after the press; 4 have run.
    play.harness.step(67);
    // The 67 frames and the 4 before them make 71: the last picture is up, but the clear is still
    // one frame away.
    EXPECT_EQ(stage->door->getFrameName(), "ob_door_6.png");
    EXPECT_FALSE(play.scene()->getIsGameOver());
    play.harness.step(1);
    EXPECT_TRUE(play.scene()->getIsGameOver());
    EXPECT_TRUE(play.scene()->getisClear());
    EXPECT_EQ(play.scene()->getexContent(), kClearText);
    EXPECT_EQ(shownTime(), stopped);

    ASSERT_TRUE(
        play.harness.runUntil([&] { return play.harness.find<ClearLayer>() != nullptr; }, 2.f));
    EXPECT_TRUE(play.harness.find<ClearLayer>()->getisClear());
    EXPECT_EQ(PrivateUserDefault::getIsClearStage(4), StageState::Cleared);
}

// --- the item pop-up ---------------------------------------------------------------------------

TEST_F(Stage4Play, ThePanelPopUpPausesTheCountWhichGoesOnWhereItStood) {
    // The panel takes no tap while the key lies over it, so it has to be uncovered before it can
    // be opened.
    uncoverPanel();
    ItemSprite* found = panel();
    ASSERT_NE(found, nullptr);
    ASSERT_TRUE(found->isUncovered);
    ASSERT_TRUE(play.harness.tapNode(found));
    ASSERT_EQ(stage->popupItem, found);
    EXPECT_TRUE(PrivateUserDefault::getIsExistsPanel(4));
    const std::string paused = shownTime();
    // A running count would lose 60 steps in this second, so an unchanged label proves the pause.
    play.harness.advance(1.f);
    EXPECT_EQ(shownTime(), paused);

    ASSERT_TRUE(play.harness.tapNode(play.closeButton()));
    EXPECT_TRUE(stage->timerRunning);
    // Compared as total seconds, because that stays right across a minute border: 13:60 is 840 and
    // 13:59 is 839.
    const int before = 60 * stage->timerMinutes + stage->timerSeconds;
    play.harness.step();
    EXPECT_EQ(60 * stage->timerMinutes + stage->timerSeconds, before - 1);
    play.harness.advance(0.3f);
    EXPECT_EQ(panel(), nullptr) << "the panel leaves the calculator";
    EXPECT_TRUE(stage->items.empty());
}

// Closing a pop-up normally sets the count going again, but not after the door has stopped it.
// Otherwise the time could run on, and run out, behind a play that is already won.
TEST_F(Stage4Play, APopUpClosedDuringTheDoorsOpeningLeavesTheCountStopped) {
    uncoverPanel();
    ItemSprite* found = panel();
    ASSERT_NE(found, nullptr);
    ASSERT_TRUE(play.harness.tapNode(stage->door));
    const std::string stopped = shownTime();
    ASSERT_TRUE(play.harness.tapNode(found));
    ASSERT_EQ(stage->popupItem, found);
    // Two frames for each tap and 45 for this wait come to 49 of the opening's 72, so the pop-up
    // is closed before the clear.
    play.harness.advance(0.75f);
    ASSERT_TRUE(play.harness.tapNode(play.closeButton()));
    EXPECT_FALSE(stage->timerRunning);

    ASSERT_TRUE(play.harness.runUntil([&] { return play.scene()->getIsGameOver(); }, 1.f));
    EXPECT_TRUE(play.scene()->getisClear());
    play.harness.advance(1.5f);
    EXPECT_EQ(shownTime(), stopped);
    EXPECT_FALSE(Harness::isVisibleUpTheTree(stage->getChildByTag(17)));
}

TEST_F(Stage4Play, RemoveItemFromListIsOpenToTheItems) {
    ItemSprite* item = play.addItem(GItemType::Key, 1, Vec2(100.f, 300.f));
    ASSERT_NE(item, nullptr);
    play.collect(item);
    ASSERT_EQ(stage->items.size(), 1u);
    stage->removeItemFromList(item);
    EXPECT_TRUE(stage->items.empty());
    EXPECT_FALSE(item->isVisible());
}

// --- the calculator ----------------------------------------------------------------------------

struct KeyCase {
    const char* keys;
    const char* display;
    // The running value that the equals key compares with the board's answer. It is kept apart
    // from the display and can differ from what the typed text would normally mean.
    int value;
};

class Stage4Keys : public Stage4Play, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(Stage4Keys, ShowTheTypedKeysAndKeepTheValueTheEqualsKeyJudges) {
    const KeyCase& c = GetParam();
    typeKeys(c.keys);
    EXPECT_EQ(calculator->displayLabel->getString(), c.display);
    EXPECT_EQ(calculator->calcValue, c.value);
    // Every tap sounds, even one that changes nothing because the display is full.
    EXPECT_EQ(play.effectCount("SE_switch.mp3"), static_cast<int>(std::string(c.keys).size()));
}

// Worked from left to right, "1+23" goes 1, 1 + 2 = 3, then 3 x 10 + 3 = 33; "-12" goes -1, then
// -1 x 10 + 2 = -8. The display holds seven characters, and a further digit or sign changes
// neither text nor value, but "C" still clears it.
INSTANTIATE_TEST_SUITE_P(
    Sequences, Stage4Keys,
    ::testing::Values(KeyCase{"7-2+5", "7-2+5", 10}, KeyCase{"12", "12", 12},
                      KeyCase{"12+3", "12+3", 15},
                      KeyCase{"1+23", "1+23", 33},  // a second digit multiplies the running value
                      KeyCase{"-12", "-12", -8}, KeyCase{"C", "0", 0},
                      KeyCase{"C5", "05", 0},  // the digit after "C" shows but counts nothing
                      KeyCase{"C52", "052", 2}, KeyCase{"12345678", "1234567", 1234567},
                      KeyCase{"1234567+", "1234567", 1234567}, KeyCase{"1234567C", "0", 0},
                      KeyCase{"1234567C8", "08", 0}));

TEST_F(Stage4Play, TheFirstTapOnAKeyBehindTheHiddenCommentBoxCounts) {
    lumen::MenuItem* plus = calculator->calcKeys[static_cast<size_t>(keyIndex('+'))];
    // Makes sure that the hidden box really lies over the key's centre. If the layout changed, the
    // tap below would pass without testing anything.
    ASSERT_TRUE(Harness::worldBox(stage->commentWindow).containsPoint(Harness::worldCentre(plus)));
    typeKeys("+");
    EXPECT_EQ(calculator->displayLabel->getString(), "+");
    EXPECT_EQ(play.effectCount("SE_switch.mp3"), 1);
}

// Types the board's formula key by key.
std::string keysOf(const std::string& formula) {
    std::string keys;
    for (char c : formula) {
        // The cast is needed because isdigit is undefined for negative char values. Anything but
        // digits and the two signs is dropped, as keyIndex has no key for it.
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '+' || c == '-') keys += c;
    }
    return keys;
}

TEST_F(Stage4Play, TheEqualsKeyJudgesTheTypedFormulaWithItsSoundAfterThreeTenths) {
    const std::string first = formula();
    ASSERT_EQ(first.size(), 5u);
    typeKeys(keysOf(first));
    const int answer = stage->questionBoard->formulaAnswer;
    // Checked before the press, so that a later failure lies in the judging and not in the typing.
    ASSERT_EQ(calculator->calcValue, answer);
    const int switches = play.effectCount("SE_switch.mp3");

    pressEqualsKey();
    EXPECT_EQ(play.effectCount("SE_switch.mp3"), switches + 1);
    EXPECT_EQ(calculator->displayLabel->getString(), std::to_string(answer));
    EXPECT_TRUE(calculator->equalsLabel->isVisible());
    EXPECT_NE(formula(), first) << "a right answer draws a new formula at once";
    // One frame has passed since the release, so this makes 17, still short of the 18 frames in
    // 0.3 s. The two after it make 19, by which time the sound has played once.
    play.harness.step(16);
    EXPECT_EQ(play.effectCount("SE_quiz_o.mp3"), 0);
    play.harness.step(2);
    EXPECT_EQ(play.effectCount("SE_quiz_o.mp3"), 1);
    EXPECT_EQ(play.effectCount("SE_quiz_x.mp3"), 0);
    EXPECT_FALSE(play.scene()->getIsGameOver()) << "a right answer never opens the door";

    // The next key starts afresh; a wrong answer keeps the formula.
    typeKeys("99");
    EXPECT_FALSE(calculator->equalsLabel->isVisible());
    EXPECT_EQ(calculator->displayLabel->getString(), "99");
    const std::string second = formula();
    // 99 is wrong for whatever formula was drawn, as three digits from 1 to 9 reach at most 27.
    pressEqualsKey();
    EXPECT_EQ(calculator->displayLabel->getString(), "99");
    EXPECT_EQ(formula(), second);
    play.harness.step(16);
    EXPECT_EQ(play.effectCount("SE_quiz_x.mp3"), 0);
    play.harness.step(2);
    EXPECT_EQ(play.effectCount("SE_quiz_x.mp3"), 1);
    EXPECT_EQ(play.effectCount("SE_quiz_o.mp3"), 1);
}

// Formulas are drawn at random, so the rules are checked over 300 draws instead of against fixed
// texts.
TEST_F(Stage4Play, FormulasAreThreeDigitsOneToNineWithTheirValue) {
    ObjectSprite* board = stage->questionBoard;
    for (int draw = 0; draw < 300; ++draw) {
        board->generateRandomFomular();
        const std::string text = board->formulaLabel->getString();
        ASSERT_EQ(text.size(), 5u) << text;
        int value = text[0] - '0';
        // Signs stand at 1 and 3, each with its digit right after it. For "7-2+5" the value goes
        // 7, 5, 10. The length check above keeps the indexes inside the text.
        for (size_t i = 1; i < 5; i += 2) {
            const int digit = text[i + 1] - '0';
            ASSERT_TRUE(text[i] == '+' || text[i] == '-') << text;
            ASSERT_TRUE(digit >= 1 && digit <= 9) << text;
            value += text[i] == '+' ? digit : -digit;
        }
        ASSERT_TRUE(text[0] >= '1' && text[0] <= '9') << text;
        EXPECT_EQ(board->formulaAnswer, value) << text;
    }
}

// --- the equals key's drag ---------------------------------------------------------------------

struct DragCase {
    Vec2 offset;
    bool judges;
};

class Stage4EqualsKeyDrag : public Stage4Play, public ::testing::WithParamInterface<DragCase> {};

TEST_P(Stage4EqualsKeyDrag, BelowFourPointsOnBothAxesIsAPressElseTheKeyMovesForGood) {
    const DragCase& c = GetParam();
    typeKeys("5");
    const Vec2 rest = key->getPosition();
    // Taken before the press, while the key is still at rest, since the expected place is worked
    // out from where the finger landed.
    const Vec2 pressAt = calculator->convertToNodeSpace(Harness::worldCentre(key));
    pressEqualsKey(c.offset);
    EXPECT_EQ(key->getFrameName(), "ob_calculator_btn_5.png");
    EXPECT_EQ(calculator->equalsLabel->isVisible(), c.judges);
    // One sound comes from typing "5"; the equals key adds a second only when it judges.
    EXPECT_EQ(play.effectCount("SE_switch.mp3"), c.judges ? 2 : 1);
    EXPECT_EQ(calculator->isEqualsKeyMoved, !c.judges);
    EXPECT_EQ(panel()->isUncovered, !c.judges);
    if (c.judges) {
        EXPECT_EQ(key->getPosition(), rest);
        return;
    }
    // The key's position is the finger less half the key's size.
    const lumen::Size box = key->getBoundingBox().size;
    // The offset is in world points but is added here in the calculator's space. The two agree
    // only while the calculator is drawn unscaled.
    const Vec2 expected = pressAt + c.offset - Vec2(0.5f * box.width, 0.5f * box.height);
    EXPECT_NEAR(key->getPositionX(), expected.x, 1e-3f);
    EXPECT_NEAR(key->getPositionY(), expected.y, 1e-3f);

    // Pressed again where it lies, it only changes its picture.
    pressEqualsKey();
    EXPECT_FALSE(calculator->equalsLabel->isVisible());
    EXPECT_EQ(play.effectCount("SE_switch.mp3"), 1);
}

// The limit is exclusive and taken per axis, not as a distance: (3.9, 3.9) is about 5.5 points
// long and still a press, while 4 on one axis, in either direction, is a drag.
INSTANTIATE_TEST_SUITE_P(
    Thresholds, Stage4EqualsKeyDrag,
    ::testing::Values(DragCase{Vec2(3.9f, 0.f), true}, DragCase{Vec2(0.f, -3.9f), true},
                      DragCase{Vec2(3.9f, 3.9f), true}, DragCase{Vec2(4.f, 0.f), false},
                      DragCase{Vec2(0.f, 4.f), false}, DragCase{Vec2(-4.f, 0.f), false}));

struct KeyPlace {
    Vec2 position;  // of the key, in the calculator's space
    bool uncovers;
};

class Stage4PanelCover : public Stage4Play, public ::testing::WithParamInterface<KeyPlace> {};

// The range is measured from the calculator's origin, wherever the panel lies, so the key dropped
// near the calculator's corner covers the panel again.
TEST_P(Stage4PanelCover, TheKeyUncoversThePanelOutsideARangeAroundTheCalculatorsOrigin) {
    const KeyPlace& c = GetParam();
    // The panel starts covered, so it is uncovered first. A case that expects false then shows
    // that dropping the key really covers it again.
    uncoverPanel();
    ASSERT_TRUE(panel()->isUncovered);
    const lumen::Size box = key->getBoundingBox().size;
    // The key lands at the finger less half its size, so half the size is added to reach a wanted
    // place. For (24, 0) the finger goes to (44, 30), and (44, 30) - (20, 30) gives (24, 0) back.
    const Vec2 finger = c.position + Vec2(0.5f * box.width, 0.5f * box.height);
    play.harness.drag(Harness::worldCentre(key), calculator->convertToWorldSpace(finger), 0.3f);
    // Must match exactly, because the cases lie half a point either side of the range's edges.
    // With the other coordinate at 0, the panel is covered for x between -12 and 24 and for y
    // between -18 and 36, the edges themselves being outside.
    ASSERT_EQ(key->getPosition(), c.position);
    EXPECT_EQ(panel()->isUncovered, c.uncovers);
    // The flag alone is not enough: the tap shows that it also decides whether the panel opens its
    // pop-up.
    play.harness.tapNode(panel());
    EXPECT_EQ(stage->popupItem != nullptr, c.uncovers);
}

// The key is 40 x 60 points.
INSTANTIATE_TEST_SUITE_P(
    Range, Stage4PanelCover,
    ::testing::Values(KeyPlace{Vec2(0.f, 0.f), false}, KeyPlace{Vec2(-12.f, 0.f), true},
                      KeyPlace{Vec2(-11.5f, 0.f), false}, KeyPlace{Vec2(24.f, 0.f), true},
                      KeyPlace{Vec2(23.5f, 0.f), false}, KeyPlace{Vec2(0.f, -18.f), true},
                      KeyPlace{Vec2(0.f, -17.5f), false}, KeyPlace{Vec2(0.f, 36.f), true},
                      KeyPlace{Vec2(0.f, 35.5f), false}));

TEST_F(Stage4Play, ThePanelUnderTheKeyTakesNoTapUntilTheKeyIsDraggedAside) {
    ItemSprite* hidden = panel();
    ASSERT_NE(hidden, nullptr);
    // The tap is aimed at the panel's centre, but the key lies above it and takes the touch, so
    // the calculator judges and no pop-up opens.
    play.harness.tapNode(hidden);
    EXPECT_EQ(stage->popupItem, nullptr);
    EXPECT_TRUE(calculator->equalsLabel->isVisible()) << "the tap pressed the key above it";

    uncoverPanel();
    ASSERT_TRUE(play.harness.tapNode(hidden));
    EXPECT_EQ(stage->popupItem, hidden);
}

}  // namespace
