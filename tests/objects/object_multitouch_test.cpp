// Objects with the all-at-once listener: doors opened by two-finger pinches, switches and the
// rope card, driven through the engine's touch dispatch.
#include "object_fixture.h"

namespace {

using objecttest::ObjectStageTest;

const lumen::Vec2 kDoorSpot(240.f, 350.f);
// 100 points apart; fingers put down one at a time start a pinch anywhere.
const lumen::Vec2 kFingerA(180.f, 250.f);
const lumen::Vec2 kFingerB(260.f, 310.f);
const lumen::Vec2 kApart(0.8f, 0.6f);  // from A towards B

class MultiTouchObjectTest : public ObjectStageTest {
protected:
    ObjectSprite* placeMulti(GObjectType type, const lumen::Vec2& position = kDoorSpot) {
        ObjectSprite* object = ObjectSprite::create(kRoomTag, type, true, true, nullptr);
        EXPECT_NE(object, nullptr);
        if (!object) return nullptr;
        object->setPosition(position);
        room->addChild(object);
        return object;
    }

    // One gesture: finger A comes down, then finger B, and both move apart by `spread` points
    // each (together when negative) over ten frames; then both lift.
    void pinch(float spread) {
        harness.press(kFingerA, 1);
        harness.step(1);
        harness.press(kFingerB, 2);
        harness.step(1);
        for (int i = 1; i <= 10; ++i) {
            const lumen::Vec2 offset = kApart * (spread * static_cast<float>(i) / 10.f);
            harness.move(kFingerA - offset, 1);
            harness.move(kFingerB + offset, 2);
            harness.step(1);
        }
        const lumen::Vec2 offset = kApart * spread;
        harness.release(kFingerA - offset, 1);
        harness.release(kFingerB + offset, 2);
        harness.step(1);
    }

    int zooms() const { return effectCount("se_zoom.mp3"); }

    // The room each pinch door answers in.
    static int shownRoom(const ObjectSprite* door) {
        return door->type == GObjectType::MiniDoor ? 1 : 3;
    }

    enum class Guard { Comment, OtherRoom, GameOver, Untouchable };
    void setGuard(Guard guard, ObjectSprite* door, bool on) {
        switch (guard) {
            case Guard::Comment:
                scene->setisShowComment(on);
                break;
            case Guard::OtherRoom:
                stage->currentRoom = on ? 2 : shownRoom(door);
                break;
            case Guard::GameOver:
                scene->setIsGameOver(on);
                break;
            case Guard::Untouchable:
                door->touchable = !on;
                break;
        }
    }
};

TEST_F(MultiTouchObjectTest, MiniDoorOpensOneFramePerGestureHoweverFarTheFingersSpread) {
    enterStage(1);
    ObjectSprite* door = placeMulti(GObjectType::MiniDoor);
    pinch(-20.f);
    EXPECT_EQ(door->getFrameName(), "ob_door_mini_1.png");
    EXPECT_EQ(zooms(), 0);

    const struct {
        float spread;
        const char* frame;
    } gestures[] = {
        {1.f, "ob_door_mini_2.png"},    // the least spread
        {150.f, "ob_door_mini_3.png"},  // a wide one: still one step
        {-20.f, "ob_door_mini_3.png"},  // together: never back, never on
        {5.f, "ob_door_mini_4.png"},    // the third
        {40.f, "ob_door_mini_5.png"},   // the fourth opens it
    };
    int steps = 0;
    for (const auto& gesture : gestures) {
        SCOPED_TRACE(gesture.frame);
        pinch(gesture.spread);
        if (gesture.spread > 0.f) ++steps;
        EXPECT_EQ(door->getFrameName(), gesture.frame);
        EXPECT_EQ(door->pinchStep, steps);
        EXPECT_EQ(door->miniDoorFrame, steps + 1);
        EXPECT_EQ(zooms(), steps);
    }
    EXPECT_TRUE(door->isPinchOpened);
    EXPECT_FALSE(scene->getIsGameOver());
}

TEST_F(MultiTouchObjectTest, SecondFingerPutDownAgainStartsTheNextStep) {
    enterStage(1);
    ObjectSprite* door = placeMulti(GObjectType::MiniDoor);
    harness.press(kFingerA, 1);
    harness.press(kFingerB, 2);
    harness.move(kFingerB + kApart * 10.f, 2);
    harness.move(kFingerB + kApart * 30.f, 2);
    EXPECT_EQ(door->pinchStep, 1);
    // Still the same gesture: no further step, however far.
    harness.move(kFingerB + kApart * 90.f, 2);
    EXPECT_EQ(door->pinchStep, 1);
    // Finger A stays; B lifts and comes down again: a new gesture.
    harness.release(kFingerB + kApart * 90.f, 2);
    harness.press(kFingerB, 2);
    harness.move(kFingerB + kApart * 1.f, 2);
    harness.move(kFingerB + kApart * 2.f, 2);
    EXPECT_EQ(door->pinchStep, 2);
    EXPECT_EQ(door->getFrameName(), "ob_door_mini_3.png");
}

TEST_F(MultiTouchObjectTest, OpenedMiniDoorIsEnteredOnceByATapOnIt) {
    enterStage(1);
    ObjectSprite* door = placeMulti(GObjectType::MiniDoor);
    for (int i = 0; i < 4; ++i) pinch(20.f);
    ASSERT_TRUE(door->isPinchOpened);

    // Away from the origin, so a point in the scene's space would miss the door.
    room->setPosition(-70.f, -90.f);
    tapAt(lumen::Vec2(60.f, 200.f));
    EXPECT_FALSE(door->isDoorEntered);
    EXPECT_EQ(effectCount("SE_room_shift.mp3"), 0);

    tapAt(centreOf(door));
    tapAt(centreOf(door));
    EXPECT_TRUE(door->isDoorEntered);
    EXPECT_EQ(effectCount("SE_room_shift.mp3"), 1);
    EXPECT_TRUE(scene->getisGameOverTMP());
    // The opening frames 5 to 8, then the stage's clear.
    harness.advance(0.9f);
    EXPECT_TRUE(scene->getIsGameOver());
    EXPECT_TRUE(scene->getisClear());
    EXPECT_EQ(scene->getexContent(), ObjectSprite::clearMessage(1));
}

TEST_F(MultiTouchObjectTest, PinchIsIgnoredBehindTheGuardsSaveTheGameOverDoorsGameOver) {
    enterStage(1);
    const struct {
        GObjectType type;
        Guard guard;
        int steps;
    } rows[] = {
        {GObjectType::MiniDoor, Guard::Comment, 0},
        {GObjectType::MiniDoor, Guard::OtherRoom, 0},
        {GObjectType::MiniDoor, Guard::GameOver, 0},
        {GObjectType::MiniDoor, Guard::Untouchable, 0},
        {GObjectType::GameOverDoor, Guard::Comment, 0},
        {GObjectType::GameOverDoor, Guard::OtherRoom, 0},
        {GObjectType::GameOverDoor, Guard::GameOver, 1},  // it has no game-over test
        {GObjectType::GameOverDoor, Guard::Untouchable, 0},
    };
    int steps = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message()
                     << static_cast<int>(row.type) << " " << static_cast<int>(row.guard));
        ObjectSprite* door = placeMulti(row.type);
        const std::string frame = door->getFrameName();
        stage->currentRoom = shownRoom(door);
        setGuard(row.guard, door, true);
        pinch(30.f);
        setGuard(row.guard, door, false);
        EXPECT_EQ(door->pinchStep, row.steps);
        EXPECT_EQ(door->getFrameName(), frame);
        steps += row.steps;
        EXPECT_EQ(zooms(), steps);
        door->removeFromParent();
    }
}

// Fingers that come down in the same event; the engine reports them one by one, as phones do,
// so the handlers are given both at once here.
TEST_F(MultiTouchObjectTest, FingersComingDownTogetherStartAPinchOnlyHighAndRightEnough) {
    enterStage(1);
    const struct {
        GObjectType type;
        lumen::Vec2 a, b;
        bool starts;
    } rows[] = {
        // The window is 320 x 568 points: 45 % is x 144, 85 % x 272, a quarter y 142.
        {GObjectType::MiniDoor, {145.f, 143.f}, {200.f, 300.f}, true},
        {GObjectType::MiniDoor, {143.f, 300.f}, {200.f, 300.f}, false},
        {GObjectType::MiniDoor, {200.f, 300.f}, {200.f, 141.f}, false},
        {GObjectType::MiniDoor, {144.f, 300.f}, {200.f, 142.f}, true},  // on both edges
        {GObjectType::GameOverDoor, {273.f, 300.f}, {300.f, 400.f}, true},
        {GObjectType::GameOverDoor, {300.f, 400.f}, {271.f, 300.f}, false},
        {GObjectType::GameOverDoor, {272.f, 142.f}, {300.f, 400.f}, true},
        {GObjectType::GameOverDoor, {300.f, 400.f}, {280.f, 141.f}, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message()
                     << row.a.x << "," << row.a.y << " " << row.b.x << "," << row.b.y);
        stage->currentRoom = row.type == GObjectType::MiniDoor ? 1 : 3;
        ObjectSprite* door = placeMulti(row.type);
        lumen::Touch a(1, row.a);
        lumen::Touch b(2, row.b);
        door->onObjectTouchesBegan({&a, &b}, nullptr);
        // Apart by a tenth of their distance.
        a.moveTo(row.a + (row.a - row.b) * 0.1f);
        b.moveTo(row.b + (row.b - row.a) * 0.1f);
        door->onObjectTouchesMoved({&a, &b}, nullptr);
        EXPECT_EQ(door->pinchStep, row.starts ? 1 : 0);
        door->removeFromParent();
    }
}

TEST_F(MultiTouchObjectTest, GameOverDoorGrowsAndItsFourthStepEndsTheStageAsFailed) {
    enterStage(10);
    ObjectSprite* door = placeMulti(GObjectType::GameOverDoor);
    EXPECT_FLOAT_EQ(door->getScale(), 0.04f);
    // Only while the third room shows.
    pinch(10.f);
    EXPECT_EQ(door->pinchStep, 0);

    stage->currentRoom = 3;
    const float scales[] = {0.15f, 0.3f, 0.5f, door->baseScale};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(scene->getIsGameOver());
        pinch(10.f);
        EXPECT_FLOAT_EQ(door->getScale(), scales[i]);
        EXPECT_EQ(door->miniDoorFrame, i + 2);
    }
    EXPECT_TRUE(door->isPinchOpened);
    EXPECT_TRUE(scene->getIsGameOver());
    EXPECT_FALSE(scene->getisClear());
    EXPECT_EQ(scene->getexContent(), "");
    EXPECT_EQ(zooms(), 4);
}

TEST_F(MultiTouchObjectTest, SwitchesGoOnUnderAFingerAndOffOnAnyRelease) {
    enterStage(1);
    const lumen::Vec2 spot(100.f, 200.f);
    const lumen::Vec2 away(250.f, 450.f);
    const struct {
        GObjectType type;
        const char *off, *on;
        bool lightsOnMove;
    } rows[] = {
        {GObjectType::Switch1, "ob_switch_1_off.png", "ob_switch_1_on.png", true},
        {GObjectType::Switch2, "ob_switch_2_off.png", "ob_switch_2_on.png", true},
        {GObjectType::Switch3, "ob_switch_3_off.png", "ob_switch_3_on.png", false},
    };
    int clicks = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.on);
        ObjectSprite* button = placeMulti(row.type, spot);
        harness.press(spot, 1);
        EXPECT_EQ(button->getFrameName(), row.on);
        EXPECT_EQ(effectCount("SE_switch.mp3"), ++clicks);
        // Another finger lifted far away turns it off.
        harness.press(away, 2);
        harness.release(away, 2);
        EXPECT_EQ(button->getFrameName(), row.off);
        harness.release(spot, 1);

        // A finger that slides onto it: only the first two switches light, without a sound.
        harness.press(away, 1);
        EXPECT_EQ(button->getFrameName(), row.off);
        harness.move(spot, 1);
        EXPECT_EQ(button->getFrameName(), row.lightsOnMove ? row.on : row.off);
        harness.release(spot, 1);
        EXPECT_EQ(button->getFrameName(), row.off);
        EXPECT_EQ(effectCount("SE_switch.mp3"), clicks);

        // A release while a comment shows leaves it on.
        harness.press(spot, 1);
        EXPECT_EQ(effectCount("SE_switch.mp3"), ++clicks);
        scene->setisShowComment(true);
        harness.release(spot, 1);
        EXPECT_EQ(button->getFrameName(), row.on);
        scene->setisShowComment(false);
        harness.press(away, 1);
        harness.release(away, 1);
        EXPECT_EQ(button->getFrameName(), row.off);

        button->touchable = false;
        harness.press(spot, 1);
        harness.release(spot, 1);
        EXPECT_EQ(effectCount("SE_switch.mp3"), clicks);
        button->removeFromParent();
    }
}

TEST_F(MultiTouchObjectTest, RopeCardKeepsThePointsOnItsCard) {
    enterStage(1);
    ObjectSprite* rope = placeMulti(GObjectType::RopeCard, lumen::Vec2(160.f, 300.f));
    const lumen::Rect box = rope->getBoundingBox();
    const lumen::Size card = rope->cardSprite->getBoundingBox().size;
    // Below the rope, where only its card hangs.
    const lumen::Vec2 onCard(box.getMinX() - card.width * 0.5f + 1.f,
                             box.getMinY() - card.height + 1.f);
    harness.press(lumen::Vec2(10.f, 10.f), 1);
    harness.press(onCard, 2);
    EXPECT_EQ(rope->touchStartPoint, onCard);
    const lumen::Vec2 later = onCard + lumen::Vec2(4.f, 0.f);
    harness.release(later, 2);
    EXPECT_EQ(rope->touchCurrentPoint, later);
    harness.release(lumen::Vec2(10.f, 10.f), 1);
    EXPECT_EQ(rope->touchCurrentPoint, later);
}

}  // namespace
