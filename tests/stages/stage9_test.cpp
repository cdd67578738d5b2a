/*
 * Starts stage 9 in a play scene, sends it touches through a harness that advances in frames of
 * 1/60 s, and compares the stage's state with expected values. The first part computes node
 * positions from the picture sizes and checks the freshly built node tree against a table. The
 * rest shares a fixture whose helpers pull sticks, change rooms and drop items, so a test reads as
 * a series of player actions. Because time is counted in frames, the order of press, step, move
 * and release matters. The pull order decides between failure and two keys, and the keys or the
 * hour 21 then act on the door and the TV stand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "ColorLayer.h"
#include "Label.h"
#include "Lumen.h"
#include "StageTestSupport.h"
#include "stages/GameStage9.h"

namespace {

using host::Harness;
using lumen::Rect;
using lumen::Vec2;
using stagetest::PlayScene;
using stagetest::Shape;

constexpr const char* kClearText = "「は」の文字に鍵が隠れていました";
constexpr const char* kLockedText = "ドアは固く閉ざされています。";
constexpr const char* kWrongKeyText = "鍵が違うようだ";
// Where the stage keeps things that are out of play: the uncollected miss key and panel at the
// start, and later a pulled stick once the next one has come out.
const Vec2 kParked(-1000.f, -1000.f);
constexpr int kFlickFrames = 27;  // 0.15 s out along the stick, 0.3 s to the slot
constexpr int kDragFrames = 18;   // 0.3 s to the slot

// Box of a stick of the size standing on its bottom centre, turned clockwise by the degrees.
Rect tiltedBox(const Vec2& bottom, float w, float h, float degrees) {
    // Turns the four corners about the bottom centre and keeps the extremes. With y upwards, a
    // clockwise turn carries the top to the right, hence the plus sign on corner.y in x. A 20 x
    // 150 stick at -10 degrees gives a width of 19.7 + 26.0 = 45.7 and a height of 147.7 + 3.5 =
    // 151.2.
    const double r = degrees * M_PI / 180.0;
    const double c = std::cos(r), s = std::sin(r);
    // Starting far beyond any corner on the wrong side makes the first corner set all four
    // extremes.
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    for (const Vec2& corner : {Vec2(-w / 2, 0), Vec2(w / 2, 0), Vec2(-w / 2, h), Vec2(w / 2, h)}) {
        const double x = bottom.x + corner.x * c + corner.y * s;
        const double y = bottom.y - corner.x * s + corner.y * c;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    return Rect(static_cast<float>(minX), static_cast<float>(minY), static_cast<float>(maxX - minX),
                static_cast<float>(maxY - minY));
}

// --- construction ------------------------------------------------------------------------------

// Where the stage should have put things, worked out from the picture sizes: stick 20 x 150
// points, box back 130 x 110, door 120 x 200, stand 150 x 100, key 30 x 30, all scaled.
struct Geometry {
    // bs is the stage's baseScale. The stick points are bottom centres, matching the (0.5, 0)
    // anchor in the table, while the two boxes enclose the tilted sticks.
    float w = 0, h = 0, bs = 1;
    float boxY = 0;
    Vec2 green, red, black, blue, yellow;
    Rect greenBox, blueBox;
};

// Picture sizes are multiplied by bs, but the small offsets such as 8, 40 and 35 are plain points,
// so the layout does not scale as a whole. The order of the steps matters: Red is placed from
// Green's box, Blue from Black, and Yellow from Blue's box.
Geometry geometryFor(float w, float h, float bs) {
    Geometry g;
    g.w = w;
    g.h = h;
    g.bs = bs;
    const float lotW = 20 * bs, lotH = 150 * bs;
    g.boxY = h / 2 - 130 * bs;
    g.green = Vec2(50 + lotW + 8, g.boxY + 40);
    g.greenBox = tiltedBox(g.green, lotW, lotH, -10);
    // Measured from the right edge of Green's tilted box, not from its bottom centre. At bs 1
    // Green stands at 78, its box ends at 87.8, and Red lands at 87.8 + 6 = 93.8.
    g.red = Vec2(g.greenBox.getMaxX() + 0.3f * lotW, g.boxY + 35);
    g.black = Vec2(50 + 65 * bs - 5, g.boxY);
    g.blue = Vec2(g.black.x + 5, g.boxY + 45);
    g.blueBox = tiltedBox(g.blue, lotW, lotH, 8);
    g.yellow = Vec2(g.blueBox.getMidX(), g.boxY + 10);
    return g;
}

// One expected node. The position is a function because the height and scale are known only once a
// stage of the given shape is running; the other columns hold for every shape.
struct BuildRow {
    const char* name;
    std::vector<int> path;  // tags from the stage; the last is the node's own
    int z;
    const char* frame;  // or the class of a plain node
    Vec2 anchor;
    // Acts as a switch in the build test: a value above 0 means the node's scale must equal bs,
    // and 0 means it must be 1.
    float scale;  // in baseScale units: 1 scaled by it, 0 unscaled
    float rotation;
    bool visible;
    std::function<Vec2(const Geometry&)> position;
};

// Rows with a two-part path are children of a room and use that room's coordinates, which is why
// room 2 itself sits one screen width to the right. The TV is a child of the stand and its
// position has no bs factor: 75 is half of the stand's 150-point picture width. A new node in the
// stage needs a row here to be checked.
const std::vector<BuildRow> kBuildRows = {
    {"room 1", {2}, 2, "Layer", {0, 0}, 0, 0, true, [](const Geometry&) { return Vec2(0, 0); }},
    {"door",
     {2, 3},
     3,
     "ob_door_1.png",
     {1, 0},
     1,
     0,
     true,
     [](const Geometry& g) { return Vec2(g.w - 20, g.h / 2 - 16 * g.bs); }},
    {"box back",
     {2, 4},
     4,
     "ob_lotbox_2.png",
     {0, 0},
     1,
     0,
     true,
     [](const Geometry& g) { return Vec2(50, g.boxY); }},
    {"Green",
     {2, 5},
     5,
     "ob_lot_1.png",
     {0.5f, 0},
     1,
     -10,
     true,
     [](const Geometry& g) { return g.green; }},
    {"Red",
     {2, 6},
     6,
     "ob_lot_2.png",
     {0.5f, 0},
     1,
     -6,
     true,
     [](const Geometry& g) { return g.red; }},
    {"Blue",
     {2, 7},
     7,
     "ob_lot_5.png",
     {0.5f, 0},
     1,
     8,
     true,
     [](const Geometry& g) { return g.blue; }},
    {"Black",
     {2, 8},
     8,
     "ob_lot_3.png",
     {0.5f, 0},
     1,
     0,
     true,
     [](const Geometry& g) { return g.black; }},
    {"Yellow",
     {2, 9},
     9,
     "ob_lot_4.png",
     {0.5f, 0},
     1,
     10,
     true,
     [](const Geometry& g) { return g.yellow; }},
    {"box front",
     {2, 10},
     10,
     "ob_lotbox_1.png",
     {0, 0},
     1,
     0,
     true,
     [](const Geometry& g) { return Vec2(50, g.boxY); }},
    {"miss key",
     {2, 18},
     18,
     "item_misskey.png",
     {0.5f, 0.5f},
     1,
     180,
     false,
     [](const Geometry&) { return kParked; }},
    // Parked off the screen at set-up; the first frame hangs it under the Blue stick.
    {"key",
     {2, 19},
     19,
     "ob_key.png",
     {0.5f, 0.5f},
     1,
     0,
     false,
     [](const Geometry& g) {
         // The key is 30 points high, so its centre is half of that, scaled, plus a gap of 5 above
         // the lowest point of Blue's tilted box. This agrees with hangSpot called with a gap of
         // 5.
         return Vec2(g.blueBox.getMidX(), g.blueBox.getMinY() + 15 * g.bs + 5);
     }},
    {"room 2",
     {11},
     11,
     "Layer",
     {0, 0},
     0,
     0,
     true,
     [](const Geometry& g) { return Vec2(g.w, 0); }},
    {"TV stand",
     {11, 12},
     12,
     "ob_tvstand_1.png",
     {0, 0},
     1,
     0,
     true,
     [](const Geometry& g) { return Vec2(0.55f * g.w, g.h / 2 - 50 * g.bs - 10); }},
    {"TV",
     {11, 12, 13},
     13,
     "ob_tv_1.png",
     {0.5f, 0},
     1,
     0,
     true,
     [](const Geometry&) { return Vec2(75, 67.5f); }},
    {"panel",
     {-1},
     0,
     "ob_panel_9.png",
     {0.5f, 0.5f},
     1,
     0,
     true,
     [](const Geometry&) { return kParked; }},
    {"time-up shade",
     {25},
     25,
     "ColorLayer",
     {0.5f, 0.5f},
     0,
     0,
     false,
     [](const Geometry& g) { return Vec2(g.w / 2, g.h / 2); }},
    {"time-up board",
     {26},
     26,
     "pop_bg_3.png",
     {0.5f, 0.5f},
     0,
     0,
     false,
     [](const Geometry& g) { return Vec2(g.w / 2, g.h / 2); }},
    {"time-up label",
     {27},
     27,
     "Label",
     {0.5f, 0.5f},
     0,
     0,
     false,
     [](const Geometry& g) { return Vec2(g.w / 2, g.h / 2); }},
};

class Stage9Build : public ::testing::TestWithParam<Shape> {};

// Runs once per screen shape. Only the height and the base scale are read back from the stage; the
// width is fixed at 320 and everything else is computed independently of it.
TEST_P(Stage9Build, BuildsTheRoomsAsTheTableSays) {
    const Shape shape = GetParam();
    PlayScene play(9, stagetest::optionsForFrame(shape.frameWidth, shape.frameHeight));
    ASSERT_TRUE(play.start());
    auto* stage = play.stageAs<GameStage9>();
    ASSERT_NE(stage, nullptr);
    ASSERT_NO_FATAL_FAILURE(stagetest::expectWindow(stage, shape));
    const Geometry g = geometryFor(320.f, stage->winSize.height, stage->baseScale);

    // builtAt finds the node by its tag path, then the row overwrites the fields to be compared.
    // The fatal wrapper stops at the first wrong node, and the row's name tells which one.
    for (const BuildRow& row : kBuildRows) {
        stagetest::BuiltNode built = stagetest::builtAt(stage, row.path);
        built.z = row.z;
        built.frameOrClass = row.frame;
        built.anchor = row.anchor;
        built.position = row.position(g);
        built.scale = row.scale > 0 ? g.bs : 1.f;
        built.rotation = row.rotation;
        built.visible = row.visible;
        ASSERT_NO_FATAL_FAILURE(stagetest::expectBuilt(row.name, built));
    }

    // The sticks in creation order, each at home; the four slots right of the box.
    const std::vector<LotType> created{LotType::Green, LotType::Red, LotType::Black, LotType::Blue,
                                       LotType::Yellow};
    // The size is a fatal check because the loop below indexes the stage's list with positions
    // from this one.
    ASSERT_EQ(stage->lots.size(), created.size());
    for (size_t i = 0; i < created.size(); ++i) {
        EXPECT_EQ(stage->lots[i]->lotType, created[i]) << i;
        // The home position is where a half-drawn stick returns to, so it has to equal the place
        // where the stick was built.
        EXPECT_EQ(stage->lots[i]->lotHomePosition, stage->lots[i]->getPosition()) << i;
    }
    ASSERT_EQ(stage->lotPositions.size(), 4u);
    const float right = 50 + 130 * g.bs;
    const float greenW = g.greenBox.size.width;
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // Slots are spaced by half of Green's tilted width plus 15. At bs 1 the box ends at 180
        // and the step is 22.9 + 15 = 37.9, so the first two slots are at 217.9 and 255.7.
        EXPECT_NEAR(stage->lotPositions[i].position.x, right + (i + 1) * (0.5f * greenW + 15),
                    1e-3f);
        EXPECT_FLOAT_EQ(stage->lotPositions[i].position.y, g.boxY + 25);
        EXPECT_FALSE(stage->lotPositions[i].isUsing);
    }
    const std::vector<LotType> order{LotType::Green, LotType::Red, LotType::Black, LotType::Yellow,
                                     LotType::Blue};
    // The right pulling order differs from the creation order above in its last two entries:
    // Yellow comes before Blue.
    EXPECT_EQ(stage->lotOrder, order);
    EXPECT_EQ(stage->pullCount, 0);
    EXPECT_EQ(stage->lotIndex, 0);
    EXPECT_EQ(stage->rooms,
              (std::vector<lumen::Layer*>{dynamic_cast<lumen::Layer*>(stage->getChildByTag(2)),
                                          dynamic_cast<lumen::Layer*>(stage->getChildByTag(11))}));
    // The panel and both keys share the same two targets, in the same order. Which one accepts an
    // item is decided at the drop, so a wrong pairing still reaches the stage and gets a comment.
    EXPECT_EQ(stage->missKeyItem->dropTargets,
              (std::vector<ObjectSprite*>{stage->door, stage->tvStand}));
    EXPECT_EQ(stage->keyItem->dropTargets, stage->missKeyItem->dropTargets);
    EXPECT_EQ(stage->panel->dropTargets, stage->missKeyItem->dropTargets);
    auto* label = dynamic_cast<lumen::Label*>(stage->getChildByTag(27));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "時間切れ");
    EXPECT_FLOAT_EQ(label->getFontSize(), 16.f);
    EXPECT_EQ(label->getFontFile(), "GenJyuuGothicX-Monospace-Bold.ttf");
    EXPECT_EQ(label->getTextColor(), lumen::Color4B(0, 0, 0, 255));
}

INSTANTIATE_TEST_SUITE_P(Shapes, Stage9Build, ::testing::ValuesIn(stagetest::tableShapes()),
                         stagetest::shapeName);

// --- playing -----------------------------------------------------------------------------------

class Stage9Play : public ::testing::Test {
protected:
    // The flag is written after play exists but before SetUp starts the stage, so the stage
    // already finds it when it builds its nodes. Setting it in a test body would be too late.
    explicit Stage9Play(bool panelOwned = false) : play(9) {
        if (panelOwned) PrivateUserDefault::setIsExistsPanel(9, true);
    }
    void SetUp() override {
        ASSERT_TRUE(play.start());
        stage = play.stageAs<GameStage9>();
        ASSERT_NE(stage, nullptr);
    }
    // The hour is set through a static call and would outlast the fixture, so a test that fixed it
    // must not leave it behind for the next one.
    void TearDown() override { lumen::SystemSeam::setLocalHour(-1); }

    // Gives the first stick of the type, or null when there is none. The sticks stay in the list
    // after being pulled and parked, so this works at any point of a test.
    ObjectSprite* lot(LotType type) const {
        for (ObjectSprite* l : stage->lots) {
            if (l->lotType == type) return l;
        }
        return nullptr;
    }
    // A point near the stick's upper end, where no other stick takes the touch.
    Vec2 grip(const ObjectSprite* l) const {
        // Rotation is clockwise from upright, while cos and sin need the angle counterclockwise
        // from the x axis, hence 90 minus it. Green at -10 gives 100 degrees, leaning left; with a
        // 150-point stick the grip is 135 points along it, about 23 left of and 133 above its
        // foot.
        const double a = (90.0 - l->getRotation()) * M_PI / 180.0;
        const float reach = 0.9f * l->getContentSize().height * l->getScaleY();
        const Vec2 p =
            l->getPosition() +
            Vec2(static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a))) * reach;
        // The stick's position is in its room's coordinates, but the harness presses in world
        // coordinates.
        return l->getParent()->convertToWorldSpace(p);
    }
    // Touched and let go 20 points higher in the same frame.
    void flick(ObjectSprite* l) {
        // No frame passes between press and release, so the touch has lasted no time and the rise
        // counts as quick. The release point is taken from the saved grip, not from the stick's
        // current place.
        const Vec2 at = grip(l);
        play.harness.press(at);
        play.harness.release(at + Vec2(0, 20));
    }
    // One move event a frame, one point higher each, until the stick comes out.
    void dragOut(ObjectSprite* l) {
        const Vec2 at = grip(l);
        play.harness.press(at);
        // One point a frame is 60 points a second, far below the 250 that make a flick, so the
        // stick must come out by distance alone. At scale 1 Green needs 54 moves; the limit of 100
        // ends the loop if a stick does not come out, and pull then reports it.
        for (int i = 1; i <= 100 && !l->isLotPulled; ++i) {
            play.harness.step(1);
            play.harness.move(at + Vec2(0, static_cast<float>(i)));
        }
        // Letting go where the finger already is adds no further rise.
        play.harness.release(play.harness.fingerLocation());
    }
    void pull(LotType type, bool flicked) {
        ObjectSprite* l = lot(type);
        ASSERT_NE(l, nullptr);
        if (flicked) {
            flick(l);
        } else {
            dragOut(l);
        }
        // Checked right after the gesture: the flag is set by the pull itself, while the way to
        // the slot still takes 18 or 27 frames.
        ASSERT_TRUE(l->isLotPulled);
    }
    // The newest pulled stick goes to this first slot, whichever number it is in the order.
    Vec2 slot0() const { return stage->lotPositions.front().position; }
    // Where an item hangs from the stick: centred, the gap above its lower end.
    static Vec2 hangSpot(const ItemSprite* item, const ObjectSprite* l, float gap) {
        // Uses the current bounding box, so the result follows a stick that is moving or tilted.
        // For a 30-point item and a gap of 5 the centre is 20 points above the lowest edge.
        const Rect box = l->getBoundingBox();
        return Vec2(box.getMidX(), box.getMinY() + 0.5f * item->getBoundingBox().size.height + gap);
    }
    void expectComment(const std::string& text) const {
        EXPECT_TRUE(stage->commentWindow->isVisible());
        EXPECT_EQ(stage->commentLabel->getString(), text);
    }
    bool popUpOpen() const { return play.popUpNode(1)->isVisible(); }
    bool isOver() const { return play.scene()->getIsGameOver(); }
    void tapComment() { play.harness.tapNode(stage->commentWindow); }
    // Taps one arrow once, which is enough between two neighbouring rooms. Asking for the room
    // already shown would tap the left arrow.
    void toRoom(int number) {
        lumen::Menu* arrow =
            number > stage->currentRoom ? stage->rightArrowMenu : stage->leftArrowMenu;
        play.tapArrow(arrow);
        ASSERT_EQ(stage->currentRoom, number);
    }
    // From the item box onto the object, over 0.3 s.
    void dropOn(ItemSprite* item, const ObjectSprite* target) {
        // Item and target can have different parents, so both centres are taken in world
        // coordinates. The target's room has to be on screen first; tests call toRoom for that.
        play.harness.drag(Harness::worldCentre(item), Harness::worldCentre(target), 0.3f);
    }

    PlayScene play;
    GameStage9* stage = nullptr;
};

// How a touch on a stick in the box ends, by its timing and the finger's rise at the release.
struct ReleaseCase {
    const char* name;
    int heldFrames;       // frames between the touch and the release
    float forcedTime;     // when >= 0 the touch's time just before the release
    float rise;           // points, release against touch
    bool afterLongTouch;  // a second-long touch on another stick came first
    bool pulled;
};

// Adds parameters to the shared fixture through the interface class, so plain TEST_F tests can go
// on using Stage9Play itself.
class Stage9Release : public Stage9Play, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(Stage9Release, AQuickEnoughRiseFlicksTheStickOut) {
    const ReleaseCase& c = GetParam();
    if (c.afterLongTouch) {
        // A full second on Red without any rise. If that time were carried over to the next touch,
        // a quick rise there would look slow.
        play.harness.hold(grip(lot(LotType::Red)), 1.f);
        play.harness.step(1);
        ASSERT_FALSE(lot(LotType::Red)->isLotPulled);
    }
    ObjectSprite* green = lot(LotType::Green);
    const Vec2 at = grip(green);
    play.harness.press(at);
    play.harness.step(c.heldFrames);
    EXPECT_TRUE(stage->isDragging);
    // Overwritten after the last step and just before the release, so no frame can add to it and
    // the speed at the limit is exact.
    if (c.forcedTime >= 0) stage->dragTime = c.forcedTime;
    play.harness.release(at + Vec2(0, c.rise));
    EXPECT_FALSE(stage->isDragging);
    EXPECT_EQ(green->isLotPulled, c.pulled);
    EXPECT_EQ(stage->pullCount, c.pulled ? 1 : 0);
    // The sound is tied to the pull, so an unsuccessful release must stay silent.
    EXPECT_EQ(play.effectCount("SE_rope.mp3"), c.pulled ? 1 : 0);
    play.harness.step(1);
    EXPECT_FLOAT_EQ(stage->dragTime, 0.f) << "no touch, no time";
    // Half a second is 30 frames, enough for the 27 of a flick to end in the slot.
    play.harness.advance(0.5f);
    EXPECT_EQ(green->getPosition(), c.pulled ? slot0() : green->lotHomePosition);
}

// A rise of at least 250 points a second pulls: 62.25 / 0.25 s is 249 and fails, 62.5 / 0.25 s is
// 250 and passes. Over 30 frames, 123 points give 246 and 127 give 254. After the long touch, 20
// points in 2 frames are 600 a second, but would be about 19 if the earlier second still counted.
// A level or falling release does not pull even in no time at all.
INSTANTIATE_TEST_SUITE_P(
    Releases, Stage9Release,
    ::testing::Values(ReleaseCase{"SameFrame", 0, -1, 1, false, true},
                      ReleaseCase{"At249PointsASecond", 1, 0.25f, 62.25f, false, false},
                      ReleaseCase{"At250PointsASecond", 1, 0.25f, 62.5f, false, true},
                      // 30 frames of 1/60 s: the time is counted frame by frame.
                      ReleaseCase{"SlowOverHalfASecond", 30, -1, 123, false, false},
                      ReleaseCase{"QuickOverHalfASecond", 30, -1, 127, false, true},
                      ReleaseCase{"QuickAfterALongTouch", 2, -1, 20, true, true},
                      ReleaseCase{"Level", 0, -1, 0, false, false},
                      ReleaseCase{"Lower", 0, -1, -30, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The size of a move does not matter, only that it goes up: a jump of 200 points draws the stick
// by one, just like a move of one point.
TEST_F(Stage9Play, ASlowDragCreepsOnePointAMoveAndPullsPastAThirdOfTheHeight) {
    ObjectSprite* green = lot(LotType::Green);
    const Vec2 home = green->getPosition();
    const Vec2 at = grip(green);
    play.harness.press(at);
    play.harness.move(at + Vec2(30, 0));
    EXPECT_EQ(green->getPosition(), home) << "a level move draws nothing";
    EXPECT_FALSE(green->isLotDragged);
    play.harness.move(at + Vec2(0, 200));
    // One point along the stick leaning 10 degrees left, with pi as 3.14.
    const float a = 100.f * 3.14f / 180.f;
    // The rounded pi shows at this tolerance. It gives a cosine of -0.1728 where the exact angle
    // gives -0.1736, a difference of about 0.0009 against the allowed 0.0001.
    EXPECT_NEAR(green->getPositionX() - home.x, std::cos(a), 1e-4f);
    EXPECT_NEAR(green->getPositionY() - home.y, std::sin(a), 1e-4f);
    EXPECT_TRUE(green->isLotDragged);
    EXPECT_EQ(stage->getIsDraggingCout(), 1);

    // 0.35 x its tilted height of 151.2 is 52.9: 53 steps out, the 54th move pulls.
    for (int i = 2; i <= 53; ++i) play.harness.move(at + Vec2(0, 200.f + i));
    // At 53 points the stick is already beyond 52.9 and still counts as in the box, because the
    // limit takes effect with the following move. The 53rd move started from 52, below the limit;
    // the 54th starts from 53.
    EXPECT_FALSE(green->isLotPulled);
    EXPECT_NEAR(green->getPosition().distance(home), 53.f, 1e-3f);
    play.harness.move(at + Vec2(0, 260));
    EXPECT_TRUE(green->isLotPulled);
    EXPECT_FLOAT_EQ(green->getRotation(), 0.f) << "upright at once";
    EXPECT_TRUE(green->lotText->isVisible());
    EXPECT_EQ(green->lotText->getFrameName(), "ob_lottext_2.png");
    // The touch goes on after the stick has come out. The release is 300 points up with no time
    // passed, which would be a flick for a stick in the box, so the count of 1 below shows that
    // the same touch cannot pull twice.
    play.harness.move(at + Vec2(0, 300));
    play.harness.release(at + Vec2(0, 300));
    EXPECT_FALSE(green->isLotDragged);
    EXPECT_EQ(stage->getIsDraggingCout(), 0);
    EXPECT_EQ(stage->pullCount, 1);

    // The 0.3 s to the slot are 18 frames: after 17 it is still on its way, and the next one sets
    // it down exactly.
    play.harness.step(kDragFrames - 1);
    EXPECT_NE(green->getPosition(), slot0());
    play.harness.step(1);
    EXPECT_EQ(green->getPosition(), slot0());
}

TEST_F(Stage9Play, AHalfDrawnStickStaysOrSpringsBackByTheRelease) {
    ObjectSprite* black = lot(LotType::Black);  // upright: it creeps straight up
    const Vec2 home = black->getPosition();
    const Vec2 at = grip(black);
    play.harness.press(at);
    for (int i = 1; i <= 10; ++i) play.harness.move(at + Vec2(0, static_cast<float>(i)));
    // Below the touch point there is no upward speed to judge, and the stick stays where it was
    // drawn to instead of going home.
    play.harness.release(at - Vec2(0, 5));
    play.harness.advance(0.5f);
    // Upright, it drifts right a little: pi is 3.14 on the way.
    EXPECT_LT(black->getPosition().distance(home + Vec2(0, 10)), 0.01f) << "left half drawn";

    // A later drag goes on from there; released slowly, the stick goes home in 0.2 s.
    play.harness.press(at);
    for (int i = 1; i <= 10; ++i) {
        play.harness.step(1);
        play.harness.move(at + Vec2(0, static_cast<float>(i)));
    }
    // Ten points from the first drag and ten from this one. With 3.14 for pi, each point upwards
    // also moves it 0.0008 to the right, so 20 points drift by 0.016, inside the tolerance.
    EXPECT_LT(black->getPosition().distance(home + Vec2(0, 20)), 0.02f);
    play.harness.release(at + Vec2(0, 10));  // 60 points a second
    // The 0.2 s way home is 12 frames, split into 11 and 1 to pin down the moment of arrival.
    play.harness.step(11);
    EXPECT_NE(black->getPosition(), home);
    play.harness.step(1);
    EXPECT_EQ(black->getPosition(), home);
    EXPECT_FALSE(black->isLotPulled);
}

// --- the order -----------------------------------------------------------------------------------

struct Form {
    // Lets the order tests run with both ways of pulling. travelFrames is the time from the pull
    // to the slot, which also fixes when the order is judged.
    const char* name;
    bool flicked;
    int travelFrames;
};

class Stage9Order : public Stage9Play, public ::testing::WithParamInterface<Form> {};

TEST_P(Stage9Order, TheRightOrderGivesTheMissKeyAndThenTheHangingKey) {
    const Form& form = GetParam();
    const std::vector<LotType> firstFour{LotType::Green, LotType::Red, LotType::Black,
                                         LotType::Yellow};
    for (size_t i = 0; i < firstFour.size(); ++i) {
        SCOPED_TRACE(i);
        pull(firstFour[i], form.flicked);
        // Each stick is given 30 frames, longer than either form needs, so it is at rest before
        // the next pull.
        play.harness.advance(0.5f);
        EXPECT_EQ(stage->pullCount, static_cast<int>(i + 1));
        EXPECT_EQ(stage->lotIndex, static_cast<int>(i + 1));
        ObjectSprite* latest = lot(firstFour[i]);
        EXPECT_EQ(latest->getPosition(), slot0());
        EXPECT_TRUE(latest->isVisible());
        // Pulling a stick sends the previous one off the screen, so at the end of each round just
        // the newest is visible.
        for (size_t j = 0; j < i; ++j) {
            EXPECT_FALSE(lot(firstFour[j])->isVisible());
            EXPECT_EQ(lot(firstFour[j])->getPosition(), kParked);
        }
    }
    EXPECT_FALSE(isOver());
    ObjectSprite* yellow = lot(LotType::Yellow);
    ASSERT_TRUE(yellow->isMissKeyPending);
    EXPECT_EQ(yellow->lotText->getFrameName(), "ob_lottext_4.png");
    EXPECT_TRUE(yellow->lotText->isVisible());

    // The offer is taken by a tap on the stick's text.
    play.harness.tapNode(yellow->lotText);
    // The tap uses up the offer and changes the text at once; the miss key appears in the same
    // moment and is shown in the pop-up.
    EXPECT_FALSE(yellow->isMissKeyPending);
    EXPECT_EQ(yellow->lotText->getFrameName(), "ob_lottext_3.png");
    ItemSprite* missKey = stage->missKeyItem;
    EXPECT_TRUE(missKey->isVisible());
    EXPECT_EQ(missKey->getPosition(), hangSpot(missKey, yellow, 15));
    EXPECT_EQ(stage->popupItem, missKey);
    // Waits until the pop-up has opened, since its close button is needed next. The item is in the
    // box after the 0.6 s that follow the close.
    play.harness.advance(0.8f);
    EXPECT_TRUE(popUpOpen());
    play.harness.tapNode(play.closeButton());
    play.harness.advance(0.6f);
    ASSERT_EQ(stage->items, std::vector<ItemSprite*>{missKey});
    EXPECT_FLOAT_EQ(missKey->getRotation(), 0.f) << "arrives upright";

    // The fifth: the Blue stick brings the key, hanging from its lower end.
    ObjectSprite* blue = lot(LotType::Blue);
    ItemSprite* key = stage->keyItem;
    // Kept before the pull, because the flight is measured from the stick's place in the box.
    const Vec2 blueHome = blue->getPosition();
    pull(LotType::Blue, form.flicked);
    EXPECT_TRUE(blue->isLotSequenceDone);
    EXPECT_FALSE(blue->lotText->isVisible());
    EXPECT_FALSE(yellow->isVisible());
    if (form.flicked) {
        // The flight out takes 0.15 s, which is 9 frames: after 8 the stick still leans by 8
        // degrees and the key is hidden, and the ninth ends the flight.
        play.harness.step(8);
        EXPECT_FALSE(key->isVisible()) << "not while flying out";
        EXPECT_FLOAT_EQ(blue->getRotation(), 8.f);
        play.harness.step(1);
        // 100 points out along the stick leaning 8 degrees right (pi as 3.14), then upright.
        const float a = 82.f * 3.14f / 180.f;
        EXPECT_LT(blue->getPosition().distance(blueHome + Vec2(std::cos(a), std::sin(a)) * 100.f),
                  1e-3f);
        EXPECT_FLOAT_EQ(blue->getRotation(), 0.f);
    }
    EXPECT_TRUE(key->isVisible());
    // Compares the key with the stick after every frame, so a key that lagged by one frame would
    // fail. A dragged stick needs exactly these 18 frames. A flicked one has used 9 already, so
    // its 27 cover the remaining 18 and 9 more at rest.
    for (int frame = 0; frame < form.travelFrames; ++frame) {
        play.harness.step(1);
        ASSERT_LT(key->getPosition().distance(hangSpot(key, blue, 5)), 1e-3f) << "frame " << frame;
    }
    EXPECT_EQ(blue->getPosition(), slot0());

    play.harness.tapNode(key);
    EXPECT_TRUE(stage->isKeyTaken);
    EXPECT_EQ(stage->popupItem, key);
    const Vec2 left = key->getPosition();
    // The stick is at rest by now, so a key that still followed it would look the same as a free
    // one. Moving the stick by hand makes the difference visible.
    blue->setPosition(blue->getPosition() + Vec2(0, 30));
    play.harness.step(1);
    EXPECT_EQ(key->getPosition(), left) << "taken, it no longer follows";
    play.harness.advance(0.8f);
    play.harness.tapNode(play.closeButton());
    play.harness.advance(0.6f);
    EXPECT_EQ(stage->items, (std::vector<ItemSprite*>{missKey, key}));
    EXPECT_FALSE(isOver());
}

TEST_P(Stage9Order, AWrongFirstPullFailsAtTheEndOfTheThirdPull) {
    const Form& form = GetParam();
    pull(LotType::Red, form.flicked);
    play.harness.advance(1.f);
    EXPECT_FALSE(isOver());
    EXPECT_EQ(lot(LotType::Red)->lotText->getFrameName(), "ob_lottext_2.png");
    pull(LotType::Green, form.flicked);
    play.harness.advance(1.f);
    EXPECT_FALSE(isOver()) << "two pulls are not judged";
    EXPECT_EQ(stage->pullCount, 2);
    // Red was pulled first but the order starts with Green, so it did not count; Green then
    // matched the first entry. pullCount counts both pulls, lotIndex just the match.
    EXPECT_EQ(stage->lotIndex, 1);

    ObjectSprite* third = lot(LotType::Black);
    pull(LotType::Black, form.flicked);
    // The failure text appears with the pull, but the game ends when the stick reaches the slot,
    // which the split steps below check to the frame.
    EXPECT_EQ(third->lotText->getFrameName(), "ob_lottext_1.png");
    EXPECT_TRUE(third->lotText->isVisible());
    play.harness.step(form.travelFrames - 1);
    EXPECT_FALSE(isOver());
    play.harness.step(1);
    EXPECT_EQ(third->getPosition(), slot0());
    EXPECT_TRUE(isOver());
    EXPECT_FALSE(play.scene()->getisClear());
    EXPECT_EQ(play.scene()->getexContent(), "");
    play.harness.advance(3.2f);
    // 2 is the value found after a cleared stage in the hour test, so a failure must not leave it,
    // even after its ending has had time to play.
    EXPECT_NE(PrivateUserDefault::getIsClearStage(9), 2);
}

INSTANTIATE_TEST_SUITE_P(Forms, Stage9Order,
                         ::testing::Values(Form{"Flicked", true, kFlickFrames},
                                           Form{"Dragged", false, kDragFrames}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Stage9Play, AStickParkedOnItsWayStaysParkedAndTheOrderIsStillJudgedOnTime) {
    pull(LotType::Red, true);
    play.harness.advance(1.f);
    pull(LotType::Green, true);
    play.harness.advance(1.f);
    ObjectSprite* black = lot(LotType::Black);
    pull(LotType::Black, true);
    play.harness.step(5);
    pull(LotType::Blue, true);  // before the third has laid down
    EXPECT_EQ(black->getPosition(), kParked);
    // Five frames have passed since Black was pulled. Adding 21 makes 26, one short of the 27 it
    // would have needed to reach the slot, and the next frame brings the judgement.
    play.harness.step(kFlickFrames - 6);
    EXPECT_FALSE(isOver());
    play.harness.step(1);
    EXPECT_TRUE(isOver()) << "the third pull's judgement";
    // The rest of Black's interrupted way must not bring it back from the parking spot.
    EXPECT_EQ(black->getPosition(), kParked);
    EXPECT_FALSE(black->isVisible());
}

TEST_F(Stage9Play, BlueBeforeTheMissKeyIsTakenLeavesOnlyTheHour) {
    for (LotType type : {LotType::Green, LotType::Red, LotType::Black, LotType::Yellow}) {
        pull(type, true);
        play.harness.advance(0.5f);
    }
    ObjectSprite* yellow = lot(LotType::Yellow);
    // Inside the offer's area, right of where the key will hang.
    const Rect laid = yellow->getBoundingBox();
    // Worked out before the Blue pull, since afterwards the Yellow stick is parked and its box no
    // longer gives this point. Keeping clear of the hanging key ensures the tap below cannot take
    // that instead.
    const Vec2 offer(laid.getMinX() + 50, laid.getMinY() + 10);
    pull(LotType::Blue, true);
    play.harness.advance(0.5f);
    EXPECT_EQ(yellow->getPosition(), kParked);
    EXPECT_FALSE(yellow->isVisible());
    play.harness.tap(offer);
    EXPECT_FALSE(stage->missKeyItem->isVisible());
    EXPECT_EQ(stage->popupItem, nullptr);
    EXPECT_TRUE(stage->keyItem->isVisible());

    lumen::SystemSeam::setLocalHour(20);
    play.harness.tapNode(stage->door);
    expectComment(kLockedText);
    // The comment is closed before the door is tapped again.
    tapComment();
    EXPECT_FALSE(stage->commentWindow->isVisible());
    lumen::SystemSeam::setLocalHour(21);
    play.harness.tapNode(stage->door);
    play.harness.advance(1.5f);
    EXPECT_TRUE(isOver());
    EXPECT_TRUE(play.scene()->getisClear());
}

// --- door, keys and the TV stand -----------------------------------------------------------------

struct HourCase {
    int hour;
    bool opens;
};

class Stage9Hour : public Stage9Play, public ::testing::WithParamInterface<HourCase> {};

TEST_P(Stage9Hour, TheDoorOpensWithNoKeyOnlyDuringHour21) {
    const HourCase& c = GetParam();
    lumen::SystemSeam::setLocalHour(c.hour);
    play.harness.tapNode(stage->door);
    // Demands something only when the door opens: then no comment may be showing. The next line
    // covers both outcomes.
    EXPECT_FALSE(play.scene()->getisShowComment() && c.opens);
    EXPECT_EQ(stage->commentWindow->isVisible(), !c.opens);
    EXPECT_EQ(play.effectCount("SE_door_3.mp3"), c.opens ? 0 : 1);
    EXPECT_EQ(play.effectCount("SE_room_shift.mp3"), c.opens ? 1 : 0);
    // Six frames of 0.2 s are 1.2 s; the extra 0.05 s lets the last one finish before the end is
    // checked.
    play.harness.advance(1.25f);  // six opening frames of 0.2 s
    EXPECT_EQ(isOver(), c.opens);
    if (c.opens) {
        EXPECT_TRUE(play.scene()->getisClear());
        EXPECT_EQ(play.scene()->getexContent(), kClearText);
        // The stored result is read after a further two seconds, once the clear ending has had
        // time to run.
        play.harness.advance(2.f);
        EXPECT_EQ(PrivateUserDefault::getIsClearStage(9), 2);
    } else {
        expectComment(kLockedText);
        EXPECT_TRUE(play.scene()->getisShowComment());
    }
}

// The hours on both sides of 21 show that the door opens neither early nor late.
INSTANTIATE_TEST_SUITE_P(Hours, Stage9Hour,
                         ::testing::Values(HourCase{20, false}, HourCase{21, true},
                                           HourCase{22, false}),
                         [](const auto& info) { return "Hour" + std::to_string(info.param.hour); });

TEST_F(Stage9Play, TheKeyOpensTheStandForThePanelAndTheMissKeyTheDoor) {
    // Calls the stage directly to bring out both keys, so this test does not depend on the sticks
    // or their order.
    stage->displayMissKey();
    play.collect(stage->missKeyItem);
    stage->displayPanelKey();
    // Set by hand because no tap takes the key here. While it is false the key keeps following the
    // Blue stick, which would pull it out of its place in the item box.
    stage->isKeyTaken = true;
    play.collect(stage->keyItem);
    ItemSprite* missKey = stage->missKeyItem;
    ItemSprite* key = stage->keyItem;
    ASSERT_EQ(stage->items, (std::vector<ItemSprite*>{missKey, key}));

    dropOn(key, stage->door);
    expectComment(kWrongKeyText);
    play.harness.advance(0.2f);
    // A refused item flies back within 0.2 s and stays in the list, ready for another try.
    EXPECT_EQ(key->getPosition(), key->homePosition) << "back in the box";
    tapComment();

    toRoom(2);
    dropOn(missKey, stage->tvStand);
    expectComment(kWrongKeyText);
    play.harness.advance(0.2f);
    EXPECT_EQ(missKey->getPosition(), missKey->homePosition);
    tapComment();
    dropOn(key, stage->tvStand);
    // The right key is used up at the drop, but the panel is still inside; taking it needs a
    // separate tap, which changes the picture again.
    EXPECT_EQ(stage->tvStand->getFrameName(), "ob_tvstand_3.png");
    EXPECT_EQ(stage->items, std::vector<ItemSprite*>{missKey});
    EXPECT_FALSE(key->isVisible());

    play.harness.tapNode(stage->tvStand);
    EXPECT_EQ(stage->tvStand->getFrameName(), "ob_tvstand_2.png");
    EXPECT_EQ(stage->popupItem, stage->panel);
    // Ownership is stored at the tap, before the pop-up is closed.
    EXPECT_TRUE(PrivateUserDefault::getIsExistsPanel(9));
    play.harness.advance(0.8f);
    play.harness.tapNode(play.closeButton());
    play.harness.advance(0.6f);
    // The panel's node is removed after the pop-up closes and the stage's pointer is cleared with
    // it, so code after this point must not use stage->panel.
    EXPECT_EQ(stage->panel, nullptr) << "gone with its node";
    EXPECT_EQ(stage->getChildByTag(-1), nullptr);

    toRoom(1);
    dropOn(missKey, stage->door);
    EXPECT_EQ(play.effectCount("SE_key_1.mp3"), 1);
    EXPECT_FALSE(missKey->isVisible());
    play.harness.advance(1.25f);
    EXPECT_TRUE(isOver());
    EXPECT_EQ(play.scene()->getexContent(), kClearText);
}

// Starts the stage with the panel already owned, as it would be on a later visit.
class Stage9Owned : public Stage9Play {
protected:
    Stage9Owned() : Stage9Play(true) {}
};

TEST_F(Stage9Owned, TheKeyOpensAnEmptyStandThatGivesNothing) {
    // The stage then builds no panel at all, so the pointer is null from the start and has no node
    // with its tag.
    EXPECT_EQ(stage->panel, nullptr);
    EXPECT_EQ(stage->getChildByTag(-1), nullptr);
    stage->displayPanelKey();
    stage->isKeyTaken = true;
    play.collect(stage->keyItem);
    toRoom(2);
    dropOn(stage->keyItem, stage->tvStand);
    // Goes straight to the picture that the other test sees after the panel was taken, skipping
    // the one with the panel inside.
    EXPECT_EQ(stage->tvStand->getFrameName(), "ob_tvstand_2.png");
    EXPECT_FALSE(stage->tvStand->holdsItem);
    play.harness.tapNode(stage->tvStand);
    // By this time an opened item's pop-up would be visible, as in the order test, so a closed one
    // shows that the tap gave nothing.
    play.harness.advance(0.8f);
    EXPECT_FALSE(popUpOpen());
    EXPECT_EQ(stage->tvStand->getFrameName(), "ob_tvstand_2.png");
}

}  // namespace
