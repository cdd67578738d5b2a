// The result screen's hint pop-ups after a game over.
#include "ScreenTestSupport.h"
#include "core/GameConstants.h"
#include "core/MenuItemSpriteFrame.h"

namespace {

using screentest::callList;
using screentest::countOf;
using screentest::fireCallback;
using screentest::menuItem;
using screentest::ScreenTest;
using screentest::setDevice;

// Opens the result screen of a lost stage and taps through its hint pop-ups, which are told apart
// by their tags: 23 to 27 the explanation, 28 to 41 the list, 42 to 46 the prompt. openList goes
// straight to the list, askForVideo chooses a hint and answers Yes, and the tests then either let
// the video fail or report its end through fireCallback. rangeShown and hints read the outcome
// from the screen, and StageManager holds which hints are unlocked.
class ResultHints : public ScreenTest {
protected:
    // The game-over screen of the stage with its hint list open.
    ClearLayer* openList(int stage) {
        // Set before the tap: with 0 the button would open the explanation in place of the list.
        PrivateUserDefault::setValue("Quendrel_FirstHintTime", 1);
        ClearLayer* screen = result(stage, false);
        // EXPECT and not ASSERT, because ASSERT can't be used in a function that returns a value.
        EXPECT_TRUE(harness.tapNode(menuItem(screen, ClearLayer::kBottomMenuTag, 2)));
        return screen;
    }
    // Every node of the range is there (the prompt has no tag 44) and shows or not.
    ::testing::AssertionResult rangeShown(ClearLayer* screen, int first, int last,
                                          bool visible) const {
        for (int tag = first; tag <= last; ++tag) {
            if (tag == 44) continue;
            const lumen::Node* node = screen->getChildByTag(tag);
            // A missing node fails even where hidden ones are expected, so a wrong range can't
            // pass as hidden.
            if (!node) return ::testing::AssertionFailure() << "no node tagged " << tag;
            if (node->isVisible() != visible) {
                return ::testing::AssertionFailure()
                       << "tag " << tag << (visible ? " hidden" : " shown");
            }
        }
        return ::testing::AssertionSuccess();
    }
    // The button, label and icon of each hint; a missing one fails the test.
    struct Hint {
        lumen::MenuItem* button = nullptr;
        lumen::Label* label = nullptr;
        lumen::Sprite* icon = nullptr;
    };
    // Fills a list handed in, since ASSERT needs a void function. It only leaves this function, so
    // callers wrap the call in ASSERT_NO_FATAL_FAILURE before they index the list.
    void hints(ClearLayer* screen, std::vector<Hint>& found) const {
        found.clear();
        for (int k = 0; k < 3; ++k) {
            Hint hint;
            // Each hint takes three tags, icon, menu and label: 31 to 33 for the first and 37 to
            // 39 for the third.
            hint.icon = dynamic_cast<lumen::Sprite*>(screen->getChildByTag(31 + 3 * k));
            hint.button = dynamic_cast<lumen::MenuItem*>(menuItem(screen, 32 + 3 * k));
            hint.label = dynamic_cast<lumen::Label*>(screen->getChildByTag(33 + 3 * k));
            ASSERT_TRUE(hint.icon && hint.button && hint.label) << "hint " << k + 1;
            found.push_back(hint);
        }
    }
    // Chooses hint k and answers Yes.
    void askForVideo(ClearLayer* screen, int k) {
        std::vector<Hint> list;
        ASSERT_NO_FATAL_FAILURE(hints(screen, list));
        // k counts from 1, as getSelectedHint does, while the list counts from 0.
        ASSERT_TRUE(harness.tapNode(list[k - 1].button));
        ASSERT_TRUE(rangeShown(screen, 42, 46, true));
        // In the prompt's menu item 1 is Yes and item 0 is No.
        ASSERT_TRUE(harness.tapNode(menuItem(screen, 46, 1)));
    }
};

TEST_F(ResultHints, FirstPressShowsTheExplanationOnceThenTheList) {
    PrivateUserDefault::setValue("Quendrel_FirstHintTime", 0);
    ClearLayer* screen = result(4, false);
    lumen::Node* hint = menuItem(screen, ClearLayer::kBottomMenuTag, 2);
    ASSERT_TRUE(harness.tapNode(hint));
    // Stored by the press itself, while the explanation is still open.
    EXPECT_EQ(PrivateUserDefault::getValue("Quendrel_FirstHintTime", 0), 1);
    EXPECT_EQ(countOf(callList(), "onSceneEnter(0)"), 1u);
    EXPECT_TRUE(rangeShown(screen, 23, 27, true));
    EXPECT_TRUE(rangeShown(screen, 28, 41, false));
    // The veil takes touches meant for the buttons beneath.
    ASSERT_TRUE(harness.tapNode(menuItem(screen, ClearLayer::kBottomMenuTag, 1)));
    EXPECT_EQ(countOf(callList(), "reportFlurryWithEvent(\"E_RETRY_BUTTON\")"), 0u);

    // Closing the explanation leads on to the list without another press of the hint button.
    ASSERT_TRUE(harness.tapNode(menuItem(screen, 27)));
    EXPECT_TRUE(rangeShown(screen, 23, 27, false));
    EXPECT_TRUE(rangeShown(screen, 28, 41, true));
    ASSERT_TRUE(harness.tapNode(menuItem(screen, 41)));
    EXPECT_TRUE(rangeShown(screen, 28, 41, false));
    EXPECT_EQ(countOf(callList(), "onSceneEnter(2)"), 1u)
        << "the list closed before 0.65 s had passed";

    ASSERT_TRUE(harness.tapNode(hint));
    EXPECT_TRUE(rangeShown(screen, 23, 27, false));
    EXPECT_TRUE(rangeShown(screen, 28, 41, true));
}

TEST_F(ResultHints, HintsUnlockedInThePlaySceneShowUnlockedHere) {
    // Set before the screen is made, which has to show both hints unlocked from the start.
    StageManager::getInstance()->setisUsedHint1(true);
    StageManager::getInstance()->setisUsedHint2(true);
    ClearLayer* screen = openList(4);
    std::vector<Hint> list;
    ASSERT_NO_FATAL_FAILURE(hints(screen, list));
    // Three texts for each stage: hint 1 of stage 4 is at (4 - 1) * 3 = 9 and hint 2 follows at
    // 10.
    EXPECT_EQ(list[0].label->getString(), HINT_TEXTS[9]);
    EXPECT_EQ(list[1].label->getString(), HINT_TEXTS[10]);
    EXPECT_EQ(list[2].label->getString(), "ヒント3を見る");
    EXPECT_EQ(list[0].label->getTextColor(), lumen::Color4B(255, 255, 255, 255));
    EXPECT_FALSE(list[0].button->isEnabled());
    EXPECT_FALSE(list[1].button->isEnabled());
    // An unlocked hint can't be pressed again, yet it must not look greyed out.
    EXPECT_EQ(list[1].button->getColor(), lumen::Color3B::WHITE);
    EXPECT_TRUE(list[2].button->isEnabled());
    EXPECT_EQ(list[1].icon->getFrameName(), "hint_icon_2_on.png");
}

TEST_F(ResultHints, LastStageShowsOnlyItsSentence) {
    ClearLayer* screen = openList(10);
    auto* content = dynamic_cast<lumen::Label*>(screen->getChildByTag(ClearLayer::kHintContentTag));
    ASSERT_NE(content, nullptr);
    // 27 is (10 - 1) * 3, the place of this stage's first hint.
    EXPECT_EQ(content->getString(), HINT_TEXTS[27]);
    EXPECT_EQ(content->getTextColor(), lumen::Color4B(0, 0, 0, 255));
    EXPECT_TRUE(shown(content));
    // The nine nodes of the three hints are hidden, while the list's own nodes 29 and 41 stay.
    EXPECT_TRUE(rangeShown(screen, 31, 39, false));
    EXPECT_TRUE(shown(screen->getChildByTag(29)));
    EXPECT_TRUE(shown(screen->getChildByTag(41)));
}

// One way for the video not to start: key and value go to setDevice, title is the message
// expected, and name becomes the end of the test's name, so it has to be unique and without
// spaces.
struct Failure {
    const char* name;
    const char* key;
    const char* value;
    const char* title;
};

// WithParamInterface only adds the parameter; TestWithParam would bring in a second Test base
// beside the one from ResultHints.
class ResultVideoFailure : public ResultHints, public ::testing::WithParamInterface<Failure> {};

TEST_P(ResultVideoFailure, MessageBoxLeavesThePromptOpenAndTheMusicPlaying) {
    const Failure& f = GetParam();
    ASSERT_TRUE(setDevice(f.key, f.value));
    ClearLayer* screen = openList(3);
    ASSERT_NO_FATAL_FAILURE(askForVideo(screen, 1));
    trace.clear();
    // back() below needs at least one message.
    ASSERT_FALSE(harness.messages().empty());
    EXPECT_EQ(harness.messages().back().title, f.title);
    EXPECT_EQ(audio().getMusicState(), lumen::AudioEngine::MusicState::PLAYING);
    EXPECT_TRUE(rangeShown(screen, 42, 46, true));
    EXPECT_EQ(screen->getSelectedHint(), 1);
    // Only the "refused" row gets as far as asking for the video; the other three stop before that
    // call.
    EXPECT_EQ(countOf(callList(), "showVideoAdStir()"),
              std::string(f.key) == "video-started" ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Conditions, ResultVideoFailure,
    ::testing::Values(Failure{"offline", "connected", "0",
                              "インターネットに\n接続できませんでした。"},
                      Failure{"otherNetwork", "video-type", "A", "動画を表示できませんでした。"},
                      Failure{"notReady", "video-ready", "0", "動画を表示できませんでした。"},
                      Failure{"refused", "video-started", "0", "動画を表示できませんでした。"}),
    [](const ::testing::TestParamInfo<Failure>& info) { return std::string(info.param.name); });

TEST_F(ResultHints, CompletedVideoUnlocksTheChosenHintAndNoUnlocksNothing) {
    ClearLayer* screen = openList(2);
    ASSERT_NO_FATAL_FAILURE(askForVideo(screen, 1));
    // Unlike the failures above, a video that starts pauses the music, which goes on once the
    // video is reported complete.
    EXPECT_EQ(audio().getMusicState(), lumen::AudioEngine::MusicState::PAUSED);
    EXPECT_TRUE(rangeShown(screen, 42, 46, true)) << "open until the video ends";
    ASSERT_TRUE(fireCallback("videoAdCompleted", false));
    harness.advance(0.2f);
    EXPECT_TRUE(StageManager::getInstance()->getisUsedHint1());
    EXPECT_EQ(audio().getMusicState(), lumen::AudioEngine::MusicState::PLAYING);
    EXPECT_TRUE(rangeShown(screen, 42, 46, false));
    EXPECT_TRUE(rangeShown(screen, 28, 41, true));
    std::vector<Hint> list;
    ASSERT_NO_FATAL_FAILURE(hints(screen, list));
    // Stage 2 starts at (2 - 1) * 3 = 3. Hint 2 stays locked, and so can still be pressed.
    EXPECT_EQ(list[0].label->getString(), HINT_TEXTS[3]);
    EXPECT_TRUE(list[1].button->isEnabled());

    ASSERT_TRUE(harness.tapNode(list[1].button));
    ASSERT_TRUE(harness.tapNode(menuItem(screen, 46, 0)));
    EXPECT_EQ(screen->getSelectedHint(), 0);
    // No has put the selected hint back to 0, so a completion reported now finds no hint to
    // unlock.
    ASSERT_TRUE(fireCallback("videoAdCompleted", true));
    harness.advance(0.2f);
    EXPECT_FALSE(StageManager::getInstance()->getisUsedHint2());
}

}  // namespace
