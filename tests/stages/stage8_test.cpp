/*
 * Checks how stage 8 is built and how it reacts to compass heading, microphone level and touches.
 * The Stage8Play fixture starts the scene, feeds in headings and levels as device commands, steps
 * frames by hand and records trace lines, so tests can count Java calls as well as inspect nodes.
 * Closing the start pop-up stores the front; from then on the stage reads the heading every frame,
 * slides an outside view in while the phone faces the opposite way, and clears after three
 * unbroken seconds there. A device value has to be set before the step that is meant to read it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "ColorLayer.h"
#include "Label.h"
#include "Lumen.h"
#include "ScriptRunner.h"
#include "StageTestSupport.h"
#include "stages/GameStage8.h"

namespace {

using host::Harness;
using lumen::Vec2;
using stagetest::Geometry;
using stagetest::PlayScene;
using stagetest::Shape;

constexpr const char* kClearText = "すでに外にいたようです";
// The call constants must equal a whole trace entry, which the fixture's sink builds as kind, one
// space, detail. count() compares complete lines, so a changed space or argument would make the
// counts drop to zero.
constexpr const char* kHeadingCall = "java getMagneticHeading()";
constexpr const char* kLevelCall = "java getAmplitudeEMA()";
constexpr const char* kMicOnCall = "java enableMicBlow(true)";
constexpr const char* kMicOffCall = "java enableMicBlow(false)";
// Tests on the Stage8Play fixture rely on this constant because they run at the default frame
// size. The build test runs through several shapes and takes the width from Geometry instead.
constexpr float kW = 320.f;  // window width in points

// Starts the JVM on top of the plain frame options, for tests that watch the heading and
// microphone calls. The build and replay tests read neither and do without it.
host::HarnessOptions withJava(float width = 640.f, float height = 1136.f) {
    host::HarnessOptions options = stagetest::optionsForFrame(width, height);
    options.startJvm = true;
    return options;
}

// Seventeen significant digits bring a double back unchanged after the trip through command text.
// The blow cases need that: plain %g would print 1.9500001 as 1.95 and merge two cases with
// opposite results. The longest output, with sign, point and exponent, fits well within 48
// characters.
std::string number(double value) {
    char text[48];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// The play scene of stage 8 with the Java side answering heading and microphone level.
class Stage8Play : public ::testing::Test {
protected:
    // The default argument lets gtest construct the fixture, and the parameterised suites below
    // inherit it without a constructor of their own.
    explicit Stage8Play(const host::HarnessOptions& options = withJava())
        : play(8, options), device(play.harness) {
        host::registerDeviceCommands(device);
    }

    void SetUp() override {
        // Installed before anything else, so that calls made while the scene starts are recorded
        // too. A count of zero later on therefore covers the whole run since SetUp.
        lumen::Trace::setSink([this](const std::string& kind, const std::string& detail) {
            trace.push_back(kind + " " + detail);
        });
        // Heading, level and permission get known values before the scene starts, so no test
        // inherits what an earlier one left behind.
        setDevice("heading 0");
        setDevice("mic 0");
        setDevice("mic-permission 1");
        StageManager::getInstance()->setisMicPermissionOn(true);
        // A fatal failure in SetUp makes gtest skip the test body, so the bodies can use stage
        // without checking it for null.
        ASSERT_TRUE(play.start());
        stage = play.stageAs<GameStage8>();
        ASSERT_NE(stage, nullptr);
    }
    // The sink holds this fixture's pointer and has to go before the fixture does. As trace is
    // declared last, it is destroyed before play, and a line traced while play shuts down would
    // otherwise be appended to a dead vector.
    void TearDown() override { lumen::Trace::setSink(nullptr); }

    // Adds the newline that ends the command. A rejected command is reported with its error text
    // but does not stop the test.
    void setDevice(const std::string& command) {
        std::string error;
        EXPECT_TRUE(device.run(command + "\n", error)) << error;
    }
    void setHeading(double degrees) { setDevice("heading " + number(degrees)); }
    void setLevel(double level) { setDevice("mic " + number(level)); }
    // Faces the heading for the frames.
    void face(double degrees, int frames = 1) {
        // The heading goes in before the step, so the first of the frames already sees it; face(x)
        // with one frame is enough to turn the view.
        setHeading(degrees);
        play.harness.step(frames);
    }
    // The start pop-up closed while the phone points at the front.
    void closeStartPopUp(double front) {
        // The heading must be set first, because closing takes the current one as the front. With
        // a front of 90 the sector facing away becomes 225 to 315. The handler is called directly,
        // so this shortcut does not exercise the button; the first pop-up test taps it for real.
        setHeading(front);
        stage->closeSilentTouched(nullptr);
    }
    // Walks from the board to its menu to the menu's first child and gives null as soon as one of
    // them is missing.
    lumen::Node* startCloseButton() const {
        lumen::Node* board = stage->getChildByTag(31);
        lumen::Node* menu = board ? board->getChildByTag(29) : nullptr;
        return menu && !menu->getChildren().empty() ? menu->getChildren().front() : nullptr;
    }
    // Counts matches since SetUp, not since the last call. Tests that care about a few frames take
    // a baseline first and compare the difference.
    int count(const std::string& line) const {
        int n = 0;
        for (const std::string& entry : trace) n += entry == line;
        return n;
    }
    bool gameOver() const { return play.scene()->getIsGameOver(); }

    // The rooms side by side with the current one on screen, the outside view off the screen
    // (the arrows leave it where the last turn put it).
    void expectRoomsInPlace() const {
        // The index i counts from 0 but currentRoom from 1, hence the i + 1. With room 2 current
        // the rooms stand at -320, 0 and 320.
        for (int i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(stage->rooms[i]->getPositionX(), (i + 1 - stage->currentRoom) * kW)
                << "room " << i + 1;
        }
        EXPECT_GE(std::fabs(stage->outsideLayer->getPositionX()), kW);
        // Input being enabled again shows that no slide is still holding it back, so callers must
        // let the slide finish first.
        EXPECT_TRUE(stage->inputEnabled);
    }
    // The outside view on screen, the rooms in a row on the side it came from; the room
    // beside the current one lies under the view.
    void expectOutsideInPlace() const {
        EXPECT_FLOAT_EQ(stage->outsideLayer->getPositionX(), 0.f);
        // The current room is pushed one width away, to the side opposite the view's origin. If
        // the view came from the left with room 2 current, the rooms stand at 0, 320 and 640 and
        // room 1 is under the view; from the right they stand at -640, -320 and 0, with room 3
        // there.
        const float current = stage->outsideOnLeft ? kW : -kW;
        for (int i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(stage->rooms[i]->getPositionX(),
                            current + (i + 1 - stage->currentRoom) * kW)
                << "room " << i + 1;
        }
        EXPECT_TRUE(stage->inputEnabled);
    }

    // Must stay declared before device: members are initialised in declaration order, and device
    // is built from play.harness.
    PlayScene play;
    host::ScriptRunner device;
    GameStage8* stage = nullptr;
    std::vector<std::string> trace;
};

}  // namespace

namespace {

// --- construction ------------------------------------------------------------------------------

using Locate = std::function<lumen::Node*(GameStage8*)>;

// An empty path yields the stage itself, which is how the table names it as a parent. A missing
// node anywhere on the path yields null instead of a crash. The path is captured by value because
// the returned function outlives this call.
Locate tags(std::vector<int> path) {
    return [path](GameStage8* stage) {
        lumen::Node* node = stage;
        for (int tag : path) node = node ? node->getChildByTag(tag) : nullptr;
        return node;
    };
}

// The cabinet's items share the tag 99, so a tag cannot tell them apart and the search goes by
// item type.
Locate cabinetItem(GItemType type) {
    return [type](GameStage8* stage) -> lumen::Node* {
        lumen::Node* cabinet = tags({2, 3})(stage);
        // Both arms have to be vectors, so that a missing cabinet simply means an empty loop and a
        // null result.
        for (lumen::Node* child : cabinet ? cabinet->getChildren() : std::vector<lumen::Node*>{}) {
            auto* item = dynamic_cast<ItemSprite*>(child);
            if (item && item->type == type) return item;
        }
        return nullptr;
    };
}

// One expected node. The node and parent are functions because the table is built before any stage
// exists; they are run against the live stage for each shape.
struct BuildRow {
    const char* name;
    Locate node;
    Locate parent;
    int tag, z;
    const char* frame;  // or the class of a node that is not a sprite
    Vec2 anchor;
    bool scaled;  // by baseScale
    // A function, since width, height and base scale change with the shape. The y of a centred
    // cabinet item is half its picture height plus the height of its lower edge: the alarm is 40
    // high, so 20 + 140 puts its centre at 160, and the cucumber, 50 high, gets 25 + 97.5.
    std::function<Vec2(const Geometry&)> position;
};

// Pictures in points: cabinet 200 x 150, alarm 40 x 40, cucumber 30 x 50, screwdriver 20 x 60,
// signboard 120 x 60, window 220 x 130, man 30 x 70, bird 30 x 20, start board 280 x 250.
const std::vector<BuildRow> kBuildRows = {
    {"room 1",
     tags({2}),
     tags({}),
     2,
     2,
     "Layer",
     {0, 0},
     false,
     [](const Geometry& g) { return Vec2(-g.w, 0); }},
    {"room 2",
     tags({4}),
     tags({}),
     4,
     4,
     "Layer",
     {0, 0},
     false,
     [](const Geometry&) { return Vec2(0, 0); }},
    {"room 3",
     tags({8}),
     tags({}),
     8,
     8,
     "Layer",
     {0, 0},
     false,
     [](const Geometry& g) { return Vec2(g.w, 0); }},
    {"outside",
     tags({15}),
     tags({}),
     15,
     15,
     "Layer",
     {0, 0},
     false,
     [](const Geometry& g) { return Vec2(2 * g.w, 0); }},
    {"cabinet",
     tags({2, 3}),
     tags({2}),
     3,
     3,
     "ob_cabinet.png",
     {0, 0},
     true,
     [](const Geometry& g) { return Vec2(20, g.h / 2 - 20); }},
    {"alarm",
     cabinetItem(GItemType::Alarm),
     tags({2, 3}),
     99,
     99,
     "ob_alarm.png",
     {0.5f, 0.5f},
     false,
     [](const Geometry& g) { return Vec2(100 * g.bs, 20 + 140); }},
    {"cucumber",
     cabinetItem(GItemType::Cucumber),
     tags({2, 3}),
     99,
     99,
     "ob_cucumber.png",
     {0.5f, 0.5f},
     false,
     [](const Geometry& g) { return Vec2(100 * g.bs, 25 + 97.5f); }},
    {"screwdriver",
     cabinetItem(GItemType::Screwdriver),
     tags({2, 3}),
     99,
     99,
     "ob_screwdriver.png",
     {0.5f, 0.5f},
     false,
     [](const Geometry& g) { return Vec2(100 * g.bs, 30 + 13); }},
    {"signboard",
     tags({4, 7}),
     tags({4}),
     7,
     7,
     "ob_signboard.png",
     {0.5f, 0},
     false,
     [](const Geometry& g) { return Vec2(160, g.h / 2 - 50); }},
    {"window",
     tags({4, 6}),
     tags({4}),
     6,
     6,
     "ob_window.png",
     {0, 0},
     true,
     [](const Geometry& g) { return Vec2(0, g.h / 2 - 50 + 60 + 30 * g.bs); }},
    {"man",
     tags({4, 6, 5}),
     tags({4, 6}),
     5,
     -1,
     "ob_man_1.png",
     {1, 0},
     false,
     // One frame into his 4 s walk from the window's right edge to x = his width.
     [](const Geometry& g) { return Vec2(220 * g.bs - (220 * g.bs - 30) / 240, 22.5f); }},
    {"radio",
     tags({8, 10}),
     tags({8}),
     10,
     10,
     "ob_radio.png",
     {0.5f, 1},
     true,
     [](const Geometry& g) { return Vec2(160, g.h / 2 - 50); }},
    {"plant",
     tags({8, 9}),
     tags({8}),
     9,
     9,
     "ob_plant_2.png",
     {1, 0.5f},
     true,
     [](const Geometry& g) { return Vec2(g.w - 20, g.h / 2 + 20); }},
    {"panel",
     [](GameStage8* s) -> lumen::Node* { return s->panel; },
     tags({}),
     -1,
     0,
     "ob_panel_8.png",
     {0.5f, 0.5f},
     true,
     [](const Geometry&) { return Vec2(-1000, -1000); }},
    {"scenery 1",
     tags({15, 16}),
     tags({15}),
     16,
     16,
     "ob_scenery_1.png",
     {0.5f, 0.5f},
     false,
     [](const Geometry& g) { return Vec2(160, g.h / 2); }},
    {"scenery 2",
     tags({15, 17}),
     tags({15}),
     17,
     17,
     "ob_scenery_2.png",
     {0.5f, 0.5f},
     false,
     [](const Geometry& g) { return Vec2(160, g.h / 2); }},
    {"bird 1",
     tags({15, 18}),
     tags({15}),
     18,
     18,
     "ob_bird_1.png",
     {0.5f, 0.5f},
     false,
     [](const Geometry& g) { return Vec2(g.w + 30, 0.7f * g.h); }},
    {"bird 2",
     tags({15, 19}),
     tags({15}),
     19,
     19,
     "ob_bird_1.png",
     {0.5f, 0.5f},
     false,
     [](const Geometry& g) { return Vec2(g.w + 60 + 60, 0.7f * g.h); }},
    {"bird 3",
     tags({15, 20}),
     tags({15}),
     20,
     20,
     "ob_bird_1.png",
     {0.5f, 0.5f},
     false,
     [](const Geometry& g) { return Vec2(g.w + 30, 0.85f * g.h); }},
    {"start shade",
     tags({30}),
     tags({}),
     30,
     30,
     "ColorLayer",
     {0.5f, 0.5f},
     false,
     [](const Geometry& g) { return Vec2(160, g.h / 2); }},
    {"start board",
     tags({31}),
     tags({}),
     31,
     31,
     "pop_bg_1.png",
     {0.5f, 0.5f},
     false,
     [](const Geometry& g) { return Vec2(160, g.h / 2); }},
    {"start text",
     tags({32}),
     tags({}),
     32,
     32,
     "Label",
     {0.5f, 0.5f},
     false,
     [](const Geometry& g) { return Vec2(160, g.h / 2 + 25); }},
    {"start close menu",
     tags({31, 29}),
     tags({31}),
     29,
     29,
     "Menu",
     {0.5f, 0.5f},
     false,
     [](const Geometry&) { return Vec2(0, 0); }},
    {"start close button",
     [](GameStage8* s) {
         return tags({31, 29})(s)->getChildren().front();
     },
     tags({31, 29}),
     -1,
     0,
     "MenuItemSpriteFrame",
     {0.5f, 0},
     false,
     [](const Geometry&) { return Vec2(140, 35); }},
};

// Does not use Stage8Play, whose SetUp starts the scene itself at one fixed size. Here the size is
// the parameter and the number of frames run before reading matters.
class Stage8Build : public ::testing::TestWithParam<Shape> {};

TEST_P(Stage8Build, BuildsTheRoomsTheViewAndTheStartPopUpAsTheTableSays) {
    const Shape shape = GetParam();
    PlayScene play(8, stagetest::optionsForFrame(shape.frameWidth, shape.frameHeight));
    // Read in the first frame, before the man has walked far.
    GameScene* scene = GameScene::sceneWithGameMode(GameMode::Normal);
    ASSERT_NE(scene, nullptr);
    lumen::Director::getInstance()->replaceScene(scene);
    // Exactly one frame, which also carries out the scene change. The man's expected x counts on
    // it: at base scale 1 he covers 190 points in 240 frames, so he stands at 220 - 190/240, about
    // 219.21, and a second step would already put him near 218.42.
    play.harness.step(1);
    auto* stage = play.stageAs<GameStage8>();
    ASSERT_NE(stage, nullptr);
    // A fatal assertion inside a helper only returns from that helper. The wrapper ends this test
    // as well, so no row is compared against a geometry that failed its check.
    ASSERT_NO_FATAL_FAILURE(stagetest::expectWindow(stage, shape));
    const Geometry g = stagetest::geometryOf(stage);

    for (const BuildRow& row : kBuildRows) {
        stagetest::BuiltNode built;
        built.node = row.node(stage);
        built.parent = row.parent(stage);
        built.tag = row.tag;
        built.z = row.z;
        built.frameOrClass = row.frame;
        built.anchor = row.anchor;
        built.position = row.position(g);
        // Rows that are not scaled must show a scale of exactly 1, so a base scale applied by
        // mistake is caught in shapes where it differs from 1.
        built.scale = row.scaled ? g.bs : 1.f;
        built.scaleOnX = true;
        ASSERT_NO_FATAL_FAILURE(stagetest::expectBuilt(row.name, built));
    }

    // The three rooms and the outside view are plain containers: each fills the window and draws
    // nothing itself.
    for (int tag : {2, 4, 8, 15}) {
        EXPECT_EQ(stage->getChildByTag(tag)->getContentSize(), stage->winSize);
        EXPECT_EQ(stage->getChildByTag(tag)->getOpacity(), 0);
    }
    // The size is asserted fatally because the next lines index into the vector.
    ASSERT_EQ(stage->rooms.size(), 3u);
    EXPECT_EQ(stage->rooms[0]->getTag(), 2);
    EXPECT_EQ(stage->rooms[2]->getTag(), 8);
    // The stage begins in the middle room, which is why both arrows show. In room 1 the left one
    // is hidden, in room 3 the right one.
    EXPECT_EQ(stage->currentRoom, 2);
    EXPECT_TRUE(stage->leftArrowMenu->isVisible());
    EXPECT_TRUE(stage->rightArrowMenu->isVisible());
    EXPECT_EQ(stage->getChildByTag(30)->getContentSize(),
              lumen::Director::getInstance()->getVisibleSize());
    auto* shade = dynamic_cast<lumen::ColorLayer*>(stage->getChildByTag(30));
    ASSERT_NE(shade, nullptr);
    EXPECT_EQ(shade->getOpacity(), 180);
    auto* text = dynamic_cast<lumen::Label*>(stage->getChildByTag(32));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "妙に静かだ。");
    // The stage's own pointers must refer to the very nodes found through the tree, since later
    // tests use the pointers and the table checked the nodes.
    EXPECT_EQ(stage->cucumberItem, cabinetItem(GItemType::Cucumber)(stage));
    EXPECT_EQ(stage->screwdriverItem, cabinetItem(GItemType::Screwdriver)(stage));
    EXPECT_EQ(stage->windowSprite, tags({4, 6})(stage));
    EXPECT_EQ(stage->manSprite, tags({4, 6, 5})(stage));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(stage->birdSprites[i], tags({15, 18 + i})(stage));
    EXPECT_FALSE(stage->isCompassStarted);
    EXPECT_FALSE(stage->isTurnedBack);
    EXPECT_TRUE(stage->outsideOnLeft);
    // This stage has no door to open; the test of the rooms' things checks that the pointer is
    // still null after everything has been collected.
    EXPECT_EQ(stage->door, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Shapes, Stage8Build, ::testing::ValuesIn(stagetest::tableShapes()),
                         stagetest::shapeName);

TEST(Stage8Replay, AnOwnedPanelIsNotBuiltAgain) {
    PlayScene play(8);
    // Set before start(), so the stage finds the flag while it builds its rooms.
    PrivateUserDefault::setIsExistsPanel(8, true);
    ASSERT_TRUE(play.start());
    auto* stage = play.stageAs<GameStage8>();
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->panel, nullptr);
    // The build table gives the panel the tag -1, so no child with that tag means that no panel
    // was left under the stage.
    EXPECT_EQ(stage->getChildByTag(-1), nullptr);
}

}  // namespace

namespace {

// --- the start pop-up ----------------------------------------------------------------------------

TEST_F(Stage8Play, TheStartPopUpLetsTheArrowsWorkAndHoldsTheCompassAndMicrophoneBack) {
    // Heading 180 would lie in the sector of a front of 0, and level 5 is above the blow
    // threshold. Both have to stay without effect while the pop-up is open, and the zero counts
    // show they were not even read.
    setHeading(180.0);
    setLevel(5.0);
    play.tapArrow(stage->leftArrowMenu, 0.2f);
    EXPECT_EQ(stage->currentRoom, 1) << "the pop-up swallows nothing";
    EXPECT_EQ(stage->getChildByTag(30)->getChildrenCount(), 0u);
    EXPECT_EQ(count(kHeadingCall), 0);
    EXPECT_EQ(count(kLevelCall), 0);
    EXPECT_FALSE(stage->isTurnedBack);
    EXPECT_FALSE(stage->isMicBlown);

    // Set before the tap so that 30 becomes the front. Its sector is 165 to 255, so the phone
    // faces forward for the rest of the test and no turn disturbs the counts.
    setHeading(30.0);
    setLevel(0.0);
    // Taken after the arrow tap, so that only the sound of the close button is measured.
    const int clicks = play.effectCount("SE_btn.mp3");
    ASSERT_TRUE(play.harness.tapNode(startCloseButton()));
    EXPECT_EQ(play.effectCount("SE_btn.mp3"), clicks + 1);
    for (int tag : {30, 31, 32}) EXPECT_FALSE(stage->getChildByTag(tag)->isVisible()) << tag;
    EXPECT_TRUE(stage->isCompassStarted);
    EXPECT_DOUBLE_EQ(stage->startDirection, 30.0);
    EXPECT_FLOAT_EQ(stage->facingTime, 0.f);

    // Baselines are taken after closing, because closing needs a heading too. Ten frames must then
    // add exactly ten reads of each kind.
    const int headings = count(kHeadingCall);
    const int levels = count(kLevelCall);
    play.harness.step(10);
    EXPECT_EQ(count(kHeadingCall), headings + 10) << "read every frame, never kept";
    EXPECT_EQ(count(kLevelCall), levels + 10);
}

TEST_F(Stage8Play, BlowDetectionStartsHalfASecondAfterTheEntryAndStaysOn) {
    // The fixture's scene entered without a transition, so its entry finished at once.
    EXPECT_EQ(count(kMicOnCall), 0);
    // 27 frames are 0.45 s and the next 3 complete 0.5 s. The gap keeps the check clear of
    // rounding at the exact frame.
    play.harness.step(27);
    EXPECT_EQ(count(kMicOnCall), 0);
    play.harness.step(3);
    EXPECT_EQ(count(kMicOnCall), 1);
    closeStartPopUp(0.0);
    // Facing the front for 5 s cannot clear the stage. That matters because the result screen does
    // turn detection off, which would spoil the count below.
    play.harness.advance(5.f);
    EXPECT_EQ(count(kMicOnCall), 1);
    EXPECT_EQ(count(kMicOffCall), 0) << "the stage never turns it off";
}

TEST(Stage8Entry, BlowDetectionWaitsForTheEntryFadeToEnd) {
    // Built by hand, since the fixture enters without a transition and could not show whether the
    // delay waits for the fade.
    PlayScene play(8, withJava());
    std::vector<double> micOn;
    lumen::Trace::setSink([&](const std::string& kind, const std::string& detail) {
        if (kind + " " + detail == kMicOnCall) micOn.push_back(play.harness.now());
    });
    GameScene* game = GameScene::sceneWithGameMode(GameMode::Normal);
    ASSERT_NE(game, nullptr);
    lumen::Director::getInstance()->replaceScene(lumen::FadeTransition::create(0.8f, game));
    // While the fade runs, the director's scene is the transition, so the first moment game itself
    // is the scene marks the end of the fade. The limit of 2 s leaves ample room for its 0.8 s.
    ASSERT_TRUE(play.harness.runUntil([&] { return play.harness.scene() == game; }, 2.f));
    const double entered = play.harness.now();
    play.harness.advance(1.f);
    // The sink refers to play and micOn, which are locals, so it is removed as soon as the
    // recording is done.
    lumen::Trace::setSink(nullptr);
    ASSERT_EQ(micOn.size(), 1u);
    // One and a half frames are 25 ms. A call one frame late, at about 0.517 s, passes; two frames
    // late, at about 0.533 s, fails. A delay counted from the start of the fade would come out
    // negative.
    EXPECT_NEAR(micOn[0] - entered, 0.5, 1.5 / 60.0);
}

// --- the sector ------------------------------------------------------------------------------

struct SectorCase {
    const char* name;
    double front;
    // The bounds are front + 135 and front + 225, each brought back below 360. A front of 100
    // gives 235 and 325. A front of 170 gives 305 and 395, which becomes 35; low is then greater
    // than high and the sector runs across 0.
    double low, high;
    std::vector<double> inside;  // bounds included
    std::vector<double> outside;
};

// Stage8Play already derives from testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class Stage8Sector : public Stage8Play, public ::testing::WithParamInterface<SectorCase> {};

TEST_P(Stage8Sector, FacesTheOppositeWayWithinFortyFiveDegrees) {
    const SectorCase& c = GetParam();
    closeStartPopUp(c.front);
    EXPECT_DOUBLE_EQ(stage->desDirectionMin, c.low);
    EXPECT_DOUBLE_EQ(stage->desDirectionMax, c.high);
    for (double heading : c.inside) {
        face(heading);
        EXPECT_TRUE(stage->isTurnedBack) << heading;
        // Returning to the front after each heading makes every heading cause its own turn.
        // Without it a true result could be left over from the heading before.
        face(c.front);
        EXPECT_FALSE(stage->isTurnedBack) << c.front;
    }
    for (double heading : c.outside) {
        face(heading);
        EXPECT_FALSE(stage->isTurnedBack) << heading;
    }
    // Twice the 0.1 s of a slide, so the last one has finished before positions are compared.
    play.harness.advance(0.2f);
    expectRoomsInPlace();
    // Each heading inside the sector is held for a single frame, so the time facing away never
    // builds up towards a clear.
    EXPECT_FALSE(gameOver());
}

// Tenths of a degree on either side pin the bounds as inclusive. Front135 is the edge case of the
// wrap: its upper bound of 360 becomes 0, so 359.9 and 0 are inside while 0.1 is already outside.
INSTANTIATE_TEST_SUITE_P(
    Fronts, Stage8Sector,
    ::testing::Values(SectorCase{"Front0", 0, 135, 225, {135, 180, 225}, {134.9, 225.1, 0}},
                      SectorCase{"Front100", 100, 235, 325, {235, 325}, {234.9, 325.1, 100}},
                      SectorCase{"Front135", 135, 270, 0, {270, 359.9, 0}, {269.9, 0.1, 135}},
                      SectorCase{"Front170", 170, 305, 35, {305, 359.9, 0, 35}, {304.9, 35.1, 170}},
                      SectorCase{"Front180", 180, 315, 45, {315, 0, 45}, {314.9, 45.1, 180}},
                      SectorCase{"Front200", 200, 335, 65, {335, 10, 65}, {334.9, 65.1, 200}},
                      SectorCase{"Front300", 300, 75, 165, {75, 165}, {74.9, 165.1, 300}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- sliding the view in and out -------------------------------------------------------------

struct SideCase {
    const char* name;
    double front;
    int room;  // the room on screen when turning
    double enter;
    bool fromLeft;  // the view slides in from the left
    double leave;
    bool backFromLeft;  // the rooms slide back in from the left
};

// Sides follow the nearer bound, measured anew for each turn. In the sector 135 to 225, heading
// 140 is 5 from the low bound and 85 from the high one, so the view comes from the right; 220
// brings it from the left. Leaving at 130, nearest the low bound, returns the rooms from the left,
// and at 230 from the right.
class Stage8Side : public Stage8Play, public ::testing::WithParamInterface<SideCase> {};

TEST_P(Stage8Side, TheViewComesFromTheNearerBoundsSideAndTheRoomsReturn) {
    const SideCase& c = GetParam();
    // The stage starts in room 2, so at most one of the two loops runs, and for room 2 neither
    // does. Each move gets 0.2 s to finish before the next step.
    for (int r = 2; r > c.room; --r) stage->leftTouched(), play.harness.advance(0.2f);
    for (int r = 2; r < c.room; ++r) stage->rightTouched(), play.harness.advance(0.2f);
    ASSERT_EQ(stage->currentRoom, c.room);
    closeStartPopUp(c.front);
    lumen::Sprite* bird = stage->birdSprites[0];
    const float birdStartX = bird->getPositionX();

    face(c.enter, 3);  // in the middle of the 0.1 s slide
    EXPECT_TRUE(stage->isTurnedBack);
    EXPECT_EQ(stage->outsideOnLeft, c.fromLeft);
    const float viewX = stage->outsideLayer->getPositionX();
    // Strictly between the edges: this shows both that the slide is still under way and which side
    // it comes from.
    EXPECT_TRUE(c.fromLeft ? viewX < 0.f && viewX > -kW : viewX > 0.f && viewX < kW) << viewX;
    EXPECT_TRUE(play.scene()->getisGameOverTMP());
    EXPECT_FALSE(stage->leftArrowMenu->isVisible());
    EXPECT_FALSE(stage->rightArrowMenu->isVisible());
    // Long enough for the slide to end and the birds to set off, yet far below the three seconds
    // that would clear the stage.
    play.harness.advance(0.5f);
    expectOutsideInPlace();
    EXPECT_LT(bird->getPositionX(), birdStartX) << "the birds fly in";

    face(c.leave, 3);
    EXPECT_FALSE(stage->isTurnedBack);
    const float roomX = stage->rooms[c.room - 1]->getPositionX();
    EXPECT_TRUE(c.backFromLeft ? roomX < 0.f && roomX > -kW : roomX > 0.f && roomX < kW) << roomX;
    EXPECT_FALSE(play.scene()->getisGameOverTMP());
    // The arrows come back according to the room, not simply both: room 1 has nothing to its left
    // and room 3 nothing to its right.
    EXPECT_EQ(stage->leftArrowMenu->isVisible(), c.room != 1);
    EXPECT_EQ(stage->rightArrowMenu->isVisible(), c.room != 3);
    // The flight is stopped at once on turning back, not left to run behind the rooms.
    EXPECT_EQ(bird->getNumberOfRunningActions(), 0);
    play.harness.advance(0.2f);
    expectRoomsInPlace();
    // The view waits one width to the right of room 3, wherever that room stands: at 640 with room
    // 2 current, 960 with room 1 and 320 with room 3. This holds even if it came in from the left.
    EXPECT_FLOAT_EQ(stage->outsideLayer->getPositionX(), (4 - c.room) * kW) << "by the last room";
    for (int i = 0; i < 3; ++i) {
        // The birds wait at 350, 440 and 350, the same places the build table expects, ready for
        // the next turn.
        EXPECT_FLOAT_EQ(stage->birdSprites[i]->getPositionX(), i == 1 ? kW + 120 : kW + 30);
    }
    EXPECT_FLOAT_EQ(stage->facingTime, 0.f);
}

INSTANTIATE_TEST_SUITE_P(
    Turns, Stage8Side,
    ::testing::Values(
        // Sector 135 to 225.
        SideCase{"NearLowBackLow", 0, 2, 140, false, 130, true},
        SideCase{"NearLowBackHigh", 0, 2, 140, false, 230, false},
        SideCase{"NearHighBackLow", 0, 2, 220, true, 130, true},
        SideCase{"NearHighBackHigh", 0, 2, 220, true, 230, false},
        SideCase{"MiddleCountsAsHigh", 0, 2, 180, true, 230, false},
        SideCase{"FirstRoom", 0, 1, 140, false, 230, false},
        SideCase{"LastRoom", 0, 3, 220, true, 130, true},
        // Sector 335 to 65, measured without wrapping: 10 lies 325 from 335 and 55 from 65.
        SideCase{"WrappedAt10", 200, 2, 10, true, 70, false},
        SideCase{"WrappedAt340", 200, 2, 340, false, 330, true},
        // Back at the front, 135 from either bound: no nearer side, so the rooms come back
        // from the right.
        SideCase{"WrappedBackAtTheFront", 200, 2, 10, true, 200, false}),
    [](const auto& info) { return std::string(info.param.name); });

// --- flapping headings and turns during slides ------------------------------------------------

struct Move {
    char kind;  // 'h': face the heading for the frames; 'l', 'r': an arrow's move
    // Read only for the kind 'h'; the arrow moves put 0 here.
    double heading;
    int frames;
};

struct FlapCase {
    const char* name;
    std::vector<Move> moves;
    // The state expected once all moves are done and the slides have run out: whether the view is
    // on screen, and which room is current.
    bool outside;
    int room;
};

class Stage8Flap : public Stage8Play, public ::testing::WithParamInterface<FlapCase> {};

TEST_P(Stage8Flap, StackedSlidesLeaveTheRoomsInPlace) {
    const FlapCase& c = GetParam();
    closeStartPopUp(0.0);  // sector 135 to 225
    for (const Move& move : c.moves) {
        if (move.kind == 'l') stage->leftTouched();
        if (move.kind == 'r') stage->rightTouched();
        if (move.kind == 'h') setHeading(move.heading);
        // Steps of one or two frames are shorter than the 0.1 s slide, so the next move starts
        // while the previous one is still running. That overlap is what could leave rooms
        // displaced.
        play.harness.step(move.frames);
    }
    // Only now are the slides allowed to finish; the positions are compared at rest, not on the
    // way.
    play.harness.advance(0.2f);
    EXPECT_EQ(stage->isTurnedBack, c.outside);
    EXPECT_EQ(stage->currentRoom, c.room);
    if (c.outside) {
        expectOutsideInPlace();
    } else {
        expectRoomsInPlace();
        EXPECT_FLOAT_EQ(stage->birdSprites[0]->getPositionX(), kW + 30);
    }
    EXPECT_FALSE(gameOver());
}

// Alternates 140, inside the sector, with 130, just outside. Nine entries begin and end with 140,
// so a last heading of 130 makes a tenth turn back to the rooms, while a last 140 changes nothing
// and ends outside.
std::vector<Move> flapping(int times, double last) {
    std::vector<Move> moves;
    for (int i = 0; i < times; ++i) moves.push_back({'h', i % 2 ? 130.0 : 140.0, 1});
    moves.push_back({'h', last, 1});
    return moves;
}

// The cases overlap turns with turns, turns with arrow moves, and an arrow move with the slide
// back. In the last one ten frames let the view arrive, two begin the return, and the left arrow
// then changes the room in the middle of it.
INSTANTIATE_TEST_SUITE_P(
    Histories, Stage8Flap,
    ::testing::Values(
        FlapCase{"InOneFrame", {{'h', 140, 1}, {'h', 0, 1}}, false, 2},
        FlapCase{"AtTheEdgeBackInRooms", flapping(9, 130), false, 2},
        FlapCase{"AtTheEdgeEndingOutside", flapping(9, 140), true, 2},
        FlapCase{"BothSidesEachFrame",
                 {{'h', 140, 1}, {'h', 230, 1}, {'h', 220, 1}, {'h', 130, 1}, {'h', 220, 1}},
                 true,
                 2},
        FlapCase{"TurnDuringAnArrowSlide", {{'r', 0, 2}, {'h', 140, 2}}, true, 3},
        FlapCase{"TurnAwayAndBackDuringAnArrowSlide",
                 {{'l', 0, 1}, {'h', 220, 1}, {'h', 0, 1}},
                 false,
                 1},
        FlapCase{
            "ArrowDuringTheSlideBack", {{'h', 140, 10}, {'h', 130, 2}, {'l', 0, 1}}, false, 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// --- the clear -------------------------------------------------------------------------------

TEST_F(Stage8Play, ThreeSecondsFacingAwayWithoutABreakClear) {
    closeStartPopUp(90.0);  // sector 225 to 315
    // Two seconds, which must not count later. If the single frame at the front failed to reset
    // the time, the stage would clear about one second into the next stretch.
    face(270.0, 120);
    face(90.0);  // one frame back: the time starts again
    EXPECT_FLOAT_EQ(stage->facingTime, 0.f);
    // 180 frame times of 1/60 s summed as floats fall just short of 3.0.
    face(270.0, 180);
    EXPECT_FALSE(gameOver());
    EXPECT_LT(stage->facingTime, 3.f);
    // The 181st frame takes the sum past 3.0 and clears the stage.
    play.harness.step(1);
    ASSERT_TRUE(gameOver());
    EXPECT_TRUE(play.scene()->getisClear());
    EXPECT_EQ(play.scene()->getexContent(), kClearText);

    // Nothing more: no reads, no slide back, whatever the phone does.
    const int headings = count(kHeadingCall);
    const int levels = count(kLevelCall);
    // A loud level and the front heading would each cause a visible change if they were still
    // read, so unchanged counts and positions show that the stage has stopped listening.
    setLevel(5.0);
    face(90.0, 30);
    EXPECT_EQ(count(kHeadingCall), headings);
    EXPECT_EQ(count(kLevelCall), levels);
    EXPECT_TRUE(stage->isTurnedBack);
    EXPECT_FLOAT_EQ(stage->outsideLayer->getPositionX(), 0.f);
    EXPECT_FALSE(stage->isMicBlown);

    // The result screen turns blow detection off.
    EXPECT_EQ(count(kMicOffCall), 0);
    // The end sequence takes some time before the result screen appears, so the test runs until
    // the screen's name changes, for 3 s at most.
    ASSERT_TRUE(play.harness.runUntil(
        [&] { return Harness::screenName(play.harness.scene()) == "ClearLayer"; }, 3.f));
    EXPECT_EQ(count(kMicOffCall), 1);
    EXPECT_EQ(PrivateUserDefault::getIsClearStage(8), StageState::Cleared);
}

// --- the blow --------------------------------------------------------------------------------

struct BlowCase {
    const char* name;
    double level;
    bool permission;
    bool halts;
};

class Stage8Blow : public Stage8Play, public ::testing::WithParamInterface<BlowCase> {};

TEST_P(Stage8Blow, ABlowAboveTheThresholdHaltsTheManForASecond) {
    const BlowCase& c = GetParam();
    // Overrides the permission given in SetUp. It has to come before the pop-up closes, as reading
    // begins then.
    StageManager::getInstance()->setisMicPermissionOn(c.permission);
    closeStartPopUp(0.0);
    // One quiet frame at level 0 first, so that the reads counted below belong to the blow.
    play.harness.step(1);
    lumen::Sprite* man = stage->manSprite;
    const int reads = count(kLevelCall);
    setLevel(c.level);
    play.harness.step(1);
    // Without permission the level is not read at all, rather than read and ignored.
    EXPECT_EQ(count(kLevelCall), reads + (c.permission ? 1 : 0));
    EXPECT_EQ(stage->isMicBlown, c.halts);
    if (!c.halts) {
        const float x = man->getPositionX();
        play.harness.step(5);
        EXPECT_NE(man->getPositionX(), x) << "still walking";
        return;
    }
    EXPECT_EQ(man->getFrameName(), "ob_man_3.png");
    const float x = man->getPositionX();
    // The blow's own frame has passed, so 59 more stop one frame short of a full second. The level
    // stays high throughout, which shows that a continuing blow neither prolongs the halt nor is
    // read.
    play.harness.step(59);
    EXPECT_FLOAT_EQ(man->getPositionX(), x) << "halted where he was";
    EXPECT_EQ(man->getFrameName(), "ob_man_3.png");
    EXPECT_EQ(count(kLevelCall), reads + 1) << "no blow is taken while he stands";
    EXPECT_TRUE(stage->isMicBlown);
    // Must happen before the next step: the frame that ends the halt also reads the level again,
    // and a level still above the threshold would count as a new blow.
    setLevel(0.0);
    play.harness.step(1);  // 1.0 s after the blow
    EXPECT_FALSE(stage->isMicBlown);
    EXPECT_EQ(count(kLevelCall), reads + 2);
    // A few frames give the walk time to change both his position and his picture.
    play.harness.step(6);
    EXPECT_NE(man->getPositionX(), x) << "walking on";
    EXPECT_NE(man->getFrameName(), "ob_man_3.png");
}

// The threshold is exclusive and sits at 1.95 as a float, which is 1.9500000476837158. The level
// must be compared as a double: 1.9500001 converted to float would round down to that same value,
// and JustAbove would no longer halt him.
INSTANTIATE_TEST_SUITE_P(Levels, Stage8Blow,
                         ::testing::Values(BlowCase{"Exactly195", 1.95, true, false},
                                           BlowCase{"TheFloat195", 1.9500000476837158, true, false},
                                           BlowCase{"JustAbove", 1.9500001, true, true},
                                           BlowCase{"Loud", 30.0, true, true},
                                           BlowCase{"LoudWithoutPermission", 30.0, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Stage8Play, TheBirdsFlyAcrossOnceTheViewIsIn) {
    closeStartPopUp(0.0);
    lumen::Sprite* bird = stage->birdSprites[1];
    const float start = bird->getPositionX();
    // The six frames are the wait before take-off, so the bird is still at its starting place, 440
    // in a window 320 wide.
    face(180.0, 6);
    EXPECT_FLOAT_EQ(bird->getPositionX(), start) << "a tenth of a second before they set off";
    // 4.5 s across: still under way in the end sequence after the clear.
    play.harness.advance(4.45f);
    // The three seconds pass during the flight, so this also shows that a clear does not stop the
    // birds. The heading is deliberately left inside the sector.
    EXPECT_TRUE(gameOver());
    EXPECT_LT(bird->getPositionX(), 10.f);
    // Brings the time since take-off to about 4.55 s, past the 4.5 s of the flight, after which
    // the bird is put back at its start.
    play.harness.advance(0.1f);
    EXPECT_FLOAT_EQ(bird->getPositionX(), start) << "back where it waits";
}

TEST_F(Stage8Play, TheManWalksAcrossTheWindowHidesAndComesBack) {
    lumen::Sprite* man = stage->manSprite;
    const float windowWidth = stage->windowSprite->getContentSize().width;
    play.harness.advance(4.f);
    // His anchor is at his right foot, so an x equal to his width means that his left edge has
    // reached the window's left edge.
    EXPECT_NEAR(man->getPositionX(), man->getBoundingBox().size.width, 0.01f);
    play.harness.step(1);
    EXPECT_FALSE(man->isVisible());
    play.harness.advance(5.f);
    EXPECT_TRUE(man->isVisible());
    // Back at the window's right edge within the last tenth of a second.
    EXPECT_LE(man->getPositionX(), windowWidth);
    // He walks the window's width less his own 30 points in 4 s. For a window 220 wide that is
    // 4.75 points in a tenth of a second, so he must stand between 215.25 and 220.
    EXPECT_GT(man->getPositionX(), windowWidth - 0.1f * (windowWidth - 30.f) / 4.f);
}

// --- the rooms' things -------------------------------------------------------------------------

TEST_F(Stage8Play, TheRoomsThingsGiveItemsAndThePanelButOpenNothing) {
    // The heading stays at the front for the whole test, so no turn hides the arrows and no time
    // builds up towards a clear.
    closeStartPopUp(0.0);
    play.tapArrow(stage->rightArrowMenu, 0.2f);
    ASSERT_EQ(stage->currentRoom, 3);

    // The radio.
    play.harness.tapNode(stage->getChildByTag(8)->getChildByTag(10));
    EXPECT_TRUE(stage->commentWindow->isVisible());
    EXPECT_EQ(stage->commentLabel->getString(), "電池が入ってないようだ");
    play.harness.tapNode(stage->commentWindow);
    EXPECT_FALSE(stage->commentWindow->isVisible());

    // The plant: moved aside, then the panel in the pop-up, stored at once.
    auto* plant = dynamic_cast<ObjectSprite*>(stage->getChildByTag(8)->getChildByTag(9));
    ASSERT_NE(plant, nullptr);
    // The first tap only moves the plant aside; it takes a second one to bring up the panel.
    play.harness.tapNode(plant);
    EXPECT_EQ(plant->getFrameName(), "ob_plant_3.png");
    play.harness.tapNode(plant);
    EXPECT_EQ(stage->popupItem, stage->panel);
    // Checked before the pop-up is closed: ownership is stored when the panel appears, not when it
    // is put away. This is the flag that keeps it from being built on a replay.
    EXPECT_TRUE(PrivateUserDefault::getIsExistsPanel(8));
    play.harness.advance(0.8f);
    ItemSprite* panel = stage->panel;
    // Closing takes the panel out of the tree, which may drop the last reference to it. The extra
    // one keeps the object alive for the getParent() check, and release() below balances it.
    panel->retain();
    play.harness.tapNode(play.closeButton());
    play.harness.advance(0.3f);
    EXPECT_EQ(panel->getParent(), nullptr) << "the panel goes, it takes no box slot";
    panel->release();
    EXPECT_TRUE(stage->items.empty());

    // The cabinet in room 1: the covered cucumber first uncovers, then comes.
    for (int i = 0; i < 2; ++i) {
        play.tapArrow(stage->leftArrowMenu, 0.2f);
    }
    ASSERT_EQ(stage->currentRoom, 1);
    auto* cabinet = dynamic_cast<ObjectSprite*>(stage->getChildByTag(2)->getChildByTag(3));
    ASSERT_NE(cabinet, nullptr);
    ItemSprite* alarm = dynamic_cast<ItemSprite*>(cabinetItem(GItemType::Alarm)(stage));
    ASSERT_NE(alarm, nullptr);
    // The first round of taps only uncovers these two. The alarm is not covered, so it joins in
    // the second round, where each tap opens a pop-up.
    for (ItemSprite* item : {stage->cucumberItem, stage->screwdriverItem}) {
        play.harness.tapNode(item);
        EXPECT_TRUE(item->isUncovered);
        EXPECT_EQ(stage->popupItem, nullptr) << "no pop-up while it was covered";
    }
    for (ItemSprite* item : {alarm, stage->cucumberItem, stage->screwdriverItem}) {
        play.harness.tapNode(item);
        EXPECT_EQ(stage->popupItem, item);
        play.closePopUp();
        // A collected item moves from the cabinet to the stage itself and swaps its tag and z
        // order of 99 for 14.
        EXPECT_EQ(item->getParent(), stage);
        EXPECT_EQ(item->getTag(), 14);
        EXPECT_EQ(item->getLocalZOrder(), 14);
    }
    ASSERT_EQ(stage->items.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        // Slots follow the order of collection, and the position also depends on the size of the
        // item's own picture in the box.
        EXPECT_EQ(stage->items[i]->getPosition(),
                  stage->itemSlotPosition(static_cast<int>(i), stage->items[i]->boxFrameRect.size));
    }
    EXPECT_FALSE(gameOver());
    EXPECT_EQ(stage->door, nullptr);
}

// Two fingers come down on two of the cabinet's items in the same frame: the first one's
// pop-up opens and its shade takes the second finger, so the other item stays to be collected.
class Stage8TwoFingers : public Stage8Play, public ::testing::WithParamInterface<bool> {};

TEST_P(Stage8TwoFingers, OnePopUpOpensAndTheOtherItemStaysCollectable) {
    const bool alarmFirst = GetParam();
    closeStartPopUp(0.0);
    play.tapArrow(stage->leftArrowMenu, 0.2f);
    ASSERT_EQ(stage->currentRoom, 1);
    auto* alarm = dynamic_cast<ItemSprite*>(cabinetItem(GItemType::Alarm)(stage));
    ASSERT_NE(alarm, nullptr);
    ItemSprite* cucumber = stage->cucumberItem;
    // The cucumber is uncovered beforehand, otherwise its press would only uncover it and the two
    // items would not compete for the pop-up.
    play.harness.tapNode(cucumber);
    ASSERT_TRUE(cucumber->isUncovered);
    ItemSprite* first = alarmFirst ? alarm : cucumber;
    ItemSprite* second = alarmFirst ? cucumber : alarm;

    // Two touches with different ids and no step between them, so both arrive in the same frame
    // and only their order decides.
    play.harness.press(Harness::worldCentre(first), 1);
    play.harness.press(Harness::worldCentre(second), 2);
    EXPECT_EQ(stage->popupItem, first);
    // The second item must remain touchable, and the single sound below confirms that it was not
    // taken silently.
    EXPECT_TRUE(second->canTouch);
    EXPECT_EQ(play.effectCount("SE_item_get.mp3"), 1);
    play.harness.step(1);
    play.harness.release(Harness::worldCentre(first), 1);
    play.harness.release(Harness::worldCentre(second), 2);
    // The pop-up is closed only after both fingers are up, so neither touch carries over into the
    // closing tap.
    ASSERT_TRUE(play.closePopUp());
    ASSERT_EQ(stage->items.size(), 1u);
    EXPECT_EQ(stage->items[0], first);

    // Collecting the second item afterwards proves that the lost press did it no harm; it takes
    // the next slot.
    ASSERT_TRUE(play.harness.tapNode(second));
    EXPECT_EQ(stage->popupItem, second);
    ASSERT_TRUE(play.closePopUp());
    ASSERT_EQ(stage->items.size(), 2u);
    EXPECT_EQ(stage->items[1], second);
}

// Both orders run, so the outcome is tied to which finger came first and not to the order of the
// items in the cabinet.
INSTANTIATE_TEST_SUITE_P(Orders, Stage8TwoFingers, ::testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "AlarmFirst" : "CucumberFirst");
});

}  // namespace
