/*
 * Tests the stage where an item drops after a three-second count and can be caught only if the
 * device is held upside down. Table-driven tests check the built room on two screen shapes and the
 * choice between the key and the panel variant. The play fixtures then drive the stage frame by
 * frame, feeding accelerometer readings and taps at set times measured from the end of start().
 * Stored clear and panel flags pick the variant while the stage is built, so they have to be
 * written before start(). Timing is exact to the frame in the count tests, while landing times are
 * given a small tolerance.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Device.h"
#include "Label.h"
#include "Lumen.h"
#include "StageTestSupport.h"
#include "stages/GameStage2.h"

namespace {

using host::Harness;
using lumen::Vec2;
using stagetest::PlayScene;

constexpr const char* kClearText = "スマホを上下逆さに持つと、\n鍵はゆっくりあらわれました";
constexpr const char* kLockedText = "ドアは固く閉ざされています。";
// Fed as the y reading. The tilt cases below put the limit between 0.6, which still counts as
// upright, and 0.61, which counts as upside down, so 0.9 is clearly past it.
constexpr float kUpsideDown = 0.9f;
constexpr float kUpright = 0.f;
// start() has run the scene's first 2 frames; the 1.0 s ticks fall 60 frames after its entry.
constexpr int kFramesToFirstTick = 58;
constexpr float kFrameTime = Harness::kFrame;

// --- construction ----------------------------------------------------------------------------

struct NodeRow {
    const char* what;
    int tag;
    // Sprites are compared by frame name. The countdown is a label and has no frame, so its row
    // holds the class name instead.
    const char* frameOrClass;
    Vec2 anchor;
    Vec2 position;
    bool visible;
};

struct ShapeCase {
    const char* name;
    float width, height;
    std::vector<NodeRow> rows;  // children of the room (tag 1), which stands at (0, 0)
    // Where the fall ends: half the item's height below the bottom edge, as the start is half its
    // height above the top. On the tall shape the key goes from 568 + 15 = 583 to -15; on the wide
    // one, with 15 * 427 / 568 = 11.28, from 427 + 11.28 = 438.28 to -11.28.
    Vec2 fallTarget;
};

class Stage2Construction : public ::testing::TestWithParam<ShapeCase> {};

// Each table row is looked up by tag in the only room. The checks after the loop tie the stage's
// own pointers to those nodes, so a stage that drives a different door or key than the one on
// screen fails here.
TEST_P(Stage2Construction, BuildsTheRoomFromItsTable) {
    const ShapeCase& c = GetParam();
    PlayScene play(2, stagetest::optionsForFrame(c.width, c.height));
    ASSERT_TRUE(play.start());
    auto* stage = play.stageAs<GameStage2>();
    ASSERT_NE(stage, nullptr);

    lumen::Node* room = stage->getChildByTag(1);
    ASSERT_NE(room, nullptr);
    ASSERT_EQ(stage->rooms.size(), 1u);
    EXPECT_EQ(stage->rooms[0], room);
    EXPECT_EQ(room->getLocalZOrder(), 1);
    EXPECT_EQ(room->getPosition(), Vec2(0.f, 0.f));
    // Comparing the count as well catches a child that has no row; the loop below would pass over
    // it.
    EXPECT_EQ(room->getChildrenCount(), c.rows.size());

    for (const NodeRow& r : c.rows) {
        SCOPED_TRACE(r.what);
        lumen::Node* node = room->getChildByTag(r.tag);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->getParent(), room);
        // The tag doubles as the drawing order, so a node added with the right tag but another
        // z-order fails.
        EXPECT_EQ(node->getLocalZOrder(), r.tag);
        auto* sprite = dynamic_cast<lumen::Sprite*>(node);
        EXPECT_EQ(sprite ? sprite->getFrameName() : std::string(node->getClassName()),
                  r.frameOrClass);
        // Positions and anchors are computed in floats, and the table rounds them to two decimals,
        // hence the tolerances.
        EXPECT_NEAR(node->getAnchorPoint().x, r.anchor.x, 1e-4f);
        EXPECT_NEAR(node->getAnchorPoint().y, r.anchor.y, 1e-4f);
        EXPECT_NEAR(node->getPositionX(), r.position.x, 0.01f);
        EXPECT_NEAR(node->getPositionY(), r.position.y, 0.01f);
        EXPECT_EQ(node->isVisible(), r.visible);
    }
    EXPECT_EQ(room->getChildByTag(2), stage->door);
    EXPECT_EQ(room->getChildByTag(8), stage->keyItem);
    EXPECT_EQ(stage->door->type, GObjectType::Door);
    EXPECT_EQ(stage->keyItem->type, GItemType::Key);
    // The door is the key's single drop target; the panel variant below has none.
    EXPECT_EQ(stage->keyItem->dropTargets, std::vector<ObjectSprite*>{stage->door});
    EXPECT_FLOAT_EQ(stage->keyItem->getRotation(), 0.f);
    EXPECT_EQ(stage->countdownLabel->getString(), "3");
    EXPECT_EQ(stage->countdownLabel->getFontFile(), "Montserrat-Regular.otf");
    EXPECT_FLOAT_EQ(stage->countdownLabel->getFontSize(), 50.f);
    EXPECT_FLOAT_EQ(stage->countdownLabel->getScale(), stage->baseScale);
    EXPECT_EQ(stage->countdownLabel->getTextColor(), lumen::Color4B(0, 0, 0, 255));
    EXPECT_NEAR(stage->fallTarget.x, c.fallTarget.x, 0.01f);
    EXPECT_NEAR(stage->fallTarget.y, c.fallTarget.y, 0.01f);
    // With one room there is nowhere to move to, so both arrows stay hidden.
    EXPECT_FALSE(stage->leftArrowMenu->isVisible());
    EXPECT_FALSE(stage->rightArrowMenu->isVisible());
    // Two separate switches: the stage's own flag and the device's sensor. Later tests watch them
    // go off when the item lands.
    EXPECT_TRUE(stage->isAccelerometerEnable());
    EXPECT_TRUE(lumen::Device::isAccelerometerEnabled());
}

// 640 x 1136: 320 x 568 points, scale 1. 768 x 1024: 320 x 427 points, scale 427 / 568.
INSTANTIATE_TEST_SUITE_P(
    Shapes, Stage2Construction,
    ::testing::Values(ShapeCase{"Tall",
                                640.f,
                                1136.f,
                                {{"door", 2, "ob_door_1.png", {1.f, 0.f}, {300.f, 268.f}, true},
                                 {"countdown", 3, "Label", {0.5f, 0.f}, {160.f, 368.f}, true},
                                 {"key", 8, "ob_key.png", {0.5f, 0.5f}, {160.f, 583.f}, true}},
                                {160.f, -15.f}},
                      ShapeCase{"Wide",
                                768.f,
                                1024.f,
                                {{"door", 2, "ob_door_1.png", {1.f, 0.f}, {300.f, 201.47f}, true},
                                 {"countdown", 3, "Label", {0.5f, 0.f}, {160.f, 276.65f}, true},
                                 {"key", 8, "ob_key.png", {0.5f, 0.5f}, {160.f, 438.28f}, true}},
                                {160.f, -11.28f}}),
    [](const auto& info) { return std::string(info.param.name); });

// One combination of the two stored flags. Together the four instances cover both clear states
// with the panel found and missing, and only one pair selects the replay variant.
struct VariantCase {
    const char* name;
    StageState::Value state;
    bool panelFound;
    bool replay;
};

class Stage2Variant : public ::testing::TestWithParam<VariantCase> {};

TEST_P(Stage2Variant, ReplayVariantOnlyWhenClearedWithThePanelMissing) {
    const VariantCase& c = GetParam();
    PlayScene play(2);
    // Both flags are written between constructing the play scene and start(), since the stage
    // reads them as it builds its door and item.
    PrivateUserDefault::setIsClearStage(2, c.state);
    PrivateUserDefault::setIsExistsPanel(2, c.panelFound);
    ASSERT_TRUE(play.start());
    auto* stage = play.stageAs<GameStage2>();
    ASSERT_NE(stage, nullptr);
    ItemSprite* item = stage->keyItem;
    if (c.replay) {
        EXPECT_EQ(stage->door->type, GObjectType::OpenDoor);
        EXPECT_EQ(item->type, GItemType::Panel);
        EXPECT_EQ(item->getFrameName(), "ob_panel_2.png");
        EXPECT_FLOAT_EQ(item->getRotation(), -15.f);
        // The panel is collected by the catch itself and is not dropped on anything.
        EXPECT_TRUE(item->dropTargets.empty());
        // The turned panel's box is 30 x (cos 15 + sin 15) points high.
        EXPECT_NEAR(item->getPositionY(), 568.f + 18.37f, 0.01f);
        // The turned box is 30 * (0.966 + 0.259) = 36.74 points high and half of that is 18.37.
        // The panel therefore starts 18.37 above the top edge and has to sink as far below zero to
        // be out of sight.
        EXPECT_NEAR(stage->fallTarget.y, -18.37f, 0.01f);
    } else {
        EXPECT_EQ(stage->door->type, GObjectType::Door);
        EXPECT_EQ(item->type, GItemType::Key);
        EXPECT_FLOAT_EQ(item->getRotation(), 0.f);
    }
    // Key and panel share tag 8, so code that looks the item up by tag works in both variants.
    EXPECT_EQ(stage->getChildByTag(1)->getChildByTag(8), item);
}

INSTANTIATE_TEST_SUITE_P(
    States, Stage2Variant,
    ::testing::Values(VariantCase{"ClearedPanelMissing", StageState::Cleared, false, true},
                      VariantCase{"ClearedPanelFound", StageState::Cleared, true, false},
                      VariantCase{"PlayablePanelMissing", StageState::Unlocked, false, false},
                      VariantCase{"PlayablePanelFound", StageState::Unlocked, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// --- play ------------------------------------------------------------------------------------

class Stage2Play : public ::testing::Test {
protected:
    Stage2Play() : play(2) {}
    void SetUp() override {
        ASSERT_TRUE(play.start());
        stage = play.stageAs<GameStage2>();
        ASSERT_NE(stage, nullptr);
        // Taken after start(), so the two frames run there do not count towards elapsed().
        start = play.harness.now();
    }
    // Seconds of harness time, not of the wall clock; they move on only as frames are run.
    double elapsed() const { return play.harness.now() - start; }
    // Steps until the time since the start (readings are kept until changed).
    void runTo(double seconds) {
        while (elapsed() + kFrameTime / 2 < seconds) play.harness.step(1);
    }
    bool gameOver() const { return play.scene()->getIsGameOver(); }

    PlayScene play;
    GameStage2* stage = nullptr;
    double start = 0;
};

// Traced in frames after the start: 57 still show 3, the 58th shows 2, the 118th shows 1 and the
// 178th hides the label at zero. Frame 179 sets the count to -1 and starts the fall. Checking one
// frame before each change as well as on it catches a tick that comes early.
TEST_F(Stage2Play, CountsDownThreeTwoOneAtOneSecondTicks) {
    play.harness.step(kFramesToFirstTick - 1);
    EXPECT_EQ(stage->countdownLabel->getString(), "3");
    EXPECT_EQ(play.effectCount("SE_btn.mp3"), 0);
    play.harness.step(1);
    EXPECT_EQ(stage->countdown, 2);
    EXPECT_EQ(stage->countdownLabel->getString(), "2");
    EXPECT_EQ(play.effectCount("SE_btn.mp3"), 1);
    play.harness.step(59);
    EXPECT_EQ(stage->countdownLabel->getString(), "2");
    play.harness.step(1);
    EXPECT_EQ(stage->countdownLabel->getString(), "1");
    play.harness.step(59);
    EXPECT_TRUE(stage->countdownLabel->isVisible());
    EXPECT_EQ(stage->keyItem->getNumberOfRunningActions(), 0) << "nothing falls before zero";
    play.harness.step(1);
    EXPECT_FALSE(stage->countdownLabel->isVisible());
    EXPECT_EQ(play.effectCount("SE_btn.mp3"), 2) << "zero makes no sound";
    // The next frame starts the fall; the count goes no lower.
    play.harness.step(1);
    EXPECT_EQ(stage->countdown, -1);
    EXPECT_EQ(stage->keyItem->getNumberOfRunningActions(), 1);
    // Two more seconds hold two more tick times; a count still running would have gone below -1 by
    // then.
    play.harness.step(120);
    EXPECT_EQ(stage->countdown, -1);
}

// One accelerometer sample. Only y varies; the test sends zero for the other two axes.
struct Reading {
    float at;  // seconds after the start
    float y;
};

// One run of the stage: when the device is turned, when the item is tapped, and what should come
// of it. The speed is settled as the fall starts, and turning upright during a slow fall ends it,
// so the order and times of the readings matter as much as their values.
struct TiltHistory {
    const char* name;
    std::vector<Reading> readings;
    float tapAt;  // a tap on the falling item; below 0: none
    bool slowAtStart;
    bool caught;
    float landsAt;  // seconds after the start; below 0: no landing within the run
};

// Takes start() and the clock from the play fixture, and adds the table row as its parameter.
class Stage2Tilt : public Stage2Play, public ::testing::WithParamInterface<TiltHistory> {};

TEST_P(Stage2Tilt, HistoryDecidesSpeedAndCatch) {
    const TiltHistory& h = GetParam();
    size_t next = 0;
    bool tapped = false;
    bool fallSeen = false;
    double landedAt = -1;
    // 13 seconds lie past the slowest landing at 11.53, so a run that reaches the limit shows that
    // the item did not land at all.
    while (elapsed() < 13.0 && landedAt < 0) {
        // Half a frame of slack makes a reading due on the nearest frame in spite of rounding in
        // the sum of frame times. The loop delivers every reading that is due, in table order,
        // before the next frame runs.
        while (next < h.readings.size() && elapsed() + kFrameTime / 2 >= h.readings[next].at) {
            play.harness.accelerometer(0.f, h.readings[next].y, 0.f);
            next += 1;
        }
        // The tap takes the place of this pass's single step. It is sent once, and after any
        // reading due at the same time, so the stage judges it by the newest tilt.
        if (!tapped && h.tapAt >= 0 && elapsed() + kFrameTime / 2 >= h.tapAt) {
            tapped = true;
            play.harness.tapNode(stage->keyItem);
        } else {
            play.harness.step(1);
        }
        // Looked at once, on the first pass that sees the fall begin. A later check would be wrong
        // for the history that starts slowly and is turned back halfway.
        if (!fallSeen && stage->countdown == -1) {
            fallSeen = true;
            EXPECT_EQ(stage->tilted, h.slowAtStart);
        }
        if (gameOver()) landedAt = elapsed();
    }
    EXPECT_TRUE(fallSeen);
    EXPECT_EQ(stage->caught, h.caught);
    EXPECT_EQ(stage->popupItem == stage->keyItem, h.caught);
    // A refused tap costs the key its touch, so a second try cannot succeed. This also proves that
    // the tap hit the key and did not miss it.
    if (tapped && !h.caught) {
        EXPECT_FALSE(stage->keyItem->canTouch) << "the tap reached the key";
    }
    // For a catch no landing is expected, and the failure checks below do not apply.
    if (h.landsAt < 0) {
        EXPECT_LT(landedAt, 0) << "landed at " << landedAt;
        return;
    }
    // The landing holds once the item is within a point of the end: up to two frames early.
    EXPECT_NEAR(landedAt, h.landsAt, 2.5 * kFrameTime);
    // A landing is a loss without a text, and it switches off both the stage's accelerometer flag
    // and the device's.
    EXPECT_FALSE(play.scene()->getisClear());
    EXPECT_EQ(play.scene()->getexContent(), "");
    EXPECT_TRUE(play.scene()->getisGameOverTMP());
    EXPECT_FALSE(lumen::Device::isAccelerometerEnabled());
    EXPECT_FALSE(stage->isAccelerometerEnable());
}

// The fall starts 179 frames (2.983 s) in, from y 583 to -15: 598 points, 8.543 s slow or
// 0.854 s fast. Turned back at 5.0 s, the key is 40.7 points down and 557.3 points from the
// end: 0.796 s more.
INSTANTIATE_TEST_SUITE_P(
    Histories, Stage2Tilt,
    ::testing::Values(
        TiltHistory{"UpsideDownBeforeZeroAndKept", {{0.5f, kUpsideDown}}, 7.f, true, true, -1.f},
        TiltHistory{"JustUpsideDownNeverTapped", {{0.5f, 0.61f}}, -1.f, true, false, 11.53f},
        TiltHistory{"AtTheThresholdIsUpright", {{0.5f, 0.6f}}, -1.f, false, false, 3.85f},
        TiltHistory{"UprightAtZeroTurnedLater",
                    {{0.5f, kUpright}, {3.3f, kUpsideDown}},
                    3.4f,
                    false,
                    false,
                    3.85f},
        TiltHistory{"UpsideDownOnlyBeforeZero",
                    {{0.5f, kUpsideDown}, {2.5f, kUpright}},
                    -1.f,
                    false,
                    false,
                    3.85f},
        TiltHistory{"TurnedBackMidFall",
                    {{0.5f, kUpsideDown}, {5.f, kUpright}, {5.3f, kUpsideDown}},
                    5.5f,
                    true,
                    false,
                    5.80f}),
    [](const auto& info) { return std::string(info.param.name); });

// Each condition is tried on and then off with the same reading. The second half shows that the
// reading was ignored because of the condition and not because of its value.
TEST_F(Stage2Play, ReadingsCountOnlyWhileThePlayRuns) {
    struct Condition {
        const char* name;
        std::function<void(bool)> set;  // true: the condition holds
    };
    GameScene* scene = play.scene();
    lumen::Director* director = lumen::Director::getInstance();
    const std::vector<Condition> conditions{
        {"director paused", [&](bool on) { on ? director->pause() : director->resume(); }},
        {"game not started", [&](bool on) { scene->setIsGameStart(!on); }},
        {"game over", [&](bool on) { scene->setIsGameOver(on); }},
    };
    // The value grows by 0.1 for each condition, so an accepted reading differs from the one
    // stored before it: 0.2 is tried while 0.1 is held, then 0.3 while 0.2 is held.
    float y = 0.1f;
    for (const Condition& c : conditions) {
        SCOPED_TRACE(c.name);
        const float before = stage->accelY;
        c.set(true);
        play.harness.accelerometer(0.f, y, 0.f);
        EXPECT_FLOAT_EQ(stage->accelY, before);
        c.set(false);
        play.harness.accelerometer(0.f, y, 0.f);
        EXPECT_FLOAT_EQ(stage->accelY, y);
        y += 0.1f;
    }
}

// A tick that falls while a comment is up is dropped, not made up for later. The comment opens
// around frame 30 and stays past frame 58, where the first tick is due.
TEST_F(Stage2Play, CommentDuringTheCountLosesItsTicks) {
    play.harness.step(30);
    play.harness.tapNode(stage->door);
    ASSERT_TRUE(stage->commentShowing);
    EXPECT_EQ(stage->commentLabel->getString(), kLockedText);
    EXPECT_EQ(play.effectCount("SE_door_3.mp3"), 1);
    play.harness.step(kFramesToFirstTick);  // past the first tick
    EXPECT_EQ(stage->countdown, 3);
    EXPECT_EQ(stage->countdownLabel->getString(), "3");

    play.harness.tapNode(stage->commentWindow);
    EXPECT_FALSE(stage->commentShowing);
    EXPECT_FALSE(play.scene()->getisShowComment());
    // The second tick is the first one counted: the count ends one second late.
    const int secondTick = kFramesToFirstTick + 60;
    // In frames: 117 still has 3, 118 gives 2, 177 still has 2 less one tick's work at 178, which
    // gives 1, and 238 reaches zero, against 178 with no comment.
    runTo((secondTick - 1) * kFrameTime);
    EXPECT_EQ(stage->countdown, 3);
    play.harness.step(1);
    EXPECT_EQ(stage->countdown, 2);
    runTo((secondTick + 120 - 1) * kFrameTime);
    EXPECT_EQ(stage->countdown, 1);
    play.harness.step(1);
    EXPECT_EQ(stage->countdown, 0);
}

// Everything about the fall waits while a comment is up: the position, the change of speed and the
// catch.
TEST_F(Stage2Play, CommentDuringTheFallFreezesTheKey) {
    play.harness.accelerometer(0.f, kUpsideDown, 0.f);
    runTo(5.0);
    ASSERT_TRUE(stage->tilted);
    play.harness.tapNode(stage->door);
    ASSERT_TRUE(stage->commentShowing);
    const Vec2 frozen = stage->keyItem->getPosition();
    play.harness.accelerometer(0.f, kUpright, 0.f);  // waits for the comment to go
    play.harness.advance(1.f);
    EXPECT_EQ(stage->keyItem->getPosition(), frozen);
    EXPECT_TRUE(stage->tilted);
    // The key is tapped under the comment while the fall is slow. The tap must neither catch it
    // nor take away its touch, which the later catch still needs.
    play.harness.tapNode(stage->keyItem);
    EXPECT_FALSE(stage->caught);

    // The device goes upside down again before the comment is closed. Otherwise the first frame
    // afterwards would find it upright, and the fall would turn fast.
    play.harness.accelerometer(0.f, kUpsideDown, 0.f);
    play.harness.tapNode(stage->commentWindow);
    play.harness.step(1);
    EXPECT_LT(stage->keyItem->getPositionY(), frozen.y) << "the slow fall goes on";
    EXPECT_TRUE(stage->keyItem->canTouch);
    play.harness.tapNode(stage->keyItem);
    EXPECT_TRUE(stage->caught);
}

// Follows the key from the catch to the clear: the pop-up, the item box, the drag onto the door
// and the stored result.
TEST_F(Stage2Play, CaughtKeyIsBoxedAndOpensTheDoor) {
    play.harness.accelerometer(0.f, kUpsideDown, 0.f);
    runTo(6.0);
    ItemSprite* key = stage->keyItem;
    play.harness.tapNode(key);
    ASSERT_TRUE(stage->caught);
    EXPECT_EQ(key->getNumberOfRunningActions(), 0) << "the tap stops the fall";
    EXPECT_TRUE(play.harness.isVisibleUpTheTree(play.popUpNode(1)));
    EXPECT_EQ(play.effectCount("SE_item_get.mp3"), 1);
    play.closePopUp();
    ASSERT_EQ(stage->items, std::vector<ItemSprite*>{key});

    // Turning back or lying past the landing time fails nothing once the key is caught.
    play.harness.accelerometer(0.f, kUpright, 0.f);
    // Past 11.53 seconds, when an uncaught slow key would have landed.
    runTo(13.0);
    EXPECT_FALSE(gameOver());

    // The centre is read now because the key has moved to its slot in the box since it was caught.
    play.harness.drag(Harness::worldCentre(key), Harness::worldCentre(stage->door), 0.3f);
    EXPECT_EQ(play.effectCount("SE_key_1.mp3"), 1);
    EXPECT_FALSE(key->isVisible());
    ASSERT_TRUE(play.harness.runUntil([&] { return gameOver(); }, 1.3f));
    EXPECT_TRUE(play.scene()->getisClear());
    EXPECT_EQ(play.scene()->getexContent(), kClearText);
    ASSERT_TRUE(play.harness.runUntil(
        [&] { return dynamic_cast<GameScene*>(play.harness.scene()) == nullptr; }, 2.5f));
    EXPECT_EQ(PrivateUserDefault::getIsClearStage(2), StageState::Cleared);
    // A landing turns the sensor off, as the tilt test shows, but a clear leaves it on.
    EXPECT_TRUE(lumen::Device::isAccelerometerEnabled()) << "stays on after a clear";
}

// By 4.0 seconds the fast fall that ends near 3.84 is over. Switching the sensor on by hand makes
// a repeated report visible, as it would go off again within the next five frames.
TEST_F(Stage2Play, LandingIsReportedOnce) {
    runTo(4.0);
    ASSERT_TRUE(gameOver());
    // A second report would turn the device's accelerometer off again.
    lumen::Device::setAccelerometerEnabled(true);
    play.harness.step(5);
    EXPECT_TRUE(lumen::Device::isAccelerometerEnabled());
    // The landing counts from one point above the target, so the item may stop just short of it.
    EXPECT_LE(stage->keyItem->getPositionY() - 1.f, stage->fallTarget.y);
}

// --- replay variant --------------------------------------------------------------------------

class Stage2Replay : public Stage2Play {
protected:
    // The base SetUp runs start(), which builds the stage, so both flags have to be stored first.
    // The last check makes sure that the replay variant was really chosen.
    void SetUp() override {
        PrivateUserDefault::setIsClearStage(2, StageState::Cleared);
        PrivateUserDefault::setIsExistsPanel(2, false);
        Stage2Play::SetUp();
        ASSERT_EQ(stage->door->type, GObjectType::OpenDoor);
    }
};

// The open door can be used at once, without waiting for the panel. Going through it leaves the
// panel unfound, so the stored flag stays false.
TEST_F(Stage2Replay, OpenDoorClearsDuringTheCount) {
    play.harness.step(30);
    play.harness.tapNode(stage->door);
    EXPECT_FALSE(stage->commentShowing);
    EXPECT_EQ(play.effectCount("SE_room_shift.mp3"), 1);
    ASSERT_TRUE(play.harness.runUntil([&] { return gameOver(); }, 1.3f));
    EXPECT_TRUE(play.scene()->getisClear());
    EXPECT_EQ(play.scene()->getexContent(), kClearText);
    EXPECT_FALSE(PrivateUserDefault::getIsExistsPanel(2));
}

TEST_F(Stage2Replay, CaughtPanelIsStoredAndLeavesThenTheDoorClears) {
    play.harness.accelerometer(0.f, kUpsideDown, 0.f);
    runTo(7.0);
    ItemSprite* panel = stage->keyItem;
    play.harness.tapNode(panel);
    ASSERT_TRUE(stage->caught);
    EXPECT_TRUE(PrivateUserDefault::getIsExistsPanel(2)) << "stored as the pop-up opens";
    play.closePopUp();
    // Closing the pop-up takes the panel out of the room and clears the stage's pointer to it.
    // From here on the test uses only the stage and not its local panel pointer.
    EXPECT_EQ(stage->getChildByTag(1)->getChildByTag(8), nullptr);
    EXPECT_TRUE(stage->items.empty());
    EXPECT_EQ(stage->keyItem, nullptr);

    // Runs the stage on past the landing time with no item left, to show that its per-frame work
    // copes with the null pointer and reports no failure.
    runTo(13.0);
    EXPECT_FALSE(gameOver());
    play.harness.tapNode(stage->door);
    ASSERT_TRUE(play.harness.runUntil([&] { return gameOver(); }, 1.3f));
    EXPECT_TRUE(play.scene()->getisClear());
    EXPECT_EQ(play.scene()->getexContent(), kClearText);
}

// Falling fast (upright when the count ended), the panel ignores a tap but, unlike the key,
// keeps its touch.
TEST_F(Stage2Replay, PanelTappedUprightFallsOnUncaught) {
    // Between the start of the fall at 2.98 seconds and the fast landing at about 3.84, so the
    // panel is still on its way down.
    runTo(3.2);
    ASSERT_EQ(stage->countdown, -1);
    ASSERT_FALSE(stage->tilted);
    ItemSprite* panel = stage->keyItem;
    ASSERT_TRUE(play.harness.tapNode(panel));
    EXPECT_FALSE(stage->caught);
    EXPECT_EQ(stage->popupItem, nullptr);
    EXPECT_FALSE(play.popUpNode(1)->isVisible());
    EXPECT_FALSE(PrivateUserDefault::getIsExistsPanel(2));
    EXPECT_TRUE(panel->canTouch);
    EXPECT_EQ(panel->getNumberOfRunningActions(), 1) << "the fall goes on";
}

// The panel falls under the same rule as the key: a landing loses, even on a stage already
// cleared, and the panel is not stored.
TEST_F(Stage2Replay, PanelThatLandsFailsTheStage) {
    runTo(4.0);
    EXPECT_TRUE(gameOver());
    EXPECT_FALSE(play.scene()->getisClear());
    EXPECT_FALSE(PrivateUserDefault::getIsExistsPanel(2));
}

}  // namespace
