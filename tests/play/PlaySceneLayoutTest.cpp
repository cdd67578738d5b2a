// The play scene's table on two screen shapes: background, stage frame and title, the top menu,
// the hidden menu and hint pop-ups, and the end-of-stage nodes on their time line.
#include "HintPopUpRows.h"
#include "LayoutRows.h"
#include "PlayTestSupport.h"
#include "core/ModalLayer.h"

namespace {

using layout::childAt;
using layout::kAnyScale;
using layout::kAnyZ;
using layout::Row;
using layout::Shape;
using layout::Timeline;
using lumen::Vec2;

// Runs each test once per screen shape, with the window size and scales that the expected
// positions are built from.
class PlaySceneLayout : public playtest::PlayTest, public ::testing::WithParamInterface<Shape> {
protected:
    // The shape has to be in the options before the base is constructed; GetParam is static and
    // already set at this point.
    PlaySceneLayout() : PlayTest(layout::shaped(withJava(), GetParam())) {}
    // The window is read after the base set-up, and the scales are derived from it. The 640 x 1136
    // shape gives 320 x 568 points and s = 1; 768 x 1024 gives about 320 x 427, so s is about
    // 0.75.
    void SetUp() override {
        PlayTest::SetUp();
        win = lumen::Director::getInstance()->getWinSize();
        ratio = layout::ratioOf(win);
        s = layout::elementScale(ratio);
    }
    // Items of a horizontally laid out menu: centred on its position, `gap` apart, bottoms on it.
    static void addRow(std::vector<Row>& rows, const lumen::Node* scene, int menuTag,
                       const std::vector<const char*>& frames, float gap, const Vec2& anchor,
                       const Vec2& scale) {
        // Starting at minus one gap leaves gaps only between items. Widths 60 and 40 with a gap of
        // 20 give 120, so x starts at -60 and the centres fall at -30 and 40.
        float width = -gap;
        for (size_t n = 0; n < frames.size(); ++n) {
            width += layout::box(scene, {menuTag, childAt(static_cast<int>(n))}).size.width + gap;
        }
        float x = -width / 2.f;
        for (size_t n = 0; n < frames.size(); ++n) {
            const float w = layout::box(scene, {menuTag, childAt(static_cast<int>(n))}).size.width;
            rows.push_back({{menuTag, childAt(static_cast<int>(n))},
                            frames[n],
                            anchor,
                            Vec2(x + w / 2.f, 0.f),
                            true,
                            scale,
                            kAnyZ});
            x += w + gap;
        }
    }
    lumen::Size win;
    Vec2 ratio;
    // The smaller of the two ratios, used on both axes so that nodes scaled by it keep their
    // proportions.
    float s = 1.f;
};

TEST_P(PlaySceneLayout, FrameTopMenuAndHiddenPopUps) {
    GameScene* scene = enter(7);
    const float w = win.width, h = win.height;
    const Vec2 middle(0.5f, 0.5f);
    const lumen::Rect frame = layout::box(scene, {5});
    const lumen::Size hint = layout::box(scene, {9, childAt(0)}).size;
    const lumen::Rect board = layout::box(scene, {17});
    const float title = layout::box(scene, {18}).size.height;
    const float replay = layout::box(scene, {19, childAt(0)}).size.height;
    const float help = layout::box(scene, {20, childAt(0)}).size.height;
    // The bottom edge of the first button row. The 30 is 15 points above the title plus 15 between
    // the title and the buttons.
    const float firstRow = board.getMaxY() - title - replay - 30.f;
    // The background against 320 x 480 in portrait.
    const Vec2 backScale(w / 320.f, h / 480.f);

    // The top menu's position is its centre. With two buttons of equal width, half the gap plus
    // one button lies to its right, which puts the right end 10 points from the window's edge.
    std::vector<Row> rows = {
        {{1}, "common_back.png", middle, Vec2(0.5f * w, 0.5f * h), true, backScale},
        {{2}, "", Vec2(), Vec2(), true},
        {{5}, "common_stage_frame.png", Vec2(0.f, 1.f), Vec2(10.f, h - 5.f), true, Vec2(s, s)},
        {{6}, "STAGE 07", middle, Vec2(frame.getMidX(), frame.getMidY()), true, Vec2(s, s)},
        {{9},
         "",
         Vec2(),
         Vec2(w - 10.f - 7.5f * s - hint.width, h - 5.f - hint.height / 2.f),
         true},
        {{16}, "", Vec2(), Vec2(), false},
        {{17}, "pop_bg_2.png", middle, Vec2(0.5f * w, 0.5f * h), false, Vec2(1.f, 1.f)},
        {{18},
         "text_menu.png",
         Vec2(0.5f, 1.f),
         Vec2(board.getMidX(), board.getMaxY() - 15.f),
         false},
        {{19}, "", Vec2(), Vec2(0.5f * w, firstRow), false},
        {{20}, "", Vec2(), Vec2(0.5f * w, firstRow - help - 25.f), false},
        {{21}, "", Vec2(), Vec2(), false},
        {{21, childAt(0)},
         "pop_btn_close.png",
         Vec2(0.5f, 0.f),
         Vec2(board.getMidX(), board.getMinY() + 20.f),
         true,
         kAnyScale,
         kAnyZ},
    };
    // The top menu's gap and buttons shrink with s, while the two pop-up menus below keep a fixed
    // gap of 20 and scale 1.
    addRow(rows, scene, 9, {"common_btn_hint.png", "common_btn_menu.png"}, 15.f * s, middle,
           Vec2(s, s));
    addRow(rows, scene, 19, {"menu_btn_replay.png", "result_btn_select.png"}, 20.f, Vec2(0.5f, 0.f),
           Vec2(1.f, 1.f));
    addRow(rows, scene, 20, {"popup_btn_help.png", "popup_btn_share.png"}, 20.f, Vec2(0.5f, 0.f),
           Vec2(1.f, 1.f));
    layout::expectRows(scene, rows);
    // The scene's own accessors must lead to the same nodes as the tags.
    EXPECT_EQ(scene->topMenu, scene->getChildByTag(9));
    EXPECT_EQ(scene->getGameLayer(), scene->getChildByTag(2));
    const auto* label = dynamic_cast<const lumen::Label*>(scene->getChildByTag(6));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getFontFile(), FONT_FILES[3]);
    EXPECT_FLOAT_EQ(label->getFontSize(), 12.f);
    EXPECT_EQ(layout::sizeOf(scene, {16}), win);
    EXPECT_EQ(scene->getChildByTag(16)->getColor(), lumen::Color3B::WHITE);
    EXPECT_EQ(scene->getChildByTag(16)->getOpacity(), 180);
    layout::expectHintPopUps(scene, GameScene::kFirstHintFirstTag, false);

    // Nothing else on the scene while the stage plays.
    std::vector<int> tags;
    for (const lumen::Node* node : scene->getChildren()) tags.push_back(node->getTag());
    std::vector<int> expected = {1, 2, 5, 6, 9};
    for (int tag = 16; tag <= 45; ++tag) {
        if (tag != 43) expected.push_back(tag);
    }
    // The lists are compared in order, so an extra, missing or reordered child fails. Tag 43 is
    // the unused one of the hint pop-ups, 22 + 21.
    EXPECT_EQ(tags, expected);
}

// One way a stage can end: the flag given to gameEnd and the frame of the sign it should show.
struct Ending {
    bool cleared;
    const char* sign;
};

// A suite of its own for the end of a stage; it needs its own instantiation below.
class PlaySceneEnd : public PlaySceneLayout {};

// The end-of-stage nodes, and each moment of the time line to the frame after the call, which
// comes between two frames.
TEST_P(PlaySceneEnd, SignStampCurtainAndBlockerOnTheTimeLine) {
    for (const Ending& e : {Ending{true, "animation_ok.png"}, Ending{false, "animation_ng.png"}}) {
        SCOPED_TRACE(e.sign);
        GameScene* scene = enter(1);
        // Counted before the call, so that the checks can tell the three nodes added at once from
        // the one added later.
        const size_t before = scene->getChildrenCount();
        scene->gameEnd(e.cleared, "");
        const float w = win.width, h = win.height;
        ASSERT_EQ(scene->getChildrenCount(), before + 3);
        const std::vector<lumen::Node*>& children = scene->getChildren();
        // The new nodes are copied out before any frame runs, while they are still the last three
        // children.
        std::vector<const lumen::Node*> added(children.end() - 3, children.end());
        const lumen::Node* blocker = nullptr;
        const lumen::Node* sign = nullptr;
        const lumen::Node* stamp = nullptr;
        for (const lumen::Node* node : added) {
            if (dynamic_cast<const ModalLayer*>(node)) blocker = node;
            // The sign must be recognised before the next test, which takes the remaining sprite
            // as the stamp.
            if (layout::lookOf(node) == e.sign) sign = node;
            if (auto* sprite = dynamic_cast<const lumen::Sprite*>(node)) {
                if (sprite != sign) stamp = sprite;
            }
        }
        ASSERT_TRUE(blocker && sign && stamp);
        EXPECT_EQ(blocker->getLocalZOrder(), 1000);
        EXPECT_EQ(blocker->getPosition(), Vec2());
        EXPECT_EQ(sign->getLocalZOrder(), 100);
        EXPECT_EQ(stamp->getLocalZOrder(), 100);
        const Vec2 spot(0.5f * w, 0.785f * h);
        EXPECT_EQ(stamp->getPosition(), spot);
        EXPECT_FLOAT_EQ(stamp->getScale(), 150.f);
        // A cleared stage's sign grows in place from scale 0; the other starts above the window at
        // full size and drops to the same spot.
        EXPECT_EQ(sign->getPosition(), e.cleared ? spot : Vec2(0.5f * w, 1.5f * h));
        EXPECT_FLOAT_EQ(sign->getScale(), e.cleared ? 0.f : 1.f);

        // The failed ending runs its stamp, curtain and hand-over 1.2 s later: the curtain comes
        // at frame 99 when cleared and at 171 when not.
        const float wait = e.cleared ? 0.f : 1.2f;
        Timeline timeline;
        // Frames counted from the call; the line's first frame is 1.
        if (e.cleared) {
            timeline.around(
                layout::frames(1.f), [&] { EXPECT_LT(sign->getScale(), 1.f); },
                [&] { EXPECT_FLOAT_EQ(sign->getScale(), 1.f); });
        } else {
            // The drop begins after 0.7 s: the sign is still in place at frame 42, has moved at 43
            // and arrives at 102.
            timeline.around(
                layout::frames(0.7f) + 1, [&] { EXPECT_EQ(sign->getPositionY(), 1.5f * h); },
                [&] { EXPECT_LT(sign->getPositionY(), 1.5f * h); });
            timeline.around(
                layout::frames(1.7f), [&] { EXPECT_GT(sign->getPositionY(), spot.y + 1e-3f); },
                [&] { EXPECT_NEAR(sign->getPositionY(), spot.y, 1e-3); });
        }
        // The shrinking shows one frame after its step: the stamp is still at 150 in frame 60 and
        // below 149 in 61, or in 132 and 133 after a failure.
        timeline.around(
            layout::frames(1.f + wait) + 1, [&] { EXPECT_NEAR(stamp->getScale(), 150.f, 1e-2); },
            [&] { EXPECT_LT(stamp->getScale(), 149.f); });
        const int curtain = layout::frames(1.65f + wait);
        timeline.around(
            curtain,
            [&] {
                EXPECT_EQ(scene->getChildrenCount(), before + 3);
                EXPECT_GT(stamp->getScale(), 0.75f);
            },
            [&] {
                ASSERT_EQ(scene->getChildrenCount(), before + 4);
                const lumen::Node* layer = nullptr;
                for (const lumen::Node* node : scene->getChildren()) {
                    // Type and order together pick out the curtain: the pop-up layers are drawn at
                    // their own tags, all below 100.
                    if (dynamic_cast<const lumen::ColorLayer*>(node) &&
                        node->getLocalZOrder() == 100) {
                        layer = node;
                    }
                }
                ASSERT_NE(layer, nullptr);
                EXPECT_EQ(layer->getLocalZOrder(), 100);
                EXPECT_EQ(layer->getPosition(), Vec2());
                EXPECT_EQ(layer->getContentSize(), win);
                EXPECT_EQ(layer->getColor(), lumen::Color3B(41, 41, 41));
                EXPECT_EQ(layer->getOpacity(), 255);
                EXPECT_FLOAT_EQ(stamp->getScale(), 0.75f);
            });
        // The hand-over in its frame; the result screen runs from the next.
        timeline.around(
            layout::frames(1.75f + wait) + 1, [&] { EXPECT_EQ(harness.scene(), scene); },
            [&] { EXPECT_NE(harness.scene(), scene); });
        // No frame has run since gameEnd, hence 0; the default of 1 would make each check one
        // frame early. The checks capture locals by reference, so they must run within this turn
        // of the loop.
        timeline.run(harness, 0);
    }
}

// The shape's name ends each test's name, so a failure shows which screen it came from.
INSTANTIATE_TEST_SUITE_P(Shapes, PlaySceneLayout,
                         ::testing::Values(layout::kTallPhone, layout::kTablet), layout::shapeName);
INSTANTIATE_TEST_SUITE_P(Shapes, PlaySceneEnd,
                         ::testing::Values(layout::kTallPhone, layout::kTablet), layout::shapeName);

}  // namespace
