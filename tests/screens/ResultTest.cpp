// The result screen: layouts, the next-stage rule, the play count and scene codes, replay and
// stage select, sharing, the stage-8 fades and stage 10's true exit.
#include <algorithm>

#include "ScreenTestSupport.h"
#include "core/MenuItemSpriteFrame.h"
#include "play/GameScene.h"

namespace {

using screentest::callList;
using screentest::countOf;
using screentest::menuItem;
using screentest::occurrences;
using screentest::ScreenTest;

// Enters result screens on the default screen and taps their buttons. The helpers find buttons by
// menu tag and position, so the tests depend on the order in which the items were added.
class Result : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // The first play's help would pause the director in the play scenes entered here.
        PrivateUserDefault::setValue("is_show_help", false);
    }
    // A missing menu gives an empty list, which then fails the comparison instead of crashing.
    std::vector<std::string> bottomFrames(ClearLayer* screen) const {
        return frameNamesOfItems(screen->getChildByTag(ClearLayer::kBottomMenuTag));
    }
    // The door's menu is a child of the background, not of the screen, so the search goes through
    // the background first. A missing background gives null.
    lumen::Node* door(ClearLayer* screen) const {
        return menuItem(screen->getChildByTag(ClearLayer::kBackgroundTag),
                        ClearLayer::kDoorMenuTag);
    }
    // Counted from the left: 0 is stage select, 1 is replay, and 2 is Next after a clear or Hint
    // after a game over. Index 2 gives null when the row has only two buttons.
    lumen::Node* bottom(ClearLayer* screen, size_t n) const {
        return menuItem(screen, ClearLayer::kBottomMenuTag, n);
    }
    // States with the first `count` stages cleared, the rest playable.
    void clearFirst(int count) {
        // Writes all ten states, so nothing from an earlier call remains. The count must be from 0
        // to 10; 9 leaves just stage 10 playable.
        std::vector<int> states(10, StageState::Unlocked);
        for (int i = 0; i < count; ++i) states[i] = StageState::Cleared;
        storeStates(states);
    }
};

// The rule is a static function of the number of cleared stages and the stage, so it is tested
// without a launched game.
TEST(NextStageRule, TableOfClearedCountsAndStages) {
    struct Case {
        int cleared;
        int lastOffered;  // Next offered for stages up to this one
    };
    // The limit moves only when the count reaches 2, 4 and 9. With 2 cleared, stage 5 still offers
    // Next and stage 6 does not; with 3 the limit is unchanged. Ten cleared keeps the limit at 9,
    // so the last stage has no Next.
    for (const Case& c : {Case{0, 2}, Case{1, 2}, Case{2, 5}, Case{3, 5}, Case{4, 8}, Case{8, 8},
                          Case{9, 9}, Case{10, 9}}) {
        for (int stage = 1; stage <= 10; ++stage) {
            EXPECT_EQ(ClearLayer::isNextStageOffered(c.cleared, stage), stage <= c.lastOffered)
                << c.cleared << " cleared, stage " << stage;
        }
    }
}

TEST_F(Result, ClearOffersNextByTheRuleAndGameOverOffersHints) {
    // Stage 3 cleared makes two in all: Next. Stage 6 cleared makes three: no Next.
    storeStates({2, 0, 2, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(bottomFrames(result(3, true, "t")),
              (std::vector<std::string>{"result_btn_select.png", "result_btn_replay.png",
                                        "result_btn_next.png"}));
    // Stages 1, 2 and 6 make three cleared, for which the limit is stage 5, so stage 6 falls just
    // outside it.
    storeStates({2, 2, 0, 0, 0, 2, 0, 0, 0, 0});
    EXPECT_EQ(bottomFrames(result(6, true, "t")),
              (std::vector<std::string>{"result_btn_select.png", "result_btn_replay.png"}));
    clearFirst(10);
    EXPECT_EQ(bottomFrames(result(10, true, "t")).size(), 2u) << "stage 10 never offers Next";
    // The first and the last stage stand for both ends of the range: a game over has the same
    // three buttons even on stage 10.
    for (int stage : {1, 10}) {
        ClearLayer* over = result(stage, false, "ignored");
        EXPECT_EQ(bottomFrames(over),
                  (std::vector<std::string>{"result_btn_select.png", "result_btn_replay.png",
                                            "result_btn_hint.png"}));
        auto* text = dynamic_cast<lumen::Label*>(over->getChildByTag(ClearLayer::kExplanationTag));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->getString(), "") << "a game over shows no explanation";
    }
    auto* text = dynamic_cast<lumen::Label*>(
        result(1, true, "ドアは上に開けるタイプでした")->getChildByTag(6));
    EXPECT_EQ(text->getString(), "ドアは上に開けるタイプでした");
}

TEST_F(Result, DoorFrameAndDropByResultAndStage) {
    struct Case {
        int stage;
        bool cleared;
        const char* frame;
        float drop;
    };
    for (const Case& c :
         {Case{4, true, "clear_door.png", 5.f}, Case{4, false, "gameover_door.png", 0.f},
          Case{10, false, "clear_door.png", 5.f}}) {
        auto* item = dynamic_cast<lumen::SpriteMenuItem*>(door(result(c.stage, c.cleared)));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->getTag(), ClearLayer::kDoorItemTag);
        EXPECT_EQ(dynamic_cast<lumen::Sprite*>(item->getNormalImage())->getFrameName(), c.frame);
        EXPECT_FLOAT_EQ(item->getPositionY(), 685.f / 2.f - c.drop) << c.stage << c.cleared;
    }
}

TEST_F(Result, EveryScreenCountsThePlayAndReportsItsSceneCodes) {
    // Starting from 4 makes 5 the count expected in the store and in both calls that carry it.
    PrivateUserDefault::setPlayCount(4);
    result(2, false);
    EXPECT_EQ(PrivateUserDefault::getPlayCount(), 5);
    std::vector<std::string> calls = callList();
    // The order matters here: the list is compared as a sequence.
    const std::vector<std::string> expected{"onSceneEnter(7)", "enableMicBlow(false)",
                                            "reportFlurryWithGameCount(5)", "showOptionalAd(5)"};
    // Keeps only the calls named above, so unrelated calls in between do no harm, while a repeated
    // or swapped one makes the lists differ.
    std::vector<std::string> seen;
    for (const std::string& call : calls) {
        if (std::find(expected.begin(), expected.end(), call) != expected.end())
            seen.push_back(call);
    }
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(traced("music play BGM_main.mp3"));

    // Brackets the moment of rest: the code has not been sent after 0.6 s and has been sent once
    // 0.07 s later.
    harness.advance(0.6f);
    EXPECT_EQ(countOf(callList(), "onSceneEnter(2)"), 0u);
    harness.advance(0.07f);
    EXPECT_EQ(countOf(callList(), "onSceneEnter(2)"), 1u);
    // Runs well past the moment of rest to show that nothing counts the play a second time.
    harness.advance(2.f);
    EXPECT_EQ(PrivateUserDefault::getPlayCount(), 5) << "once per screen";
    // The opening mark has grown to its full size above everything.
    const std::vector<lumen::Sprite*> marks = harness.findAllByFrame("main_mark.png");
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks.front()->getLocalZOrder(), ClearLayer::kMarkZ);
    EXPECT_FLOAT_EQ(marks.front()->getScale(), 150.f);
}

TEST_F(Result, RestCodeFollowsTheStageAsEnteredWhenNextComesFirst) {
    // Next from stage 9 makes stage 10 current before the screen is at rest.
    lumen::SystemSeam::setRandomSource([] { return 0u; });
    // With nine cleared the limit is stage 9, so the button at index 2 is Next.
    clearFirst(9);
    ClearLayer* screen = result(9, true, "t");
    // Tapped one frame after the screen was entered, long before it is at rest. From here the
    // current stage is 10 on a cleared screen, the very pair that marks the ending elsewhere.
    ASSERT_TRUE(harness.tapNode(bottom(screen, 2)));
    EXPECT_EQ(StageManager::getInstance()->getCurrStage(), 10);
    harness.advance(0.7f);
    const std::vector<std::string> calls = callList();
    // Counts the rest code only from the loading report on, which proves that it came after Next
    // was pressed and exactly once.
    const auto loading = std::find(calls.begin(), calls.end(), "onSceneEnter(4)");
    ASSERT_NE(loading, calls.end());
    EXPECT_EQ(std::count(loading, calls.end(), "onSceneEnter(2)"), 1);
    // The random source is global, so it is put back for the tests that follow.
    lumen::SystemSeam::setRandomSource(nullptr);
}

TEST_F(Result, ReplayAndStageSelectWithTheirReports) {
    ClearLayer* screen = result(5, false);
    ASSERT_TRUE(harness.tapNode(bottom(screen, 1)));
    EXPECT_EQ(countOf(callList(), "reportFlurryWithEvent(\"E_RETRY_BUTTON\")"), 1u);
    // Leaves time for the change of scene before the running scene is looked at.
    harness.advance(0.9f);
    ASSERT_NE(dynamic_cast<GameScene*>(harness.scene()), nullptr);
    EXPECT_EQ(StageManager::getInstance()->getCurrStage(), 5);

    // Entering a new result screen also clears the call log and the trace, so the checks below see
    // only what this screen does.
    screen = result(5, true);
    ASSERT_TRUE(harness.tapNode(bottom(screen, 0)));
    EXPECT_TRUE(traced("effect SE_btn.mp3"));
    EXPECT_EQ(countOf(callList(), "showOptionalAdRank()"), 1u);
    harness.advance(0.9f);
    EXPECT_NE(dynamic_cast<SelectLayer*>(harness.scene()), nullptr);
}

TEST_F(Result, NextRaisesTheStageThroughTheOverlayAndClearsTheUsedHints) {
    lumen::SystemSeam::setRandomSource([] { return 0u; });
    // One cleared stage sets the limit at stage 2, so stage 1 offers Next.
    clearFirst(1);
    ClearLayer* screen = result(1, true, "t");
    // Set after the screen is made, so that the check at the end shows the way to the next stage
    // cleared it and not the entry to this screen.
    StageManager::getInstance()->setisUsedHint2(true);
    ASSERT_TRUE(harness.tapNode(bottom(screen, 2)));
    EXPECT_TRUE(traced("effect SE_choice.mp3"));
    // The stage is raised by the first tap, before the overlay's own Next is pressed.
    EXPECT_EQ(StageManager::getInstance()->getCurrStage(), 2);
    EXPECT_EQ(countOf(callList(), "onSceneEnter(4)"), 1u);
    EXPECT_TRUE(shown(screen->getChildByTag(ClearLayer::kLoadingFirstTag)));
    EXPECT_FLOAT_EQ(screen->getNextButton()->getPositionY(), 50.f + 20.f);

    // Only the overlay's Next reacts meanwhile.
    ASSERT_TRUE(harness.tapNode(bottom(screen, 1)));
    EXPECT_EQ(countOf(callList(), "reportFlurryWithEvent(\"E_RETRY_BUTTON\")"), 0u);
    // The overlay's button must become enabled within 4 s, but the next check rejects it before
    // 3.5 s, with a millisecond allowed for rounding.
    ASSERT_TRUE(harness.runUntil([&] { return screen->getNextButton()->isEnabled(); }, 4.f));
    EXPECT_GE(harness.now(), 3.5 - 1e-3);
    ASSERT_TRUE(harness.tapNode(screen->getNextButton()));
    EXPECT_FALSE(StageManager::getInstance()->getisUsedHint2());
    harness.advance(0.9f);
    EXPECT_NE(dynamic_cast<GameScene*>(harness.scene()), nullptr);
    lumen::SystemSeam::setRandomSource(nullptr);
}

TEST_F(Result, StageEightFadesOutOnTheWayInAndBackInOnItsResult) {
    // Both volumes start at zero, as the fade on the way into the stage leaves them, so any sound
    // afterwards comes from this screen.
    audio().setEffectsVolume(0.f);
    audio().setBackgroundMusicVolume(0.f);
    ClearLayer* screen = result(8, false);
    // Effects return at once, while the music climbs by 0.3 every 0.2 s: 0.2, 0.5, 0.8, and then 1
    // as the cap instead of 1.1.
    EXPECT_FLOAT_EQ(audio().getEffectsVolume(), 1.f);
    EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 0.2f);
    harness.advance(0.2f);
    EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 0.5f);
    harness.advance(0.2f);
    EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 0.8f);
    harness.advance(0.2f);
    EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 1.f);

    // Drops the sounds of entering the screen, so the two counted next both belong to this single
    // tap.
    trace.clear();
    ASSERT_TRUE(harness.tapNode(bottom(screen, 1)));
    EXPECT_EQ(traceCount("effect SE_btn.mp3"), 2u);
    // Both volumes have reached zero before the change to the play scene is checked, 0.9 s after
    // the tap.
    harness.advance(0.6f);
    EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 0.f);
    EXPECT_FLOAT_EQ(audio().getEffectsVolume(), 0.f);
    harness.advance(0.3f);
    EXPECT_NE(dynamic_cast<GameScene*>(harness.scene()), nullptr);

    // The volumes are still at zero from the fade above, which makes this a real test of an
    // ordinary stage restoring them.
    result(3, true);
    EXPECT_FLOAT_EQ(audio().getEffectsVolume(), 1.f) << "every result screen restores the effects";
}

TEST_F(Result, DoorSharesTheResultAsText) {
    struct Case {
        int stage;
        bool cleared;
        const char* text;
    };
    for (const Case& c :
         {Case{5, false, "【Stage5】\nこんな脱出ゲーム、2回目…\n#モロウベイン\n"},
          Case{10, true, "【Stage10】\n今回もとんでもない理不尽だった。\n#モロウベイン\n"}}) {
        ClearLayer* screen = result(c.stage, c.cleared);
        ASSERT_TRUE(harness.tapNode(door(screen)));
        // The text contains line breaks, and the list of calls would split it, so the whole log is
        // searched instead.
        EXPECT_EQ(occurrences(std::string("launchTwitterWithMessage(\"") + c.text + "\")"), 1u)
            << c.stage;
        EXPECT_EQ(countOf(callList(), "reportFlurryWithEvent(\"E_TWITTER\")"), 1u);
        // The storage-permission answer shares the same text, never a picture.
        ASSERT_TRUE(screentest::fireCallback("requestPermissionsResultExternalStorage", true));
        // The answer comes in from the Java side, so a few frames are run before its effect is
        // read.
        harness.step(3);
        EXPECT_EQ(occurrences(std::string("launchTwitterWithMessage(\"") + c.text + "\")"), 2u);
        EXPECT_EQ(occurrences("launchTwitterWithImage("), 0u);
    }
}

// The states of stages 1 to 10 before and after the door is tapped; index 0 is stage 1.
struct TrueExitCase {
    std::vector<int> before;
    std::vector<int> after;
};

// Both tests below use these cases. Opening turns a 0 into a 1 and leaves every 1 and 2 as it was,
// and it happens when the new total is 2, 4 or 9.
const std::vector<TrueExitCase> kTrueExitCases{
    // Ten becomes the second cleared stage: stages up to 6 open.
    {{2, 1, 0, 0, 0, 0, 0, 0, 0, 0}, {2, 1, 1, 1, 1, 1, 0, 0, 0, 2}},
    // The third: nothing more opens.
    {{2, 2, 1, 0, 0, 0, 0, 0, 0, 0}, {2, 2, 1, 0, 0, 0, 0, 0, 0, 2}},
    // The fourth: up to 9.
    {{2, 2, 2, 0, 0, 0, 0, 0, 0, 0}, {2, 2, 2, 1, 1, 1, 1, 1, 1, 2}},
    // The ninth: every stage.
    {{2, 2, 2, 2, 2, 2, 2, 2, 0, 0}, {2, 2, 2, 2, 2, 2, 2, 2, 1, 2}},
    // The last: nothing left to open.
    {{2, 2, 2, 2, 2, 2, 2, 2, 2, 1}, {2, 2, 2, 2, 2, 2, 2, 2, 2, 2}},
};

TEST_F(Result, TrueExitClearsStageTenAndOpensStagesByTheCount) {
    for (const TrueExitCase& c : kTrueExitCases) {
        storeStates(c.before);
        ClearLayer* screen = result(10, false);
        // Clears the sounds of the game over screen, so the one checked below can only come from
        // the tap.
        trace.clear();
        ASSERT_TRUE(harness.tapNode(door(screen)));
        EXPECT_TRUE(traced("effect SE_room_shift.mp3"));
        // The states are already stored right after the tap, without waiting for the ending to
        // play.
        EXPECT_EQ(storedStates(), c.after);
        lumen::Scene* next = harness.scene();
        // The tap has put a new scene in place, whose child with tag 1 is the result layer. It
        // must be a second layer, marked as cleared, and not the tapped one changed in place.
        auto* ending = next ? dynamic_cast<ClearLayer*>(next->getChildByTag(1)) : nullptr;
        ASSERT_NE(ending, nullptr);
        EXPECT_NE(ending, screen);
        EXPECT_TRUE(ending->getisClear());
        EXPECT_EQ(ending->getexContent(), ClearLayer::kTrueExitText);
        EXPECT_NE(ending->getChildByTag(ClearLayer::kEndingFirstTag), nullptr) << "the ending runs";
        // The same door shares the result on other screens, so this makes sure that stage 10's
        // game over does not share as well.
        EXPECT_EQ(countOf(callList(), "reportFlurryWithEvent(\"E_TWITTER\")"), 0u);
    }
}

// The store stops after each possible count of writes, as a kill would.
TEST_F(Result, AKillDuringTheTrueExitLeavesTheStatesFromBeforeOrAfter) {
    lumen::UserSettings& store = harness.settings();
    for (const TrueExitCase& c : kTrueExitCases) {
        std::vector<int> onDisk;
        // Tries one more allowed write each turn and ends early once the new states are found on
        // disk.
        for (int writes = 0; writes <= 12 && onDisk != c.after; ++writes) {
            storeStates(c.before);
            ClearLayer* screen = result(10, false);
            // Set only after the old states and the screen are in place, so that their own writes
            // don't use up the limit.
            store.setWriteLimit(writes);
            ASSERT_TRUE(harness.tapNode(door(screen)));
            // Opening the file again makes the states below come from what was really saved.
            store.open(store.getFilePath());
            onDisk = storedStates();
            // Until the full result is there, the disk must hold exactly the old states; a mix of
            // the two, such as stage 10 cleared with nothing opened, fails.
            if (onDisk != c.after) {
                EXPECT_EQ(onDisk, c.before) << "after " << writes << " writes";
            }
        }
        // Without this, a door that never saved anything would pass, as the old states are
        // accepted in every turn above.
        EXPECT_EQ(onDisk, c.after);
    }
}

}  // namespace
