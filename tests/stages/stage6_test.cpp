/*
 * Plays the sixth stage in a simulated game and checks four rooms joined in a ring, a key that
 * ages with the moves, and seats that open according to three knobs. The construction tests
 * compare the node tree with a table, once per screen shape. The play tests share a fixture that
 * starts the stage, drives it with taps, drags and stepped frames, and records trace lines so that
 * Java calls can be counted. Knob values act at the next move between rooms, which also ages the
 * key, so a test sets the knobs first and moves afterwards.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Label.h"
#include "Lumen.h"
#include "StageTestSupport.h"
#include "platform/NativeCallbacks.h"
#include "stages/GameStage6.h"

namespace {

using host::Harness;
using lumen::Vec2;
using stagetest::Geometry;
using stagetest::PlayScene;
using stagetest::Shape;

// Says that moving between the rooms turned back time and so made the key new. The comparison is
// exact, line breaks included.
constexpr const char* kClearText =
    "部屋の移動をすることで、\n時間を戻すことができたようです\n"
    "それにより鍵を新品に戻すことができました";
constexpr const char* kAdClosedText = "中身は広告でした。";
constexpr const char* kWornKeyText = "鍵がボロくて使えない";
// The trace sink joins kind and detail with one space, so kind "java" with detail
// "showOptionalAd(0)" arrives as this line. A different argument or spacing would no longer be
// counted.
constexpr const char* kAdCall = "java showOptionalAd(0)";

host::HarnessOptions withJava() {
    host::HarnessOptions options;
    options.startJvm = true;
    return options;
}

// The Java side reports that its advertisement was closed.
void reportAdClosed(Harness& harness) {
    // Called as a plain function, with null for the environment and the class. One frame is
    // stepped before the callers look at the comment box.
    Java_jp_brindlemoor_Morrowvane_Morrowvane_pushCloseEvent(nullptr, nullptr);
    harness.step(1);
}

class Stage6Play : public ::testing::Test {
protected:
    // The derived fixtures count no advertisement calls and pass plain options instead of this
    // default.
    explicit Stage6Play(const host::HarnessOptions& options = withJava()) : play(6, options) {}

    void SetUp() override {
        // The sink goes in before the start, so lines traced while the stage is built are recorded
        // too. It captures this and must not outlive the fixture.
        lumen::Trace::setSink([this](const std::string& kind, const std::string& detail) {
            trace.push_back(kind + " " + detail);
        });
        ASSERT_TRUE(play.start());
        stage = play.stageAs<GameStage6>();
        ASSERT_NE(stage, nullptr);
    }
    // Runs after a failed SetUp as well. trace is declared after play and is therefore destroyed
    // first; a line traced while play is torn down would otherwise go into a dead vector.
    void TearDown() override { lumen::Trace::setSink(nullptr); }

    // Moves around the ring with the arrows: negative counts go left.
    void move(int count) {
        // One tap per room, with 0.12 s each because the arrows ignore input during the 0.1 s
        // slide; a tap lost there would leave the ring one room short.
        lumen::Menu* menu = count < 0 ? stage->leftArrowMenu : stage->rightArrowMenu;
        for (int i = 0; i < std::abs(count); ++i) play.tapArrow(menu, 0.12f);
    }
    // Only stores the values: the monkeys and seats keep their old pose until the next move.
    void setKnobs(int a, int b, int c) { stage->meter->meterKnobValues = {a, b, c}; }
    // Seat n stands in the room at index n + 1, so move(n + 1) from the start brings it to the
    // front.
    void tapSeat(int seat) { play.harness.tapNode(stage->seats[seat]); }
    int adCalls() const {
        int n = 0;
        // The comparison yields 0 or 1, so n grows by one for a line that matches as a whole.
        for (const std::string& line : trace) n += line == kAdCall;
        return n;
    }
    lumen::Node* room(int index) const { return stage->rooms[index]; }

    PlayScene play;
    // Borrowed from the running scene. A test that replaces the scene must retain the stage first
    // if it goes on reading it.
    GameStage6* stage = nullptr;
    std::vector<std::string> trace;
};

// --- construction ------------------------------------------------------------------------------

struct BuildRow {
    const char* name;
    // {6, 8, 9, 10} reads as room 2, its seat, the ouch on the seat and the monkey on that. The
    // key's {21} makes it a direct child of the stage, so it does not slide away with a room.
    std::vector<int> path;  // tags from the stage; the last is the node's own
    int z;
    const char* frame;  // or the class of a plain node
    Vec2 anchor;
    // False expects a scale of 1. The ouch and monkey sprites hang below a scaled seat and inherit
    // its scale, so a baseScale of their own would apply twice. Plant 5 also stays at 1, although
    // plants 6 and 7 are scaled.
    bool scaled;  // by baseScale
    // A function, because window size and baseScale differ with the shape. With w = 320, h = 568
    // and bs = 1 the door's row gives (300, 268).
    std::function<Vec2(const Geometry&)> position;
};

// Door 120 x 200 points, seat 100 x 100, ouch 80 x 60, key 40 x 40 (pictures at half size).
const std::vector<BuildRow> kBuildRows = {
    {"room 1", {2}, 2, "Layer", {0, 0}, false, [](const Geometry&) { return Vec2(0, 0); }},
    {"door",
     {2, 3},
     3,
     "ob_door_1.png",
     {1, 0},
     true,
     [](const Geometry& g) { return Vec2(g.w - 20, g.h / 2 - 16 * g.bs); }},
    {"panel",
     {-1},
     0,
     "ob_panel_6.png",
     {0.5f, 0.5f},
     true,
     [](const Geometry&) { return Vec2(-1000, -1000); }},
    {"key",
     {21},
     21,
     "item_key_7.png",
     {0.5f, 0.5f},
     true,
     [](const Geometry& g) { return Vec2(20 * g.bs + 15, 20 * g.bs + 55 * g.bs); }},
    {"wall clock",
     {2, 4},
     4,
     "ob_wallclock_1.png",
     {0, 0},
     true,
     [](const Geometry& g) { return Vec2(30, g.h / 2 - 16 * g.bs + 200 * g.bs); }},
    {"meter",
     {2, 5},
     5,
     "ob_meter.png",
     {0.5f, 1},
     true,
     [](const Geometry& g) { return Vec2(g.w / 2, g.h / 2 - 20); }},
    {"room 2", {6}, 6, "Layer", {0, 0}, false, [](const Geometry& g) { return Vec2(g.w, 0); }},
    {"plant 5",
     {6, 7},
     7,
     "ob_plant_5.png",
     {0, 0},
     false,
     [](const Geometry& g) { return Vec2(30, g.h / 2 - 20); }},
    {"seat 0",
     {6, 8},
     8,
     "ob_seat_1.png",
     {0.5f, 1},
     true,
     [](const Geometry& g) { return Vec2(g.w / 2, g.h / 2 - 40); }},
    {"ouch 0",
     {6, 8, 9},
     9,
     "ob_ouch_1.png",
     {0.5f, 0},
     false,
     [](const Geometry&) { return Vec2(50, 72.5f); }},
    {"monkey 0",
     {6, 8, 9, 10},
     10,
     "ob_monkey_1.png",
     {0.5f, 0},
     false,
     [](const Geometry&) { return Vec2(35, 25); }},
    {"room 3",
     {11},
     11,
     "Layer",
     {0, 0},
     false,
     [](const Geometry& g) { return Vec2(2 * g.w, 0); }},
    {"plant 6",
     {11, 12},
     12,
     "ob_plant_6.png",
     {0, 0},
     true,
     [](const Geometry& g) { return Vec2(30, g.h / 2 - 20); }},
    {"seat 1",
     {11, 13},
     13,
     "ob_seat_1.png",
     {0.5f, 1},
     true,
     [](const Geometry& g) { return Vec2(g.w / 2, g.h / 2 - 40); }},
    {"ouch 1",
     {11, 13, 14},
     14,
     "ob_ouch_1.png",
     {0.5f, 0},
     false,
     [](const Geometry&) { return Vec2(50, 72.5f); }},
    {"monkey 1",
     {11, 13, 14, 15},
     15,
     "ob_monkey_2.png",
     {0.5f, 0},
     false,
     [](const Geometry&) { return Vec2(35, 25); }},
    {"room 4",
     {16},
     16,
     "Layer",
     {0, 0},
     false,
     [](const Geometry& g) { return Vec2(3 * g.w, 0); }},
    {"plant 7",
     {16, 17},
     17,
     "ob_plant_7.png",
     {0, 0},
     true,
     [](const Geometry& g) { return Vec2(30, g.h / 2 - 20); }},
    {"seat 2",
     {16, 18},
     18,
     "ob_seat_1.png",
     {0.5f, 1},
     true,
     [](const Geometry& g) { return Vec2(g.w / 2, g.h / 2 - 40); }},
    {"ouch 2",
     {16, 18, 19},
     19,
     "ob_ouch_1.png",
     {0.5f, 0},
     false,
     [](const Geometry&) { return Vec2(50, 72.5f); }},
    {"monkey 2",
     {16, 18, 19, 20},
     20,
     "ob_monkey_3.png",
     {0.5f, 0},
     false,
     [](const Geometry&) { return Vec2(35, 27.5f); }},
};

// Not derived from the play fixture, because each shape needs its own harness options before the
// scene is made.
class Stage6Build : public ::testing::TestWithParam<Shape> {};

TEST_P(Stage6Build, BuildsTheRingAsTheTableSays) {
    const Shape shape = GetParam();
    PlayScene play(6, stagetest::optionsForFrame(shape.frameWidth, shape.frameHeight));
    ASSERT_TRUE(play.start());
    auto* stage = play.stageAs<GameStage6>();
    ASSERT_NE(stage, nullptr);
    // A fatal failure inside a helper returns only from that helper; the wrapper makes it end the
    // test, before the geometry of a wrong window is used.
    ASSERT_NO_FATAL_FAILURE(stagetest::expectWindow(stage, shape));
    const Geometry g = stagetest::geometryOf(stage);

    for (const BuildRow& row : kBuildRows) {
        stagetest::BuiltNode built = stagetest::builtAt(stage, row.path);
        built.z = row.z;
        built.frameOrClass = row.frame;
        built.plainSize = stage->winSize;
        built.anchor = row.anchor;
        built.position = row.position(g);
        built.scale = row.scaled ? g.bs : 1.f;
        ASSERT_NO_FATAL_FAILURE(stagetest::expectBuilt(row.name, built));
    }

    // This is the order of the ring: currentRoom indexes the same vector, so index 3 is room 4
    // with tag 16. The size is asserted first because the loop indexes both lists.
    const std::vector<int> ringTags{2, 6, 11, 16};
    ASSERT_EQ(stage->rooms.size(), ringTags.size());
    for (size_t i = 0; i < ringTags.size(); ++i) EXPECT_EQ(stage->rooms[i]->getTag(), ringTags[i]);
    EXPECT_EQ(stage->currentRoom, 0);
    EXPECT_TRUE(stage->leftArrowMenu->isVisible());
    EXPECT_TRUE(stage->rightArrowMenu->isVisible());
    // A refused key travels back to homePosition, so that has to be the place where the stage
    // first put it.
    EXPECT_EQ(stage->agingKey->homePosition, stage->agingKey->getPosition());
    EXPECT_FALSE(stage->agingKey->isInItemBox) << "the key starts worn";
    EXPECT_FLOAT_EQ(stage->wallClock->clockHand->getRotation(), 90.f);
    for (ObjectSprite* seat : stage->seats) EXPECT_FALSE(seat->isSeatActive);
}

INSTANTIATE_TEST_SUITE_P(Shapes, Stage6Build, ::testing::ValuesIn(stagetest::tableShapes()),
                         stagetest::shapeName);

TEST(Stage6Replay, AnOwnedPanelIsNotBuiltAgain) {
    PlayScene play(6);
    // Stored before start(), because the panel is left out while the stage is being built.
    PrivateUserDefault::setIsExistsPanel(6, true);
    ASSERT_TRUE(play.start());
    auto* stage = play.stageAs<GameStage6>();
    EXPECT_EQ(stage->panel, nullptr);
    EXPECT_EQ(stage->getChildByTag(-1), nullptr);
}

// --- the ring, the clock and the key -----------------------------------------------------------

TEST_F(Stage6Play, TheRingWrapsAtBothEnds) {
    // Left from room 1: room 4 comes in from the left.
    stage->leftTouched();
    // Calling leftTouched() directly leaves the slide unplayed, which move() would have finished.
    // The index has already wrapped from 0 to 3, and room 4 waits one screen width to the left.
    EXPECT_EQ(stage->currentRoom, 3);
    EXPECT_FLOAT_EQ(room(3)->getPositionX(), -320.f);
    EXPECT_FALSE(stage->inputEnabled);
    stage->rightTouched();  // ignored during the slide
    EXPECT_EQ(stage->currentRoom, 3);
    // Five frames of 1/60 s are 0.083 s, so the slide is still running; the sixth completes it.
    play.harness.step(5);
    EXPECT_FALSE(stage->inputEnabled);
    play.harness.step(1);
    EXPECT_TRUE(stage->inputEnabled) << "the slide takes 0.1 s";
    EXPECT_FLOAT_EQ(room(3)->getPositionX(), 0.f);
    EXPECT_FLOAT_EQ(room(0)->getPositionX(), 320.f);

    // Right from room 4: room 1 comes in from the right.
    move(1);
    EXPECT_EQ(stage->currentRoom, 0);
    EXPECT_FLOAT_EQ(room(0)->getPositionX(), 0.f);
    move(3);
    EXPECT_EQ(stage->currentRoom, 3);
    move(1);
    EXPECT_EQ(stage->currentRoom, 0);
    // Exactly one room may stand at x = 0 after the wraps, so the equality also fails if a second
    // room was left there.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(room(i)->getPositionX() == 0.f, i == 0) << "room index " << i;
    }

    // A comment disables both arrows.
    stage->showComment("test");
    move(1);
    EXPECT_EQ(stage->currentRoom, 0);
}

struct AgeCase {
    const char* name;
    std::vector<int> moves;  // arrow runs in order, negative to the left
    // The age starts at 7 and changes by 0.25 a move, down to the left and up to the right: 24
    // moves left give 7 - 6 = 1. The key is usable at 1 and below, and a move back to 1.25 takes
    // that away again.
    float age;
    // Stays between 1 and 7 while the age may leave that range: -0.5 shows picture 1 and 8 shows
    // picture 7.
    int frame;
    bool usable;
};

class Stage6Ageing : public Stage6Play, public ::testing::WithParamInterface<AgeCase> {
protected:
    Stage6Ageing() : Stage6Play(host::HarnessOptions()) {}
};

TEST_P(Stage6Ageing, TheKeyAgesWithTheMovesAndTheClockTurns) {
    const AgeCase& c = GetParam();
    int net = 0;
    for (int run : c.moves) {
        move(run);
        net += run;
    }
    EXPECT_FLOAT_EQ(stage->agingKey->keyAge, c.age);
    EXPECT_EQ(stage->agingKey->getFrameName(), "item_key_" + std::to_string(c.frame) + ".png");
    EXPECT_EQ(stage->agingKey->isInItemBox, c.usable);
    // The angle is not wrapped into one turn. For {4, -28} the net is -24, which puts the hand at
    // 90 - 180 = -90 degrees.
    EXPECT_FLOAT_EQ(stage->wallClock->clockHand->getRotation(), 90.f + 7.5f * net);
}

INSTANTIATE_TEST_SUITE_P(Moves, Stage6Ageing,
                         ::testing::Values(AgeCase{"OneLeft", {-1}, 6.75f, 7, false},
                                           AgeCase{"FourLeft", {-4}, 6.f, 6, false},
                                           AgeCase{"TwentyFourLeft", {-24}, 1.f, 1, true},
                                           AgeCase{"PastNew", {-30}, -0.5f, 1, true},
                                           AgeCase{"OneRightAfterNew", {-24, 1}, 1.25f, 1, false},
                                           AgeCase{"RightFromTheStart", {4}, 8.f, 7, false},
                                           AgeCase{"RightThenBack", {4, -28}, 1.f, 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- monkeys and seats -------------------------------------------------------------------------

struct PoseCase {
    const char* name;
    std::array<int, 3> knobs;
    // One picture for all three seats: 1 when the knobs differ, otherwise the common knob value
    // plus 1.
    const char* ouch;
    int activeSeat;  // -1: none
};

class Stage6Poses : public Stage6Play, public ::testing::WithParamInterface<PoseCase> {
protected:
    Stage6Poses() : Stage6Play(host::HarnessOptions()) {}
};

TEST_P(Stage6Poses, KnobsPoseTheMonkeysAtTheNextMove) {
    const PoseCase& c = GetParam();
    // Seat 0 opened under an earlier pose, to see which settings close it.
    setKnobs(1, 1, 1);
    // Applies the pose and also brings room 2, where seat 0 stands, to the front.
    move(1);
    tapSeat(0);
    ASSERT_TRUE(stage->seats[0]->isOpened);

    stage->meter->meterKnobValues = c.knobs;
    EXPECT_EQ(stage->monkeySprites[2]->getFrameName(), "ob_monkey_1.png") << "not before a move";
    move(1);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(stage->monkeySprites[i]->getFrameName(),
                  "ob_monkey_" + std::to_string(c.knobs[i]) + ".png");
        EXPECT_EQ(stage->ouchSprites[i]->getFrameName(), c.ouch);
        EXPECT_EQ(stage->seats[i]->isSeatActive, i == c.activeSeat);
    }
    EXPECT_EQ(stage->seats[1]->holdsItem, c.activeSeat == 1);
    // A changed knob sum closes the seats. The sum set above was 3, so only the row with three
    // ones keeps seat 0 open.
    const bool sameSum = c.knobs[0] + c.knobs[1] + c.knobs[2] == 3;
    EXPECT_EQ(stage->seats[0]->isOpened, sameSum);
    EXPECT_EQ(stage->seats[0]->getFrameName(), sameSum ? "ob_seat_2.png" : "ob_seat_1.png");
    // The earlier tap stays counted when the new pose activates some seat, even a different one,
    // and is back at 0 when it activates none.
    EXPECT_EQ(stage->seats[0]->tapCount, c.activeSeat < 0 ? 0 : 1);
}

// Start, Falling and Mixed add up to 6 just as AllTwo does, so these rows show that an active seat
// needs three equal knobs and not merely a certain sum.
INSTANTIATE_TEST_SUITE_P(Knobs, Stage6Poses,
                         ::testing::Values(PoseCase{"Start", {1, 2, 3}, "ob_ouch_1.png", -1},
                                           PoseCase{"AllOne", {1, 1, 1}, "ob_ouch_2.png", 0},
                                           PoseCase{"AllTwo", {2, 2, 2}, "ob_ouch_3.png", 1},
                                           PoseCase{"AllThree", {3, 3, 3}, "ob_ouch_4.png", 2},
                                           PoseCase{"Falling", {3, 2, 1}, "ob_ouch_1.png", -1},
                                           PoseCase{"Mixed", {1, 3, 2}, "ob_ouch_1.png", -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Stage6Play, AnEmptySeatShowsOneAdvertisementPerOpening) {
    tapSeat(0);
    EXPECT_EQ(adCalls(), 0) << "inactive before any pose";

    setKnobs(1, 1, 1);
    move(1);
    tapSeat(0);
    // Meets a seat that is already open, so it brings neither a second advertisement nor a second
    // sound.
    tapSeat(0);
    EXPECT_EQ(adCalls(), 1);
    EXPECT_EQ(play.effectCount("SE_box.mp3"), 1);
    EXPECT_EQ(stage->seats[0]->getFrameName(), "ob_seat_2.png");

    // Moving about under the same knob sum keeps it open.
    move(1);
    move(-1);
    tapSeat(0);
    EXPECT_EQ(adCalls(), 1);

    // Another sum closes the seats; the pose selected again opens a fresh one.
    setKnobs(1, 2, 3);
    move(1);
    setKnobs(1, 1, 1);
    move(-1);
    EXPECT_EQ(stage->seats[0]->getFrameName(), "ob_seat_1.png");
    tapSeat(0);
    EXPECT_EQ(adCalls(), 2);
    EXPECT_EQ(play.effectCount("SE_box.mp3"), 2);
}

TEST_F(Stage6Play, ThePanelLiesInTheSecondSeatUntilTheSecondTap) {
    setKnobs(2, 2, 2);
    move(2);
    // Kept for comparing with popupItem. Closing the pop-up removes the node and clears the
    // stage's pointer, so this copy must not be followed after that.
    ItemSprite* panel = stage->panel;
    ASSERT_NE(panel, nullptr);
    // The first tap opens the seat with the panel still inside, picture 3, and plays the box
    // sound. The second takes the panel out, which leaves picture 2, without a sound.
    tapSeat(1);
    EXPECT_EQ(stage->seats[1]->getFrameName(), "ob_seat_3.png");
    EXPECT_NE(stage->popupItem, panel);
    EXPECT_EQ(play.effectCount("SE_box.mp3"), 1);

    tapSeat(1);
    EXPECT_EQ(stage->seats[1]->getFrameName(), "ob_seat_2.png");
    EXPECT_EQ(stage->popupItem, panel);
    EXPECT_TRUE(PrivateUserDefault::getIsExistsPanel(6)) << "stored as the pop-up opens";
    EXPECT_EQ(adCalls(), 0);
    EXPECT_EQ(play.effectCount("SE_box.mp3"), 1);

    play.harness.advance(0.8f);
    play.harness.tapNode(play.closeButton());
    play.harness.advance(0.2f);
    EXPECT_EQ(stage->panel, nullptr);
    EXPECT_EQ(stage->getChildByTag(-1), nullptr) << "the panel node is gone";
    EXPECT_TRUE(stage->seats[1]->isSeatActive);
    EXPECT_FALSE(stage->seats[1]->holdsItem);
    EXPECT_TRUE(stage->items.empty());
    // Taking the panel starts no new opening: the seat stays open and active but has nothing more
    // to show.
    tapSeat(1);
    EXPECT_EQ(adCalls(), 0) << "still the same opening";
}

TEST_F(Stage6Play, WithThePanelOwnedTheSecondSeatHoldsAnAdvertisement) {
    // The stage has already been built with its panel, so the seat has to go by the stored flag
    // when it is posed.
    PrivateUserDefault::setIsExistsPanel(6, true);
    setKnobs(2, 2, 2);
    move(2);
    EXPECT_FALSE(stage->seats[1]->holdsItem);
    tapSeat(1);
    EXPECT_EQ(adCalls(), 1);
    EXPECT_EQ(stage->seats[1]->getFrameName(), "ob_seat_2.png");
}

// --- the advertisement-closed notice ----------------------------------------------------------

TEST_F(Stage6Play, TheClosedAdvertisementIsNamedInTheCommentBox) {
    reportAdClosed(play.harness);
    EXPECT_TRUE(stage->commentWindow->isVisible());
    EXPECT_EQ(stage->commentLabel->getString(), kAdClosedText);
    EXPECT_FALSE(stage->leftArrowMenu->isEnabled());
    EXPECT_FALSE(play.scene()->getisShowComment()) << "the notice raises no comment flag";

    // Without the flag the comment box closes silently.
    const int clicks = play.effectCount("SE_btn.mp3");
    play.harness.tapNode(stage->commentWindow);
    EXPECT_FALSE(stage->commentWindow->isVisible());
    EXPECT_EQ(play.effectCount("SE_btn.mp3"), clicks);
}

TEST_F(Stage6Play, NoCommentOnceTheGameIsOverOrTheStageHasLeft) {
    // Keeps the stage alive through the scene change so that its window can still be read;
    // release() at the end gives this reference back.
    stage->retain();
    play.scene()->setIsGameOver(true);
    reportAdClosed(play.harness);
    EXPECT_FALSE(stage->commentWindow->isVisible());

    lumen::Director::getInstance()->replaceScene(lumen::Scene::create());
    play.harness.step(2);
    ASSERT_EQ(stage->getParent(), nullptr);
    reportAdClosed(play.harness);
    EXPECT_FALSE(stage->commentWindow->isVisible()) << "the listener went with the stage";
    stage->release();
}

// --- the way out -------------------------------------------------------------------------------

TEST_F(Stage6Play, TheRenewedKeyOpensTheDoor) {
    ItemSprite* key = stage->agingKey;
    // At its starting age of 7 the key is refused, and closing the comment sends it home.
    play.harness.drag(Harness::worldCentre(key), Harness::worldCentre(stage->door), 0.3f);
    EXPECT_EQ(stage->commentLabel->getString(), kWornKeyText);
    EXPECT_TRUE(play.scene()->getisShowComment());
    play.harness.tapNode(stage->commentWindow);
    play.harness.advance(0.2f);
    EXPECT_EQ(key->getPosition(), key->homePosition);

    // 24 moves do two things: they lower the age from 7 to 1, just low enough, and they make six
    // full rounds of four rooms, so the door is in front again.
    move(-24);
    ASSERT_TRUE(key->isInItemBox);
    ASSERT_EQ(stage->currentRoom, 0);
    // Taken as a base, so that the check below counts the door's sound apart from any played
    // during the moves.
    const int shifts = play.effectCount("SE_room_shift.mp3");
    play.harness.drag(Harness::worldCentre(key), Harness::worldCentre(stage->door), 0.3f);
    EXPECT_FALSE(key->isVisible());
    EXPECT_EQ(play.effectCount("SE_key_1.mp3"), 1);
    play.harness.advance(0.5f);
    EXPECT_EQ(play.effectCount("SE_room_shift.mp3"), shifts + 1);
    ASSERT_TRUE(play.harness.runUntil([&] { return play.scene()->getIsGameOver(); }, 2.f));
    EXPECT_TRUE(play.scene()->getisClear());
    EXPECT_EQ(play.scene()->getexContent(), kClearText);
}

}  // namespace
