// Touch rules of the kinds no stage creates, and the branches of live kinds in the stages that
// do not create them; each rule acts only for its own kind and stage.
#include "object_fixture.h"

namespace {

using objecttest::ObjectStageTest;
using DormantKindTest = ObjectStageTest;

// The object under test stands here; attached items are kept apart from it or added without a
// position of their own.
const lumen::Vec2 kSpot(160.f, 300.f);
constexpr const char* kLockedDoor = "ドアは固く閉ざされています。";

// One tap on an object of the kind, holding a hidden item, in the stage.
struct BranchRow {
    // Also becomes part of the test's name, so it has to be unique and made of letters, digits or
    // underscores, as GoogleTest demands.
    const char* name;
    int stage;
    GObjectType type;
    const char* frame;  // shown after the tap
    // Whether the item, hidden before the tap, is visible after it.
    bool itemShown;
    // The object's touchable flag after the tap; false means that the kind has shut itself off and
    // takes no second tap.
    bool touchable;
    const char* sound;            // played once, or null for none of the kind's sounds
    const char* comment;          // the comment shown, or null
    bool keepsDragStart = false;  // the tap point and the position, for a drag to come
};

// Most kinds appear in a stage where their rule acts and again in one where it does not, so a rule
// leaking into another stage fails a row. The chest in stage 7 reveals its item and stops taking
// touches; in stage 1 it changes its frame and plays its sound, but the item stays hidden and the
// chest stays touchable.
const BranchRow kBranchRows[] = {
    {"ChestInStage7", 7, GObjectType::Chest, "ob_chest_2.png", true, false, "SE_chest.mp3",
     nullptr},
    {"ChestInStage9", 9, GObjectType::Chest, "ob_chest_2.png", true, false, "SE_chest.mp3",
     nullptr},
    {"ChestInStage1", 1, GObjectType::Chest, "ob_chest_2.png", false, true, "SE_chest.mp3",
     nullptr},
    {"DoghouseInStage7", 7, GObjectType::Doghouse, "ob_doghouse.png", true, true, nullptr, nullptr},
    {"DoghouseInStage9", 9, GObjectType::Doghouse, "ob_doghouse.png", false, true, nullptr,
     nullptr},
    {"SwitchInStage10", 10, GObjectType::Switch3, "ob_switch_3_on.png", false, true, nullptr,
     nullptr, true},
    {"SwitchInStage1", 1, GObjectType::Switch3, "ob_switch_3_off.png", false, true, nullptr,
     nullptr},
    {"CatFoodInStage9", 9, GObjectType::CatFood, "ob_catfood.png", false, true, nullptr,
     kLockedDoor},
    {"CatFoodInStage1", 1, GObjectType::CatFood, "ob_catfood.png", false, true, nullptr, nullptr},
    {"CeilingInStage1", 1, GObjectType::Ceiling, "ob_ceiling.png", false, true, nullptr, nullptr},
    {"BlockPanelNotPlaced", 1, GObjectType::BlockPanel, "ob_block_4_on.png", false, true, nullptr,
     nullptr},
    // Stage 1's boxes keep their own rules; elsewhere the key box only opens with its sound.
    {"KeyBoxInStage1", 1, GObjectType::Box3, "ob_box_3.png", true, true, "SE_box.mp3", nullptr},
    {"KeyBoxInStage2", 2, GObjectType::Box3, "ob_box_1.png", false, true, "SE_box.mp3", nullptr},
    {"KeyBoxInStage5", 5, GObjectType::Box3, "ob_box_1.png", false, true, "SE_box.mp3", nullptr},
    {"EmptyBoxInStage1", 1, GObjectType::Box2, "ob_box_2.png", false, true, "SE_box.mp3", nullptr},
    {"PlantInStage1", 1, GObjectType::Plant2, "ob_plant_2.png", false, true, nullptr, nullptr},
};

// Every row becomes a test with its own fixture, so probe hits and sound counts start afresh and
// need no running totals.
class DormantBranchTest : public ObjectStageTest,
                          public ::testing::WithParamInterface<BranchRow> {};

// Beyond the row's own values this checks what must not happen: no unclaimed touch, no other
// listed sound, no raised comment flag, no game over and no counted tap.
TEST_P(DormantBranchTest, OneTapActsOnlyInItsOwnStage) {
    const BranchRow& row = GetParam();
    enterStage(row.stage);
    ItemSprite* item = makeItem(GItemType::Key);
    ASSERT_NE(item, nullptr);
    // Hidden by hand, so an item found visible afterwards was revealed by the tap.
    item->setVisible(false);
    room->addChild(item);
    item->setPosition(lumen::Vec2(40.f, 520.f));
    ObjectSprite* object = place(row.type, kSpot, item);
    ASSERT_NE(object, nullptr);
    // Taken before the tap, because a row without a comment expects the label to keep whatever
    // text it had.
    const std::string commentBefore = stage->commentLabel->getString();

    const lumen::Vec2 tap = centreOf(object);
    tapAt(tap);
    // Zero even for rows in which nothing happens: an object without a rule for this stage still
    // claims its touch.
    EXPECT_EQ(probeHits(), 0);
    // Only the switch in stage 10 remembers the tap, in world coordinates, along with its
    // position. Every other row must leave both points at zero.
    EXPECT_EQ(object->touchStartPoint, row.keepsDragStart ? tap : lumen::Vec2::ZERO);
    EXPECT_EQ(object->dragStartPosition, row.keepsDragStart ? kSpot : lumen::Vec2::ZERO);
    EXPECT_EQ(object->getFrameName(), row.frame);
    EXPECT_EQ(item->isVisible(), row.itemShown);
    EXPECT_EQ(object->touchable, row.touchable);
    // All four sounds are checked in every row, so a null entry demands silence from each and a
    // named one demands that the other three stay silent.
    for (const char* sound : {"SE_chest.mp3", "SE_box.mp3", "SE_fridge.mp3", "SE_block.mp3"}) {
        const bool expected = row.sound && std::string(row.sound) == sound;
        EXPECT_EQ(effectCount(sound), expected ? 1 : 0) << sound;
    }
    EXPECT_EQ(stage->commentLabel->getString(), row.comment ? row.comment : commentBefore);
    // Holds for the cat food in stage 9 as well, which changes the label's text but does not lock
    // the room.
    EXPECT_FALSE(scene->getisShowComment());
    EXPECT_FALSE(scene->getIsGameOver());
    EXPECT_EQ(object->tapCount, 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DormantBranchTest, ::testing::ValuesIn(kBranchRows),
                         [](const auto& info) { return std::string(info.param.name); });

// Points of the fridge: its upper door is the strip from the middle up to 0.4 of its height.
enum class Half { Upper, Lower, Top };

lumen::Vec2 fridgePoint(const ObjectSprite* fridge, Half half) {
    const lumen::Rect box = fridge->getBoundingBox();
    const float h = box.size.height;
    // For a fridge 100 points high the strip of the upper door runs from 50 to 90 above the
    // bottom. Upper taps at 70, Lower at 30 and Top at 95, which is above the strip but still on
    // the picture.
    const float y = half == Half::Upper   ? box.getMidY() + 0.2f * h
                    : half == Half::Lower ? box.getMidY() - 0.2f * h
                                          : box.getMaxY() - 0.05f * h;
    // Near the right edge, so the door's full width counts.
    return {box.getMaxX() - 1.f, y};
}

// The frame tells which doors are open: 2 for the upper, 3 for the lower, 4 for both, whichever
// came first. The item shows once the lower door is open, unless it is already in the item box,
// where the upper door alone must not hide it. Tapping an open door changes nothing and makes no
// sound.
TEST_F(DormantKindTest, FridgeOpensEachHalfAndBothTogether) {
    enterStage(1);
    const struct {
        const char* name;
        std::vector<Half> taps;
        // One frame for each tap, in the same order; the loop reads both lists with one index, so
        // they must be equally long.
        std::vector<const char*> frames;
        bool itemInBox;
        bool itemShown;
        int sounds;
    } rows[] = {
        {"upper then lower",
         {Half::Upper, Half::Lower},
         {"ob_fridge_2.png", "ob_fridge_4.png"},
         false,
         true,
         2},
        {"lower then upper",
         {Half::Lower, Half::Upper},
         {"ob_fridge_3.png", "ob_fridge_4.png"},
         false,
         true,
         2},
        {"upper twice",
         {Half::Upper, Half::Upper},
         {"ob_fridge_2.png", "ob_fridge_2.png"},
         false,
         false,
         1},
        {"both, then more",
         {Half::Upper, Half::Lower, Half::Lower, Half::Upper},
         {"ob_fridge_2.png", "ob_fridge_4.png", "ob_fridge_4.png", "ob_fridge_4.png"},
         false,
         true,
         2},
        {"upper with the item boxed", {Half::Upper}, {"ob_fridge_2.png"}, true, true, 1},
        // Above the upper door's strip the box counts as the lower door.
        {"top edge", {Half::Top}, {"ob_fridge_3.png"}, false, true, 1},
    };
    // The harness keeps all effects of the test, so the expected count adds up over the rows: 2,
    // 4, 5, 7, 8, 9.
    int sounds = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ItemSprite* item = makeItem(GItemType::Key);
        room->addChild(item);
        // Set before the item is handed to the fridge, so that the fridge meets it in its final
        // state.
        item->isInItemBox = row.itemInBox;
        ObjectSprite* fridge = place(GObjectType::Fridge, kSpot, item);
        for (size_t i = 0; i < row.taps.size(); ++i) {
            tapAt(fridgePoint(fridge, row.taps[i]));
            EXPECT_EQ(fridge->getFrameName(), row.frames[i]) << "tap " << i;
        }
        EXPECT_EQ(item->isVisible(), row.itemShown);
        sounds += row.sounds;
        EXPECT_EQ(effectCount("SE_fridge.mp3"), sounds);
        // Both are removed because the next row puts a new fridge on the same spot.
        fridge->removeFromParent();
        item->removeFromParent();
    }
}

// The first tap locks the dog for two seconds, and a tap within that time is ignored without
// starting the wait anew.
TEST_F(DormantKindTest, DogTappedTwiceWithinTwoSecondsReactsOnce) {
    enterStage(1);
    ObjectSprite* dog = place(GObjectType::Dog, kSpot);
    ASSERT_TRUE(dog->isDogIdle);
    const double start = harness.now();
    tapAt(centreOf(dog));
    EXPECT_EQ(dog->getFrameName(), "ob_dog_2.png");
    EXPECT_FALSE(dog->isDogIdle);
    harness.advance(1.f);
    tapAt(centreOf(dog));
    // Unlocked two seconds after the first tap, not the second.
    EXPECT_TRUE(harness.runUntil([dog] { return dog->isDogIdle; }, 2.f));
    // The tolerance is one and a half frames at 60 per second, or 0.025 seconds. Had the tap at
    // one second restarted the wait, the dog would be free after about three seconds and fail
    // here.
    EXPECT_NEAR(harness.now() - start, 2.0, 1.5 / 60.0);
    EXPECT_EQ(dog->getFrameName(), "ob_dog_1.png");
    // Reacting again shows that the lock is lifted for good and the dog is not limited to a single
    // reaction.
    tapAt(centreOf(dog));
    EXPECT_EQ(dog->getFrameName(), "ob_dog_2.png");
}

// Counterpart of the BlockPanelNotPlaced row, where the same tap does nothing. With the block
// placed the first tap opens the panel, and the single sound shows that the second found it
// already open.
TEST_F(DormantKindTest, BlockPanelOpensOnceWhenTheBlockIsPlaced) {
    enterStage(1);
    ObjectSprite* panel = place(GObjectType::BlockPanel, kSpot);
    panel->isBlockPlaced = true;
    tapAt(centreOf(panel));
    tapAt(centreOf(panel));
    EXPECT_TRUE(panel->isOpened);
    EXPECT_EQ(panel->getFrameName(), "ob_block_4_off.png");
    EXPECT_EQ(effectCount("SE_block.mp3"), 1);
}

// The hole's own bounding box is not its hit area; only the first part sprite is. The tint is
// still there after the release.
TEST_F(DormantKindTest, HoleTakesOnlyTouchesOnItsButtonAndTintsIt) {
    enterStage(1);
    ObjectSprite* hole = place(GObjectType::Hole, kSpot);
    lumen::Sprite* button = hole->partSprites[0];
    ASSERT_NE(button, nullptr);
    const lumen::Rect box = hole->getBoundingBox();
    // The button lies in the hole's lower-left corner; its top-right is bare hole.
    tapAt(lumen::Vec2(box.getMaxX() - 2.f, box.getMaxY() - 2.f));
    EXPECT_EQ(probeHits(), 1);
    EXPECT_EQ(button->getColor(), lumen::Color3B::WHITE);

    const lumen::Vec2 onButton(box.getMinX() + 10.f, box.getMinY() + 5.f);
    tapAt(onButton);
    EXPECT_EQ(probeHits(), 1);
    EXPECT_EQ(button->getColor(), lumen::Color3B::GRAY);
    // Stored in the hole's own coordinates, unlike the switch of stage 10, which keeps the world
    // point.
    EXPECT_EQ(hole->touchStartPoint, hole->convertToNodeSpace(onButton));
}

// Covers the drag limit of 4 points, the distance from home that uncovers the item, and the
// release, which neither moves the cat nor sends it home.
TEST_F(DormantKindTest, CatFollowsTheFingerInStageNineAndUncoversItsItemAwayFromHome) {
    enterStage(9);
    ItemSprite* item = makeItem(GItemType::Key);
    room->addChild(item);
    ObjectSprite* cat = place(GObjectType::Cat, kSpot, item);
    // The distance is measured from this point, so it is set to where the cat stands.
    cat->lotHomePosition = kSpot;
    // For a cat 100 points wide this is 40 points in either direction.
    const float reach = 0.4f * cat->getContentSize().width;

    harness.press(kSpot);
    harness.move(kSpot + lumen::Vec2(3.9f, -3.9f));
    EXPECT_EQ(cat->getPosition(), kSpot);  // not yet 4 points on either axis
    EXPECT_EQ(cat->touchCurrentPoint, kSpot + lumen::Vec2(3.9f, -3.9f)) << "kept all the same";
    // Four points on a single axis are enough. The step from the previous finger point is below 4
    // on both axes, so the distance must count from the press.
    harness.move(kSpot + lumen::Vec2(0.f, -4.f));
    EXPECT_EQ(cat->getPosition(), kSpot + lumen::Vec2(0.f, -4.f));
    EXPECT_FALSE(item->isUncovered);
    // Exactly the reach already uncovers the item, here to the left.
    harness.move(kSpot + lumen::Vec2(-reach, 0.f));
    EXPECT_TRUE(item->isUncovered);
    // One point short of the reach on the other side covers it again, so the flag follows the
    // current position and does not latch.
    harness.move(kSpot + lumen::Vec2(reach - 1.f, 0.f));
    EXPECT_FALSE(item->isUncovered);
    // The finger lifts 11 points further on than its last move. The release point must be ignored,
    // which the final position and touchCurrentPoint both confirm.
    harness.release(kSpot + lumen::Vec2(reach + 10.f, 0.f));
    // Released where it was last moved; nothing brings it back.
    harness.advance(0.5f);
    EXPECT_EQ(cat->getPosition(), kSpot + lumen::Vec2(reach - 1.f, 0.f));
    EXPECT_EQ(cat->touchCurrentPoint, kSpot + lumen::Vec2(reach - 1.f, 0.f));
}

// The cat claims the touch but ignores the drag, so nothing behind it can react either.
TEST_F(DormantKindTest, CatStaysPutOutsideStageNine) {
    enterStage(1);
    ObjectSprite* cat = place(GObjectType::Cat, kSpot);
    harness.drag(kSpot, kSpot + lumen::Vec2(60.f, 0.f), 0.2f);
    EXPECT_EQ(cat->getPosition(), kSpot);
    EXPECT_EQ(probeHits(), 0);
}

// A tap on the ceiling: across its width (a share of it from the left edge) and up from its
// middle.
struct CeilingRow {
    const char* name;
    float across;
    float up;
    bool ends;
};

// Each tap needs its own scene, because a tap that ends the stage would leave game over set and
// block the next one.
class CeilingStripTest : public ObjectStageTest,
                         public ::testing::WithParamInterface<CeilingRow> {};

// The strip begins 50 points above the middle, so 45 must do nothing and 55 must end the stage.
// Shares of 0.01 and 0.99 then show that the height decides and not the horizontal place.
TEST_P(CeilingStripTest, CeilingEndsStageThreeOnlyFromItsUpperStrip) {
    const CeilingRow& row = GetParam();
    enterStage(3);
    ObjectSprite* ceiling = place(GObjectType::Ceiling, kSpot);
    // Taller than the picture, so its strip (from 50 points above its middle) lies within it.
    ceiling->setScaleY(2.f);
    // Read after the scaling, so that the tap is worked out from the stretched box.
    const lumen::Rect box = ceiling->getBoundingBox();
    tapAt(lumen::Vec2(box.getMinX() + row.across * box.size.width, box.getMidY() + row.up));
    // Time for a clear to take effect; the row below the strip waits just as long, so a late
    // ending would be noticed there too.
    harness.advance(0.5f);
    EXPECT_EQ(scene->getIsGameOver(), row.ends);
    if (row.ends) {
        EXPECT_TRUE(scene->getisClear());
        EXPECT_EQ(scene->getexContent(), "たまごを孵化させると、\n鍵を持ってきてくれました");
    }
}

INSTANTIATE_TEST_SUITE_P(Taps, CeilingStripTest,
                         ::testing::Values(CeilingRow{"BelowTheStrip", 0.5f, 45.f, false},
                                           CeilingRow{"InTheStrip", 0.5f, 55.f, true},
                                           // The strip spans the whole width.
                                           CeilingRow{"AtItsLeftEdge", 0.01f, 55.f, true},
                                           CeilingRow{"AtItsRightEdge", 0.99f, 55.f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A kind without a rule still blocks what lies behind it. A drag is used instead of a tap, so that
// began, moved and ended handling all get the chance to change something.
TEST_F(DormantKindTest, KindsWithoutARuleClaimTheTouchAndChangeNothing) {
    enterStage(1);
    const GObjectType kinds[] = {
        GObjectType::MiniDoor, GObjectType::Switch1, GObjectType::Switch2, GObjectType::RopeCard,
        GObjectType::Ceiling2, GObjectType::Plant1,  GObjectType::Stand,   GObjectType::Stone1,
        GObjectType::Stone2,   GObjectType::Stone3,  GObjectType::Bury,    GObjectType::Strongbox,
        GObjectType::Bank,     GObjectType::Board,   GObjectType::Fuse};
    for (const GObjectType kind : kinds) {
        SCOPED_TRACE(static_cast<int>(kind));
        ObjectSprite* object = place(kind, kSpot);
        const std::string frame = object->getFrameName();
        harness.drag(kSpot, kSpot + lumen::Vec2(30.f, 30.f), 0.1f);
        EXPECT_EQ(object->getFrameName(), frame);
        EXPECT_EQ(object->getPosition(), kSpot);
        // A running action could alter the object later even if its frame and position look right
        // now.
        EXPECT_EQ(object->getNumberOfRunningActions(), 0u);
        object->removeFromParent();
    }
    // Checked once after the loop: the probe adds up over all fifteen kinds, so one unclaimed
    // press from any of them would show.
    EXPECT_EQ(probeHits(), 0);
    EXPECT_TRUE(harness.audio().getEffects().empty());
}

}  // namespace
