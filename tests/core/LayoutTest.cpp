/*
 * Checks the screen layout factors of GameViewHelper: scale ratios, background rate, orientation
 * and frame shapes. A test builds a harness with a chosen frame size, usually launches it, and
 * then asks the static getters about the window that frame produces. The background rate is kept
 * once computed, so a case with another frame size needs a harness of its own.
 */
#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "core/GameViewHelper.h"

namespace {

// Sets the frame size alone; the other options stay at their defaults.
host::HarnessOptions frame(float width, float height) {
    host::HarnessOptions options;
    options.frameWidth = width;
    options.frameHeight = height;
    return options;
}

TEST(LayoutFactors, ScaleRatioFoldsEachSideToAtMostOne) {
    const struct {
        float frameWidth, frameHeight;  // portrait frames: window 320 x (height / 2)
        float rx, ry;
    } cases[] = {{640, 1136, 1.f, 1.f}, {640, 960, 1.f, 0.8450704f}, {640, 1280, 1.f, 0.8875f}};
    // The window height is measured against 568. A frame height of 960 gives 480, and 480 / 568 =
    // 0.845 is kept; 1280 gives 640, which is above 568, so the ratio is turned over to 568 / 640
    // = 0.8875.
    for (const auto& c : cases) {
        host::Harness harness(frame(c.frameWidth, c.frameHeight));
        harness.launch();
        const lumen::Vec2 ratio = GameViewHelper::scaleRatio();
        EXPECT_FLOAT_EQ(ratio.x, c.rx) << c.frameHeight;
        EXPECT_FLOAT_EQ(ratio.y, c.ry) << c.frameHeight;
    }
    // Landscape 480 x 270: the wide side is inverted, the short one kept.
    host::Harness harness(frame(1920, 1080));
    harness.launch();
    EXPECT_FLOAT_EQ(GameViewHelper::scaleRatio().x, 320.f / 480.f);
    EXPECT_FLOAT_EQ(GameViewHelper::scaleRatio().y, 270.f / 568.f);
}

TEST(LayoutFactors, BackgroundRateIsComputedOnceAndKept) {
    host::Harness harness(frame(640, 1136));
    harness.launch();
    const lumen::Vec2 rate = GameViewHelper::getBGScaleRate();
    EXPECT_FLOAT_EQ(rate.x, 1.f);
    EXPECT_FLOAT_EQ(rate.y, 568.f / 480.f);
    // The window changes after the first read. A rate worked out anew for it would differ, so
    // equality shows that the first result is reused.
    lumen::Director::getInstance()->getView()->setDesignResolutionSize(
        480, 320, lumen::ResolutionPolicy::FIXED_WIDTH);
    EXPECT_EQ(GameViewHelper::getBGScaleRate(), rate);
    EXPECT_FLOAT_EQ(GameViewHelper::getAdHeight(), 50.f);
    EXPECT_TRUE(GameViewHelper::isOrientationPortrait());
}

TEST(LayoutFactors, BackgroundBaseFollowsTheWindowAndASquareCountsAsLandscape) {
    const struct {
        float frameWidth, frameHeight;
        lumen::Vec2 rate;
        bool portrait;
    } cases[] = {
        {640, 1136, {1.f, 568.f / 480.f}, true},    // window 320 x 568 against 320 x 480
        {1920, 1080, {1.f, 270.f / 320.f}, false},  // 480 x 270 against 480 x 320
        {1000, 1000, {1.f, 480.f / 320.f}, false},  // 480 x 480 against 480 x 320
    };
    for (const auto& c : cases) {
        // Expected rates differ from case to case, so a new harness must also clear the rate kept
        // under the one before.
        host::Harness harness(frame(c.frameWidth, c.frameHeight));
        harness.launch();
        const lumen::Vec2 rate = GameViewHelper::getBGScaleRate();
        EXPECT_FLOAT_EQ(rate.x, c.rate.x) << c.frameWidth << " x " << c.frameHeight;
        EXPECT_FLOAT_EQ(rate.y, c.rate.y) << c.frameWidth << " x " << c.frameHeight;
        EXPECT_EQ(GameViewHelper::isOrientationPortrait(), c.portrait);
    }
}

TEST(LayoutFactors, FrameShapeTests) {
    const struct {
        float width, height;
        bool widePortrait, threeByTwo;
    } cases[] = {
        {768, 1024, true, false},  {1536, 2048, true, false},  {1024, 768, true, false},
        {640, 960, false, true},   {320, 480, false, true},    {960, 640, false, false},
        {720, 1280, false, false}, {1080, 1920, false, false},
    };
    for (const auto& c : cases) {
        host::Harness harness;
        // The view is swapped directly, so no launch is needed. 3:4 frames pass in both
        // orientations, but 2:3 frames pass upright alone: 640 x 960 does, 960 x 640 does not.
        lumen::Director::getInstance()->setView(
            lumen::View::createWithFrameSize("Game", lumen::Size(c.width, c.height)));
        EXPECT_EQ(GameViewHelper::isAspectRatioWidePortrait(), c.widePortrait)
            << c.width << " x " << c.height;
        EXPECT_EQ(GameViewHelper::isIphone4s(), c.threeByTwo) << c.width << " x " << c.height;
    }
}

TEST(LayoutFactors, NativeScaleAndLabelFontSize) {
    host::Harness harness(frame(640, 1136));
    harness.launch();
    const lumen::Vec2 native = GameViewHelper::getNativeScreenScale();
    // Window units per frame pixel: 320 / 640 and 568 / 1136.
    EXPECT_FLOAT_EQ(native.x, 0.5f);
    EXPECT_FLOAT_EQ(native.y, 0.5f);

    lumen::Label* label = lumen::Label::createWithTTF("STAGE 01", "Montserrat-Regular.otf", 12.f);
    // The size is cut to a whole number, not rounded, so 18.9 gives 18.
    GameViewHelper::setLabelFontSize(label, 18.9f);
    EXPECT_FLOAT_EQ(label->getFontSize(), 18.f);
    EXPECT_EQ(label->getFontFile(), "Montserrat-Regular.otf");
}

}  // namespace
