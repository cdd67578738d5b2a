// Construction of every kind: first frame, frame format, scale, start values, one listener.
#include "object_fixture.h"

namespace {

using objecttest::ObjectStageTest;

// Builds an object for each row of a table and compares its frame names, format, scale and
// listener count with the row. The fixture uses a shortened screen, so the factors on X and Y
// differ and a scale taken from the wrong axis shows. Further tests cover the cases where create
// gives null and the start values of single kinds. The objects are not added to a parent, so the
// checks see the state create leaves behind. The current stage is set before objects are built
// wherever the build may depend on it.
struct KindRow {
    GObjectType type;
    const char* firstFrame;
    const char* format;
    float scaleFactor;  // times the screen factor; 0 marks "always 1", -1 the Y-only comment box
};

// Both constants are markers compared with == in the test. That is exact because the rows store
// the constants themselves, but a real factor must not be 0 or -1.
constexpr float kUnit = 0.f;
constexpr float kYOnly = -1.f;

// An empty format means the object's frameFormat must be empty too. Some kinds share a first frame
// (Door, OpenDoor and TapDoor; Box2 and Box3), so the trace text alone does not tell those rows
// apart.
const KindRow kKindRows[] = {
    {GObjectType::TextFrame, "common_text_frame.png", "", kYOnly},
    {GObjectType::SlideDoor, "ob_door_6.png", "", 1.f},
    {GObjectType::Door, "ob_door_1.png", "ob_door_%d.png", 1.f},
    {GObjectType::MiniDoor, "ob_door_mini_1.png", "ob_door_mini_%d.png", 1.f},
    {GObjectType::OpenDoor, "ob_door_1.png", "ob_door_%d.png", 1.f},
    {GObjectType::TapDoor, "ob_door_1.png", "ob_door_%d.png", 1.f},
    {GObjectType::Switch1, "ob_switch_1_off.png", "", 1.f},
    {GObjectType::Switch2, "ob_switch_2_off.png", "", 1.f},
    {GObjectType::Switch3, "ob_switch_3_off.png", "", 1.f},
    {GObjectType::Fridge, "ob_fridge_1.png", "", 1.f},
    {GObjectType::Chest, "ob_chest_1.png", "", 1.f},
    {GObjectType::Ceiling, "ob_ceiling.png", "", kUnit},
    {GObjectType::Ceiling2, "ob_ceiling_2.png", "", kUnit},
    {GObjectType::BlockPanel, "ob_block_4_on.png", "", 1.f},
    {GObjectType::Plant1, "ob_plant_1.png", "", 1.f},
    {GObjectType::Plant2, "ob_plant_2.png", "", 1.f},
    {GObjectType::Book, "ob_book.png", "", 1.f},
    {GObjectType::Box2, "ob_box_1.png", "", 1.f},
    {GObjectType::Box3, "ob_box_1.png", "", 1.f},
    {GObjectType::Stand, "ob_stand.png", "", 1.f},
    {GObjectType::AdFrame, "ob_ad_frame.png", "", 0.95f},
    {GObjectType::RopeCard, "ob_rope.png", "", kUnit},
    {GObjectType::Stone1, "ob_stone_1.png", "", 1.f},
    {GObjectType::Stone2, "ob_stone_2.png", "", 1.f},
    {GObjectType::Stone3, "ob_stone_3.png", "", 1.f},
    {GObjectType::Dog, "ob_dog_1.png", "ob_dog_%d.png", 1.f},
    {GObjectType::Doghouse, "ob_doghouse.png", "", 1.f},
    {GObjectType::Bury, "ob_bury.png", "", 1.f},
    {GObjectType::Hole, "ob_holl_1.png", "", 1.f},
    {GObjectType::CatFood, "ob_catfood.png", "", 1.f},
    {GObjectType::TimerBoard, "ob_timer.png", "", 1.f},
    {GObjectType::Strongbox, "ob_strongbox_1.png", "", 1.f},
    {GObjectType::Bank, "ob_bank_1.png", "", 1.f},
    {GObjectType::Cat, "ob_cat_1.png", "", 1.f},
    {GObjectType::GameOverDoor, "ob_gameover_2.png", "ob_door_%d.png", 1.f},
    {GObjectType::Board, "ob_board.png", "", 1.f},
    {GObjectType::Egg, "ob_egg_1.png", "ob_egg_%d.png", 1.f},
    {GObjectType::Chick, "ob_chick_1.png", "ob_chick_%d.png", 1.f},
    {GObjectType::Cock, "ob_cock_1.png", "ob_cock_%d.png", 1.f},
    {GObjectType::Question, "ob_question.png", "", 1.f},
    {GObjectType::Calculator, "ob_calculator_bg.png", "", 1.f},
    {GObjectType::Seat, "ob_seat_1.png", "", 1.f},
    {GObjectType::WallClock, "ob_wallclock_1.png", "", 1.f},
    {GObjectType::Meter, "ob_meter.png", "", 1.f},
    {GObjectType::Bomb, "ob_bomb.png", "ob_explosion_%d.png", 1.f},
    {GObjectType::Fuse, "ob_fuse.png", "", 1.f},
    {GObjectType::RaccoonDog, "ob_raccoondog_1.png", "ob_raccoondog_%d.png", 1.f},
    {GObjectType::Cabinet, "ob_cabinet.png", "", 1.f},
    {GObjectType::Radio, "ob_radio.png", "", 1.f},
    {GObjectType::Lot, "ob_lot_1.png", "ob_lot_%d.png", 1.f},
    {GObjectType::TvStand, "ob_tvstand_1.png", "", 1.f},
    {GObjectType::Tv, "ob_tv_1.png", "ob_tv_%d.png", 1.f},
};

// 320 x 480 points: the screen factor is 480 / 568 on Y, so the smaller axis rules.
host::HarnessOptions shortScreen() {
    host::HarnessOptions options;
    // Given in pixels, two to a point: 640 / 2 = 320 and 960 / 2 = 480.
    options.frameWidth = 640.f;
    options.frameHeight = 960.f;
    return options;
}

class ObjectKindsTest : public ObjectStageTest {
protected:
    ObjectKindsTest() : ObjectStageTest(shortScreen()) {}
};

TEST_F(ObjectKindsTest, EveryKindStartsWithItsFrameFormatScaleAndOneListener) {
    // Set before the first create because the stage decides how some kinds are built, the book and
    // the rope card among them.
    StageManager::getInstance()->setCurrStage(2);
    const float factor = 480.f / 568.f;
    // An assertion, since the scaled rows below compare with factor (about 0.845) and would fail
    // one after another if the screen had another size.
    ASSERT_NEAR(std::min(GameViewHelper::scaleRatio().x, GameViewHelper::scaleRatio().y), factor,
                1e-3f);
    lumen::EventHub* hub = lumen::Director::getInstance()->getEventHub();
    for (const KindRow& row : kKindRows) {
        SCOPED_TRACE(row.firstFrame);
        // Counted afresh for each row: the loop does not remove the objects of earlier rows, so a
        // single count before the loop would not isolate this object's listener.
        const size_t listenersBefore = hub->getListenerCount();
        ObjectSprite* object = ObjectSprite::create(1, row.type, true, false, nullptr);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->getFrameName(), row.firstFrame);
        EXPECT_EQ(object->frameNames[0], row.firstFrame);
        EXPECT_EQ(object->frameFormat, row.format);
        // Nothing has placed the object yet, so homePosition still holds its start value.
        EXPECT_EQ(object->homePosition, lumen::Vec2(-1000.f, -1000.f));
        // The calculator's key menu brings a listener of its own.
        const size_t menus = row.type == GObjectType::Calculator ? 1 : 0;
        EXPECT_EQ(hub->getListenerCount(), listenersBefore + 1 + menus);

        // Tested ahead of the scale markers: this kind's row says 1, which would lead to the last
        // branch and an expected scale of 0.845. It starts at 0.04 instead and keeps the screen
        // factor in baseScale, the size its fourth pinch step reaches.
        if (row.type == GObjectType::GameOverDoor) {
            EXPECT_FLOAT_EQ(object->getScale(), 0.04f);
            EXPECT_NEAR(object->baseScale, factor, 1e-4f);
        } else if (row.scaleFactor == kYOnly) {
            EXPECT_FLOAT_EQ(object->getScaleX(), 1.f);
            EXPECT_NEAR(object->getScaleY(), factor, 1e-4f);
        } else if (row.scaleFactor == kUnit) {
            EXPECT_FLOAT_EQ(object->getScaleX(), 1.f);
            EXPECT_FLOAT_EQ(object->getScaleY(), 1.f);
        } else {
            // For AdFrame this gives 0.845 * 0.95, about 0.803, on both axes.
            EXPECT_NEAR(object->getScaleX(), factor * row.scaleFactor, 1e-4f);
            EXPECT_NEAR(object->getScaleY(), factor * row.scaleFactor, 1e-4f);
        }
    }
}

TEST_F(ObjectKindsTest, KindsOutsideTheTableAndMissingFramesGiveNull) {
    // The table above has 52 rows; 0 and 53 are the numbers just outside 1 to 52.
    EXPECT_EQ(ObjectSprite::create(1, static_cast<GObjectType>(0), true, false, nullptr), nullptr);
    EXPECT_EQ(ObjectSprite::create(1, static_cast<GObjectType>(53), true, false, nullptr), nullptr);
    // A kind whose first frame is loaded but whose part is not fails as a whole.
    lumen::SpriteFrameCache::getInstance()->removeAll();
    // After removeAll this is the one frame in the cache. It is the slide door's first frame,
    // while its sliding panel needs ob_door_1.png.
    lumen::SpriteFrameCache::getInstance()->addSpriteFrame(
        lumen::SpriteFrame::create("ob_door_6.png", "test.png", lumen::Size(240, 400)),
        "ob_door_6.png");
    EXPECT_EQ(ObjectSprite::create(1, GObjectType::SlideDoor, true, false, nullptr), nullptr);
    // Here the first frame itself is missing, so this covers the earlier of the two failures.
    EXPECT_EQ(ObjectSprite::create(1, GObjectType::Door, true, false, nullptr), nullptr);
}

TEST_F(ObjectKindsTest, KindStartValues) {
    StageManager::getInstance()->setCurrStage(2);
    auto make = [](GObjectType type) {
        return ObjectSprite::create(1, type, true, false, nullptr);
    };
    ObjectSprite* egg = make(GObjectType::Egg);
    EXPECT_EQ(egg->eggCrackFrame, 1);
    EXPECT_EQ(egg->eggShownFrame, 1);
    EXPECT_TRUE(make(GObjectType::Dog)->isDogIdle);
    EXPECT_TRUE(make(GObjectType::Tv)->isTvReady);
    EXPECT_EQ(make(GObjectType::MiniDoor)->miniDoorFrame, 1);
    // The values count rows from the top: 1 is the top row and 3 the bottom one, so the knobs
    // start on a falling diagonal.
    EXPECT_EQ(make(GObjectType::Meter)->meterKnobValues, (std::array<int, 3>{1, 2, 3}));
    for (GObjectType type : {GObjectType::SlideDoor, GObjectType::Door, GObjectType::MiniDoor,
                             GObjectType::TapDoor, GObjectType::GameOverDoor}) {
        EXPECT_TRUE(make(type)->refusesKey) << static_cast<int>(type);
    }
    // The two false cases show that the flag depends on the kind; OpenDoor has the same first
    // frame and format as Door and still differs.
    EXPECT_FALSE(make(GObjectType::OpenDoor)->refusesKey);
    EXPECT_FALSE(make(GObjectType::Box2)->refusesKey);
}

}  // namespace
