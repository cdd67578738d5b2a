// The menu pop-up (pause timing, replay, stage select, sharing) and the hint pop-ups.
#include <algorithm>

#include "PlayTestSupport.h"
#include "core/GameConstants.h"
#include "core/MenuItemSpriteFrame.h"
#include "core/SoundManager.h"
#include "platform/NativeInterface.h"
#include "screens/SelectLayer.h"

using playtest::javaCalls;
using playtest::PlayTest;
using playtest::setDevice;

namespace {

// --- pausing behind a pop-up --------------------------------------------------------------------

struct PopUpCase {
    // A pop-up as the pause tests see it: the handler that opens it, the first tag of its range,
    // and the menu that holds its close button.
    const char* name;
    void (GameScene::*open)(lumen::RefCounted*);
    int firstTag;
    int closeMenuTag;
};

class PopUpPause : public PlayTest, public ::testing::WithParamInterface<PopUpCase> {};

TEST_P(PopUpPause, PausesAfterATenthAndResumesOnClose) {
    const PopUpCase& c = GetParam();
    // With the value 1 stored, the hint button goes straight to the list. Otherwise the
    // explanation would open first, and tags 27 and 40 would not be on show.
    PrivateUserDefault::setValue("Quendrel_FirstHintTime", 1);
    GameScene* scene = enter(1);
    SoundManager::getInstance()->playBackgroundMusic("BGM_main.mp3");
    (scene->*c.open)(nullptr);
    EXPECT_TRUE(shown(scene->getChildByTag(c.firstTag)));
    // The delay of 0.1 s is 6 frames at 60 a second: after 5 the game still runs, the 6th pauses
    // it.
    harness.step(5);
    EXPECT_FALSE(paused());
    harness.step(1);
    EXPECT_TRUE(paused());
    const std::vector<std::string>& calls = harness.audio().getCalls();
    // The log entries are searched for a part of their text, since only the call matters here and
    // not the rest of the entry.
    EXPECT_NE(std::find_if(calls.begin(), calls.end(),
                           [](const std::string& call) {
                               return playtest::contains(call, "pauseAllEffects");
                           }),
              calls.end());
    // The pause silences the effects but not the music, which goes on behind the pop-up.
    EXPECT_EQ(harness.audio().getMusicState(), lumen::AudioEngine::MusicState::PLAYING);

    // The director is paused at this point, so this also shows that touches still get through;
    // otherwise a pop-up could not be closed again.
    ASSERT_TRUE(harness.tapNode(menuItem(scene, c.closeMenuTag)));
    EXPECT_FALSE(paused());
    EXPECT_FALSE(shown(scene->getChildByTag(c.firstTag)));
}

// Closing has to cancel the waiting pause. If it did not, the game would stop a moment later with
// no pop-up left to resume it.
TEST_P(PopUpPause, ClosedWithinATenthNeverPauses) {
    const PopUpCase& c = GetParam();
    PrivateUserDefault::setValue("Quendrel_FirstHintTime", 1);
    GameScene* scene = enter(1);
    (scene->*c.open)(nullptr);
    harness.step(2);
    ASSERT_TRUE(harness.tapNode(menuItem(scene, c.closeMenuTag)));
    EXPECT_FALSE(scene->isPausePending());
    // 0.5 s is five times the delay, so a pause that was still waiting would have come by then.
    harness.advance(0.5f);
    EXPECT_FALSE(paused());
}

INSTANTIATE_TEST_SUITE_P(MenuAndHintList, PopUpPause,
                         ::testing::Values(PopUpCase{"menu", &GameScene::menuTouched, 16, 21},
                                           PopUpCase{"hints", &GameScene::hintTouched, 27, 40}),
                         [](const ::testing::TestParamInfo<PopUpCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(PlayTest, MenuFlagFollowsThePopUpAndTheEndingLockRefusesIt) {
    GameScene* scene = enter(1);
    // With this lock set, the tap still hits the button, but the handler gives up before it makes
    // a sound or opens anything. The trace is empty to begin with because enter clears it.
    scene->setisGameOverTMP(true);
    ASSERT_TRUE(harness.tapNode(scene->topMenu->getChildren()[1]));
    EXPECT_TRUE(trace.empty());
    EXPECT_FALSE(shown(scene->getChildByTag(16)));
    scene->setisGameOverTMP(false);

    ASSERT_TRUE(harness.tapNode(scene->topMenu->getChildren()[1]));
    EXPECT_TRUE(traced("effect SE_btn.mp3"));
    // The flag sits in the run state and not in the scene, so it has to be taken back on closing,
    // as the last line checks.
    EXPECT_TRUE(StageManager::getInstance()->getisHasMainPopUp());
    EXPECT_TRUE(rangeShown(scene, 16, 21));
    // The dimmer keeps the top bar from reacting.
    trace.clear();
    // The result of the tap is not asserted, since the press is meant to be caught; what counts is
    // that the hint button makes no sound.
    harness.tapNode(scene->topMenu->getChildren()[0]);
    EXPECT_FALSE(traced("effect SE_btn.mp3"));
    ASSERT_TRUE(harness.tapNode(menuItem(scene, 21)));
    EXPECT_FALSE(StageManager::getInstance()->getisHasMainPopUp());
}

// --- replay and stage select --------------------------------------------------------------------

struct LeaveCase {
    // One way out of the menu pop-up: framesOpen is how long it stays open before the press, fade
    // the length of the transition in seconds.
    const char* name;
    int stage;
    size_t button;  // in the first row: 0 replay, 1 stage select
    int framesOpen;
    float fade;
    bool choiceSound;
};

class LeaveFromMenu : public PlayTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveFromMenu, FadesToTheNextScreenRunning) {
    const LeaveCase& c = GetParam();
    GameScene* scene = enter(c.stage);
    scene->menuTouched(nullptr);
    // 8 frames lie beyond the pause and 1 before it, so the button has to resume a stopped game in
    // one case and cancel a waiting pause in the other. The fade cannot run on a paused director.
    harness.step(c.framesOpen);
    trace.clear();
    ASSERT_TRUE(harness.tapNode(menuItem(scene, 19, c.button)));
    EXPECT_EQ(traced("effect SE_choice.mp3"), c.choiceSound);
    EXPECT_FALSE(StageManager::getInstance()->getisHasMainPopUp());
    // The extra 0.1 s puts the check behind the end of the fade: 0.3 s in total for a replay, 0.9
    // s for the stage select.
    harness.advance(c.fade + 0.1f);
    lumen::Scene* next = harness.scene();
    ASSERT_NE(next, scene);
    if (c.button == 0) {
        auto* replay = dynamic_cast<GameScene*>(next);
        ASSERT_NE(replay, nullptr);
        // The replay is a new scene, so it must not take over the open pop-up from the one it
        // replaces.
        EXPECT_TRUE(rangeHidden(replay, 16, 45));
    } else {
        EXPECT_NE(dynamic_cast<SelectLayer*>(next), nullptr);
    }
    EXPECT_FALSE(paused());
    // Waits on in the new scene, where a pause left over from the old pop-up would stop a game
    // without any pop-up.
    harness.advance(0.5f);
    EXPECT_FALSE(paused());
}

// Stage 8 leaves without the choice sound, for the replay as well as for the stage select. The
// other stages used here play it.
INSTANTIATE_TEST_SUITE_P(ReplayAndSelect, LeaveFromMenu,
                         ::testing::Values(LeaveCase{"replay", 1, 0, 8, 0.2f, true},
                                           LeaveCase{"replay_stage8_silent", 8, 0, 8, 0.2f, false},
                                           LeaveCase{"replay_within_a_tenth", 1, 0, 1, 0.2f, true},
                                           LeaveCase{"select", 1, 1, 8, 0.8f, true},
                                           LeaveCase{"select_within_a_tenth", 2, 1, 1, 0.8f, true},
                                           LeaveCase{"select_stage8", 8, 1, 8, 0.8f, false}),
                         [](const ::testing::TestParamInfo<LeaveCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(PlayTest, StageSelectFromStage8FadesTheMusicBackIn) {
    GameScene* scene = enter(8);
    // Both volumes are set to 0 so that what leaving stage 8 restores can be told from what was
    // there before.
    SoundManager::getInstance()->setSoundVolume(0.f);
    SoundManager::getInstance()->setBackgroundMusicVolume(0.f);
    scene->goToStageSelect(nullptr);
    // The effects are back at full volume at once, while the music starts at 0.2 and is raised in
    // steps.
    EXPECT_FLOAT_EQ(harness.audio().getEffectsVolume(), 1.f);
    EXPECT_FLOAT_EQ(harness.audio().getBackgroundMusicVolume(), 0.2f);
    // Every 12 frames, or 0.2 s, add 0.3 until the top is reached: 0.2, 0.5, 0.8, and then 1
    // instead of 1.1.
    const float steps[] = {0.5f, 0.8f, 1.f};
    for (float expected : steps) {
        harness.step(12);
        EXPECT_FLOAT_EQ(harness.audio().getBackgroundMusicVolume(), expected);
    }
    EXPECT_TRUE(playtest::contains(javaCalls(), "enableMicBlow(false)"));

    GameScene* other = enter(3);
    // The counterpart: leaving another stage must not touch the music. 1 s is longer than the 0.6
    // s the three steps take, so a fade started by mistake would show.
    SoundManager::getInstance()->setBackgroundMusicVolume(0.4f);
    other->goToStageSelect(nullptr);
    harness.advance(1.f);
    EXPECT_FLOAT_EQ(harness.audio().getBackgroundMusicVolume(), 0.4f);
}

// --- sharing and the native advertisement -------------------------------------------------------

TEST_F(PlayTest, ShareSendsTheExactTextOnly) {
    GameScene* scene = enter(1);
    scene->menuTouched(nullptr);
    ASSERT_TRUE(harness.tapNode(menuItem(scene, 20, 1)));
    // Read once right after the tap, so that all three checks look at the same log and print it if
    // they fail.
    const std::string calls = javaCalls();
    EXPECT_TRUE(playtest::contains(calls, "reportFlurryWithEvent(\"T_TWITTER\")")) << calls;
    // The message ends in a line break, which stands in the log before the closing quote, so
    // leaving it out would fail this check.
    EXPECT_TRUE(playtest::contains(
        calls, "launchTwitterWithMessage(\"やばい脱出ゲームはじめてしまった...#モロウベイン\n\")"))
        << calls;
    EXPECT_FALSE(playtest::contains(calls, "launchTwitterWithImage")) << calls;
    // Sharing does not close the pop-up.
    EXPECT_TRUE(shown(scene->getChildByTag(16)));
}

struct NativeAdCase {
    // A case expects the call only if the stage and the flag both fit.
    int stage;
    bool displayed;
    bool expected;
};

class NativeAdOnClose : public PlayTest, public ::testing::WithParamInterface<NativeAdCase> {};

// Closes the menu pop-up and the hint list in turn, since both ways of closing have to follow the
// same rule.
TEST_P(NativeAdOnClose, OnlyStage3WithItsFlag) {
    const NativeAdCase& c = GetParam();
    PrivateUserDefault::setValue("Quendrel_FirstHintTime", 1);
    GameScene* scene = enter(c.stage);
    StageManager::getInstance()->setisNativeAdDisplay(c.displayed);
    // Both pairs must deduce the same type for this list to compile, so a further handler needs
    // the same signature as these two.
    for (auto [open, closeTag] :
         {std::pair{&GameScene::menuTouched, 21}, std::pair{&GameScene::hintTouched, 40}}) {
        playtest::resetDevice();
        (scene->*open)(nullptr);
        ASSERT_TRUE(harness.tapNode(menuItem(scene, closeTag)));
        const std::string calls = javaCalls();
        EXPECT_EQ(playtest::contains(calls, "true, -1"), c.expected) << calls;
    }
}

// Each of the last two cases changes one condition of the first, the flag or the stage, and either
// change is enough to stop the call.
INSTANTIATE_TEST_SUITE_P(Flags, NativeAdOnClose,
                         ::testing::Values(NativeAdCase{3, true, true},
                                           NativeAdCase{3, false, false},
                                           NativeAdCase{4, true, false}));

// --- hints --------------------------------------------------------------------------------------

TEST_F(PlayTest, ExplanationOnceThenTheListDirectly) {
    // No value is stored yet, so the first press on the hint button brings the explanation.
    GameScene* scene = enter(1);
    ASSERT_TRUE(harness.tapNode(scene->topMenu->getChildren()[0]));
    // The default 0 differs from the expected 1, so the value must have been stored, and that
    // already on opening and not on the way to the list.
    EXPECT_EQ(PrivateUserDefault::getValue("Quendrel_FirstHintTime", 0), 1);
    EXPECT_TRUE(rangeShown(scene, 22, 26));
    EXPECT_TRUE(rangeHidden(scene, 27, 40));
    ASSERT_TRUE(harness.tapNode(menuItem(scene, 26)));
    EXPECT_TRUE(rangeHidden(scene, 22, 26));
    EXPECT_TRUE(rangeShown(scene, 27, 40));
    // Going on from the explanation to the list keeps a pause waiting; the list is a pop-up too
    // and has to stop the game.
    EXPECT_TRUE(scene->isPausePending());

    // A new scene finds the stored value and leaves out the explanation, so the rule does not
    // depend on the first scene's own state.
    GameScene* later = enter(1);
    ASSERT_TRUE(harness.tapNode(later->topMenu->getChildren()[0]));
    EXPECT_TRUE(rangeHidden(later, 22, 26));
    EXPECT_TRUE(rangeShown(later, 27, 40));
}

struct HintStateCase {
    // Index k stands for hint k + 1 in the four arrays.
    bool used[3];
    bool enabled[3];
    bool grey[3];
    bool showsText[3];
};

class HintState : public PlayTest, public ::testing::WithParamInterface<HintStateCase> {};

TEST_P(HintState, ButtonsAndLabelsOfStage4) {
    const HintStateCase& c = GetParam();
    StageManager* run = StageManager::getInstance();
    // Set before the scene is entered, and still in force in it: building a play scene does not
    // reset the used hints.
    run->setisUsedHint1(c.used[0]);
    run->setisUsedHint2(c.used[1]);
    run->setisUsedHint3(c.used[2]);
    PrivateUserDefault::setValue("Quendrel_FirstHintTime", 1);
    GameScene* scene = enter(4);
    scene->hintTouched(nullptr);
    for (int k = 0; k < 3; ++k) {
        auto* button = dynamic_cast<MenuItemSpriteFrame*>(menuItem(scene, 31 + 3 * k));
        auto* label = dynamic_cast<lumen::Label*>(scene->getChildByTag(32 + 3 * k));
        ASSERT_NE(button, nullptr);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(button->isEnabled(), c.enabled[k]) << k;
        EXPECT_EQ(button->getColor() == lumen::Color3B(166, 166, 166), c.grey[k]) << k;
        // The offer counts from 1, so k = 0 reads "ヒント1を見る".
        const std::string offer = "ヒント" + std::to_string(k + 1) + "を見る";
        // The texts lie three to a stage: stage 4 begins at (4 - 1) x 3 = 9, so k = 2 gives index
        // 11.
        EXPECT_EQ(label->getString(), c.showsText[k] ? HINT_TEXTS[9 + k] : offer) << k;
        // The red part is enough to tell the colours apart: 255 for a revealed text, 0 for the
        // offer.
        EXPECT_EQ(label->getTextColor().r, c.showsText[k] ? 255 : 0) << k;
    }
}

// The hints open in order. A used one shows its text and is disabled but not grey, the next one is
// enabled, and those after it are disabled and grey. With hint 1 used, hint 2 can be pressed and
// hint 3 is grey.
INSTANTIATE_TEST_SUITE_P(
    Table, HintState,
    ::testing::Values(
        HintStateCase{{false, false, false},
                      {true, false, false},
                      {false, true, true},
                      {false, false, false}},
        HintStateCase{
            {true, false, false}, {false, true, false}, {false, false, true}, {true, false, false}},
        HintStateCase{
            {true, true, false}, {false, false, true}, {false, false, false}, {true, true, false}},
        HintStateCase{
            {true, true, true}, {false, false, false}, {false, false, false}, {true, true, true}}));

TEST_F(PlayTest, LastStageListShowsOnlyItsSentence) {
    PrivateUserDefault::setValue("Quendrel_FirstHintTime", 1);
    GameScene* scene = enter(10);
    scene->hintTouched(nullptr);
    // The three rows with icon, button and label stay hidden, while the board, the heading and the
    // close button appear as in the other stages.
    EXPECT_TRUE(rangeHidden(scene, 30, 38));
    EXPECT_TRUE(rangeShown(scene, 27, 29));
    EXPECT_TRUE(shown(scene->getChildByTag(40)));
    auto* content = dynamic_cast<lumen::Label*>(scene->getChildByTag(GameScene::kHintContentTag));
    ASSERT_NE(content, nullptr);
    // Index 27 is (10 - 1) x 3, the first entry of stage 10, and its text has the dark colour here
    // and not that of a revealed hint.
    EXPECT_EQ(content->getString(), HINT_TEXTS[27]);
    EXPECT_EQ(content->getTextColor().r, 0);
}

TEST_F(PlayTest, StageWithoutAHintRowShowsNoHints) {
    PrivateUserDefault::setValue("Quendrel_FirstHintTime", 1);
    // Marks hint 1 as used on purpose: in a stage with hints the label would now show its text.
    // Stage 11 has none, so the label keeps the offer and no text is looked up beyond the rows.
    StageManager::getInstance()->setisUsedHint1(true);
    GameScene* scene = enter(11);
    scene->hintTouched(nullptr);
    EXPECT_TRUE(rangeHidden(scene, 30, 38));
    EXPECT_EQ(dynamic_cast<lumen::Label*>(scene->getChildByTag(32))->getString(), "ヒント1を見る");
}

// The video confirmation: each failing condition gives its message box and keeps the prompt.
struct VideoCase {
    const char* name;
    // The device setting that makes the case fail; the other conditions keep their values from the
    // reset, so one condition is tested at a time.
    const char* key;
    const char* value;
    const char* title;
};

class VideoFailure : public PlayTest, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(VideoFailure, MessageBoxAndThePromptStays) {
    const VideoCase& c = GetParam();
    // Asserted, because with a setting that did not arrive the video would simply start and the
    // checks below would mislead.
    ASSERT_TRUE(setDevice(c.key, c.value));
    PrivateUserDefault::setValue("Quendrel_FirstHintTime", 1);
    GameScene* scene = enter(5);
    SoundManager::getInstance()->playBackgroundMusic("BGM_main.mp3");
    scene->hintTouched(nullptr);
    ASSERT_TRUE(harness.tapNode(menuItem(scene, 31)));
    // The choice is kept while the prompt is open, because the completion of the video does not
    // say which hint it was for.
    EXPECT_EQ(scene->getSelectedHint(), 1);
    EXPECT_TRUE(rangeShown(scene, 41, 45));
    ASSERT_TRUE(harness.tapNode(menuItem(scene, 45, 1)));  // yes
    ASSERT_EQ(harness.messages().size(), 1u);
    EXPECT_EQ(harness.messages()[0].title, c.title);
    // Only the missing connection asks the player to check it; the other three cases ask to try
    // again later.
    EXPECT_EQ(harness.messages()[0].message, std::string(c.key) == "connected"
                                                 ? "接続を確認してお試しください。"
                                                 : "時間を置いて再度お試しください。");
    // A refused video must not leave the music paused, as a started one does.
    EXPECT_EQ(harness.audio().getMusicState(), lumen::AudioEngine::MusicState::PLAYING);
    EXPECT_TRUE(rangeShown(scene, 41, 45));
    // The choice stays with the prompt, so "yes" can be pressed again for the same hint.
    EXPECT_EQ(scene->getSelectedHint(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Conditions, VideoFailure,
    ::testing::Values(
        VideoCase{"offline", "connected", "0", "インターネットに\n接続できませんでした。"},
        VideoCase{"other_network", "video-type", "A", "動画を表示できませんでした。"},
        VideoCase{"not_ready", "video-ready", "0", "動画を表示できませんでした。"},
        VideoCase{"not_started", "video-started", "0", "動画を表示できませんでした。"}),
    [](const ::testing::TestParamInfo<VideoCase>& info) { return std::string(info.param.name); });

TEST_F(PlayTest, CompletedVideoUnlocksTheChosenHintWhateverItsValue) {
    PrivateUserDefault::setValue("Quendrel_FirstHintTime", 1);
    GameScene* scene = enter(2);
    SoundManager::getInstance()->playBackgroundMusic("BGM_main.mp3");
    scene->hintTouched(nullptr);
    // 6 frames let the pause take hold, so the prompt and the start of the video are handled on a
    // paused director.
    harness.step(6);
    ASSERT_TRUE(paused());
    ASSERT_TRUE(harness.tapNode(menuItem(scene, 31)));
    ASSERT_TRUE(harness.tapNode(menuItem(scene, 45, 1)));
    EXPECT_TRUE(harness.messages().empty());
    // Unlike in the refused cases, the music gives way to the video.
    EXPECT_EQ(harness.audio().getMusicState(), lumen::AudioEngine::MusicState::PAUSED);
    EXPECT_TRUE(playtest::contains(javaCalls(), "showVideoAdStir"));

    // The video sends the app to the background; coming back resumes the game, and the
    // bridge's delayed post needs it running.
    harness.background();
    harness.foreground();
    // The value is false and the hint is still unlocked: the completion itself counts, not what it
    // carries.
    dispatchVideoCompleted(false);
    // Gives the delayed post the frames it needs; without them the checks below would come too
    // early.
    harness.advance(0.2f);
    EXPECT_TRUE(StageManager::getInstance()->getisUsedHint1());
    EXPECT_FALSE(StageManager::getInstance()->getisUsedHint2());
    EXPECT_TRUE(rangeHidden(scene, 41, 45));
    EXPECT_TRUE(rangeShown(scene, 27, 40));
    // Stage 2 begins at index (2 - 1) x 3 = 3. The open list is refreshed in place, without being
    // closed and opened again.
    EXPECT_EQ(dynamic_cast<lumen::Label*>(scene->getChildByTag(32))->getString(), HINT_TEXTS[3]);
    EXPECT_EQ(harness.audio().getMusicState(), lumen::AudioEngine::MusicState::PLAYING);

    // "No" clears the choice: a late completion unlocks nothing but still refreshes.
    ASSERT_TRUE(harness.tapNode(menuItem(scene, 34)));
    EXPECT_EQ(scene->getSelectedHint(), 2);
    ASSERT_TRUE(harness.tapNode(menuItem(scene, 45, 0)));
    EXPECT_EQ(scene->getSelectedHint(), 0);
    // This time the event carries true, sent straight to the hub without the bridge's delay, so
    // the check can follow at once. With no hint chosen, even that unlocks nothing.
    bool value = true;
    lumen::Director::getInstance()->getEventHub()->dispatchCustomEvent("Video_Completed", &value);
    EXPECT_FALSE(StageManager::getInstance()->getisUsedHint2());

    // A replay of the stage keeps the unlocked hint.
    GameScene* replay = enter(2);
    // The scene is new, but the used hints lie in the run state, which entering the same stage
    // again leaves as it was.
    replay->hintTouched(nullptr);
    EXPECT_EQ(dynamic_cast<lumen::Label*>(replay->getChildByTag(32))->getString(), HINT_TEXTS[3]);
}

}  // namespace
