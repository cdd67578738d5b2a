/*
 * Runs the seventh stage frame by frame: a room with a door, a raccoon dog and a bomb whose fuse
 * burns down. One group compares the built nodes with a table per screen shape, and the others
 * tap, hold and drag. Taps shorten the fuse and the fourth in all may burn it out, while holding
 * the bomb for half a second brings up an arrow whose angle and stretch set the throw. Once the
 * bomb is out of sight the fuse stops and the door can be opened. The fuse burns by itself, so
 * tests that need exact lengths stop it first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Lumen.h"
#include "StageTestSupport.h"
#include "stages/GameStage7.h"

namespace {

using host::Harness;
using lumen::Vec2;
using stagetest::PlayScene;
using stagetest::Shape;

// Says that pulling the bomb and letting go flung it far away. Compared exactly, line break
// included.
constexpr const char* kClearText = "爆弾を引っ張って離すことにより\n遠くへ飛ばすことができました";
// Fuse scale lost in one update: 1 / 0.000835 is 1197.6, so a whole fuse lasts about 1198 updates,
// just under 20 s.
constexpr float kBurn = 0.000835f;

// --- construction ------------------------------------------------------------------------------

struct Geometry {
    // Used here in place of stagetest::Geometry because the flame's place also depends on the
    // current length of the fuse.
    float w, h, bs;
    float fuseScale;  // the fuse has burnt a little by the time the table is read
};

struct BuildRow {
    const char* name;
    std::vector<int> path;  // tags from the stage; the last is the node's own
    int z;
    const char* frame;  // or the class of a plain node
    Vec2 anchor;
    // 0 is a marker for baseScale and not a scale. The fuse's row says 1 although its horizontal
    // scale has already dropped, because burning shortens it in x alone.
    float scaleY;  // 0: baseScale
    bool visible;
    // The flame's row adds kBurn back, as the flame stands where the fuse ended one update
    // earlier. At a fuseScale of 0.99 that is x = 51.5 + 40 x 0.990835, about 91.13; y is 4 less
    // half the fuse's height of 6, so 1.
    std::function<Vec2(const Geometry&)> position;
};

// Door 120 x 200 points, raccoon dog 100 x 120, bomb 80 x 80, fuse 40 x 6, flame 12 x 16.
const std::vector<BuildRow> kBuildRows = {
    {"room", {5}, 5, "Layer", {0, 0}, 1, true, [](const Geometry&) { return Vec2(0, 0); }},
    {"door",
     {5, 6},
     6,
     "ob_door_1.png",
     {1, 0},
     0,
     true,
     [](const Geometry& g) { return Vec2(g.w - 20, g.h / 2 - 16 * g.bs); }},
    {"raccoon dog",
     {5, 7},
     7,
     "ob_raccoondog_1.png",
     {1, 0},
     0,
     true,
     [](const Geometry& g) { return Vec2(g.w - 20 - 120 * g.bs - 15, g.h / 2 - 16 * g.bs - 10); }},
    {"bomb",
     {5, 9},
     9,
     "ob_bomb.png",
     {0.5f, 0.5f},
     0,
     true,
     [](const Geometry& g) { return Vec2(40 * g.bs + 60, g.h / 2 - 40 - 80 * g.bs); }},
    {"aiming arrow",
     {5, 8},
     8,
     "ob_arrow.png",
     {0.5f, 0.5f},
     0,
     false,
     [](const Geometry& g) { return Vec2(40 * g.bs + 60, g.h / 2 - 40 - 80 * g.bs); }},
    {"fuse",
     {5, 9, 10},
     10,
     "ob_fuse.png",
     {0, 0.5f},
     1,
     true,
     [](const Geometry&) { return Vec2(51.5f, 4); }},
    {"flame",
     {5, 9, 11},
     11,
     "ob_fire_1.png",
     {0.5f, 0},
     1,
     true,
     [](const Geometry& g) { return Vec2(51.5f + 40 * (g.fuseScale + kBurn), 4 - 3); }},
    {"panel",
     {-1},
     0,
     "ob_panel_7.png",
     {0.5f, 0.5f},
     0,
     true,
     [](const Geometry&) { return Vec2(-1000, -1000); }},
};

class Stage7Build : public ::testing::TestWithParam<Shape> {};

TEST_P(Stage7Build, BuildsTheRoomAsTheTableSays) {
    const Shape shape = GetParam();
    PlayScene play(7, stagetest::optionsForFrame(shape.frameWidth, shape.frameHeight));
    ASSERT_TRUE(play.start());
    auto* stage = play.stageAs<GameStage7>();
    ASSERT_NE(stage, nullptr);
    ASSERT_NO_FATAL_FAILURE(stagetest::expectWindow(stage, shape));
    // The fuse is read after start(), during which updates have already shortened it. Assuming a
    // whole fuse would put the flame's expected place too far to the right.
    const Geometry g{320.f, stage->winSize.height, stage->baseScale, stage->fuse->getScaleX()};

    for (const BuildRow& row : kBuildRows) {
        stagetest::BuiltNode built = stagetest::builtAt(stage, row.path);
        built.z = row.z;
        built.frameOrClass = row.frame;
        built.plainSize = stage->winSize;
        built.anchor = row.anchor;
        built.position = row.position(g);
        built.scale = row.scaleY == 0 ? g.bs : row.scaleY;
        built.visible = row.visible;
        ASSERT_NO_FATAL_FAILURE(stagetest::expectBuilt(row.name, built));
    }

    ASSERT_EQ(stage->rooms.size(), 1u);
    EXPECT_EQ(stage->rooms[0]->getTag(), 5);
    EXPECT_EQ(stage->bomb->startPosition, stage->bomb->getPosition());
    // A quarter of the 40-point fuse, which is what the first tap takes off.
    EXPECT_FLOAT_EQ(stage->fuseQuarter, 10.f);
    EXPECT_FALSE(stage->leftArrowMenu->isVisible());
    EXPECT_FALSE(stage->rightArrowMenu->isVisible());

    // The flame flickers between its two frames every 0.1 s.
    play.harness.advance(0.1f);
    EXPECT_EQ(stage->fire->getFrameName(), "ob_fire_2.png");
    play.harness.advance(0.1f);
    EXPECT_EQ(stage->fire->getFrameName(), "ob_fire_1.png");
}

INSTANTIATE_TEST_SUITE_P(Shapes, Stage7Build, ::testing::ValuesIn(stagetest::tableShapes()),
                         stagetest::shapeName);

TEST(Stage7Replay, AnOwnedPanelIsNotBuiltAgain) {
    PlayScene play(7);
    // Has to be stored before start(), which builds the stage.
    PrivateUserDefault::setIsExistsPanel(7, true);
    ASSERT_TRUE(play.start());
    EXPECT_EQ(play.stageAs<GameStage7>()->panel, nullptr);
    EXPECT_EQ(play.stage()->getChildByTag(-1), nullptr);
}

// --- play --------------------------------------------------------------------------------------

class Stage7Play : public ::testing::Test {
protected:
    Stage7Play() : play(7) {}

    void SetUp() override {
        ASSERT_TRUE(play.start());
        stage = play.stageAs<GameStage7>();
        ASSERT_NE(stage, nullptr);
    }

    Harness& harness() { return play.harness; }
    // Only the taps shorten the fuse: the per-frame burn stops and the fuse is whole again.
    void stopBurning() {
        // Stopping alone is not enough: the updates during the start have already taken a little
        // off, and the expected lengths are counted from a whole fuse.
        stage->burnPerUpdate = 0.f;
        stage->fuse->setScaleX(1.f);
    }
    // A tap, then long enough for the fuse's 0.1 s shrink to end.
    void tapAndSettle(lumen::Node* node) {
        // Taps during the shrink are dropped, so without the wait the next tap in a series would
        // not count.
        harness().tapNode(node);
        harness().advance(0.12f);
    }
    // Holds the bomb until the arrow shows, pulls it down in growing steps that end dx to the
    // side, and lets go: each step stretches the arrow by 0.02.
    void pullAndRelease(float dx, int steps) {
        // Step i lies 5i points down and i / steps of dx to the side. The depth has to grow,
        // because a move back up shortens the arrow again. Three steps end at a stretch of 1.06,
        // thirteen at 1.26.
        const Vec2 start = Harness::worldCentre(stage->bomb);
        harness().press(start);
        harness().advance(0.5f);
        Vec2 point = start;
        for (int i = 1; i <= steps; ++i) {
            point = start + Vec2(dx * static_cast<float>(i) / steps, -5.f * i);
            harness().move(point);
            harness().step(1);
        }
        harness().release(point);
        harness().step(1);
    }
    // Summed over the three objects because they share one limit: whichever is tapped, the fourth
    // tap in all is the critical one.
    int counted() const {
        return stage->door->tapCount + stage->raccoonDog->tapCount + stage->bomb->tapCount;
    }
    bool gameOver() { return play.scene()->getIsGameOver(); }

    PlayScene play;
    GameStage7* stage = nullptr;
};

TEST_F(Stage7Play, WithNoInputTheBombExplodesWhenTheFuseBurnsOut) {
    // Updates already run while the scene started.
    int updates = static_cast<int>(std::lround((1.f - stage->fuse->getScaleX()) / kBurn));
    // The bound ends the loop if no explosion comes; 1300 leaves room above the expected 1198.
    while (!stage->exploded && updates < 1300) {
        harness().step(1);
        ++updates;
    }
    EXPECT_NEAR(updates, 1198, 1) << "20 s at 60 frames a second";
    EXPECT_EQ(play.effectCount("SE_explosion.mp3"), 1);
    EXPECT_FALSE(stage->fuse->isVisible());
    EXPECT_FALSE(stage->fire->isVisible());
    harness().step(1);
    EXPECT_EQ(stage->bomb->getFrameName(), "ob_explosion_1.png");
    // Two pictures share the 0.4 s. About 0.24 s in, the second one is showing, and at about 0.44
    // s the game is over.
    harness().advance(0.22f);
    EXPECT_EQ(stage->bomb->getFrameName(), "ob_explosion_2.png");
    EXPECT_FALSE(gameOver());
    harness().advance(0.2f);
    EXPECT_TRUE(gameOver()) << "0.4 s of explosion frames";
    EXPECT_FALSE(play.scene()->getisClear());
    EXPECT_EQ(play.scene()->getexContent(), "");

    // Swallowed from now on.
    tapAndSettle(stage->raccoonDog);
    EXPECT_EQ(stage->raccoonDog->tapCount, 0);
}

enum Target { kDoor, kDog, kBomb };

struct TapCase {
    const char* name;
    std::vector<Target> taps;  // the first three are counted; the fourth decides
    // False when the fourth tap in all is also the raccoon dog's own fourth, which gives up the
    // panel and leaves the fuse alone. A fourth tap that is only the dog's second still burns it
    // out.
    bool burnsOut;
};

class Stage7Taps : public Stage7Play, public ::testing::WithParamInterface<TapCase> {
protected:
    lumen::Node* node(Target target) const {
        if (target == kDoor) return stage->door;
        if (target == kDog) return stage->raccoonDog;
        return stage->bomb;
    }
};

TEST_P(Stage7Taps, ThreeTapsShortenTheFuseAndTheFourthMayBurnItOut) {
    const TapCase& c = GetParam();
    stopBurning();
    for (size_t i = 0; i < 3; ++i) tapAndSettle(node(c.taps[i]));
    EXPECT_EQ(counted(), 3);
    // Each tap takes a quarter of what is left: 1, 0.75, 0.5625, 0.421875. The fourth takes the
    // whole rest.
    EXPECT_NEAR(stage->fuse->getScaleX(), 0.421875f, 1e-5f);
    EXPECT_FALSE(stage->exploded);

    harness().tapNode(node(c.taps[3]));
    // The door and the dog act on the press but the bomb on the release, so its shrink starts a
    // little later. Checking three and five frames after the tap suits both.
    harness().step(3);
    EXPECT_FALSE(stage->exploded) << "not before the shrink has ended";
    harness().step(2);  // 0.1 s since the press, or since the release for the bomb
    EXPECT_EQ(stage->exploded, c.burnsOut);
    EXPECT_NEAR(stage->fuse->getScaleX(), c.burnsOut ? 0.f : 0.421875f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Mixes, Stage7Taps,
    ::testing::Values(TapCase{"DoorOnly", {kDoor, kDoor, kDoor, kDoor}, true},
                      TapCase{"MixedThenBomb", {kDog, kBomb, kDoor, kBomb}, true},
                      TapCase{"DogSecondTapAsFourth", {kDoor, kDog, kBomb, kDog}, true},
                      TapCase{"DogFourthTap", {kDog, kDog, kDog, kDog}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Stage7Play, TheTapsShowTheirFramesAndSounds) {
    tapAndSettle(stage->door);
    EXPECT_EQ(stage->door->getFrameName(), "ob_door_2.png");
    EXPECT_EQ(play.effectCount("SE_btn.mp3"), 1);
    tapAndSettle(stage->raccoonDog);
    // The picture numbers do not follow the count of taps: the first tap shows 5 and the second 2.
    EXPECT_EQ(stage->raccoonDog->getFrameName(), "ob_raccoondog_5.png");
    tapAndSettle(stage->raccoonDog);
    EXPECT_EQ(stage->raccoonDog->getFrameName(), "ob_raccoondog_2.png");
    EXPECT_EQ(play.effectCount("SE_block.mp3"), 2);
    EXPECT_EQ(play.effectCount("SE_btn.mp3"), 1);
}

TEST_F(Stage7Play, TapsDuringTheShrinkAreIgnored) {
    for (lumen::Node* late :
         std::vector<lumen::Node*>{stage->door, stage->raccoonDog, stage->bomb}) {
        SCOPED_TRACE(late->getTag());
        // Each round starts from zero counts, so that a total of 1 means the door's tap was taken
        // and the late one dropped.
        stage->door->tapCount = 0;
        stage->raccoonDog->tapCount = 0;
        stage->bomb->tapCount = 0;
        harness().tapNode(stage->door);
        const std::string doorFrame = stage->door->getFrameName();
        const int clicks = play.effectCount("SE_btn.mp3") + play.effectCount("SE_block.mp3");
        harness().tapNode(late);
        EXPECT_EQ(counted(), 1);
        EXPECT_EQ(stage->door->getFrameName(), doorFrame);
        EXPECT_EQ(stage->raccoonDog->getFrameName(), "ob_raccoondog_1.png");
        EXPECT_EQ(play.effectCount("SE_btn.mp3") + play.effectCount("SE_block.mp3"), clicks);
        // Four frames since the first tap; the shrink takes six.
        harness().step(1);
        // False for as long as the shrink runs, the same span in which taps are dropped. It turns
        // true again on the sixth frame, 0.1 s after the first press.
        EXPECT_FALSE(stage->fuseBurning);
        harness().step(1);
        EXPECT_TRUE(stage->fuseBurning);
    }
}

TEST_F(Stage7Play, ABurntOutFuseShrinksToNothingAndTheBombExplodes) {
    // Nothing is left to take a quarter of: no division by the zero width.
    stage->fuse->setScaleX(0.f);
    // Called directly, so the shrink starts from a width of zero without a tap and its count.
    stage->fireFuse();
    harness().advance(0.12f);
    // A NaN compares false with every number, so a length check on it would never find the fuse
    // burnt out.
    EXPECT_FALSE(std::isnan(stage->fuse->getScaleX()));
    EXPECT_TRUE(stage->exploded);
}

// --- holding, aiming and flinging --------------------------------------------------------------

TEST_F(Stage7Play, AHoldShorterThanHalfASecondIsATap) {
    harness().hold(Harness::worldCentre(stage->bomb), 0.49f);
    EXPECT_EQ(stage->bomb->tapCount, 1);
    EXPECT_EQ(play.effectCount("SE_btn.mp3"), 1);
    EXPECT_FALSE(stage->aimArrow->isVisible());
    EXPECT_FLOAT_EQ(stage->holdTime, 0.f);
    EXPECT_FALSE(stage->bomb->isBombHeld);
    // The tap has started a shrink, which has to be over before the next press.
    harness().advance(0.12f);

    // Half a second shows the arrow; let go without a pull, the arrow hides and the bomb stays.
    const Vec2 start = stage->bomb->getPosition();
    harness().press(Harness::worldCentre(stage->bomb));
    // 29 frames are 0.483 s; the thirtieth completes the half second.
    harness().step(29);
    EXPECT_FALSE(stage->aimArrow->isVisible());
    harness().step(1);
    EXPECT_TRUE(stage->aimArrow->isVisible());
    harness().release(Harness::worldCentre(stage->bomb));
    // Without a pull the stretch is still 1, which starts no throw. The second that passes would
    // be long enough for a flight to show.
    harness().advance(1.f);
    EXPECT_FALSE(stage->aimArrow->isVisible());
    EXPECT_EQ(stage->bomb->tapCount, 1);
    EXPECT_EQ(stage->bomb->getPosition(), start);
    // Upper and lower case matter here: se_zoom.mp3 goes with the throw and SE_zoom.mp3 with the
    // single steps of the pull.
    EXPECT_EQ(play.effectCount("se_zoom.mp3"), 0);
}

TEST_F(Stage7Play, TheDragStretchesTheArrowStepByStep) {
    const Vec2 start = Harness::worldCentre(stage->bomb);
    harness().press(start);
    harness().advance(0.5f);
    // Down and further down, then back up, then above the start point.
    for (float dy : {-5.f, -10.f, -15.f, -12.f, 4.f}) {
        // The three moves down add 0.02 each and reach 1.06, the move up to -12 takes 0.02 off,
        // and the one above the start changes nothing, which leaves 1.04.
        harness().move(start + Vec2(0.f, dy));
        harness().step(1);
    }
    EXPECT_FLOAT_EQ(stage->aimArrow->getScaleY(), 1.04f);
    EXPECT_EQ(play.effectCount("SE_zoom.mp3"), 4) << "only below the start point";
    // 29 of these 40 moves lead from 1.04 to 1.62. A stretch of 1.60 still gets one more step, and
    // the moves after that change nothing.
    for (int i = 1; i <= 40; ++i) harness().move(start + Vec2(0.f, -20.f - i));
    EXPECT_NEAR(stage->aimArrow->getScaleY(), 1.62f, 1e-4f) << "one step past 1.6";
}

TEST_F(Stage7Play, AStraightPullFlingsTheBombStraightUpAndOutOfSight) {
    // These two taps are made before the throw and still count towards the five that open the
    // door.
    tapAndSettle(stage->door);
    tapAndSettle(stage->door);
    pullAndRelease(0.f, 3);  // stretch 1.06: 300 points a second
    EXPECT_FALSE(stage->aimArrow->isVisible());
    // With 3.14 for pi a right angle converts to 1.570796 x 180 / 3.14 = 90.046 degrees, so an
    // upright arrow may be off by 0.046, just inside the tolerance.
    EXPECT_NEAR(stage->aimArrow->getRotation(), 0.f, 0.05f);
    EXPECT_FLOAT_EQ(stage->aimArrow->getScaleY(), 1.f);
    EXPECT_EQ(play.effectCount("se_zoom.mp3"), 1);
    EXPECT_EQ(stage->bomb->tapCount, 0);

    const Vec2 start = stage->bomb->startPosition;
    // 800 points at 300 a second take 2.67 s; the small extra lets the last frame of the flight
    // pass.
    harness().advance(800.f / 300.f + 0.05f);
    EXPECT_NEAR(stage->bomb->getPositionX(), start.x, 1.5f);
    EXPECT_NEAR(stage->bomb->getPositionY(), start.y + 800.f, 0.01f);
    EXPECT_TRUE(stage->bombGone);
    harness().advance(1.f);
    EXPECT_NEAR(stage->bomb->getPositionY(), start.y + 800.f, 0.01f) << "it stays away";

    // The fuse keeps its length; the door opens on its fifth tap in all.
    const float fuseLeft = stage->fuse->getScaleX();
    // With the bomb gone, going past four taps in all does no harm. The dog gets only three,
    // because its fourth would open the panel's pop-up in the middle of the door taps.
    for (int i = 0; i < 3; ++i) tapAndSettle(stage->raccoonDog);
    tapAndSettle(stage->door);
    tapAndSettle(stage->door);
    EXPECT_FLOAT_EQ(stage->fuse->getScaleX(), fuseLeft);
    EXPECT_FALSE(gameOver());
    tapAndSettle(stage->door);
    EXPECT_EQ(stage->door->getFrameName(), "ob_door_6.png");
    EXPECT_EQ(play.effectCount("SE_room_shift.mp3"), 1);
    EXPECT_TRUE(gameOver());
    EXPECT_TRUE(play.scene()->getisClear());
    EXPECT_EQ(play.scene()->getexContent(), kClearText);
}

struct ThrowCase {
    const char* name;
    // The pull is opposite to the throw: -300 sends the bomb to the right.
    float dx;  // the pull's end beside its start
    int steps;
    // Follows from the number of steps: 3 stretch the arrow to 1.06, which gives 300, and 13
    // stretch it to 1.26, which gives 600.
    float speed;
};

class Stage7Throws : public Stage7Play, public ::testing::WithParamInterface<ThrowCase> {};

TEST_P(Stage7Throws, ASideThrowEndingBelowTheTopFallsBackOutOfSight) {
    const ThrowCase& c = GetParam();
    const Vec2 start = stage->bomb->startPosition;
    pullAndRelease(c.dx, c.steps);
    // Can be read after the release, which resets the stretch to 1 but keeps the angle.
    const float r = stage->aimArrow->getRotation();
    // The arrow turns clockwise from upright and the flight's angle runs counter-clockwise from
    // the x axis, hence 90 - r. The 3.14 has to match the stage: at r = 57 the real pi would shift
    // the end by about 0.23 points, far beyond the 0.01 allowed.
    const float a = (90.f - r) * 3.14f / 180.f;
    const Vec2 end = start + Vec2(std::cos(a), std::sin(a)) * 800.f;
    // Guards the test data: 40 is half the bomb's height, and an end wholly above the top would
    // bring no fall.
    ASSERT_LT(end.y - 40.f, 568.f) << "the flight ends below the top";
    EXPECT_EQ(end.x > start.x, c.dx < 0.f) << "a pull to one side throws to the other";

    harness().advance(800.f / c.speed + 0.02f);
    EXPECT_NEAR(stage->bomb->getPositionX(), end.x, 0.01f);
    EXPECT_TRUE(stage->bombGone);
    // The fall goes straight down at 400 points a second. Just before its time is up the bomb is
    // still above its start height, and just after that it rests there, with x unchanged.
    const float fall = end.y - start.y;
    harness().advance(fall / 400.f - 0.05f);
    EXPECT_GT(stage->bomb->getPositionY(), start.y);
    harness().advance(0.07f);
    EXPECT_NEAR(stage->bomb->getPositionX(), end.x, 0.01f);
    EXPECT_FLOAT_EQ(stage->bomb->getPositionY(), start.y);
}

INSTANTIATE_TEST_SUITE_P(Sides, Stage7Throws,
                         ::testing::Values(ThrowCase{"ToTheRight", -300.f, 3, 300.f},
                                           ThrowCase{"ToTheLeft", 300.f, 13, 600.f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Holds the bomb until the arrow shows, then aims and stretches the arrow as a pull would
// have left it, and lets go.
void throwWithArrow(Harness& harness, GameStage7* stage, float rotation, float stretch) {
    // The finger stays in place, so no drag step overwrites the angle and stretch set below. They
    // have to be set after the arrow appears and before the release, which turns them into the
    // throw.
    const Vec2 finger = Harness::worldCentre(stage->bomb);
    harness.press(finger);
    harness.advance(0.5f);
    ASSERT_TRUE(stage->aimArrow->isVisible());
    stage->aimArrow->setRotation(rotation);
    stage->aimArrow->setScaleY(stretch);
    harness.release(finger);
}

struct SpeedCase {
    const char* name;
    float stretch;
    float speed;  // points a second
};

class Stage7Speeds : public Stage7Play, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(Stage7Speeds, TheStretchAtTheReleaseSetsTheSpeedOfTheThrow) {
    const SpeedCase& c = GetParam();
    const Vec2 start = stage->bomb->getPosition();
    throwWithArrow(harness(), stage, 0.f, c.stretch);
    const int frames = 20;
    harness().step(frames);
    // 800 points eased in and out at the speed of the stretch's band.
    const float t = frames * Harness::kFrame * c.speed / 800.f;
    const float travelled = 400.f * (1.f - std::cos(3.14159265f * t));
    EXPECT_NEAR(stage->bomb->getPosition().distance(start), travelled, 0.5f);
}

// An upper bound belongs to its own band: 1.05 still gives 150 and 1.15 still 300. Beyond 2 the
// speed drops back to 550. A drag stops at about 1.62, so the last two rows need the arrow set by
// hand. The names use an underscore for the decimal point, as test names cannot contain a dot.
INSTANTIATE_TEST_SUITE_P(
    Bands, Stage7Speeds,
    ::testing::Values(SpeedCase{"JustOverOne", 1.01f, 150.f}, SpeedCase{"UpTo1_05", 1.05f, 150.f},
                      SpeedCase{"Over1_05", 1.06f, 300.f}, SpeedCase{"UpTo1_15", 1.15f, 300.f},
                      SpeedCase{"UpTo1_25", 1.2f, 450.f}, SpeedCase{"UpTo1_35", 1.3f, 600.f},
                      SpeedCase{"UpTo1_4", 1.38f, 680.f}, SpeedCase{"UpTo1_5", 1.45f, 830.f},
                      SpeedCase{"UpToTwo", 2.f, 910.f}, SpeedCase{"OverTwo", 2.1f, 550.f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Stage7Play, TheAimTakesPiAsThreePointOneFour) {
    // A drag as far to the side as the bomb's height and half the arrow's aims 45 degrees off
    // the vertical, less the error of 180 / 3.14 degrees a radian.
    const float lift =
        stage->bomb->getBoundingBox().size.height + 0.5f * stage->aimArrow->getContentSize().height;
    const Vec2 start = Harness::worldCentre(stage->bomb);
    harness().press(start);
    harness().advance(0.5f);
    harness().move(start + Vec2(lift, -5.f));
    // The angle of 45 degrees is 0.785398 radians; times 180 / 3.14 that is 45.02283, and 90 less
    // this gives 44.97717. The 5 points downwards do not enter the angle. A drag to the right
    // turns the arrow to the left, hence the minus sign.
    EXPECT_NEAR(stage->aimArrow->getRotation(), -44.97717f, 0.002f);
    harness().move(start + Vec2(-lift, -5.f));
    EXPECT_NEAR(stage->aimArrow->getRotation(), 44.97717f, 0.002f);
}

struct FallCase {
    const char* name;
    float rotation;  // of the arrow at the release
    bool fallsBack;
};

class Stage7FallBack : public Stage7Play, public ::testing::WithParamInterface<FallCase> {};

TEST_P(Stage7FallBack, OnlyABombEndingPartlyBelowTheTopFallsBack) {
    const FallCase& c = GetParam();
    const Vec2 start = stage->bomb->startPosition;
    const float a = (90.f - c.rotation) * 3.14f / 180.f;
    const Vec2 end = start + Vec2(std::cos(a), std::sin(a)) * 800.f;
    // With baseScale 1 and a height of 568 the bomb starts at y = 164. At 57 degrees it rises
    // 435.5, so its lower edge ends at 559.5, still on screen. At 55 degrees it rises 458.7 and
    // the edge ends at 582.7, above the top.
    const float half = 0.5f * stage->bomb->getBoundingBox().size.height;
    ASSERT_EQ(end.y - half <= 568.f, c.fallsBack) << "the flight's end against the top";

    throwWithArrow(harness(), stage, c.rotation, 1.45f);
    // Long enough for the flight, at the 830 points a second of a 1.45 stretch, and for a whole
    // fall after it. A bomb that ends above the top must still be up there by then.
    harness().advance(800.f / 830.f + (end.y - start.y) / 400.f + 0.1f);
    EXPECT_NEAR(stage->bomb->getPositionX(), end.x, 0.01f);
    EXPECT_NEAR(stage->bomb->getPositionY(), c.fallsBack ? start.y : end.y, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Ends, Stage7FallBack,
                         ::testing::Values(FallCase{"LowerHalfOnScreen", 57.f, true},
                                           FallCase{"WhollyAboveTheTop", 55.f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct GoneCase {
    const char* name;
    // The bomb's place from the visible area (320 x 568) and its trail to the left.
    std::function<Vec2(const lumen::Size& bomb, float trail)> centre;
    bool gone;
};

class Stage7Gone : public Stage7Play, public ::testing::WithParamInterface<GoneCase> {};

TEST_P(Stage7Gone, TheBombIsGoneOnlyWhollyAboveRightOrLeft) {
    const GoneCase& c = GetParam();
    // The fuse points to the right with the flame at its end, so on a bomb leaving to the left
    // they are the last to go and need this much extra distance.
    const float trail =
        stage->fuse->getBoundingBox().size.width + 0.5f * stage->fire->getBoundingBox().size.width;
    stage->bomb->setPosition(c.centre(stage->bomb->getBoundingBox().size, trail));
    harness().step(1);
    EXPECT_EQ(stage->bombGone, c.gone);
    const float fuseLeft = stage->fuse->getScaleX();
    harness().step(10);
    // Works in both directions: the length must stay the same for a gone bomb and must change over
    // ten frames for one still in play.
    EXPECT_EQ(stage->fuse->getScaleX() == fuseLeft, c.gone) << "a gone bomb's fuse stops";
}

// An edge that just meets the border is enough: a lower edge at 568 or a left edge at 320 is gone,
// one point less is not. Below the screen does not count, even when the bomb is wholly out of
// sight.
INSTANTIATE_TEST_SUITE_P(
    Places, Stage7Gone,
    ::testing::Values(
        GoneCase{"AboveTheTop",
                 [](const lumen::Size& b, float) { return Vec2(100, 568 + b.height / 2); }, true},
        GoneCase{"TouchingTheTop",
                 [](const lumen::Size& b, float) { return Vec2(100, 567 + b.height / 2); }, false},
        GoneCase{"RightOfTheScreen",
                 [](const lumen::Size& b, float) { return Vec2(320 + b.width / 2, 200); }, true},
        GoneCase{"OverTheRightEdge",
                 [](const lumen::Size& b, float) { return Vec2(319 + b.width / 2, 200); }, false},
        GoneCase{"LeftWithItsFuse",
                 [](const lumen::Size& b, float t) { return Vec2(-t - b.width / 2, 200); }, true},
        GoneCase{"FlameStillOnScreen",
                 [](const lumen::Size& b, float t) { return Vec2(1 - t - b.width / 2, 200); },
                 false},
        GoneCase{"BelowTheScreen", [](const lumen::Size& b, float) { return Vec2(100, -b.height); },
                 false}),
    [](const auto& info) { return std::string(info.param.name); });

// --- the raccoon dog and the panel -------------------------------------------------------------

TEST_F(Stage7Play, TheRaccoonDogGivesUpThePanelOnItsFourthTap) {
    ItemSprite* panel = stage->panel;
    ASSERT_NE(panel, nullptr);
    for (int i = 0; i < 3; ++i) tapAndSettle(stage->raccoonDog);
    EXPECT_EQ(stage->raccoonDog->getFrameName(), "ob_raccoondog_4.png");
    EXPECT_TRUE(stage->raccoonDog->holdsItem);
    EXPECT_EQ(play.effectCount("SE_block.mp3"), 3);

    const float fuseLeft = stage->fuse->getScaleX();
    // Tapped without the settling wait, since this tap starts no shrink and the pop-up has to be
    // examined while it is open.
    harness().tapNode(stage->raccoonDog);
    EXPECT_EQ(stage->popupItem, panel);
    EXPECT_TRUE(play.scene()->isItemPopUpOpen);
    EXPECT_TRUE(PrivateUserDefault::getIsExistsPanel(7));
    EXPECT_TRUE(stage->fuseBurning) << "no fuse call";

    // The stage stands still under the pop-up: no burn, no hold clock.
    stage->bomb->isBombHeld = true;
    // The flag set by hand would let the hold clock run if the stage were updated. It is cleared
    // before the pop-up closes, so that no hold begins once the stage moves again.
    harness().advance(1.f);
    EXPECT_FLOAT_EQ(stage->fuse->getScaleX(), fuseLeft);
    EXPECT_FLOAT_EQ(stage->holdTime, 0.f);
    stage->bomb->isBombHeld = false;

    harness().tapNode(play.closeButton());
    EXPECT_FALSE(play.scene()->isItemPopUpOpen);
    harness().advance(0.2f);
    EXPECT_EQ(stage->panel, nullptr);
    EXPECT_EQ(stage->getChildByTag(-1), nullptr) << "the panel node is gone";
    EXPECT_EQ(stage->raccoonDog->getFrameName(), "ob_raccoondog_3.png");
    EXPECT_LT(stage->fuse->getScaleX(), fuseLeft) << "burning again";
    // The fifth tap in all does not explode the bomb either: burning out goes with the fourth,
    // which was spent on the panel.
    tapAndSettle(stage->raccoonDog);
    EXPECT_EQ(stage->raccoonDog->tapCount, 5);
    EXPECT_FALSE(stage->exploded);
}

TEST_F(Stage7Play, WithThePanelOwnedTheRaccoonDogHidesNothing) {
    // Set on a stage that is already running, so the dog has to go by the stored flag when it is
    // tapped. Its fourth tap then ends on picture 3 without a pop-up.
    PrivateUserDefault::setIsExistsPanel(7, true);
    for (int i = 0; i < 4; ++i) tapAndSettle(stage->raccoonDog);
    EXPECT_EQ(stage->raccoonDog->getFrameName(), "ob_raccoondog_3.png");
    EXPECT_FALSE(stage->raccoonDog->holdsItem);
    EXPECT_EQ(stage->popupItem, nullptr);
    EXPECT_FALSE(play.scene()->isItemPopUpOpen);
}

}  // namespace
