/*
 * Starts a GameStage10 with a chosen set of stored panels and checks its layout, its board, its
 * switch and its door. Stage10Play fills the store and then starts the scene, so a test settles
 * the board before the stage is built and reads the stage's members afterwards. The layout test
 * walks a table of expected nodes for each screen shape, while the switch test counts frames to
 * fix when the panels arrive and when the play ends. A failed start leaves the stage pointer null,
 * so the tests assert on it before using it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "Label.h"
#include "Lumen.h"
#include "StageTestSupport.h"
#include "stages/GameStage10.h"

namespace {

using host::Harness;
using lumen::Vec2;
using stagetest::Geometry;
using stagetest::PlayScene;
using stagetest::Shape;

constexpr const char* kLockedDoorText = "ドアは固く閉ざされています。";
constexpr int kRoomTag = 2;

std::set<int> allPanels() { return {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}; }

// A play of stage 10 whose store holds the panels of the set.
class Stage10Play {
public:
    explicit Stage10Play(const std::set<int>& held, const host::HarnessOptions& options = {})
        : play(10, options) {
        // The panels must be in the store before start(), because the stage chooses its panel
        // pictures and whether to build the switch from them.
        for (int panel : held) PrivateUserDefault::setIsExistsPanel(panel, true);
        if (play.start()) stage = play.stageAs<GameStage10>();
    }

    lumen::Node* room() const { return stage->getChildByTag(kRoomTag); }
    // Null when the room has no switch menu or the menu is empty, which is how a play without the
    // full set looks. The room itself must exist.
    lumen::Node* switchButton() const {
        lumen::Node* menu = room()->getChildByTag(6);
        return menu && !menu->getChildren().empty() ? menu->getChildren().front() : nullptr;
    }
    // The board sprite standing in cell n (1-based), or null.
    lumen::Sprite* panelInCell(int n) const {
        // Looks a panel up by where it stands now, not by its number, so a sprite still travelling
        // between cells matches none. n must lie between 1 and the number of cells: n - 1 is used
        // as an index without a check.
        for (lumen::Sprite* panel : stage->panelSprites) {
            if (panel->getPosition() == stage->panelPositions[static_cast<size_t>(n - 1)]) {
                return panel;
            }
        }
        return nullptr;
    }
    bool gameOver() const { return play.scene()->getIsGameOver(); }

    PlayScene play;
    GameStage10* stage = nullptr;
};

// --- construction ------------------------------------------------------------------------------

// Top of the door: 200 points tall at the stage's scale, its foot 16 x scale below the middle.
float doorTop(const Geometry& g) { return g.h / 2 - 16 * g.bs + 200 * g.bs; }

// One expected node. The node and its position are functions because the table is built without a
// play or a screen size; the test supplies both, so the same rows serve every shape.
struct BuildRow {
    std::string name;
    std::function<lumen::Node*(const Stage10Play&)> node;
    // The value 0 stands for the stage itself, not for a child with tag 0.
    int parentTag;  // tag of the parent inside the stage; -1: the switch menu
    // With -1 the test sets neither an expected tag nor an expected z; otherwise this one number
    // serves as both.
    int tag;
    // Null for the panels, whose picture name is worked out from the row's name.
    const char* frameOrClass;
    Vec2 anchor;
    float scale;  // 0: the stage's baseScale
    std::function<Vec2(const Geometry&)> position;
};

std::vector<BuildRow> buildRows() {
    std::vector<BuildRow> rows = {
        {"room",
         [](const Stage10Play& p) { return p.room(); },
         0,
         2,
         "Layer",
         {0, 0},
         1.f,
         [](const Geometry&) { return Vec2(0, 0); }},
        {"door",
         [](const Stage10Play& p) { return p.room()->getChildByTag(3); },
         2,
         3,
         "ob_door_1.png",
         {1, 0},
         0.f,
         [](const Geometry& g) { return Vec2(g.w - 20, g.h / 2 - 16 * g.bs); }},
        {"switch stand",
         [](const Stage10Play& p) { return p.room()->getChildByTag(5); },
         2,
         5,
         "ob_switchstand_2.png",
         {0.5f, 0},
         1.f,
         [](const Geometry& g) { return Vec2(g.w / 2, g.h / 2 - 60 - 50); }},
        {"switch menu",
         [](const Stage10Play& p) { return p.room()->getChildByTag(6); },
         2,
         6,
         "Menu",
         {0.5f, 0.5f},
         1.f,
         [](const Geometry&) { return Vec2(0, 0); }},
        {"switch",
         [](const Stage10Play& p) { return p.switchButton(); },
         -1,
         -1,
         "ob_switch_3_off.png",
         {0.5f, 0},
         1.f,
         [](const Geometry& g) { return Vec2(g.w / 2, g.h / 2 - 60 - 50 + 18); }},
    };
    // Panels 30 x 30 points at the stage's scale, four to a row from the top left.
    for (int n = 1; n <= 10; ++n) {
        // Integer division gives the row and the remainder the column, both from 1: panel 6 has r
        // = 1 + 5 / 4 = 2 and c = 1 + 5 % 4 = 2.
        const int r = 1 + (n - 1) / 4;
        const int c = 1 + (n - 1) % 4;
        // The digits after the space later become part of the expected picture name, so the form
        // "panel N" matters. The lambdas capture by value since they run after the loop variables
        // are gone.
        rows.push_back({"panel " + std::to_string(n),
                        [n](const Stage10Play& p) { return p.stage->panelSprites[n - 1]; },
                        2,
                        4,
                        nullptr,
                        {0, 0},
                        0.f,
                        [r, c](const Geometry& g) {
                            // Columns are 10 points apart and rows 15, and those gaps do not
                            // scale. At scale 1 panel 6 stands at x = 20 + 10 + 30 = 60, and 45
                            // points below the first row, whose lower edge is level with the top
                            // of the door.
                            const float side = 30 * g.bs;
                            return Vec2(10 * c + 10 + (c - 1) * side,
                                        doorTop(g) - (r - 1) * (side + 15));
                        }});
    }
    return rows;
}

class Stage10Build : public ::testing::TestWithParam<Shape> {};

TEST_P(Stage10Build, BuildsTheRoomAsTheTableSays) {
    const Shape shape = GetParam();
    // All ten panels are needed here, or the rows for the switch and its stand would have no node
    // to check.
    Stage10Play p(allPanels(), stagetest::optionsForFrame(shape.frameWidth, shape.frameHeight));
    ASSERT_NE(p.stage, nullptr);
    ASSERT_NO_FATAL_FAILURE(stagetest::expectWindow(p.stage, shape));
    const Geometry g = stagetest::geometryOf(p.stage);
    // The panel rows index this vector directly, so a short one has to stop the test first.
    ASSERT_EQ(p.stage->panelSprites.size(), 10u);

    for (const BuildRow& row : buildRows()) {
        stagetest::BuiltNode built;
        built.node = row.node(p);
        built.parent =
            row.parentTag < 0 ? p.room()->getChildByTag(6) : p.stage->getChildByTag(row.parentTag);
        // Replaces the lookup above for the room's row, whose parent is the stage.
        if (row.parentTag == 0) built.parent = p.stage;
        if (row.tag >= 0) {
            built.tag = row.tag;
            built.z = row.tag;
        }
        // "panel 7" gives "ob_panel_7.png". For a name without a space find() returns npos, npos +
        // 1 wraps to 0 and the whole name is taken; that result goes unused because such rows
        // carry their own frame or class.
        const std::string panelFrame =
            "ob_panel_" + row.name.substr(row.name.find(' ') + 1) + ".png";
        built.frameOrClass = row.frameOrClass ? row.frameOrClass : panelFrame;
        built.buttonByImage = true;
        built.anchor = row.anchor;
        built.position = row.position(g);
        built.scale = row.scale == 0.f ? g.bs : row.scale;
        ASSERT_NO_FATAL_FAILURE(stagetest::expectBuilt(row.name, built));
    }

    // The stored cell positions must match the sprites at the start, since the switch test takes
    // them as the cells to which the panels move.
    for (size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(p.stage->panelPositions[i], p.stage->panelSprites[i]->getPosition());
    }
    ASSERT_EQ(p.stage->rooms.size(), 1u);
    EXPECT_EQ(p.stage->rooms.front(), p.room());
    EXPECT_EQ(p.stage->door, p.room()->getChildByTag(3));
    EXPECT_EQ(p.stage->currentRoom, 1);
    EXPECT_FALSE(p.stage->isSwitchOn);
    EXPECT_FALSE(p.stage->leftArrowMenu->isVisible());
    EXPECT_FALSE(p.stage->rightArrowMenu->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Shapes, Stage10Build, ::testing::ValuesIn(stagetest::tableShapes()),
                         stagetest::shapeName);

// --- the board ---------------------------------------------------------------------------------

struct BoardCase {
    // Becomes the suffix of the test's name, so it may hold only letters and digits.
    const char* name;
    std::set<int> held;
    bool switchBuilt;
};

class Stage10Board : public ::testing::TestWithParam<BoardCase> {};

TEST_P(Stage10Board, ShowsEachHeldPanelAndTheEmptyFrameForTheOthers) {
    const BoardCase& c = GetParam();
    Stage10Play p(c.held);
    ASSERT_NE(p.stage, nullptr);
    ASSERT_EQ(p.stage->panelSprites.size(), 10u);
    for (int n = 1; n <= 10; ++n) {
        // A missing panel keeps its sprite but shows picture 0: without the fourth, sprite 4 shows
        // "ob_panel_0.png" and sprite 5 still "ob_panel_5.png".
        const int shown = c.held.count(n) ? n : 0;
        EXPECT_EQ(p.stage->panelSprites[n - 1]->getFrameName(),
                  "ob_panel_" + std::to_string(shown) + ".png")
            << "panel " << n;
    }
    // The stand and the menu come together or not at all, and nine panels are not enough,
    // whichever of the two tested ones is missing.
    EXPECT_EQ(p.room()->getChildByTag(5) != nullptr, c.switchBuilt);
    EXPECT_EQ(p.room()->getChildByTag(6) != nullptr, c.switchBuilt);
}

INSTANTIATE_TEST_SUITE_P(
    Held, Stage10Board,
    ::testing::Values(BoardCase{"None", {}, false},
                      BoardCase{"NineWithoutTheTitlesPanel", {1, 2, 3, 4, 5, 6, 7, 8, 9}, false},
                      BoardCase{"NineWithoutTheFourth", {1, 2, 3, 5, 6, 7, 8, 9, 10}, false},
                      BoardCase{"AllTen", allPanels(), true}),
    [](const auto& info) { return std::string(info.param.name); });

// --- the switch --------------------------------------------------------------------------------

TEST(Stage10Switch, ReordersTheBoardAndEndsThePlayThreeAndAHalfSecondsLater) {
    Stage10Play p(allPanels());
    ASSERT_NE(p.stage, nullptr);
    Harness& harness = p.play.harness;
    // A copy taken before the press, so the targets below are the cells as they were first laid
    // out.
    const std::vector<Vec2> cells = p.stage->panelPositions;
    auto panel = [&](int n) { return p.stage->panelSprites[static_cast<size_t>(n - 1)]; };

    // Frames from the release of the press, which starts the moves; tapNode steps one more.
    int frames = 0;
    // Takes a frame number counted from the first press and steps only the difference, so the
    // numbers must not go backwards. At 60 frames a second, 90 is 1.5 s and 210 is 3.5 s.
    auto stepTo = [&](int frame) {
        harness.step(frame - frames);
        frames = frame;
    };
    ASSERT_TRUE(harness.tapNode(p.switchButton()));
    frames = 1;
    EXPECT_TRUE(p.stage->isSwitchOn);
    EXPECT_EQ(p.play.effectCount("SE_switch.mp3"), 1);
    stepTo(60);

    // A second press only clicks: the moves and the end keep the first press's times.
    ASSERT_TRUE(harness.tapNode(p.switchButton()));
    // Both frames of this tap count, as the clock already runs from the first release: 60 becomes
    // 62, and stepTo(89) then steps 27.
    frames += 2;
    EXPECT_EQ(p.play.effectCount("SE_switch.mp3"), 2);
    stepTo(89);
    // Checking one frame early as well as on the frame pins the arrival to frame 90 exactly.
    EXPECT_NE(panel(6)->getPosition(), cells[0]);
    stepTo(90);
    EXPECT_EQ(panel(6)->getPosition(), cells[0]) << "nine panels arrive after 1.5 s";
    EXPECT_EQ(panel(5)->getPosition(), cells[7]);
    EXPECT_NE(panel(7)->getPosition(), cells[9]) << "panel 7 travels 2.0 s";
    stepTo(120);

    // Row by row: 6 3 4 8 / 1 2 9 5 / 10 7, the last two cells empty.
    const std::vector<int> arrangement{6, 3, 4, 8, 1, 2, 9, 5, 10, 7};
    // panel() goes by the sprite's index, which stays the panel's number after the moves, while
    // panelInCell() goes by position. Cell 1 must therefore hold panel 6, and cell 8 panel 5.
    for (int cell = 1; cell <= 10; ++cell) {
        EXPECT_EQ(p.panelInCell(cell), panel(arrangement[static_cast<size_t>(cell - 1)]))
            << "cell " << cell;
    }
    const float rowThree = cells[8].y;
    for (lumen::Sprite* sprite : p.stage->panelSprites) {
        EXPECT_FALSE(sprite->getPositionY() == rowThree && sprite->getPositionX() > cells[9].x)
            << "nothing in the third row's last two cells";
    }

    stepTo(209);
    EXPECT_FALSE(p.gameOver());
    stepTo(210);
    EXPECT_TRUE(p.gameOver()) << "3.5 s after the press";
    EXPECT_FALSE(p.play.scene()->getisClear());
    EXPECT_EQ(p.play.scene()->getexContent(), "");
    for (int cell = 1; cell <= 10; ++cell) {
        EXPECT_EQ(p.panelInCell(cell), panel(arrangement[static_cast<size_t>(cell - 1)]));
    }
}

// --- the door ----------------------------------------------------------------------------------

TEST(Stage10Door, EveryTapShowsTheLockedCommentAndTheHiddenBoxLeavesTheScreen) {
    Stage10Play p({});
    ASSERT_NE(p.stage, nullptr);
    GameStage10* stage = p.stage;
    // Read before the first tap, as the place to which the box must come back after it has been
    // moved away.
    const Vec2 shown = stage->commentWindow->getPosition();
    // The second round proves that closing the comment undoes everything: the door takes a tap
    // again and the box returns from its place off the screen. The sound count runs on, so it
    // equals the round's number.
    for (int tap = 1; tap <= 2; ++tap) {
        SCOPED_TRACE(tap);
        ASSERT_TRUE(p.play.harness.tapNode(stage->door));
        EXPECT_TRUE(p.play.scene()->getisShowComment());
        EXPECT_EQ(p.play.effectCount("SE_door_3.mp3"), tap);
        EXPECT_TRUE(stage->commentWindow->isVisible());
        EXPECT_EQ(stage->commentWindow->getPosition(), shown);
        EXPECT_EQ(stage->commentLabel->getString(), kLockedDoorText);
        EXPECT_FALSE(stage->door->touchable);

        ASSERT_TRUE(p.play.harness.tapNode(stage->commentWindow));
        EXPECT_FALSE(p.play.scene()->getisShowComment());
        EXPECT_FALSE(stage->commentWindow->isVisible());
        EXPECT_EQ(stage->commentWindow->getPosition(), Vec2(-1000.f, -1000.f));
        EXPECT_EQ(stage->door->getFrameName(), "ob_door_1.png") << "the door never opens";
    }
    // Longer than the 3.5 s after which the switch would have ended the play.
    p.play.harness.advance(4.f);
    EXPECT_FALSE(p.gameOver()) << "without the switch nothing ends the play";
}

}  // namespace
