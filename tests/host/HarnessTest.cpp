/*
 * Tests the host harness by running a tiny game under it and watching what reaches the game.
 * Input, time and device events go in through the harness; the touches and calls noted in
 * tiny::seen() and the director's frame count show the result. Time moves in whole frames, so the
 * tests count frames rather than seconds. The record is shared, so a test that makes several
 * gestures clears it between them.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "Harness.h"
#include "TinyGame.h"

using host::Harness;
using lumen::Vec2;

namespace {

TEST(HarnessTest, LaunchCreatesTheViewRunsTheSceneAndStepsOneFrame) {
    host::HarnessOptions options;
    options.frameWidth = 750;
    options.frameHeight = 1334;
    Harness harness(options);
    tiny::launch(harness);
    ASSERT_NE(lumen::Director::getInstance()->getView(), nullptr);
    EXPECT_EQ(lumen::Director::getInstance()->getView()->getFrameSize(), lumen::Size(750, 1334));
    ASSERT_NE(harness.scene(), nullptr);
    EXPECT_EQ(lumen::Director::getInstance()->getFrameCount(), 1u);
    EXPECT_NEAR(harness.now(), Harness::kFrame, 1e-6);

    // Half a second is 30 frames, on top of the one that launch stepped.
    harness.advance(0.5f);
    EXPECT_EQ(lumen::Director::getInstance()->getFrameCount(), 31u);
    harness.advance(0.008f);  // rounds to no frame
    EXPECT_EQ(lumen::Director::getInstance()->getFrameCount(), 31u);

    const unsigned long start = lumen::Director::getInstance()->getFrameCount();
    EXPECT_TRUE(harness.runUntil(
        [&] { return lumen::Director::getInstance()->getFrameCount() == start + 3; }, 1.f));
    // A condition that stays false uses up the whole limit, 0.1 s or 6 frames, which the next
    // check adds to the 3 before.
    EXPECT_FALSE(harness.runUntil([] { return false; }, 0.1f));
    EXPECT_EQ(lumen::Director::getInstance()->getFrameCount(), start + 3 + 6);
}

TEST(HarnessTest, TapAndDragDeliverDesignPointsFrameByFrame) {
    Harness harness;
    tiny::launch(harness);
    const unsigned long before = lumen::Director::getInstance()->getFrameCount();
    harness.tap(Vec2(12, 34));
    EXPECT_EQ(tiny::seen().touches, (std::vector<std::string>{"began 12 34", "ended 12 34"}));
    EXPECT_EQ(lumen::Director::getInstance()->getFrameCount(), before + 2);

    tiny::seen().clear();
    // Six frames give six moves of (10, -5) each, and with the start and the end that makes 8
    // entries. The last move already reaches the end point, so the release adds no distance.
    harness.drag(Vec2(0, 0), Vec2(60, -30), 0.1f);  // 6 frames
    const auto& touches = tiny::seen().touches;
    ASSERT_EQ(touches.size(), 8u);
    EXPECT_EQ(touches.front(), "began 0 0");
    EXPECT_EQ(touches[1], "moved 10 -5");
    EXPECT_EQ(touches[6], "moved 60 -30");
    EXPECT_EQ(touches.back(), "ended 60 -30");

    tiny::seen().clear();
    harness.press(Vec2(1, 2), 3);
    harness.cancel(Vec2(4, 5), 3);
    EXPECT_EQ(tiny::seen().touches, (std::vector<std::string>{"began 1 2", "cancelled 4 5"}));
}

TEST(HarnessTest, TapNodeHitsTheCentreOfItsWorldBox) {
    Harness harness;
    tiny::launch(harness);
    lumen::Node* box = harness.findByTagPath({1, 20});
    ASSERT_NE(box, nullptr);
    const lumen::Rect world = Harness::worldBox(box);
    EXPECT_FLOAT_EQ(world.getMinX(), 90.f);
    EXPECT_FLOAT_EQ(world.getMaxX(), 130.f);
    EXPECT_FLOAT_EQ(world.getMinY(), 210.f);
    EXPECT_FLOAT_EQ(world.getMaxY(), 230.f);

    box->setRotation(90.f);  // the box turns on its centre: the centre stays
    // Turned by 90 degrees, the 40 x 20 box is 20 wide, but its centre is still (110, 220),
    // halfway between the edges above.
    EXPECT_FLOAT_EQ(Harness::worldBox(box).size.width, 20.f);
    EXPECT_TRUE(harness.tapNode(box));
    ASSERT_FALSE(tiny::seen().locations.empty());
    EXPECT_NEAR(tiny::seen().locations.front().x, 110.f, 1e-3);
    EXPECT_NEAR(tiny::seen().locations.front().y, 220.f, 1e-3);
    EXPECT_FALSE(harness.tapNode(nullptr));
}

TEST(HarnessTest, FindHelpers) {
    Harness harness;
    tiny::launch(harness);
    lumen::Node* layer = harness.findByTagPath({1});
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(harness.findByTagPath({}), harness.scene());
    EXPECT_EQ(harness.findByTagPath({1, 99}), nullptr);
    EXPECT_EQ(harness.findByTagPath({7, 20}), nullptr);

    // Two sprites show "box"; the later one is hidden, so the shown one is front-most.
    EXPECT_EQ(harness.findByFrame("box"), layer->getChildByTag(20));
    // This search counts the hidden sprite too, while findByFrame passes over it.
    EXPECT_EQ(harness.findAllByFrame("box").size(), 2u);
    layer->getChildByTag(21)->setVisible(true);
    EXPECT_EQ(harness.findByFrame("box"), layer->getChildByTag(21));
    layer->setVisible(false);
    EXPECT_EQ(harness.findByFrame("box"), nullptr) << "a hidden parent hides the sprite";
    EXPECT_FALSE(Harness::isVisibleUpTheTree(layer->getChildByTag(20)));
    EXPECT_EQ(harness.findByFrame("nothing"), nullptr);

    // Drawing order: the scene, the dot below 0 before its layer, then the boxes.
    const std::vector<lumen::Node*> sprites = harness.findByClassName("Sprite");
    // The layer is still hidden here, so the search by class ignores visibility.
    ASSERT_EQ(sprites.size(), 3u);
    EXPECT_EQ(sprites[0], layer->getChildByTag(22));
    EXPECT_EQ(harness.findByClassName("TinyLayer"), std::vector<lumen::Node*>{layer});
    EXPECT_EQ(harness.find<tiny::TinyLayer>(), layer);
    // With several matches, find returns the first in drawing order.
    EXPECT_EQ(harness.find<lumen::Sprite>(), layer->getChildByTag(22));
}

TEST(HarnessTest, DeviceEventsReachTheApplication) {
    Harness harness;
    tiny::launch(harness);
    harness.background();
    harness.foreground();
    harness.accelerometer(0.f, -1.f, 0.5f);
    harness.step();
    lumen::Device::setAccelerometerEnabled(false);
    harness.accelerometer(0.f, 1.f, 0.f);  // off: the device sends nothing
    EXPECT_EQ(tiny::seen().calls,
              (std::vector<std::string>{"background", "foreground", "accel 0 -1 0.5"}));
}

TEST(HarnessTest, EachHarnessStartsCleanAndRemovesOnlyItsOwnDataFolder) {
    // Kept outside the block so the path can be checked once the harness is gone.
    std::string owned;
    {
        Harness harness;
        tiny::launch(harness);
        owned = harness.dataDir();
        EXPECT_TRUE(std::filesystem::is_directory(owned));
        EXPECT_EQ(lumen::FileUtils::getInstance()->getWritablePath(), owned + "/");
        // These lines leave a trace in the settings, the audio record and the messages, so the
        // checks on the later harnesses have something to catch.
        harness.settings().setIntegerForKey("k", 1);
        harness.settings().flush();
        harness.audio().playEffect("a.mp3");
        lumen::showMessageBox("text", "title");
        EXPECT_EQ(harness.messages().size(), 1u);
    }
    EXPECT_FALSE(std::filesystem::exists(owned));
    EXPECT_EQ(lumen::Application::getInstance(), nullptr);

    char pattern[] = "/tmp/morrowvane-kept-XXXXXX";
    const std::string kept = mkdtemp(pattern);
    host::HarnessOptions options;
    // A folder named by the caller is not the harness's to delete, so it outlasts both runs and
    // the test removes it at the end.
    options.dataDir = kept;
    for (int run = 0; run < 2; ++run) {
        Harness harness(options);
        EXPECT_TRUE(harness.audio().getCalls().empty());
        EXPECT_TRUE(harness.messages().empty());
        EXPECT_EQ(harness.scene(), nullptr);
        // The first run finds nothing stored, reads 0 and stores 1; the second reads that 1 back
        // from the folder.
        EXPECT_EQ(harness.settings().getIntegerForKey("runs"), run) << "settings survive a run";
        harness.settings().setIntegerForKey("runs", run + 1);
        ASSERT_TRUE(harness.settings().flush());
    }
    EXPECT_TRUE(std::filesystem::exists(kept + "/settings.txt"));
    std::filesystem::remove_all(kept);
}

TEST(HarnessTest, SeededRunsDrawTheSameNumbers) {
    auto draw = [](uint32_t seed) {
        host::HarnessOptions options;
        options.randomSeed = seed;
        Harness harness(options);
        // Both numbers are drawn before the harness is destroyed, and each call builds its own, so
        // a seed starts its sequence again.
        return std::vector<long>{lumen::SystemSeam::lrand48(), lumen::SystemSeam::lrand48()};
    };
    EXPECT_EQ(draw(5), draw(5));
    EXPECT_NE(draw(5), draw(6));
}

}  // namespace
