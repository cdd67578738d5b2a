// The stage-select screen's table on two screen shapes: header, door, the grid of each stored
// state, the hidden loading overlay and its gauge to the frame.
#include "../play/LayoutRows.h"
#include "LoadingOverlayRows.h"
#include "ScreenTestSupport.h"
#include "play/HelpLayer.h"

namespace {

using layout::childAt;
using layout::kAnyScale;
using layout::kAnyZ;
using layout::kFirstChild;
using layout::Row;
using layout::Shape;
using lumen::Vec2;

// Runs every table check once per screen shape. The expected positions are computed from the
// window size and the two scales kept in the fields, so one table serves both shapes.
class SelectLayout : public screentest::ScreenTest, public ::testing::WithParamInterface<Shape> {
protected:
    // gtest sets the parameter before it builds the fixture, so GetParam() is already readable
    // here and the base gets the shape at construction.
    SelectLayout() : ScreenTest(layout::shaped(screentest::withJava(), GetParam())) {}
    void SetUp() override {
        ScreenTest::SetUp();
        win = lumen::Director::getInstance()->getWinSize();
        ratio = layout::ratioOf(win);
        s = layout::elementScale(ratio);
    }
    void TearDown() override {
        // The random source is set through a static call and would outlive the fixture;
        // SelectGauge installs one and relies on this inherited reset.
        lumen::SystemSeam::setRandomSource(nullptr);
        ScreenTest::TearDown();
    }
    // The states go into storage before the layer is created, because the grid is built from them.
    // Ten values are expected, stage n at index n - 1.
    SelectLayer* enter(const std::vector<int>& states) {
        storeStates(states);
        return run(SelectLayer::create());
    }
    lumen::Size win;
    Vec2 ratio;
    float s = 1.f;
};

TEST_P(SelectLayout, HeaderDoorAndHiddenOverlay) {
    SelectLayer* screen = enter({1, 1, 1, 0, 0, 0, 0, 0, 0, 0});
    // One less than the current count, so the screen's first frame counts as 1 in the icon check
    // below.
    const unsigned long entered = lumen::Director::getInstance()->getFrameCount() - 1;
    const float w = win.width, h = win.height;
    // Nodes under the background (tag 2) inherit its uneven stretch; dividing it out leaves them
    // at the plain element scale. With a ratio of 2 on one axis and an element scale of 1.5, the
    // local scale is 0.75 and 0.75 * 2 gives 1.5 again.
    const Vec2 undoBack(s / ratio.x, s / ratio.y);
    const lumen::Rect frame = layout::box(screen, {5});
    const lumen::Size help = layout::box(screen, {11, childAt(0)}).size;
    const lumen::Size sound = layout::box(screen, {11, childAt(1)}).size;
    // Both buttons are centred as one strip on the menu's origin with 15 between them. For two
    // buttons 40 wide the strip is 95 and the centres fall at -27.5 and 27.5. With equal widths
    // its right end is help.width + 7.5 from the origin, which leaves 10 to the screen's edge.
    const float headerWidth = help.width + 15.f + sound.width;
    const lumen::Rect door = layout::box(screen, {2, 12, 8});

    // A row reads: path of tags, picture or text, anchor, position, visible, scale, drawing order.
    // Fields left out at the end take the defaults of Row. Positions are in the parent's space, so
    // the header buttons are measured from the menu and not from the screen.
    layout::expectRows(
        screen,
        {
            {{2}, "select_back.png", Vec2(0.5f, 0.5f), Vec2(0.5f * w, 0.5f * h), true, ratio},
            {{5}, "common_stage_frame.png", Vec2(0.f, 1.f), Vec2(10.f, h - 10.f), true, Vec2(s, s)},
            {{6},
             "STAGE SELECT",
             Vec2(0.5f, 0.5f),
             Vec2(frame.getMidX(), frame.getMidY()),
             true,
             Vec2(s, s)},
            {{11},
             "",
             Vec2(),
             Vec2(w - 10.f - 7.5f - help.width, h - 5.f - help.height / 2.f),
             true},
            {{11, 8},
             "select_btn_help_1.png",
             Vec2(0.5f, 0.5f),
             Vec2(-headerWidth / 2.f + help.width / 2.f, 0.f),
             true,
             Vec2(s, s),
             kAnyZ},
            {{11, 7},
             "",
             Vec2(0.5f, 0.5f),
             Vec2(headerWidth / 2.f - sound.width / 2.f, 0.f),
             true,
             Vec2(s, s),
             kAnyZ},
            {{2, 12}, "", Vec2(), Vec2(), true},
            {{2, 12, 8},
             "select_door.png",
             Vec2(0.5f, 0.f),
             Vec2(0.82f * w, 140.f),
             true,
             undoBack,
             kAnyZ},
            {{2, 13},
             "select_title.png",
             Vec2(1.f, 0.5f),
             Vec2(door.getMinX() - 10.f, door.getMidY()),
             true},
            {{14}, "", Vec2(), Vec2(0.5f * w, (0.5f + 0.1f * s) * h), true, Vec2(s, s)},
        });
    const auto* caption = dynamic_cast<const lumen::Label*>(screen->getChildByTag(6));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->getFontFile(), FONT_FILES[3]);
    EXPECT_FLOAT_EQ(caption->getFontSize(), 11.f);
    // Index 0 is the "on" picture and index 1 the "off" one; the sound switch test in
    // SelectTest.cpp relies on the same order.
    auto* toggle = dynamic_cast<lumen::ToggleMenuItem*>(layout::find(screen, {11, 7}));
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->getSelectedIndex(), 0u);
    ASSERT_EQ(toggle->getSubItems().size(), 2u);
    EXPECT_EQ(layout::lookOf(toggle->getSubItems()[0]), "select_btn_sound_on.png");
    EXPECT_EQ(layout::lookOf(toggle->getSubItems()[1]), "select_btn_sound_off.png");
    overlaytest::expectLoadingOverlay(screen, SelectLayer::kLoadingFirstTag, 10.f, false);
    EXPECT_EQ(harness.find<HelpLayer>(), nullptr);

    // The loading icon turns its two frames every 0.2 s from the screen's first frame.
    const lumen::Node* icon = screen->getChildByTag(SelectLayer::kLoadingFirstTag + 4);
    // At 60 frames a second 0.2 s is 12 frames, so the picture changes on frames 12 and 24. Each
    // change is checked on the frame before it and on the frame itself.
    for (const auto& shown : std::vector<std::pair<int, const char*>>{{11, "loading_icon_1.png"},
                                                                      {12, "loading_icon_2.png"},
                                                                      {23, "loading_icon_2.png"},
                                                                      {24, "loading_icon_1.png"}}) {
        // Steps only the frames still missing: the first pass starts at frame 1 and steps 10 to
        // reach 11, the next steps 1.
        harness.step(shown.first -
                     static_cast<int>(lumen::Director::getInstance()->getFrameCount() - entered));
        EXPECT_EQ(layout::lookOf(icon), shown.second) << "frame " << shown.first;
    }

    // The help overlay joins the screen at drawing order 100 with no tag.
    ASSERT_TRUE(harness.tapNode(layout::find(screen, {11, 8})));
    auto* helpLayer = harness.find<HelpLayer>();
    ASSERT_NE(helpLayer, nullptr);
    EXPECT_EQ(helpLayer->getParent(), screen);
    EXPECT_EQ(helpLayer->getLocalZOrder(), 100);
    EXPECT_EQ(helpLayer->getPosition(), Vec2());
}

TEST_P(SelectLayout, DoorCaptionPulsesToTheFrame) {
    SelectLayer* screen = enter({1, 1, 1, 0, 0, 0, 0, 0, 0, 0});
    layout::expectPulse(harness, layout::find(screen, {2, 13}), Vec2(s / ratio.x, s / ratio.y));
}

// Every look of the state table, on grids as a first launch, a mixed and a finished game leave
// them; the geometry is the same on each.
TEST_P(SelectLayout, GridOfEachStoredState) {
    // The second store also holds 3 and -1, which are no known state and must look locked like 0.
    const std::vector<std::vector<int>> stores = {{1, 1, 1, 0, 0, 0, 0, 0, 0, 0},
                                                  {2, 1, 0, 3, 2, 1, -1, 2, 0, 1},
                                                  {2, 2, 2, 2, 2, 2, 2, 2, 2, 2}};
    for (const std::vector<int>& states : stores) {
        SelectLayer* screen = enter(states);
        // The second and fourth states are enough to tell the stores apart in a failure: "10",
        // "13" and "22".
        SCOPED_TRACE("states " + std::to_string(states[1]) + std::to_string(states[3]));
        const lumen::Node* grid = screen->getChildByTag(14);
        ASSERT_NE(grid, nullptr);
        ASSERT_EQ(grid->getChildrenCount(), 12u);
        // This size is the item's, 20 taller than its image, so the rows are spaced by touch
        // rectangles and not by pictures.
        const lumen::Size picture = layout::sizeOf(screen, {14, 1});  // the touch rectangle
        const float rowHeight = s * picture.height;
        // Half the height of three rows and two gaps of 5, measured from the grid's centre. For a
        // row height of 100 it is 155, and the row centres come out at 105, 0 and -105.
        const float top = (3.f * rowHeight + 2.f * 5.f) / 2.f;
        std::vector<Row> rows;
        for (int i = 1; i <= 12; ++i) {
            // Tags start at 1, so one is taken off before dividing: tag 7 gives column 2, row 1
            // and a centre at 0.1 of the width.
            const int column = (i - 1) % 4, row = (i - 1) / 4;
            const Vec2 centre((-0.3f + 0.2f * column) * win.width,
                              top - rowHeight / 2.f - row * (rowHeight + 5.f));
            // Positions 11 and 12 have no stage; they reuse the first picture and stay hidden.
            const std::string frame = "select_stage_" + std::to_string(i <= 10 ? i : 1) + ".png";
            rows.push_back({{14, i}, frame, Vec2(0.5f, 0.5f), centre, i <= 10, Vec2(s, s), kAnyZ});
        }
        layout::expectRows(screen, rows);
        for (int i = 1; i <= 12; ++i) {
            SCOPED_TRACE("grid " + std::to_string(i));
            auto* item = dynamic_cast<lumen::SpriteMenuItem*>(grid->getChildByTag(i));
            ASSERT_NE(item, nullptr);
            const lumen::Size image = item->getNormalImage()->getContentSize();
            EXPECT_EQ(item->getContentSize(), lumen::Size(image.width, image.height + 20.f));
            EXPECT_EQ(item->getNormalImage()->getPosition(), Vec2())
                << "the picture keeps to the bottom";
            // The store has ten values, so positions 11 and 12 must not index it; as state 0 they
            // are also expected disabled and without a badge.
            const int state = i <= 10 ? states[i - 1] : 0;
            const bool usable = i <= 10 && (state == 1 || state == 2);
            EXPECT_EQ(item->isEnabled(), usable);
            if (i <= 10) {
                EXPECT_EQ(item->getColor(),
                          usable ? lumen::Color3B::WHITE : lumen::Color3B(166, 166, 166));
            }
            const lumen::Node* badge = nullptr;
            for (const lumen::Node* child : item->getChildren()) {
                if (layout::lookOf(child) == "select_icon_clear.png") badge = child;
            }
            ASSERT_EQ(badge != nullptr, state == 2);
            if (badge) {
                EXPECT_EQ(badge->getAnchorPoint(), Vec2());
                EXPECT_EQ(badge->getPosition(), Vec2(3.f, 3.f));
            }
        }
        // On screen the grid's centre is at (0.5W, (0.5 + 0.1 s) H).
        const lumen::Rect first = host::Harness::worldBox(grid->getChildByTag(1));
        // Item 12 is hidden but still has a box, and with item 1 it spans the grid from corner to
        // corner, so the middle of the two is the grid's centre.
        const lumen::Rect last = host::Harness::worldBox(grid->getChildByTag(12));
        EXPECT_NEAR((first.getMinX() + last.getMaxX()) / 2.f, 0.5f * win.width, layout::kNear);
        EXPECT_NEAR((first.getMaxY() + last.getMinY()) / 2.f, (0.5f + 0.1f * s) * win.height,
                    layout::kNear);
    }
}

// Pairs a number from the random source with the seconds between two gauge segments that it must
// lead to.
struct Draw {
    uint32_t draw;
    float step;
};

class SelectGauge : public SelectLayout {
protected:
    // Ends on the release itself, without stepping a frame after it, so the caller's timeline
    // starts at the moment of choice. The stage counts from 1.
    void choose(SelectLayer* screen, int stage) {
        const lumen::Vec2 at = host::Harness::worldCentre(screen->getStageItems()[stage - 1]);
        harness.press(at);
        harness.step(1);
        harness.release(at);
    }
};

TEST_P(SelectGauge, ShownOverlayAndEachStepToTheFrame) {
    for (const Draw& d : {Draw{0, 0.5f}, Draw{1, 0.65f}, Draw{2, 0.75f}, Draw{3, 0.85f}}) {
        // The lambda keeps its own copy of the pair, because the source stays installed after this
        // pass of the loop, until the next pass or TearDown replaces it.
        lumen::SystemSeam::setRandomSource([d] { return d.draw; });
        SelectLayer* screen = enter({1, 1, 1, 0, 0, 0, 0, 0, 0, 0});
        choose(screen, 2);
        overlaytest::expectLoadingOverlay(screen, SelectLayer::kLoadingFirstTag, 10.f, true);
        overlaytest::expectGaugeTimeline(harness, screen, SelectLayer::kLoadingFirstTag, d.step);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, SelectLayout,
                         ::testing::Values(layout::kTallPhone, layout::kTablet), layout::shapeName);
// gtest binds parameters by suite name, so the derived fixture needs its own list although it
// inherits from SelectLayout.
INSTANTIATE_TEST_SUITE_P(Shapes, SelectGauge,
                         ::testing::Values(layout::kTallPhone, layout::kTablet), layout::shapeName);

}  // namespace
