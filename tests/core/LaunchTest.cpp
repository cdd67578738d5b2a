/*
 * Launches the app through the test harness and checks the state it leaves in the director, the
 * view, the audio engine and the sprite frame cache. The resolution cases run the same launch with
 * different frame sizes. The launch cases compare preloads, sheets and search paths with exact
 * ordered lists. The life cycle cases start music, an effect and a moving node, send the app to
 * the background and back, and check what resumes. Settings that the launch should see are written
 * after the harness is made and before launch().
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "core/SoundManager.h"
#include "platform/WindowSizeRecord.h"

namespace {

struct ResolutionCase {
    float frameWidth, frameHeight;
    float designWidth, designHeight;  // as given to the view before the policy
    float winWidth, winHeight;
};

class LaunchResolution : public ::testing::TestWithParam<ResolutionCase> {};

TEST_P(LaunchResolution, DesignSizeWindowAndScaleFollowTheFrame) {
    const ResolutionCase c = GetParam();
    // The frame size is handed to the harness when it is constructed, since the launch keeps the
    // view it finds.
    host::HarnessOptions options;
    options.frameWidth = c.frameWidth;
    options.frameHeight = c.frameHeight;
    host::Harness harness(options);
    harness.launch();

    lumen::Director* director = lumen::Director::getInstance();
    lumen::View* view = director->getView();
    ASSERT_NE(view, nullptr);
    // The view the platform made is kept.
    EXPECT_EQ(view->getFrameSize(), lumen::Size(c.frameWidth, c.frameHeight));
    EXPECT_EQ(view->getResolutionPolicy(), lumen::ResolutionPolicy::FIXED_WIDTH);
    // Fixed width uses the width ratio for both axes. A 1080 x 1920 frame with a design width of
    // 320 has a scale of 3.375, and 1920 / 3.375 = 568.9 gives a window height of 569.
    EXPECT_FLOAT_EQ(view->getScaleX(), c.frameWidth / c.designWidth);
    EXPECT_FLOAT_EQ(view->getScaleY(), c.frameWidth / c.designWidth);
    EXPECT_EQ(director->getWinSize(), lumen::Size(c.winWidth, c.winHeight));
    // The content scale stays at 2 for all the frame sizes, although the view's own scale changes
    // with them.
    EXPECT_FLOAT_EQ(director->getContentScaleFactor(), 2.0f);
    // The record holds the window size in design points, not the frame size in pixels.
    EXPECT_FLOAT_EQ(WindowSizeRecord::width(), c.winWidth);
    EXPECT_FLOAT_EQ(WindowSizeRecord::height(), c.winHeight);
}

INSTANTIATE_TEST_SUITE_P(Frames, LaunchResolution,
                         ::testing::Values(ResolutionCase{640, 1136, 320, 480, 320, 568},
                                           ResolutionCase{1080, 1920, 320, 480, 320, 569},
                                           ResolutionCase{720, 1280, 320, 480, 320, 569},
                                           ResolutionCase{640, 960, 320, 480, 320, 480},
                                           ResolutionCase{1920, 1080, 480, 320, 480, 270},
                                           // A square frame counts as landscape.
                                           ResolutionCase{1000, 1000, 480, 320, 480, 480}));

// The order and the repeats are part of the expectation: SE_box, SE_block and SE_switch come twice
// because the launch requests them twice. Removing the duplicates here would break the comparison.
const std::vector<std::string> kEffects = {
    "SE_block.mp3",  "SE_box.mp3",        "SE_btn.mp3",       "SE_cat.mp3",    "SE_chest.mp3",
    "SE_choice.mp3", "SE_dog_1.mp3",      "SE_dog_2.mp3",     "SE_door_1.mp3", "SE_door_2.mp3",
    "SE_fridge.mp3", "SE_gameover.mp3",   "SE_item_get.mp3",  "SE_key_1.mp3",  "SE_quiz_o.mp3",
    "SE_quiz_x.mp3", "SE_room_shift.mp3", "SE_rope.mp3",      "SE_shovel.mp3", "SE_start.mp3",
    "SE_stone.mp3",  "SE_switch.mp3",     "se_zoom.mp3",      "SE_box.mp3",    "SE_block.mp3",
    "SE_switch.mp3", "SE_keyfall.mp3",    "SE_explosion.mp3", "SE_chick.mp3",
};

// Compared as a whole list, so a sheet loaded in another order fails as well as a missing one.
const std::vector<std::string> kSheets = {
    "title_gameimage.plist",     "select_gameimage.plist",  "popup_gameimage.plist",
    "object_gameimage1.plist",   "object_gameimage2.plist", "common_gameimage.plist",
    "ending_gameimage.plist",    "op_ed_gameimage.plist",   "main_gameimage_loading.plist",
    "animation_gameimage.plist", "item_gameimage.plist",    "help_gameimage.plist",
};

TEST(Launch, RunsTheSequenceInOrderWhateverTheMuteFlags) {
    host::Harness harness;
    // Muted before the launch: the preloads still happen.
    harness.settings().setBoolForKey("sound_state", true);
    harness.settings().setBoolForKey("music_state", true);
    // The old entries show that the launch replaces the search paths: "stale" must be gone, and
    // "images" must appear once, in its new place after "particle".
    lumen::FileUtils::getInstance()->setSearchPaths({"stale", "images"});
    harness.launch();

    lumen::Director* director = lumen::Director::getInstance();
    EXPECT_FALSE(director->isDisplayStats());
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60.0);
    EXPECT_EQ(lumen::FileUtils::getInstance()->getSearchPaths(),
              (std::vector<std::string>{"particle", "images", "images/loading", "data", "fonts",
                                        "sounds"}));

    // Every preload request in order, repeats included, the music first.
    const lumen::AudioEngine& audio = harness.audio();
    std::vector<std::string> preloads;
    for (const std::string& call : audio.getCalls())
        if (call.rfind("preload", 0) == 0) preloads.push_back(call);
    std::vector<std::string> expected = {"preloadBackgroundMusic BGM_main.mp3"};
    for (const std::string& effect : kEffects) expected.push_back("preloadEffect " + effect);
    EXPECT_EQ(preloads, expected);
    // Nothing is played by the launch itself.
    EXPECT_TRUE(audio.getEffects().empty());

    EXPECT_EQ(lumen::SpriteFrameCache::getInstance()->getLoadedSheets(), kSheets);
    ASSERT_NE(harness.scene(), nullptr);
    EXPECT_STREQ(harness.scene()->getClassName(), "TitleLayer");
}

TEST(Launch, CreatesTheGameViewWhenThePlatformMadeNone) {
    host::Harness harness;
    // With no view from the platform, the launch has to make its own, with a default frame size in
    // place of a device's.
    harness.launchWithoutView();
    lumen::View* view = lumen::Director::getInstance()->getView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getName(), "Game");
    EXPECT_EQ(view->getFrameSize(), lumen::View::kDefaultFrameSize);
    EXPECT_FLOAT_EQ(lumen::Director::getInstance()->getContentScaleFactor(), 2.0f);
    EXPECT_NE(harness.scene(), nullptr);
}

// A scene paused behind a pop-up, then the app leaves and returns.
class LifeCycle : public ::testing::Test {
protected:
    void SetUp() override {
        harness.launch();
        mover = lumen::Node::create();
        harness.scene()->addChild(mover);
        // Ten seconds is far longer than the few steps the tests run, so the node is still moving
        // when they compare positions.
        mover->runAction(lumen::MoveBy::create(10.f, lumen::Vec2(600.f, 0.f)));
        SoundManager::getInstance()->playBackgroundMusic("BGM_main.mp3", true);
        // Looped, like the music, so that it has not simply ended by the time a test looks at its
        // state.
        effect = static_cast<unsigned>(
            SoundManager::getInstance()->playSound("SE_btn.mp3", true, 1.f, 0.f, 1.f));
        harness.step(1);
    }

    // Dereferences the lookup directly, so it may be called only while the engine still knows the
    // effect.
    lumen::AudioEngine::EffectState effectState() const {
        return harness.audio().findEffect(effect)->state;
    }

    host::Harness harness;
    lumen::Node* mover = nullptr;
    unsigned effect = 0;
};

TEST_F(LifeCycle, BackgroundStopsEverythingAndForegroundResumesAPopUpPause) {
    lumen::Director* director = lumen::Director::getInstance();
    director->pause();  // as a pop-up does
    harness.background();
    EXPECT_TRUE(director->isPaused());
    EXPECT_FALSE(director->isAnimating());
    EXPECT_EQ(harness.audio().getMusicState(), lumen::AudioEngine::MusicState::PAUSED);
    EXPECT_EQ(effectState(), lumen::AudioEngine::EffectState::PAUSED);

    harness.foreground();
    // Returning to the app lifts the director's pause even though it was set before the app left,
    // so the pop-up's pause does not survive the trip.
    EXPECT_FALSE(director->isPaused());
    EXPECT_TRUE(director->isAnimating());
    EXPECT_EQ(harness.audio().getMusicState(), lumen::AudioEngine::MusicState::PLAYING);
    EXPECT_EQ(effectState(), lumen::AudioEngine::EffectState::PLAYING);
    // The scene behind the pop-up runs again.
    const float x = mover->getPositionX();
    harness.step(10);
    EXPECT_GT(mover->getPositionX(), x);
}

TEST_F(LifeCycle, ForegroundLeavesMutedMusicPaused) {
    // Mutes the music alone. The effect still resumes below, which shows that the two switches are
    // handled separately on return.
    SoundManager::getInstance()->setBackgroundMusicEnable(false);
    harness.background();
    harness.foreground();
    EXPECT_EQ(harness.audio().getMusicState(), lumen::AudioEngine::MusicState::PAUSED);
    EXPECT_EQ(effectState(), lumen::AudioEngine::EffectState::PLAYING);
}

// Does not use the LifeCycle fixture, because that launches in SetUp() and the mute flag has to be
// stored before the launch.
TEST(LifeCycleMuted, ForegroundLeavesEffectsPausedWhenEffectsAreMuted) {
    host::Harness harness;
    harness.settings().setBoolForKey("sound_state", true);
    harness.launch();
    SoundManager::getInstance()->playBackgroundMusic("BGM_main.mp3", true);
    // An effect the audio engine plays regardless of the switch.
    const unsigned effect = harness.audio().playEffect("SE_btn.mp3", true);
    harness.background();
    harness.foreground();
    // The mirror of the muted music case: the effect stays paused while the music plays again.
    EXPECT_EQ(harness.audio().findEffect(effect)->state, lumen::AudioEngine::EffectState::PAUSED);
    EXPECT_EQ(harness.audio().getMusicState(), lumen::AudioEngine::MusicState::PLAYING);
}

}  // namespace
