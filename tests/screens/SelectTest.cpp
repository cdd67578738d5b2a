// The stage-select screen: the grid by stored state, the loading overlay and its gauge, the
// stage-8 fade, the sound switch, help, the door and the used-hint flags.
#include "ScreenTestSupport.h"
#include "core/MenuItemSpriteFrame.h"
#include "core/SoundManager.h"
#include "play/GameScene.h"
#include "screens/LoadingOverlay.h"

namespace {

using screentest::callList;
using screentest::clearCalls;
using screentest::countOf;
using screentest::menuItem;
using screentest::ScreenTest;

// Shared by the plain tests and, through OverlayStep, by the ones with parameters. Tests store
// their states first and enter the screen after, since the grid is built on entry.
class Select : public ScreenTest {
protected:
    void TearDown() override {
        lumen::SystemSeam::setRandomSource(nullptr);
        ScreenTest::TearDown();
    }
    // Both records are emptied before the screen is built, so whatever a test finds in them was
    // caused by the building or by something later.
    SelectLayer* enterSelect() {
        clearCalls();
        trace.clear();
        return run(SelectLayer::create());
    }
    // Also accepts positions 11 and 12, as the list has twelve items. There is no range check: 0
    // or 13 would read outside it.
    static lumen::MenuItem* gridItem(SelectLayer* screen, int stage) {
        return screen->getStageItems()[stage - 1];
    }
    // A badge in the wrong place fails the test but still counts as a badge. EXPECT is used
    // because gtest's ASSERT macros cannot stand in a function that returns a value.
    static bool hasBadge(lumen::Node* item) {
        for (lumen::Node* child : item->getChildren()) {
            auto* sprite = dynamic_cast<lumen::Sprite*>(child);
            if (sprite && sprite->getFrameName() == "select_icon_clear.png") {
                EXPECT_EQ(sprite->getPosition(), lumen::Vec2(3.f, 3.f));
                return true;
            }
        }
        return false;
    }
    // True only when all six overlay nodes are shown, so a false result says that at least one is
    // hidden, not that all are.
    bool overlayShown(SelectLayer* screen) const {
        for (int tag = 16; tag <= 21; ++tag) {
            if (!shown(screen->getChildByTag(tag))) return false;
        }
        return true;
    }
    // Chooses the stage with the draw fixed to one of the four steps.
    SelectLayer* chooseWithStep(int stage, uint32_t draw) {
        // Installed before the screen is made, so any draw from here on gives this number;
        // TearDown removes it.
        lumen::SystemSeam::setRandomSource([draw] { return draw; });
        // All ten stages are playable, so the caller may choose any of them.
        storeStates({1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
        SelectLayer* screen = enterSelect();
        EXPECT_TRUE(harness.tapNode(gridItem(screen, stage)));
        return screen;
    }
};

TEST_F(Select, GridFollowsTheStoredStates) {
    // Stage 4 holds a value no state has: it looks locked.
    storeStates({1, 2, 1, 7, 0, 2, 0, 0, 0, 0});
    SelectLayer* screen = enterSelect();
    ASSERT_EQ(screen->getStageItems().size(), 12u);
    // With the stored 1, 2, 1, 7, 0, 2 the stages 1, 2, 3 and 6 can be played, and of these 2 and
    // 6 hold the cleared state and carry the badge.
    const std::vector<bool> enabled{true, true,  true,  false, false,
                                    true, false, false, false, false};
    const std::vector<bool> badge{false, true,  false, false, false,
                                  true,  false, false, false, false};
    for (int stage = 1; stage <= 10; ++stage) {
        lumen::MenuItem* item = gridItem(screen, stage);
        EXPECT_TRUE(item->isVisible()) << stage;
        EXPECT_EQ(item->isEnabled(), enabled[stage - 1]) << stage;
        EXPECT_EQ(item->getColor(),
                  enabled[stage - 1] ? lumen::Color3B::WHITE : lumen::Color3B(166, 166, 166))
            << stage;
        EXPECT_EQ(hasBadge(item), badge[stage - 1]) << stage;
    }
    for (int position : {11, 12}) {
        EXPECT_FALSE(gridItem(screen, position)->isVisible());
        EXPECT_FALSE(gridItem(screen, position)->isEnabled());
    }
    // Four columns, stage 1 top left, stage 9 bottom left, all on the screen.
    const lumen::Rect first = host::Harness::worldBox(gridItem(screen, 1));
    const lumen::Rect ninth = host::Harness::worldBox(gridItem(screen, 9));
    const lumen::Rect fourth = host::Harness::worldBox(gridItem(screen, 4));
    EXPECT_FLOAT_EQ(first.getMidX(), ninth.getMidX());
    // Height grows upwards, so the top row's lower edge must lie above the bottom row's upper
    // edge.
    EXPECT_GT(first.getMinY(), ninth.getMaxY());
    EXPECT_GT(fourth.getMinX(), first.getMaxX());
    EXPECT_GT(ninth.getMinY(), 0.f);
    EXPECT_LT(first.getMaxY(), 568.f);
}

TEST_F(Select, LockedStagesIgnoreTapsAndPlayableOnesOpenTheOverlay) {
    storeStates({1, 2, 1, 0, 0, 0, 0, 0, 0, 0});
    // A known starting value that neither tap aims at: it must survive the tap on locked stage 5
    // and change with the one on stage 2.
    StageManager::getInstance()->setCurrStage(1);
    SelectLayer* screen = enterSelect();
    EXPECT_TRUE(traced("java onSceneEnter(5)"));
    EXPECT_FALSE(overlayShown(screen));

    // The tap counts as delivered even on a locked item, so it is the missing sound and the
    // unchanged stage that show it was ignored.
    ASSERT_TRUE(harness.tapNode(gridItem(screen, 5)));
    EXPECT_FALSE(traced("effect SE_choice.mp3"));
    EXPECT_EQ(StageManager::getInstance()->getCurrStage(), 1);

    ASSERT_TRUE(harness.tapNode(gridItem(screen, 2)));
    EXPECT_TRUE(traced("effect SE_choice.mp3"));
    EXPECT_EQ(StageManager::getInstance()->getCurrStage(), 2);
    EXPECT_TRUE(overlayShown(screen));
    // Counted rather than just found, so opening the overlay must report the scene exactly once.
    EXPECT_EQ(countOf(callList(), "onSceneEnter(4)"), 1u);
}

struct StepCase {
    uint32_t draw;
    float step;
};

// A separate fixture, so that the plain tests of Select run once and not once per step.
class OverlayStep : public Select, public ::testing::WithParamInterface<StepCase> {};

TEST_P(OverlayStep, SegmentsLightOnePerStepAndNextTurnsUsableWithTheLast) {
    const StepCase c = GetParam();
    SelectLayer* screen = chooseWithStep(3, c.draw);
    // The tap ends one frame after the release that chose the stage.
    const double chosenAt = harness.now() - 1.0 / 60.0;
    // A reference to the screen's own list; the counter below reads the frame names afresh on each
    // call and so follows the gauge as it fills.
    const std::vector<lumen::Sprite*>& segments = screen->getGaugeSegments();
    ASSERT_EQ(segments.size(), 8u);
    auto lit = [&] {
        int n = 0;
        for (lumen::Sprite* s : segments) n += s->getFrameName() == "loading_gauge_on.png";
        return n;
    };
    EXPECT_EQ(lit(), 1) << "the first at once";
    // Nothing behind the overlay reacts, and Next does nothing yet.
    lumen::Node* back = screen->getChildByTag(SelectLayer::kBackgroundTag);
    ASSERT_TRUE(harness.tapNode(menuItem(back, SelectLayer::kDoorMenuTag)));
    ASSERT_TRUE(harness.tapNode(menuItem(screen, SelectLayer::kHeaderMenuTag, 0)));
    ASSERT_TRUE(harness.tapNode(gridItem(screen, 1)));
    ASSERT_TRUE(harness.tapNode(screen->getNextButton()));
    // This one check covers the door, help and Next, which all play this sound when they work. The
    // tap on stage 1 is covered by the current stage, which must still be 3.
    EXPECT_FALSE(traced("effect SE_btn.mp3"));
    EXPECT_EQ(StageManager::getInstance()->getCurrStage(), 3);

    // Stepped frame by frame: the first frame with Next usable is the end of the gauge.
    ASSERT_TRUE(harness.runUntil([&] { return screen->getNextButton()->isEnabled(); }, 7.f));
    const double fullAfter = harness.now() - chosenAt;
    // The first of eight segments is lit at once, which leaves seven steps. For a step of 0.65 s
    // the gauge is full after 4.55 s; the margin above allows a frame and a half, the one below
    // only rounding.
    EXPECT_GE(fullAfter, 7.0 * c.step - 1e-3);
    EXPECT_LT(fullAfter, 7.0 * c.step + 1.5 / 60.0);
    EXPECT_EQ(lit(), 8);
    EXPECT_TRUE(screen->getNextButton()->isEnabled());
    EXPECT_EQ(screen->getNextButton()->getColor(), lumen::Color3B::WHITE);
    EXPECT_FALSE(screen->getLoadingIcon()->isVisible());

    ASSERT_TRUE(harness.tapNode(screen->getNextButton()));
    EXPECT_TRUE(traced("effect SE_btn.mp3"));
    harness.advance(0.9f);
    EXPECT_NE(dynamic_cast<GameScene*>(harness.scene()), nullptr);
}

// The full gauge takes 3.5, 4.55, 5.25 and 5.95 s in these cases, all within the 7 s that the test
// waits at most.
INSTANTIATE_TEST_SUITE_P(FourSteps, OverlayStep,
                         ::testing::Values(StepCase{0, 0.5f}, StepCase{1, 0.65f},
                                           StepCase{2, 0.75f}, StepCase{3, 0.85f}));

TEST_F(Select, NextIntoStageEightFadesTheMusicOutDuringTheFade) {
    // Stage 7 is the counterexample: the same steps must leave both volumes alone.
    for (int stage : {8, 7}) {
        SelectLayer* screen = chooseWithStep(stage, 0);
        // Set on each pass, because the pass for stage 8 ends with both volumes at 0 and stage 7
        // must start from full.
        audio().setBackgroundMusicVolume(1.f);
        audio().setEffectsVolume(1.f);
        // Draw 0 means steps of 0.5 s, so the gauge is full after 3.5 s and Next is usable by now.
        harness.advance(3.6f);
        ASSERT_TRUE(harness.tapNode(screen->getNextButton()));
        harness.step(1);
        if (stage == 7) {
            harness.advance(0.8f);
            EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 1.f);
            EXPECT_FLOAT_EQ(audio().getEffectsVolume(), 1.f);
            continue;
        }
        // The music has already dropped one frame after the tap. Samples 0.2 s apart then give
        // 0.5, 0.2 and 0, the last drop being smaller because the volume ends at 0.
        EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 0.8f);
        harness.advance(0.2f);
        EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 0.5f);
        harness.advance(0.2f);
        EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 0.2f);
        // Effects do not follow the music down: they are still at full here and at 0 in the next
        // sample.
        EXPECT_FLOAT_EQ(audio().getEffectsVolume(), 1.f);
        harness.advance(0.2f);
        EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 0.f);
        EXPECT_FLOAT_EQ(audio().getEffectsVolume(), 0.f);
        EXPECT_EQ(dynamic_cast<GameScene*>(harness.scene()), nullptr) << "still fading";
        harness.advance(0.3f);
        EXPECT_NE(dynamic_cast<GameScene*>(harness.scene()), nullptr);
    }
}

TEST_F(Select, SoundSwitchStartsOffWhenEitherIsMutedAndTurnsBothOnAndOff) {
    SoundManager* sound = SoundManager::getInstance();
    sound->setSoundEnable(true);
    // Sound on and music off is the mixed case: the switch must show "off" (index 1), and one tap
    // must bring both on instead of flipping each.
    sound->setBackgroundMusicEnable(false);
    SelectLayer* screen = enterSelect();
    auto* toggle =
        dynamic_cast<lumen::ToggleMenuItem*>(menuItem(screen, SelectLayer::kHeaderMenuTag, 1));
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->getSelectedIndex(), 1u);

    ASSERT_TRUE(harness.tapNode(toggle));
    EXPECT_EQ(toggle->getSelectedIndex(), 0u);
    EXPECT_TRUE(sound->isSoundEnable());
    EXPECT_TRUE(sound->isBackgroundMusicEnable());
    // The stored flags mean muted, the reverse of the getters above. The default passed in is the
    // opposite of the expected value, so a key that was never written fails the check; the same
    // holds for the "off" case below.
    EXPECT_FALSE(PrivateUserDefault::getValue("sound_state", true));
    EXPECT_FALSE(PrivateUserDefault::getValue("music_state", true));
    EXPECT_TRUE(traced("music play BGM_main.mp3"));
    EXPECT_EQ(countOf(callList(), "reportFlurryWithEvent(\"T_SOUND_ON\")"), 1u);

    ASSERT_TRUE(harness.tapNode(toggle));
    EXPECT_EQ(toggle->getSelectedIndex(), 1u);
    EXPECT_FALSE(sound->isSoundEnable());
    EXPECT_FALSE(sound->isBackgroundMusicEnable());
    EXPECT_TRUE(PrivateUserDefault::getValue("sound_state", false));
    EXPECT_EQ(audio().getMusicState(), lumen::AudioEngine::MusicState::STOPPED);
    EXPECT_EQ(countOf(callList(), "reportFlurryWithEvent(\"T_SOUND_OFF\")"), 1u);
    EXPECT_FALSE(traced("effect SE_btn.mp3")) << "the switch plays no button sound";
}

TEST_F(Select, BuildingClearsTheUsedHintsAndHelpAndDoorWork) {
    // This local name hides the fixture's run() in the test body, so the screen is entered through
    // enterSelect().
    StageManager* run = StageManager::getInstance();
    // All three flags are raised first, so finding them false afterwards proves that building the
    // screen cleared them.
    run->setisUsedHint1(true);
    run->setisUsedHint2(true);
    run->setisUsedHint3(true);
    SelectLayer* screen = enterSelect();
    EXPECT_FALSE(run->getisUsedHint1());
    EXPECT_FALSE(run->getisUsedHint2());
    EXPECT_FALSE(run->getisUsedHint3());

    ASSERT_TRUE(harness.tapNode(menuItem(screen, SelectLayer::kHeaderMenuTag, 0)));
    EXPECT_TRUE(traced("effect SE_btn.mp3"));
    harness.step(2);
    EXPECT_EQ(countOf(callList(), "onSceneEnter(3)"), 1u);
    EXPECT_EQ(harness.findByClassName("HelpLayer").size(), 1u);
    EXPECT_EQ(harness.findByClassName("HelpLayer").front()->getLocalZOrder(), SelectLayer::kHelpZ);
    // Help is taken off by hand and not through its own button, so the director is set running
    // explicitly before the door's scene change.
    lumen::Director::getInstance()->resume();
    harness.findByClassName("HelpLayer").front()->removeFromParent();

    // Help has already played the same button sound; without this the check after the door would
    // pass on the old entry.
    trace.clear();
    lumen::Node* back = screen->getChildByTag(SelectLayer::kBackgroundTag);
    ASSERT_TRUE(harness.tapNode(menuItem(back, SelectLayer::kDoorMenuTag)));
    EXPECT_TRUE(traced("effect SE_btn.mp3"));
    EXPECT_TRUE(traced("music pause BGM_main.mp3"));
    harness.advance(0.9f);
    EXPECT_NE(dynamic_cast<TitleLayer*>(harness.scene()), nullptr);
}

TEST_F(Select, HelpWithMoreThanEightStoredClearsHandsOverTheKeyInstead) {
    // The clear count is stored apart from the stage states, so nine clears can stand beside
    // states that show none. The key must also not have been handed over yet.
    PrivateUserDefault::setClearStageCount(9);
    StageManager::getInstance()->setIsGetKey(false);
    storeStates({1, 1, 1, 0, 0, 0, 0, 0, 0, 0});
    SelectLayer* screen = enterSelect();
    auto* help =
        dynamic_cast<lumen::SpriteMenuItem*>(menuItem(screen, SelectLayer::kHeaderMenuTag, 0));
    ASSERT_NE(help, nullptr);
    // Gives an empty name for null or for a node that is no sprite, so a wrong image fails the
    // comparison instead of crashing.
    auto frameOf = [](const lumen::Node* image) {
        auto* sprite = dynamic_cast<const lumen::Sprite*>(image);
        return sprite ? sprite->getFrameName() : std::string();
    };
    EXPECT_EQ(frameOf(help->getNormalImage()), "select_btn_help_2.png");

    ASSERT_TRUE(harness.tapNode(help));
    harness.step(2);
    EXPECT_TRUE(traced("effect SE_btn.mp3"));
    // Both pictures change and the button is disabled, so the key cannot be asked for a second
    // time on this screen.
    EXPECT_EQ(frameOf(help->getNormalImage()), "select_btn_help_3.png");
    EXPECT_EQ(frameOf(help->getSelectedImage()), "select_btn_help_3.png");
    EXPECT_FALSE(help->isEnabled());
    EXPECT_TRUE(harness.findByClassName("HelpLayer").empty());
    EXPECT_EQ(countOf(callList(), "onSceneEnter(3)"), 0u);
    ASSERT_NE(screen->getKeyPopup(), nullptr);

    // The pop-up takes every touch but its close button's.
    trace.clear();
    ASSERT_TRUE(harness.tapNode(gridItem(screen, 1)));
    EXPECT_FALSE(traced("effect SE_choice.mp3"));
    // Opening the pop-up does not grant the key yet; the flag turns true only after the close
    // button below.
    EXPECT_FALSE(StageManager::getInstance()->getIsGetKey());

    ASSERT_TRUE(harness.tapNode(harness.findByFrame("pop_btn_close.png")));
    EXPECT_EQ(screen->getKeyPopup(), nullptr);
    EXPECT_TRUE(StageManager::getInstance()->getIsGetKey());
    lumen::Sprite* key = harness.findByFrame("item_key_1.png");
    ASSERT_NE(key, nullptr);
    // The key belongs to the screen and not to the pop-up, so it outlives the pop-up and can fly
    // on.
    EXPECT_EQ(key->getParent(), screen);
    // A frame or two into its flight from the centre.
    EXPECT_NEAR(key->getPositionX(), 160.f, 12.f);
    // The centre of a 320 by 568 screen is (160, 284); the tolerances leave room for the short way
    // already flown.
    EXPECT_NEAR(key->getPositionY(), 284.f, 20.f);
    harness.advance(SelectLayer::kKeyFlight + 0.1f);
    // The landing is checked by the box, whose lower left corner must meet the screen's, whatever
    // the sprite's anchor and scale are.
    const lumen::Rect box = host::Harness::worldBox(key);
    EXPECT_FLOAT_EQ(box.getMinX(), 0.f);
    EXPECT_FLOAT_EQ(box.getMinY(), 0.f);
    EXPECT_TRUE(harness.tapNode(gridItem(screen, 1)));
    EXPECT_TRUE(traced("effect SE_choice.mp3")) << "the grid works again";
}

}  // namespace
