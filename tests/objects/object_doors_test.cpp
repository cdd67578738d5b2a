// The four door kinds and the slide door's thresholds.
#include "object_fixture.h"
#include "stages/GameStage4.h"
#include "stages/GameStage7.h"

namespace {

using objecttest::ObjectStageTest;
using ObjectDoorTest = ObjectStageTest;

// Main position for the doors. Tests that also need an object to prove whether the room still
// reacts put a box at (60, 420), clear of this spot.
const lumen::Vec2 kSpot(160.f, 300.f);
// Shown by the plain door in stages 2 and 7 and by the slide door when it is tapped without
// vertical movement.
const char* const kLocked = "ドアは固く閉ざされています。";

// The box serves as a detector: it stays shut while the comment is up and opens with the same tap
// once the comment window has been tapped away.
TEST_F(ObjectDoorTest, LockedDoorRaisesTheFlagAndOnlyTheCommentBoxReacts) {
    enterStage(2);
    ObjectSprite* door = place(GObjectType::Door, kSpot);
    ObjectSprite* box = place(GObjectType::Box2, lumen::Vec2(60.f, 420.f));
    tapAt(centreOf(door));
    EXPECT_TRUE(scene->getisShowComment());
    EXPECT_EQ(effectCount("SE_door_3.mp3"), 1);
    ASSERT_NE(stage->commentLabel, nullptr);
    EXPECT_EQ(stage->commentLabel->getString(), kLocked);
    tapAt(centreOf(box));
    EXPECT_FALSE(box->isOpened);

    ASSERT_NE(stage->commentWindow, nullptr);
    tapAt(centreOf(stage->commentWindow));
    EXPECT_FALSE(scene->getisShowComment());
    tapAt(centreOf(box));
    EXPECT_TRUE(box->isOpened);
}

// Same text and flag as in stage 2, but the door's sound must not play here.
TEST_F(ObjectDoorTest, StageSevenDoorCommentIsSilent) {
    enterStage(7);
    ObjectSprite* door = place(GObjectType::Door, kSpot);
    tapAt(centreOf(door));
    EXPECT_TRUE(scene->getisShowComment());
    EXPECT_EQ(effectCount("SE_door_3.mp3"), 0);
    EXPECT_EQ(stage->commentLabel->getString(), kLocked);
}

// The box opens without any comment being dismissed first, so in stage 1 this door does not lock
// the room.
TEST_F(ObjectDoorTest, StageOneDoorLeavesTheCommentFlagDown) {
    enterStage(1);
    ObjectSprite* door = place(GObjectType::Door, kSpot);
    ObjectSprite* box = place(GObjectType::Box2, lumen::Vec2(60.f, 420.f));
    tapAt(centreOf(door));
    EXPECT_FALSE(scene->getisShowComment());
    tapAt(centreOf(box));
    EXPECT_TRUE(box->isOpened);
}

// The local hour decides at the moment of the tap: 20 gives the locked comment, 21 starts the
// opening. TearDown puts the hour seam back to -1, so the faked time does not leak into other
// tests.
TEST_F(ObjectDoorTest, StageNineDoorOpensOnlyAtNinePm) {
    enterStage(9);
    ObjectSprite* door = place(GObjectType::Door, kSpot);
    lumen::SystemSeam::setLocalHour(20);
    tapAt(centreOf(door));
    EXPECT_TRUE(scene->getisShowComment());
    EXPECT_FALSE(door->isAnimating);
    // The comment from the first tap has to be closed, or its flag would block the second tap
    // regardless of the hour.
    tapAt(centreOf(stage->commentWindow));

    lumen::SystemSeam::setLocalHour(21);
    tapAt(centreOf(door));
    EXPECT_FALSE(scene->getisShowComment());
    // The temporary flag goes up at once while the door is still moving; the real game over
    // follows later, between 1.0 and 1.3 seconds after the tap.
    EXPECT_TRUE(scene->getisGameOverTMP());
    EXPECT_FALSE(door->touchable);
    harness.advance(1.0f);
    EXPECT_FALSE(scene->getIsGameOver());
    harness.advance(0.3f);
    EXPECT_TRUE(scene->getIsGameOver());
    EXPECT_TRUE(scene->getisClear());
    EXPECT_EQ(scene->getexContent(), ObjectSprite::clearMessage(9));
    EXPECT_EQ(door->getFrameName(), "ob_door_6.png");
    EXPECT_TRUE(door->isOpened);
}

// The countdown must stop with the tap itself, before the opening has played out, so that time
// cannot run out on a player who has already found the answer.
TEST_F(ObjectDoorTest, OpenDoorOpensOnATapAndStopsTheCountdown) {
    enterStage(4);
    auto* stage4 = dynamic_cast<GameStage4*>(stage);
    ASSERT_NE(stage4, nullptr);
    ObjectSprite* door = place(GObjectType::OpenDoor, kSpot);
    tapAt(centreOf(door));
    EXPECT_FALSE(stage4->timerRunning);
    EXPECT_EQ(effectCount("SE_room_shift.mp3"), 1);
    // A second tap during the opening must not start it again; the sound count staying at 1 shows
    // this.
    tapAt(centreOf(door));
    EXPECT_EQ(effectCount("SE_room_shift.mp3"), 1);
    harness.advance(1.3f);
    EXPECT_TRUE(scene->getisClear());
    EXPECT_EQ(scene->getexContent(), "ドアはすでに開いていたようです");
}

// Tap n shows frame n + 1, so taps 1 to 4 show frames 2 to 5. The fifth shows frame 6 and ends the
// stage at once, with no time advanced in between.
TEST_F(ObjectDoorTest, TapDoorAdvancesFramesAndOpensOnTheFifthTap) {
    enterStage(7);
    auto* stage7 = dynamic_cast<GameStage7*>(stage);
    ASSERT_NE(stage7, nullptr);
    // With the bomb gone the taps no longer burn the fuse.
    stage7->bombGone = true;
    ObjectSprite* door = place(GObjectType::TapDoor, kSpot);
    for (int tap = 1; tap <= 4; ++tap) {
        tapAt(centreOf(door));
        EXPECT_EQ(door->getFrameName(), "ob_door_" + std::to_string(tap + 1) + ".png");
        harness.advance(0.2f);
    }
    tapAt(centreOf(door));
    EXPECT_EQ(door->getFrameName(), "ob_door_6.png");
    EXPECT_TRUE(scene->getIsGameOver());
    EXPECT_EQ(scene->getexContent(), ObjectSprite::clearMessage(7));
}

// Either condition is enough to stop the count: first the fuse is not burning, then it burns but
// the blast has happened. The door still claims both touches, so the probe sees none.
TEST_F(ObjectDoorTest, TapDoorIgnoresTapsWhileTheFuseShrinksOrAfterTheBlast) {
    enterStage(7);
    auto* stage7 = dynamic_cast<GameStage7*>(stage);
    ObjectSprite* door = place(GObjectType::TapDoor, kSpot);
    stage7->fuseBurning = false;
    tapAt(centreOf(door));
    EXPECT_EQ(door->tapCount, 0);
    stage7->fuseBurning = true;
    stage7->exploded = true;
    tapAt(centreOf(door));
    EXPECT_EQ(door->tapCount, 0);
    EXPECT_EQ(door->getFrameName(), "ob_door_1.png");
    EXPECT_EQ(probeHits(), 0);
}

// --- slide door ----------------------------------------------------------------------------

class SlideDoorTest : public ObjectStageTest {
protected:
    // The base SetUp launches the harness and has to run before a stage can be entered. The
    // threshold compares a vertical rise with the door's width: a door 100 points wide opens above
    // 55. It is read from the placed door, so a new picture size moves the limit with it.
    void SetUp() override {
        ObjectStageTest::SetUp();
        enterStage(1);
        door = place(GObjectType::SlideDoor, kSpot);
        threshold = 0.55f * door->getBoundingBox().size.width;
    }
    // Leaves the finger down, so a test can go on moving it or release it itself.
    void dragUp(float rise) {
        harness.press(kSpot);
        harness.move(kSpot + lumen::Vec2(0.f, rise));
    }
    ObjectSprite* door = nullptr;
    float threshold = 0.f;
};

// The limit is strict: 5 points do nothing, 5.5 do. The panel then takes the whole 5.5, not just
// the part beyond 5. A move below the starting point leaves it where it was instead of pulling it
// home.
TEST_F(SlideDoorTest, PanelFollowsOnlyBeyondFivePoints) {
    dragUp(5.f);
    EXPECT_EQ(door->slidePanel->getPosition(), door->slidePanelHome);
    harness.move(kSpot + lumen::Vec2(0.f, 5.5f));
    EXPECT_FLOAT_EQ(door->slidePanel->getPositionY(), door->slidePanelHome.y + 5.5f);
    harness.move(kSpot + lumen::Vec2(0.f, -20.f));
    EXPECT_FLOAT_EQ(door->slidePanel->getPositionY(), door->slidePanelHome.y + 5.5f);
}

// The threshold itself does not open the door. After the release the panel is still above home at
// 0.1 seconds and exactly home at 0.25, so it glides back and does not jump.
TEST_F(SlideDoorTest, RiseAtTheThresholdSlidesBackOnRelease) {
    dragUp(threshold);
    EXPECT_FALSE(door->isSlideOpened);
    EXPECT_FLOAT_EQ(door->slidePanel->getPositionY(), door->slidePanelHome.y + threshold);
    harness.release(kSpot + lumen::Vec2(0.f, threshold));
    harness.advance(0.1f);
    EXPECT_GT(door->slidePanel->getPositionY(), door->slidePanelHome.y);
    harness.advance(0.15f);
    EXPECT_EQ(door->slidePanel->getPosition(), door->slidePanelHome);
    EXPECT_FALSE(scene->getIsGameOver());
}

// The door opens during the move, before the finger lifts. The panel then leaves the finger's
// height and settles at 45 percent of its own height above home, within 0.3 seconds of the
// release.
TEST_F(SlideDoorTest, RiseJustBeyondTheThresholdOpensAndClearsTheStage) {
    dragUp(threshold + 0.5f);
    EXPECT_TRUE(door->isSlideOpened);
    EXPECT_EQ(effectCount("SE_room_shift.mp3"), 1);
    EXPECT_TRUE(scene->getisGameOverTMP());
    harness.release(kSpot + lumen::Vec2(0.f, threshold + 0.5f));
    harness.advance(0.3f);
    EXPECT_FLOAT_EQ(
        door->slidePanel->getPositionY(),
        door->slidePanelHome.y + 0.45f * door->slidePanel->getBoundingBox().size.height);
    EXPECT_TRUE(scene->getIsGameOver());
    EXPECT_TRUE(scene->getisClear());
    EXPECT_EQ(scene->getexContent(), "ドアは上に開けるタイプでした");
}

// Half a point up or 3 points down already rules out the comment, although both are too small to
// drag the panel. A sideways slip of 30 points still counts as a tap. The single door sound
// confirms that the first two presses stayed silent.
TEST_F(SlideDoorTest, OnlyATapWithoutVerticalMovementShowsTheComment) {
    harness.press(kSpot);
    harness.release(kSpot + lumen::Vec2(0.f, 0.5f));
    EXPECT_FALSE(scene->getisShowComment());
    harness.press(kSpot);
    harness.release(kSpot + lumen::Vec2(0.f, -3.f));
    EXPECT_FALSE(scene->getisShowComment());
    harness.press(kSpot);
    harness.release(kSpot + lumen::Vec2(30.f, 0.f));
    EXPECT_TRUE(scene->getisShowComment());
    EXPECT_EQ(effectCount("SE_door_3.mp3"), 1);
    EXPECT_EQ(stage->commentLabel->getString(), kLocked);
}

}  // namespace
