// The title screen's table and timings on two screen shapes, and its unplaced Reset button.
#include "../play/LayoutRows.h"
#include "ScreenTestSupport.h"

namespace {

using layout::kFirstChild;
using layout::Row;
using layout::Shape;
using lumen::Vec2;

// Holds the window size and the scales derived from it, from which the tests compute the expected
// positions for each shape.
class TitleLayout : public screentest::ScreenTest, public ::testing::WithParamInterface<Shape> {
protected:
    TitleLayout() : ScreenTest(layout::shaped(screentest::withJava(), GetParam())) {}

    // A stored 0 makes this a first launch with the intro, a 1 a later one without it. It is
    // written before the layer is created, since the layer's nodes depend on it.
    TitleLayer* enter(bool firstLaunch) {
        PrivateUserDefault::setValue("Quendrel_FirstTime", firstLaunch ? 0 : 1);
        return run(TitleLayer::create());
    }
    void SetUp() override {
        ScreenTest::SetUp();
        win = lumen::Director::getInstance()->getWinSize();
        ratio = layout::ratioOf(win);
        s = layout::elementScale(ratio);
    }
    lumen::Size win;
    Vec2 ratio;
    float s = 1.f;
};

TEST_P(TitleLayout, EveryNodeOfTheTableWithTheTenthPanelDue) {
    // With panels 1 to 9 owned and 10 missing, the tenth is the one on offer, so both the button
    // and the board must show picture 10.
    for (int panel = 1; panel <= 9; ++panel) PrivateUserDefault::setIsExistsPanel(panel, true);
    PrivateUserDefault::setIsExistsPanel(10, false);
    TitleLayer* screen = enter(false);
    const float w = win.width, h = win.height;
    // Cancels the background's stretch for the nodes below tag 1, so that they appear at the
    // element scale on both axes.
    const Vec2 undoBack(s / ratio.x, s / ratio.y);
    // Measured on the built screen because the start sign hangs on it: 20 to the left of the door,
    // at half its height.
    const lumen::Rect door = layout::box(screen, {1, 8, 15});
    // The expected centre puts the button's right edge 30 from the screen's edge and its bottom at
    // 50 + 40 = 90, whatever the picture's size.
    const lumen::Size panelButton = layout::box(screen, {25, kFirstChild}).size;
    // The content size is taken and not the box, because the board starts at scale 0 and its box
    // would be empty. The board's children are placed by fractions of this size.
    const lumen::Size board = layout::sizeOf(screen, {27});
    const Vec2 middle(0.5f, 0.5f);

    // The visible field is the node's own flag, not whether it can be seen: the close button is
    // marked visible although its menu (30) and the board (27) are hidden.
    layout::expectRows(
        screen,
        {
            {{1}, "title_back.png", middle, Vec2(0.5f * w, 0.5f * h), true, ratio},
            {{7}, "title_title.png", middle, Vec2(0.5f * w, 0.775f * h), true, Vec2(s, s)},
            {{1, 8}, "", Vec2(), Vec2(), true},
            {{1, 8, 15},
             "title_door.png",
             Vec2(0.5f, 0.f),
             Vec2(0.62f * w, 177.5f),
             true,
             undoBack,
             layout::kAnyZ},
            {{1, 10}, "", Vec2(), Vec2(), true},
            {{1, 10, 15},
             "title_tolmask_1.png",
             Vec2(),
             Vec2(15.f, 65.f),
             true,
             undoBack,
             layout::kAnyZ},
            {{1, 11},
             "title_btn_start.png",
             Vec2(1.f, 0.f),
             Vec2(door.getMinX() - 20.f, door.getMidY()),
             true},
            {{25}, "", Vec2(), Vec2(), true},
            {{25, kFirstChild},
             "title_panel_10.png",
             middle,
             Vec2(w - 30.f - panelButton.width / 2.f, 50.f + 40.f + panelButton.height / 2.f),
             true,
             Vec2(1.f, 1.f),
             layout::kAnyZ},
            {{26}, "", Vec2(), Vec2(), false},
            {{27}, "pop_bg_3.png", middle, Vec2(0.5f * w, 0.5f * h), false, Vec2(0.f, 0.f)},
            {{27, 28},
             "text_item.png",
             Vec2(0.5f, 1.f),
             Vec2(0.5f * board.width, 0.93f * board.height),
             false},
            {{27, 29},
             "item_panel_10.png",
             middle,
             Vec2(0.5f * board.width, 0.5f * board.height),
             false},
            {{27, 30}, "", Vec2(), Vec2(), false},
            {{27, 30, kFirstChild},
             "pop_btn_close.png",
             Vec2(0.5f, 0.f),
             Vec2(0.5f * board.width, 0.07f * board.height),
             true,
             layout::kAnyScale,
             layout::kAnyZ},
        });
    EXPECT_EQ(layout::sizeOf(screen, {26}), lumen::Director::getInstance()->getVisibleSize());
    // The order is checked on the nested nodes too, not just on the parents.
    for (const std::vector<int>& path :
         std::vector<std::vector<int>>{{26}, {27}, {27, 28}, {27, 29}, {27, 30}}) {
        const lumen::Node* node = layout::find(screen, path);
        ASSERT_NE(node, nullptr) << layout::pathName(path);
        EXPECT_FLOAT_EQ(node->getGlobalZOrder(), 100.f) << layout::pathName(path);
    }
    // Nothing beyond the table's tags and no intro on a later launch.
    std::vector<int> tags;
    for (const lumen::Node* node : screen->getChildren()) tags.push_back(node->getTag());
    // The whole list is compared, so an extra node fails, and so would the intro's nodes 32 to 39
    // if they were made on a later launch.
    EXPECT_EQ(tags, (std::vector<int>{1, 7, 25, 26, 27}));
}

TEST_P(TitleLayout, StartSignPulsesToTheFrame) {
    TitleLayer* screen = enter(false);
    layout::expectPulse(harness, layout::find(screen, {1, 11}), Vec2(s / ratio.x, s / ratio.y));
}

// Each intro picture fades in over 0.5 s from its step and is gone 1.6 s after it; the curtain
// fades out from 7.8 s, the door waits until 9.4 s.
TEST_P(TitleLayout, IntroNodesAndTimelineToTheFrame) {
    TitleLayer* screen = enter(true);
    const float w = win.width, h = win.height;
    const Vec2 middle(0.5f, 0.5f);
    const Vec2 centre(0.5f * w, 0.5f * h);
    // The boy's picture stands on the lower edge of the second background, so that edge is
    // measured and not computed.
    const float back2Bottom = layout::box(screen, {34}).getMinY();
    layout::expectRows(
        screen,
        {
            {{32}, "", Vec2(), Vec2(), true},
            {{33}, "movie_bg_1.png", middle, centre, true},
            {{34}, "movie_bg_2.png", middle, centre, true},
            {{35}, "movie_text_1.png", middle, centre, true},
            {{36}, "movie_text_2.png", Vec2(0.5f, 0.f), Vec2(0.5f * w, 0.5f * h + 30.f), true},
            {{37}, "movie_text_3.png", Vec2(0.5f, 1.f), Vec2(0.5f * w, 0.5f * h - 30.f), true},
            {{38}, "movie_text_4.png", middle, centre, true},
            {{39}, "movie_boy_1.png", Vec2(1.f, 0.f), Vec2(0.5f * w, back2Bottom), true},
        });
    EXPECT_EQ(layout::sizeOf(screen, {32}), win);
    EXPECT_EQ(screen->getChildByTag(32)->getColor(), lumen::Color3B(44, 44, 44));

    // One picture's times. A fade of 0.5 s on either side of the shown time makes up the whole:
    // 0.5 + 0.6 + 0.5 = 1.6 s.
    struct Step {
        int tag;
        float start;  // seconds from the screen's first frame
        float shown;  // seconds from full opacity to the start of the fade out
    };
    // Listed by time and not by tag. Background 34 stays longer than the rest: 0.5 + 1.2 + 0.5 =
    // 2.2 s takes it from 4.0 to 6.2 s, just when text 38 begins.
    const std::vector<Step> steps = {{35, 0.f, 0.6f},  {36, 1.6f, 0.6f}, {37, 2.4f, 0.6f},
                                     {34, 4.0f, 1.2f}, {39, 4.6f, 0.6f}, {38, 6.2f, 0.6f}};
    std::vector<int> opacityAtStart;
    // Read before any frame is stepped: only the first background starts opaque, the other
    // pictures wait at 0.
    for (int tag = 33; tag <= 39; ++tag)
        opacityAtStart.push_back(screen->getChildByTag(tag)->getOpacity());
    EXPECT_EQ(opacityAtStart, (std::vector<int>{255, 0, 0, 0, 0, 0, 0}));

    // Looks the node up by tag on each call without a null check, so the pictures must stay
    // children of the screen for the whole timeline, even once faded out.
    auto opacity = [&](int tag) {
        return static_cast<int>(screen->getChildByTag(tag)->getOpacity());
    };
    // Only collects checks here; they run in run() at the end. around() takes a frame and two
    // checks, the first for just before it and the second for the frame itself.
    layout::Timeline timeline;
    for (const Step& step : steps) {
        // For text 36 the fade in starts at 1.6 s, so it is full at 2.1 s and gone 0.6 + 0.5 s
        // later, at 3.2 s.
        const int full = layout::Timeline::stepFrame(step.start) + layout::frames(0.5f);
        const int gone = full + layout::frames(step.shown + 0.5f);
        // The checks run after this loop has ended, so they must hold their own copy of the tag; a
        // reference to this local would dangle.
        const int tag = step.tag;
        timeline.around(
            full, [&, tag] { EXPECT_LT(opacity(tag), 255) << tag; },
            [&, tag] { EXPECT_EQ(opacity(tag), 255) << tag; });
        timeline.around(
            gone, [&, tag] { EXPECT_GT(opacity(tag), 0) << tag; },
            [&, tag] { EXPECT_EQ(opacity(tag), 0) << tag; });
    }
    // The first background is not faded but hidden in one frame, at the moment the second one has
    // faded out.
    timeline.around(
        layout::Timeline::stepFrame(6.2f),
        [&] { EXPECT_TRUE(screen->getChildByTag(33)->isVisible()); },
        [&] { EXPECT_FALSE(screen->getChildByTag(33)->isVisible()); });
    // The curtain's own fade takes 0.5 s, so it is gone at 8.3 s, while the intro still counts as
    // playing until 9.4 s.
    timeline.around(
        layout::Timeline::stepFrame(7.8f) + layout::frames(0.5f),
        [&] { EXPECT_GT(opacity(32), 0); }, [&] { EXPECT_EQ(opacity(32), 0); });
    timeline.around(
        layout::Timeline::stepFrame(9.4f), [&] { EXPECT_TRUE(screen->getIsIntroPlaying()); },
        [&] { EXPECT_FALSE(screen->getIsIntroPlaying()); });
    timeline.run(harness);
}

INSTANTIATE_TEST_SUITE_P(Shapes, TitleLayout,
                         ::testing::Values(layout::kTallPhone, layout::kTablet), layout::shapeName);

// A plain fixture without shapes: gtest does not allow TEST_F and TEST_P in one suite, and the
// button needs no layout check.
class TitleReset : public screentest::ScreenTest {};

// Made by the layout and never placed; pressed, it would reset every stage and panel.
TEST_F(TitleReset, ButtonIsNeverOnScreenAndResetsProgress) {
    PrivateUserDefault::setValue("Quendrel_FirstTime", 1);
    // Chosen to differ from the reset state in all ten stages, and with all panels owned, so the
    // values read at the end can only come from the reset.
    storeStates({2, 2, 2, 1, 1, 1, 1, 1, 1, 1});
    for (int panel = 1; panel <= 10; ++panel) PrivateUserDefault::setIsExistsPanel(panel, true);
    TitleLayer* screen = run(TitleLayer::create());
    // Walks the whole tree, so a Reset label nested in any menu would be found too.
    harness.visitAll([](lumen::Node* node) {
        auto* label = dynamic_cast<lumen::Label*>(node);
        EXPECT_FALSE(label && label->getString() == "Reset");
    });

    lumen::MenuItem* reset = screen->makeResetButton();
    ASSERT_NE(reset, nullptr);
    EXPECT_EQ(layout::lookOf(dynamic_cast<lumen::SpriteMenuItem*>(reset)->getNormalImage()),
              "Reset");
    // The button is in no scene and cannot be tapped, so its action is called directly.
    reset->activate();
    // A reset gives the state of a first launch: the first three stages playable without their
    // clears, the rest locked.
    EXPECT_EQ(storedStates(), (std::vector<int>{1, 1, 1, 0, 0, 0, 0, 0, 0, 0}));
    for (int panel = 1; panel <= 10; ++panel)
        EXPECT_FALSE(PrivateUserDefault::getIsExistsPanel(panel)) << panel;
    // Resetting also leaves the title; the wait lets the change to the stage select finish before
    // the scene is read.
    harness.advance(0.9f);
    EXPECT_NE(dynamic_cast<SelectLayer*>(harness.scene()), nullptr);
}

}  // namespace
