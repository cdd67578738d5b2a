// Animations, the clear text of every stage, attachments, the room reset and stick colours.
#include "object_fixture.h"
#include "stages/GameStage3.h"

namespace {

using objecttest::ObjectStageTest;
using AnimationTest = ObjectStageTest;

const lumen::Vec2 kSpot(160.f, 300.f);

// The shared fixture is a plain test class, so the parameter support is added as a second base;
// that is where GetParam comes from.
class ClearTextTest : public ObjectStageTest, public ::testing::WithParamInterface<int> {};

TEST_P(ClearTextTest, DoorOpeningEndsTheStageWithItsText) {
    const int number = GetParam();
    enterStage(number);
    ObjectSprite* door = place(GObjectType::Door, kSpot);
    door->playAnimation(DogAnimType::Once, EggAnimType::Shake);
    // A second request while it opens does nothing.
    door->playAnimation(DogAnimType::Once, EggAnimType::Shake);
    // Longer than the 1.2 s of the longest door animation, so one wait suits all ten stages.
    harness.advance(1.3f);
    EXPECT_TRUE(scene->getIsGameOver());
    EXPECT_TRUE(scene->getisClear());
    EXPECT_EQ(scene->getexContent(), ObjectSprite::clearMessage(number));
    // The expected text above comes from clearMessage too, so two empty strings would match. This
    // check rules that out.
    EXPECT_FALSE(scene->getexContent().empty());
    EXPECT_TRUE(door->isOpened);
    EXPECT_TRUE(door->touchable);
}

// Range leaves out its end value, so the stages run from 1 to 10.
INSTANTIATE_TEST_SUITE_P(AllStages, ClearTextTest, ::testing::Range(1, 11));

TEST(ClearMessage, OutsideTheStagesIsEmpty) {
    EXPECT_EQ(ObjectSprite::clearMessage(0), "");
    EXPECT_EQ(ObjectSprite::clearMessage(11), "");
    // One text is written out in full, because the test per stage only compares the function with
    // itself.
    EXPECT_EQ(ObjectSprite::clearMessage(2),
              "スマホを上下逆さに持つと、\n鍵はゆっくりあらわれました");
}

TEST_F(AnimationTest, BombExplosionIsAGameOverWithoutText) {
    enterStage(7);
    ObjectSprite* bomb = place(GObjectType::Bomb, kSpot);
    bomb->playAnimation(DogAnimType::Once, EggAnimType::Shake);
    // The game must still be running at 0.35 s and be over at 0.45 s, which brackets the length of
    // the explosion.
    harness.advance(0.35f);
    EXPECT_FALSE(scene->getIsGameOver());
    harness.advance(0.1f);
    EXPECT_TRUE(scene->getIsGameOver());
    EXPECT_FALSE(scene->getisClear());
    EXPECT_EQ(scene->getexContent(), "");
}

TEST_F(AnimationTest, EggShakesUntilItHatches) {
    enterStage(3);
    ObjectSprite* egg = place(GObjectType::Egg, kSpot);
    egg->playAnimation(DogAnimType::None, EggAnimType::Shake);
    // The caller sets this flag after starting the shake, and the animation clears it when it
    // ends. A caller that leaves it out cannot tell a shaking egg from a resting one.
    egg->isEggShaking = true;
    // Tilts of 15 degrees to either side, one every 0.2 s, then upright within 0.1 s.
    for (const float tilt : {-15.f, 15.f, -15.f, 15.f}) {
        harness.advance(0.2f);
        EXPECT_NEAR(egg->getRotation(), tilt, 0.5f);
    }
    harness.advance(0.2f);
    EXPECT_FALSE(egg->isEggShaking);
    EXPECT_FLOAT_EQ(egg->getRotation(), 0.f);
    // A second shake checks that the finished one left nothing behind that blocks a repeat.
    egg->playAnimation(DogAnimType::None, EggAnimType::Shake);
    egg->isEggShaking = true;
    harness.advance(1.0f);
    EXPECT_FALSE(egg->isEggShaking);

    egg->playAnimation(DogAnimType::None, EggAnimType::Hatch);
    // Hatching sets its flag by itself, unlike the shake. The shake requested next must not keep
    // the egg from reaching its last frame upright.
    EXPECT_TRUE(egg->isEggHatching);
    egg->playAnimation(DogAnimType::None, EggAnimType::Shake);
    harness.advance(1.1f);
    EXPECT_EQ(egg->getFrameName(), "ob_egg_10.png");
    EXPECT_FLOAT_EQ(egg->getRotation(), 0.f);
}

TEST_F(AnimationTest, ResetRoomPutsTheEggChickAndRoosterBack) {
    enterStage(3);
    ObjectSprite* egg = place(GObjectType::Egg, kSpot);
    ObjectSprite* chick = place(GObjectType::Chick, lumen::Vec2(100.f, 200.f));
    ObjectSprite* rooster = place(GObjectType::Cock, lumen::Vec2(250.f, 200.f));
    // The start positions are recorded by hand; the reset check below needs the rooster's to
    // compare against.
    egg->startPosition = egg->getPosition();
    chick->startPosition = chick->getPosition();
    rooster->startPosition = rooster->getPosition();
    // For the rooster this is where the walk ends, not where it begins.
    rooster->homePosition = lumen::Vec2(200.f, 200.f);

    // The egg is put by hand into a used state: tapped, cracked, on a later frame and hidden. The
    // reset has to undo each of these.
    egg->tapCount = 5;
    egg->isEggCracked = true;
    egg->eggCrackFrame = 3;
    egg->setSpriteFrame("ob_egg_3.png");
    egg->setVisible(false);
    chick->playAnimation(DogAnimType::Once, EggAnimType::Shake);
    rooster->playAnimation(DogAnimType::Once, EggAnimType::Shake);
    // The rooster needs up to 2.6 s to arrive, so the reset catches it in the middle of its walk
    // and has to stop the running actions as well.
    harness.advance(1.0f);

    for (ObjectSprite* object : {egg, chick, rooster}) object->resetRoom();
    EXPECT_EQ(egg->getFrameName(), "ob_egg_1.png");
    EXPECT_TRUE(egg->isVisible());
    EXPECT_EQ(egg->tapCount, 0);
    // The crack counter goes back to 1 and not 0, in step with the frame ob_egg_1.png.
    EXPECT_EQ(egg->eggCrackFrame, 1);
    EXPECT_FALSE(egg->isEggCracked);
    EXPECT_FALSE(chick->isVisible());
    // The chick is expected at homePosition, while the rooster below is expected at startPosition.
    EXPECT_EQ(chick->getPosition(), chick->homePosition);
    EXPECT_EQ(rooster->getFrameName(), "ob_cock_1.png");
    EXPECT_EQ(rooster->getPosition(), rooster->startPosition);
    EXPECT_EQ(rooster->getNumberOfRunningActions(), 0);

    // Each can animate again: the rooster walks in and arrives.
    rooster->playAnimation(DogAnimType::Once, EggAnimType::Shake);
    harness.advance(2.6f);
    EXPECT_TRUE(rooster->isRoosterArrived);
    EXPECT_EQ(rooster->getFrameName(), "ob_cock_3.png");
    // It stops half its width short of homePosition. A rooster 40 wide would end at x = 180.
    EXPECT_FLOAT_EQ(rooster->getPositionX(), 200.f - 0.5f * rooster->getBoundingBox().size.width);
}

TEST_F(AnimationTest, ItemsHangOnlyOnTheRoosterAndTheCabinet) {
    enterStage(3);
    ObjectSprite* rooster = place(GObjectType::Cock, kSpot);
    ObjectSprite* box = place(GObjectType::Box2, lumen::Vec2(60.f, 420.f));
    ItemSprite* key = makeItem(GItemType::Key);
    room->addChild(key);
    key->setPosition(lumen::Vec2(5.f, 5.f));

    // A box ignores the request: the key keeps its parent and its position.
    box->addItemAttach(key);
    EXPECT_EQ(key->getParent(), room);
    EXPECT_EQ(key->getPosition(), lumen::Vec2(5.f, 5.f));

    rooster->addItemAttach(key);
    EXPECT_EQ(key->getParent(), rooster);
    EXPECT_EQ(rooster->getChildByTag(99), key);
    // The rooster takes the key over from the room and sets its position itself, 42 below its own
    // top. A height of 100 would give y = 58.
    EXPECT_EQ(key->getPosition(), lumen::Vec2(10.f, rooster->getBoundingBox().size.height - 42.f));
    // Both calls must accept null; the test passes if they simply return.
    rooster->addItemAttach(nullptr);
    box->addPanelAttach(nullptr);
}

TEST_F(AnimationTest, StageFourPanelSitsOnTheEqualsKey) {
    enterStage(4);
    ObjectSprite* calculator = place(GObjectType::Calculator, kSpot);
    ItemSprite* panel = makeItem(GItemType::Panel);
    calculator->addPanelAttach(panel);
    lumen::Sprite* key = calculator->partSprites[0];
    // The panel is raised by half the key's height. A key at (50, 20) with height 10 would put it
    // at (50, 25).
    EXPECT_EQ(panel->getPosition(),
              key->getPosition() + lumen::Vec2(0.f, key->getBoundingBox().size.height / 2.f));
    EXPECT_EQ(calculator->getChildByTag(99), panel);
}

TEST_F(AnimationTest, LotColoursSetFrameAndTilt) {
    enterStage(9);
    ObjectSprite* lot = place(GObjectType::Lot, kSpot);
    // Tilts in degrees for values 1 to 5, read at value - 1, so value 4 expects 10.
    const float tilts[5] = {-10.f, -6.f, 0.f, 10.f, 8.f};
    for (int value = 1; value <= 5; ++value) {
        lot->setLotType(static_cast<LotType>(value));
        EXPECT_EQ(lot->getFrameName(), "ob_lot_" + std::to_string(value) + ".png");
        EXPECT_FLOAT_EQ(lot->getRotation(), tilts[value - 1]);
        EXPECT_EQ(lot->lotType, static_cast<LotType>(value));
    }
    // A value past the table is stored but has no tilt of its own. The 8 degrees are left over
    // from value 5, so the loop must end on that value.
    lot->setLotType(static_cast<LotType>(6));
    EXPECT_FLOAT_EQ(lot->getRotation(), 8.f);
    EXPECT_EQ(static_cast<int>(lot->lotType), 6);
}

TEST_F(AnimationTest, ChickWalksOffTheLeftEdgeThenWaitsHiddenAtItsStart) {
    enterStage(3);
    ObjectSprite* chick = place(GObjectType::Chick, lumen::Vec2(200.f, 150.f));
    chick->startPosition = chick->getPosition();
    // Half a width past the left edge, where the chick is fully out of sight.
    const float target = -0.5f * chick->getBoundingBox().size.width;
    chick->playAnimation(DogAnimType::Once, EggAnimType::Shake);
    harness.advance(1.25f);
    // Halfway in distance after 1.25 s means an even walk of 2.5 s. For a chick 40 wide the target
    // is -20 and the middle is 90.
    EXPECT_NEAR(chick->getPositionX(), (200.f + target) / 2.f, 2.f);
    EXPECT_FLOAT_EQ(chick->getPositionY(), 150.f);
    EXPECT_TRUE(chick->isVisible());
    // The total is now 2.55 s, just past the end of the walk.
    harness.advance(1.3f);
    EXPECT_FALSE(chick->isVisible());
    EXPECT_EQ(chick->getPosition(), chick->startPosition);
    // The walk frames keep running.
    EXPECT_EQ(chick->getNumberOfRunningActions(), 1);
    // A second request does nothing until the room is reset.
    chick->playAnimation(DogAnimType::Once, EggAnimType::Shake);
    harness.advance(1.0f);
    EXPECT_EQ(chick->getPosition(), chick->startPosition);
}

TEST_F(AnimationTest, CabinetKeepsItsItemWhereTheStagePutIt) {
    enterStage(8);
    ObjectSprite* cabinet = place(GObjectType::Cabinet, kSpot);
    ItemSprite* alarm = makeItem(GItemType::Alarm);
    ASSERT_NE(alarm, nullptr);
    alarm->setPosition(lumen::Vec2(30.f, 40.f));
    cabinet->addItemAttach(alarm);
    EXPECT_EQ(cabinet->getChildByTag(99), alarm);
    EXPECT_EQ(alarm->getLocalZOrder(), 99);
    // The position was set before attaching and must survive it; the rooster, by contrast,
    // replaces it with its own.
    EXPECT_EQ(alarm->getPosition(), lumen::Vec2(30.f, 40.f));
}

}  // namespace
