// The order of the began guards, the owning stage and claimed touches.
#include "object_fixture.h"

namespace {

using objecttest::ObjectStageTest;

using ObjectDispatchTest = ObjectStageTest;

// Tests place an object here and tap it, or a point near it. A touch the object refuses falls
// through to the fixture's probe, which counts the press and claims nothing, so probeHits going up
// by one means refused and an unchanged count means claimed. The count runs on through a whole
// test, which is why the expected numbers climb.
const lumen::Vec2 kSpot(160.f, 300.f);

// Each guard is raised alone and lowered again before the next, so every refused tap has a single
// cause. The closed box must add exactly one probe hit per refusal: 1 for game over, 2 for the
// comment flag, 3 for its own touchable, 4 for the stage's inputEnabled, 5 for a point outside it.
TEST_F(ObjectDispatchTest, GuardsLetTheTouchPassInOrder) {
    enterStage(1);
    ObjectSprite* box = place(GObjectType::Box2, kSpot);

    scene->setIsGameOver(true);
    tapAt(kSpot);
    EXPECT_EQ(probeHits(), 1);
    scene->setIsGameOver(false);

    scene->setisShowComment(true);
    tapAt(kSpot);
    EXPECT_EQ(probeHits(), 2);
    scene->setisShowComment(false);

    box->touchable = false;
    tapAt(kSpot);
    EXPECT_EQ(probeHits(), 3);
    box->touchable = true;

    stage->inputEnabled = false;
    tapAt(kSpot);
    EXPECT_EQ(probeHits(), 4);
    stage->inputEnabled = true;

    // A full box width to the right of the object's position is past its edge, so this refusal
    // comes from the hit area while all the flags allow input.
    tapAt(kSpot + lumen::Vec2(box->getBoundingBox().size.width, 0.f));
    EXPECT_EQ(probeHits(), 5);
    EXPECT_FALSE(box->isOpened);

    // The same point now succeeds with every flag restored. The count stays at 5 and the box
    // opens, which shows that the earlier refusals came from the guards and not from a badly aimed
    // tap.
    tapAt(kSpot);
    EXPECT_EQ(probeHits(), 5);
    EXPECT_TRUE(box->isOpened);
    EXPECT_EQ(box->getFrameName(), "ob_box_2.png");
}

// While the comment flag is up the box refuses its tap, but the TextFrame object still takes its
// own, lowers the flag and clicks. Without that exemption a shown comment could not be dismissed
// and the room would stay locked.
TEST_F(ObjectDispatchTest, CommentBoxIsExemptFromTheCommentFlag) {
    enterStage(2);
    ObjectSprite* box = place(GObjectType::Box2, kSpot);
    ObjectSprite* comment = place(GObjectType::TextFrame, lumen::Vec2(160.f, 450.f));
    scene->setisShowComment(true);
    tapAt(kSpot);
    EXPECT_FALSE(box->isOpened);

    // The click count is compared with this baseline, so button sounds played earlier in the run
    // do not matter.
    const int clicks = effectCount("SE_btn.mp3");
    tapAt(centreOf(comment));
    EXPECT_FALSE(scene->getisShowComment());
    EXPECT_EQ(effectCount("SE_btn.mp3"), clicks + 1);
    // With the flag down the box hides nothing silently.
    tapAt(centreOf(comment));
    EXPECT_EQ(effectCount("SE_btn.mp3"), clicks + 1);
    // The box opens now, which confirms that the comment's tap really lifted the guard.
    tapAt(kSpot);
    EXPECT_TRUE(box->isOpened);
}

// Two separate reasons for refusal: the current stage number does not match the stage that owns
// the object, or the object has no stage among its parents.
TEST_F(ObjectDispatchTest, ObjectOutsideTheCurrentStageClassTakesNoTouch) {
    enterStage(2);
    ObjectSprite* box = place(GObjectType::Box2, kSpot);
    // The stage on screen is stage 2 while the run state names another stage.
    StageManager::getInstance()->setCurrStage(5);
    tapAt(kSpot);
    EXPECT_FALSE(box->isOpened);
    EXPECT_EQ(probeHits(), 1);

    // The number is put back first, so that the next refusal can only come from the missing parent
    // stage.
    StageManager::getInstance()->setCurrStage(2);
    // An object detached from every stage (as while it flies elsewhere) is not claimed either.
    ObjectSprite* loose = ObjectSprite::create(0, GObjectType::Box2, true, false, nullptr);
    loose->setPosition(lumen::Vec2(60.f, 200.f));
    scene->addChild(loose, 900);
    tapAt(lumen::Vec2(60.f, 200.f));
    EXPECT_FALSE(loose->isOpened);
    EXPECT_EQ(probeHits(), 2);
}

// The television hangs under the stand, the stand under the room and the room under the stage,
// while the comment sits directly on the stage. The lookup has to climb until it meets a stage
// instead of expecting it at a fixed level.
TEST_F(ObjectDispatchTest, StageIsFoundThroughAnyDepthOfParents) {
    enterStage(9);
    ObjectSprite* stand = place(GObjectType::TvStand, kSpot);
    ObjectSprite* tv = ObjectSprite::create(kRoomTag, GObjectType::Tv, true, false, nullptr);
    stand->addChild(tv);
    EXPECT_EQ(tv->getGameStage(), stage);
    EXPECT_EQ(stand->getGameStage(), stage);
    ObjectSprite* comment = ObjectSprite::create(0, GObjectType::TextFrame, true, false, nullptr);
    stage->addChild(comment);
    EXPECT_EQ(comment->getGameStage(), stage);
    EXPECT_EQ(comment->getGameScene(), scene);
}

// The hit area matters when the touch begins. Once claimed, moves keep reaching the door even 200
// points to the side, and the panel takes just the vertical 30 points of the movement.
TEST_F(ObjectDispatchTest, ClaimedTouchFollowsTheFingerOffTheObject) {
    enterStage(1);
    ObjectSprite* door = place(GObjectType::SlideDoor, kSpot);
    const lumen::Vec2 start = kSpot;
    harness.press(start);
    // Far to the side and up: still the door's touch, and the rise counts.
    harness.move(start + lumen::Vec2(200.f, 30.f));
    EXPECT_FLOAT_EQ(door->slidePanel->getPositionY(), door->slidePanelHome.y + 30.f);
    harness.release(start + lumen::Vec2(200.f, 30.f));
    EXPECT_EQ(probeHits(), 0);
}

// A raised comment flag would make the second box refuse its tap, so opening two boxes in a row
// proves that the first left no lock behind.
TEST_F(ObjectDispatchTest, StageFiveBoxShowsNoCommentSoNothingFreezes) {
    enterStage(5);
    ObjectSprite* first = place(GObjectType::Box2, kSpot);
    ObjectSprite* second = place(GObjectType::Box2, lumen::Vec2(60.f, 420.f));
    tapAt(centreOf(first));
    EXPECT_TRUE(first->isOpened);
    EXPECT_FALSE(scene->getisShowComment());
    tapAt(centreOf(second));
    EXPECT_TRUE(second->isOpened);
}

// Kinds whose hit area is not their bounding box; each point is relative to the object.
struct HitRow {
    const char* name;
    GObjectType type;
    // A function rather than a fixed point, because the picture's size is known only once the
    // object is placed. The lambdas below capture nothing, which lets them convert to this plain
    // pointer.
    lumen::Vec2 (*point)(const ObjectSprite*);
    // False means the touch must pass through to the probe.
    bool claimed;
};

lumen::Rect boxOf(const ObjectSprite* o) { return o->getBoundingBox(); }

const HitRow kHitRows[] = {
    // The egg's area stands 10 points around its content, raised by half its height.
    {"egg above its picture", GObjectType::Egg,
     [](const ObjectSprite* o) {
         // For an egg 40 points high the area runs from 10 below its position to 50 above it. This
         // point, 25 above, is off the picture but inside the area.
         return o->getPosition() + lumen::Vec2(0.f, o->getContentSize().height / 2.f + 5.f);
     },
     true},
    {"egg lower half", GObjectType::Egg,
     [](const ObjectSprite* o) {
         // With the same height this is 18 below the position: still on the picture, but under the
         // area's lower edge.
         return o->getPosition() - lumen::Vec2(0.f, o->getContentSize().height / 2.f - 2.f);
     },
     false},
    {"rooster top-left square", GObjectType::Cock,
     [](const ObjectSprite* o) {
         return lumen::Vec2(boxOf(o).getMinX() + 38.f, boxOf(o).getMaxY() - 38.f);
     },
     true},
    {"rooster centre", GObjectType::Cock,
     [](const ObjectSprite* o) {
         // At 20 points under the top this is within the square's height, so the refusal comes
         // from the 42 points across. Together with the row above, the square's right edge is held
         // between 38 and 42.
         return lumen::Vec2(boxOf(o).getMinX() + 42.f, boxOf(o).getMaxY() - 20.f);
     },
     false},
    {"bomb margin", GObjectType::Bomb,
     [](const ObjectSprite* o) {
         return lumen::Vec2(boxOf(o).getMaxX() + 9.f, boxOf(o).getMidY());
     },
     true},
    {"bomb beyond margin", GObjectType::Bomb,
     [](const ObjectSprite* o) {
         // With 9 points claimed and 11 refused, the bomb's margin must end between the two.
         return lumen::Vec2(boxOf(o).getMaxX() + 11.f, boxOf(o).getMidY());
     },
     false},
    {"stick beside its box", GObjectType::Lot,
     [](const ObjectSprite* o) {
         // The stick is not waiting for a tap here, so points beside it are not its own; the last
         // test of this file covers the waiting state.
         return lumen::Vec2(boxOf(o).getMaxX() + 10.f, boxOf(o).getMinY() + 5.f);
     },
     false},
    {"calculator body", GObjectType::Calculator,
     [](const ObjectSprite* o) {
         return lumen::Vec2(boxOf(o).getMinX() + 10.f, boxOf(o).getMaxY() - 10.f);
     },
     false},
    {"calculator equals key", GObjectType::Calculator,
     [](const ObjectSprite* o) { return host::Harness::worldCentre(o->partSprites[0]); }, true},
    {"meter knob outside stage 6", GObjectType::Meter,
     [](const ObjectSprite* o) { return host::Harness::worldCentre(o->meterKnobs[1]); }, false},
};

// One scene serves all rows, so the expected probe count is carried along and grows with each
// unclaimed row, reaching 6 after the ten rows. Each object is removed after its tap, since the
// next one stands on the same spot and the old one could take its touch.
TEST_F(ObjectDispatchTest, HitAreasOtherThanTheBoundingBox) {
    enterStage(1);
    int passed = 0;
    for (const HitRow& row : kHitRows) {
        SCOPED_TRACE(row.name);
        ObjectSprite* object = place(row.type, kSpot);
        ASSERT_NE(object, nullptr);
        tapAt(row.point(object));
        if (!row.claimed) ++passed;
        EXPECT_EQ(probeHits(), passed);
        object->removeFromParent();
    }
}

// The wide area exists only while isMissKeyPending is set: the same point is refused before and
// claimed after.
TEST_F(ObjectDispatchTest, StickWaitingForItsTapIsHitBesideItsText) {
    enterStage(9);
    ObjectSprite* lot = place(GObjectType::Lot, kSpot);
    const lumen::Rect box = lot->getBoundingBox();
    const lumen::Size text = lot->lotText->getBoundingBox().size;
    // Wider than the stick, as wide as its text plus 15 on each side.
    const lumen::Vec2 beside(box.getMinX() - 15.f + text.width + 29.f, box.getMinY() + 1.f);
    tapAt(beside);
    EXPECT_EQ(probeHits(), 1);
    lot->isMissKeyPending = true;
    // Higher by the text's height plus one, the point leaves the area at the top, so the wait
    // widens the stick but does not make it take touches everywhere.
    tapAt(beside + lumen::Vec2(0.f, text.height + 1.f));
    EXPECT_EQ(probeHits(), 2);
    // Last: the tap takes the offer, and the pop-up it opens swallows every later touch.
    tapAt(beside);
    EXPECT_EQ(probeHits(), 2);
}

}  // namespace
