// The title screen: first and later launches, the tenth panel, the microphone permission, the
// music on entry and the share chain.
#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "ScreenTestSupport.h"
#include "core/MenuItemSpriteFrame.h"
#include "core/SoundManager.h"

namespace {

using screentest::callList;
using screentest::clearCalls;
using screentest::countOf;
using screentest::fireCallback;
using screentest::menuItem;
using screentest::occurrences;
using screentest::ScreenTest;
using screentest::setDevice;

// The cast gives null while another screen is the scene, so a test asserts on the result before it
// uses it.
TitleLayer* title(const host::Harness& harness) {
    return dynamic_cast<TitleLayer*>(harness.scene());
}

// The door's menu hangs under the background node, not under the screen itself, so the lookup
// takes two steps by tag.
lumen::Node* door(TitleLayer* screen) {
    lumen::Node* back = screen->getChildByTag(TitleLayer::kBackgroundTag);
    return screentest::menuItem(back, TitleLayer::kDoorMenuTag);
}

// mkdtemp writes the chosen name over the X's in place, so the pattern has to be a writable array.
// The caller removes the folder.
std::string freshFolder() {
    char pattern[] = "/tmp/title-test-XXXXXX";
    return mkdtemp(pattern);
}

// Two launches on one stored folder: the intro belongs to the first only.
TEST(TitleLaunch, FirstLaunchStoresKeysAndPlaysTheIntroWithTheDoorInertOnlyOnce) {
    const std::string folder = freshFolder();
    {
        // The harness lives in its own block, so the first game is torn down before the second one
        // opens the same folder.
        host::Harness harness(screentest::withJava(folder));
        harness.launch();
        clearCalls();  // earlier tests in this process may have left calls behind
        TitleLayer* screen = title(harness);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(PrivateUserDefault::getValue("Quendrel_FirstTime", 0), 1);
        // Index 0 is stage 1: a first launch opens stages 1 to 3 with state 1 and leaves 4 to 10
        // at 0.
        const std::vector<int> expected{1, 1, 1, 0, 0, 0, 0, 0, 0, 0};
        for (int stage = 1; stage <= 10; ++stage) {
            EXPECT_EQ(PrivateUserDefault::getIsClearStage(stage), expected[stage - 1]) << stage;
        }
        EXPECT_TRUE(screen->getIsIntroPlaying());
        ASSERT_NE(screen->getChildByTag(TitleLayer::kIntroCurtainTag), nullptr);

        // Taps until just before the end of the intro do nothing.
        harness.advance(9.3f);
        // A true result only tells that the tap was made. That the door ignored it shows below, in
        // the unchanged scene and the missing T_GAME_START report.
        ASSERT_TRUE(harness.tapNode(door(screen)));
        harness.step(2);
        EXPECT_EQ(harness.scene(), screen);
        EXPECT_EQ(countOf(callList(), "reportFlurryWithEvent(\"T_GAME_START\")"), 0u);
        EXPECT_EQ(screen->getChildByTag(TitleLayer::kIntroCurtainTag)->getOpacity(), 0)
            << "the curtain has faded, the door still waits";

        // This last tenth of a second carries the clock past the end of the intro. The same tap on
        // the same door now reports the start once and leads to stage select.
        harness.advance(0.1f);
        EXPECT_FALSE(screen->getIsIntroPlaying());
        ASSERT_TRUE(harness.tapNode(door(screen)));
        EXPECT_EQ(countOf(callList(), "reportFlurryWithEvent(\"T_GAME_START\")"), 1u);
        harness.advance(0.9f);
        EXPECT_NE(dynamic_cast<SelectLayer*>(harness.scene()), nullptr);
    }
    {
        // The flag stored by the first launch is found here, so no curtain node is created at all
        // and the door answers without any waiting.
        host::Harness harness(screentest::withJava(folder));
        harness.launch();
        TitleLayer* screen = title(harness);
        ASSERT_NE(screen, nullptr);
        EXPECT_FALSE(screen->getIsIntroPlaying());
        EXPECT_EQ(screen->getChildByTag(TitleLayer::kIntroCurtainTag), nullptr);
        ASSERT_TRUE(harness.tapNode(door(screen)));
        harness.advance(0.9f);
        EXPECT_NE(dynamic_cast<SelectLayer*>(harness.scene()), nullptr);
    }
    std::filesystem::remove_all(folder);
}

class Title : public ScreenTest {
protected:
    // Enters the title as a returning player: the stored flag keeps the intro away. Calls and
    // trace are cleared before the screen is created, because the entry itself makes calls and
    // starts music that the tests count. Panels, permission and device state must therefore be set
    // up before this call.
    TitleLayer* enterTitle() {
        PrivateUserDefault::setValue("Quendrel_FirstTime", 1);
        clearCalls();
        trace.clear();
        return run(TitleLayer::create());
    }
    // Writes all ten panels, held or not, so nothing stays from an earlier case. For example,
    // storePanels(8, false) holds panels 1 to 8 and clears 9 and 10.
    void storePanels(int found, bool tenth) {
        for (int panel = 1; panel <= 9; ++panel)
            PrivateUserDefault::setIsExistsPanel(panel, panel <= found);
        PrivateUserDefault::setIsExistsPanel(10, tenth);
    }
};

// A first launch again, its flag lost from a damaged file, stopped after each possible count of
// writes as a kill would: the flag and the stages land together, and no stage goes back.
TEST_F(Title, FirstLaunchNeverLowersAStageAndStoresItsFlagWithTheStagesAtOnce) {
    // One stage cleared: with two the launch's mend would open stages up to 6 first.
    const std::vector<int> before{2, 0, 1, 0, 0, 0, 0, 0, 0, 0};
    // Stage 1 keeps its 2, stage 2 rises from 0 to 1, and stage 3 already stood at 1. Plain
    // storing of the first-launch states would have put stage 1 back to 1.
    const std::vector<int> after{2, 1, 1, 0, 0, 0, 0, 0, 0, 0};
    lumen::UserSettings& store = harness.settings();
    for (int writes = 0; writes <= 4; ++writes) {
        storeStates(before);
        store.deleteKey("Quendrel_FirstTime");
        // The starting states must be on disk before the limit is set, or the limited writes would
        // be used up on them and the reopened file would show something else.
        ASSERT_TRUE(store.flush());
        store.setWriteLimit(writes);
        TitleLayer* screen = run(TitleLayer::create());
        EXPECT_TRUE(screen->getIsIntroPlaying());
        // Reopening drops what memory holds and reads what the disk received, as a restart after a
        // kill would. It also ends the write limit, so the next round can store its starting
        // states.
        store.open(store.getFilePath());
        const int flag = PrivateUserDefault::getValue("Quendrel_FirstTime", 0);
        // With 0 writes the old stages and no flag are found; from 1 write on, both the flag and
        // the new stages are there. A flag without its stages, or the reverse, fails here.
        EXPECT_EQ(storedStates(), flag == 0 ? before : after) << "after " << writes << " writes";
        EXPECT_EQ(flag, writes == 0 ? 0 : 1);
    }
}

TEST_F(Title, TenthPanelButtonOnlyWhenTheNineAreHeldAndTheTenthIsNot) {
    struct Case {
        int found;
        bool tenth;
        bool button;
    };
    // Holding 9 without the tenth is the one row with a button. One panel short, the tenth already
    // held, or the tenth held without the others all give none.
    for (const Case& c : {Case{9, false, true}, Case{8, false, false}, Case{9, true, false},
                          Case{0, true, false}}) {
        storePanels(c.found, c.tenth);
        TitleLayer* screen = enterTitle();
        EXPECT_EQ(screen->getPanel10Menu() != nullptr, c.button) << c.found << " " << c.tenth;
    }
}

TEST_F(Title, TenthPanelIsStoredAsItsPopUpOpensAndThePopUpBouncesInAndShrinksAway) {
    storePanels(9, false);
    TitleLayer* screen = enterTitle();
    lumen::Menu* panelMenu = screen->getPanel10Menu();
    ASSERT_NE(panelMenu, nullptr);
    const lumen::Rect box = host::Harness::worldBox(panelMenu->getChildren().front());
    EXPECT_GT(box.getMinX(), 160.f) << "bottom right";
    EXPECT_LT(box.getMinY(), 200.f);

    ASSERT_TRUE(harness.tapNode(panelMenu->getChildren().front()));
    // Checked before any time passes: the panel is stored by the tap itself, so leaving during the
    // pop-up's animation can not lose it.
    EXPECT_TRUE(PrivateUserDefault::getIsExistsPanel(10));
    EXPECT_FALSE(panelMenu->isVisible());
    EXPECT_TRUE(traced("effect SE_item_get.mp3"));
    lumen::Node* board = screen->getChildByTag(TitleLayer::kPopUpBackTag);
    // At 0.35 s the board is visible but still below full size; 0.4 s later it must rest at
    // exactly 1.
    harness.advance(0.35f);
    EXPECT_TRUE(shown(board));
    EXPECT_LT(board->getScale(), 1.f);
    harness.advance(0.4f);
    EXPECT_FLOAT_EQ(board->getScale(), 1.f);
    EXPECT_TRUE(shown(board->getChildByTag(TitleLayer::kPopUpPanelTag)));

    // The dim layer takes the touches meant for the door meanwhile.
    ASSERT_TRUE(harness.tapNode(door(screen)));
    harness.step(1);
    EXPECT_EQ(countOf(callList(), "reportFlurryWithEvent(\"T_GAME_START\")"), 0u);

    ASSERT_TRUE(harness.tapNode(menuItem(board, TitleLayer::kPopUpCloseMenuTag)));
    EXPECT_TRUE(traced("effect SE_btn.mp3"));
    harness.advance(0.2f);
    EXPECT_FLOAT_EQ(board->getScale(), 0.f);
    EXPECT_FALSE(shown(board));
    EXPECT_FALSE(shown(screen->getChildByTag(TitleLayer::kPopUpDimTag)));

    // The tenth panel is now stored, so a fresh entry builds no button for it.
    TitleLayer* again = enterTitle();
    EXPECT_EQ(again->getPanel10Menu(), nullptr);
}

TEST_F(Title, MicrophonePermissionIsCheckedOnEveryEntryAndAskedForWhenMissing) {
    // Starting from false proves that the entry itself sets the value from the device's answer.
    StageManager::getInstance()->setisMicPermissionOn(false);
    enterTitle();
    EXPECT_TRUE(StageManager::getInstance()->getisMicPermissionOn());
    EXPECT_EQ(countOf(callList(), "requestPermissionMic()"), 0u);

    ASSERT_TRUE(setDevice("mic-permission", "0"));
    StageManager::getInstance()->setisMicPermissionOn(false);
    for (int entry = 1; entry <= 2; ++entry) {
        enterTitle();
        // enterTitle clears the calls each time, so both entries must show one check and one
        // request of their own. A request made on the first entry alone would fail in the second
        // round.
        EXPECT_EQ(countOf(callList(), "permissionCheckMic()"), 1u);
        EXPECT_EQ(countOf(callList(), "requestPermissionMic()"), 1u);
    }
    ASSERT_TRUE(fireCallback("requestPermissionsResultMic", true));
    harness.step(3);
    EXPECT_TRUE(StageManager::getInstance()->getisMicPermissionOn());
    ASSERT_TRUE(fireCallback("requestPermissionsResultMic", false));
    harness.step(3);
    EXPECT_FALSE(StageManager::getInstance()->getisMicPermissionOn());
}

TEST_F(Title, MusicRestartsOnEveryEntryAlsoBackFromStageSelect) {
    TitleLayer* screen = enterTitle();
    EXPECT_TRUE(traced("java onSceneEnter(1)"));
    EXPECT_EQ(traceCount("music play BGM_main.mp3"), 1u);
    ASSERT_TRUE(harness.tapNode(door(screen)));
    harness.advance(1.f);
    auto* select = dynamic_cast<SelectLayer*>(harness.scene());
    ASSERT_NE(select, nullptr);
    lumen::Node* back = select->getChildByTag(SelectLayer::kBackgroundTag);
    // The way back goes through stage select's own door, so the title is entered by a real scene
    // change and not created by the test.
    ASSERT_TRUE(harness.tapNode(menuItem(back, SelectLayer::kDoorMenuTag)));
    harness.advance(1.f);
    ASSERT_NE(title(harness), nullptr);
    // The count runs since the first entry, so 2 means one start for each of the two entries.
    EXPECT_EQ(traceCount("music play BGM_main.mp3"), 2u);
    EXPECT_EQ(audio().getMusicState(), lumen::AudioEngine::MusicState::PLAYING);
}

TEST_F(Title, StoragePermissionResultSharesTheTitleMessage) {
    // The quotation marks belong to the text, as the recorded calls show their string arguments
    // quoted. The message itself ends in a line break.
    const std::string message = "\"やばい脱出ゲームはじめてしまった...#モロウベイン\n\"";
    enterTitle();
    // A refusal still shares, but with the text alone: no picture is captured, so no indicator
    // appears.
    ASSERT_TRUE(fireCallback("requestPermissionsResultExternalStorage", false));
    harness.step(3);
    EXPECT_EQ(occurrences("launchTwitterWithMessage(" + message + ")"), 1u);
    EXPECT_EQ(occurrences("showIndicator()"), 0u);

    clearCalls();
    ASSERT_TRUE(fireCallback("requestPermissionsResultExternalStorage", true));
    harness.step(5);
    ASSERT_EQ(occurrences("showIndicator()"), 1u);
    EXPECT_EQ(occurrences("hideIndicator()"), 1u);
    // The capture is written: message and picture, the hide before the share.
    EXPECT_EQ(occurrences("launchTwitterWithMessage("), 0u);
    ASSERT_EQ(occurrences("launchTwitterWithImage(" + message + ", \""), 1u);
    const std::vector<std::string> calls = callList();
    const auto hidden = std::find(calls.begin(), calls.end(), "hideIndicator()");
    ASSERT_NE(hidden, calls.end());
    // Guards the look at the entry after the hide, which must be the share itself with nothing in
    // between.
    ASSERT_NE(hidden + 1, calls.end());
    EXPECT_TRUE(screentest::contains(*(hidden + 1), "launchTwitterWithImage("));
    EXPECT_TRUE(screentest::contains(screentest::javaCalls(), "/result.png\")"));
}

}  // namespace
