// The result screen's table on two screen shapes (a clear, a game over, stage 10's game over and
// clear), its hidden pop-ups and overlay, the opening mark and the ending to the frame.
#include "../play/HintPopUpRows.h"
#include "../play/LayoutRows.h"
#include "LoadingOverlayRows.h"
#include "ScreenTestSupport.h"
#include "core/GameConstants.h"

namespace {

using layout::childAt;
using layout::kAnyScale;
using layout::kAnyZ;
using layout::Row;
using layout::Shape;
using layout::Timeline;
using lumen::Vec2;

// One case of the table test. The buttons list serves twice: its entries are the expected pictures
// from left to right, and its length is the expected number of items in the bottom row.
struct Outcome {
    const char* name;
    int stage;
    bool cleared;
    std::vector<const char*> buttons;  // the bottom row, left to right
};

// Runs each test once per screen shape. The shape goes into the harness options in the
// constructor, so the game launches with it, and the expected positions are then computed from the
// window that results.
class ResultLayout : public screentest::ScreenTest, public ::testing::WithParamInterface<Shape> {
protected:
    ResultLayout() : ScreenTest(layout::shaped(screentest::withJava(), GetParam())) {}
    void SetUp() override {
        // The base SetUp launches the game, so the window size, and the ratio and scale derived
        // from it, are read only after it.
        ScreenTest::SetUp();
        win = lumen::Director::getInstance()->getWinSize();
        ratio = layout::ratioOf(win);
        s = layout::elementScale(ratio);
    }
    // The child of drawing order 100 that carries no tag of its own.
    static const lumen::Node* mark(const ClearLayer* screen) {
        // Gives the first match in child order, or null when no child has this order; callers
        // assert on the result before using it.
        for (const lumen::Node* node : screen->getChildren()) {
            if (node->getLocalZOrder() == 100) return node;
        }
        return nullptr;
    }
    lumen::Size win;
    Vec2 ratio;
    float s = 1.f;
};

TEST_P(ResultLayout, EveryNodeOfTheTableForEachOutcome) {
    const std::string text = "ドアは上に開けるタイプでした";
    // Two stages cleared: a clear of stage 3 offers Next.
    storeStates({2, 1, 2, 1, 1, 1, 0, 0, 0, 1});
    // The same explanation text is handed to every outcome, so the game overs also prove that a
    // given text is not displayed. Stage 10 appears with both results because its game over
    // borrows the clear door and its clear has neither Next nor Hint.
    for (const Outcome& o :
         {Outcome{"clear",
                  3,
                  true,
                  {"result_btn_select.png", "result_btn_replay.png", "result_btn_next.png"}},
          Outcome{"game over",
                  5,
                  false,
                  {"result_btn_select.png", "result_btn_replay.png", "result_btn_hint.png"}},
          Outcome{"stage 10 game over",
                  10,
                  false,
                  {"result_btn_select.png", "result_btn_replay.png", "result_btn_hint.png"}},
          Outcome{
              "stage 10 clear", 10, true, {"result_btn_select.png", "result_btn_replay.png"}}}) {
        SCOPED_TRACE(o.name);
        ClearLayer* screen = result(o.stage, o.cleared, text);
        ASSERT_NE(screen, nullptr);
        const float w = win.width, h = win.height;
        // Gap between the window's top edge and the stage frame. The banner below uses it too, but
        // only for a game over: 2 * 20 = 40 under the frame, against a fixed 10 for a clear.
        const float top = o.cleared ? 10.f : 20.f;
        // The clear door sits 5 lower than the game over door, at 342.5 - 5 = 337.5. Stage 10's
        // game over uses the clear door, so it takes the drop as well.
        const float drop = (o.cleared || o.stage == 10) ? 5.f : 0.f;
        // These boxes are measured on the live screen, and the rows below place each neighbour
        // relative to them. A wrong frame therefore fails in its own row instead of dragging the
        // banner and the explanation along.
        const lumen::Rect frame = layout::box(screen, {3});
        const lumen::Rect banner = layout::box(screen, {5});
        const lumen::Rect door = layout::box(screen, {2, 18, 22});
        char title[16];
        std::snprintf(title, sizeof title, "STAGE %02d", o.stage);

        // A row gives the path of tags down from the screen, the picture or text, the anchor, the
        // position and the visibility, then a scale and drawing order where they are stated. The
        // background is stretched by ratio, so the door inside it carries s / ratio to come out at
        // s: with a ratio of 1.5 and s of 1.2 its own scale is 0.8, and 1.5 * 0.8 is 1.2 again.
        std::vector<Row> rows = {
            {{2},
             o.cleared ? "clear_back.png" : "gameover_back.png",
             Vec2(0.5f, 0.5f),
             Vec2(0.5f * w, 0.5f * h),
             true,
             ratio},
            {{3},
             "common_stage_frame.png",
             Vec2(0.5f, 1.f),
             Vec2(0.5f * w, h - top),
             true,
             Vec2(s, s)},
            {{4},
             title,
             Vec2(0.5f, 0.5f),
             Vec2(frame.getMidX(), frame.getMidY()),
             true,
             Vec2(s, s)},
            {{5},
             o.cleared ? "result_clear.png" : "result_gameover.png",
             Vec2(0.5f, 1.f),
             Vec2(0.5f * w, frame.getMinY() - (o.cleared ? 10.f : 2.f * top)),
             true,
             Vec2(s, s)},
            {{6}, "", Vec2(0.5f, 1.f), Vec2(0.5f * w, banner.getMinY() - 10.f), true, Vec2(s, s)},
            {{2, 18}, "", Vec2(), Vec2(), true},
            {{2, 18, 22},
             (o.cleared || o.stage == 10) ? "clear_door.png" : "gameover_door.png",
             Vec2(0.5f, 0.f),
             Vec2(0.72f * w, 342.5f - drop),
             true,
             Vec2(s / ratio.x, s / ratio.y),
             kAnyZ},
            {{2, 19},
             "result_btn_share.png",
             Vec2(1.f, 0.5f),
             Vec2(door.getMinX() - 15.f, door.getMidY()),
             true},
            {{20}, "", Vec2(), Vec2(0.5f * w, 10.f), true},
        };
        // Starts one gap below zero because the loop adds a gap after every button, including the
        // last. Three buttons of width 100 give -20 + 3 * 120 = 340, which is 300 of buttons and
        // two gaps of 20.
        float rowWidth = -20.f;
        for (size_t n = 0; n < o.buttons.size(); ++n) {
            rowWidth += layout::box(screen, {20, childAt(static_cast<int>(n))}).size.width + 20.f;
        }
        // Left edge of the current button, measured from the menu's own origin at half the window
        // width. With the 340 of three 100-wide buttons it starts at -170, and the centres fall at
        // -120, 0 and 120.
        float x = -rowWidth / 2.f;
        for (size_t n = 0; n < o.buttons.size(); ++n) {
            const float bw = layout::box(screen, {20, childAt(static_cast<int>(n))}).size.width;
            rows.push_back({{20, childAt(static_cast<int>(n))},
                            o.buttons[n],
                            Vec2(0.5f, 0.f),
                            Vec2(x + bw / 2.f, 0.f),
                            true,
                            Vec2(s, s),
                            kAnyZ});
            x += bw + 20.f;
        }
        layout::expectRows(screen, rows);
        // The rows name the nodes that must exist; the counts also rule out extra ones, such as a
        // third button after clearing stage 10.
        EXPECT_EQ(screen->getChildByTag(20)->getChildrenCount(), o.buttons.size());
        EXPECT_EQ(screen->getChildByTag(2)->getChildrenCount(), 2u)
            << "the door and the badge only";

        const auto* number = dynamic_cast<const lumen::Label*>(screen->getChildByTag(4));
        const auto* explanation = dynamic_cast<const lumen::Label*>(screen->getChildByTag(6));
        // A cast gives null for a missing node as well as for one that is not a label, so this
        // stops the test before either pointer is used.
        ASSERT_TRUE(number && explanation);
        EXPECT_EQ(number->getFontFile(), FONT_FILES[3]);
        EXPECT_FLOAT_EQ(number->getFontSize(), 14.f);
        EXPECT_EQ(explanation->getString(), o.cleared ? text : "");
        EXPECT_EQ(explanation->getFontFile(), FONT_FILES[2]);
        EXPECT_FLOAT_EQ(explanation->getFontSize(), 13.f);
        EXPECT_EQ(explanation->getTextColor(), lumen::Color4B(41, 41, 41, 255));

        const lumen::Node* opening = mark(screen);
        ASSERT_NE(opening, nullptr);
        EXPECT_EQ(opening->getPosition(), Vec2(0.5f * w, 0.785f * h));

        layout::expectHintPopUps(screen, ClearLayer::kFirstHintFirstTag, false);
        overlaytest::expectLoadingOverlay(screen, ClearLayer::kLoadingFirstTag, 20.f, false);
        // Of the four outcomes only the last, a cleared stage 10, may build the ending's nodes;
        // stage 10's game over must not.
        EXPECT_EQ(screen->getChildByTag(ClearLayer::kEndingFirstTag) != nullptr,
                  o.stage == 10 && o.cleared);
    }
}

// The badge pulses; the opening mark waits 0.1 s and grows to 150 in 0.65 s.
TEST_P(ResultLayout, BadgeAndOpeningMarkToTheFrame) {
    ClearLayer* screen = result(4, true, "");
    const lumen::Node* opening = mark(screen);
    ASSERT_NE(opening, nullptr);
    Timeline timeline;
    // The mark still has its starting scale just before this frame. Even growth from 1 to 150 in
    // 0.65 s would add about 3.8 per frame at 60 frames a second, so a single step of growth is
    // enough to pass 1.5.
    timeline.around(
        layout::frames(0.1f) + 1, [&] { EXPECT_NEAR(opening->getScale(), 1.f, 1e-3); },
        [&] { EXPECT_GT(opening->getScale(), 1.5f); });
    // The wait and the growth add up to 0.1 + 0.65 = 0.75 s, the first moment at which the full
    // scale may be seen.
    timeline.around(
        layout::frames(0.75f), [&] { EXPECT_LT(opening->getScale(), 150.f); },
        [&] { EXPECT_FLOAT_EQ(opening->getScale(), 150.f); });
    timeline.run(harness);
    // A new screen lets the pulse be measured from its start. It replaces the first one, so the
    // mark found earlier is not read after this point.
    ClearLayer* again = result(4, true, "");
    layout::expectPulse(harness, layout::find(again, {2, 19}), Vec2(s / ratio.x, s / ratio.y));
}

TEST_P(ResultLayout, EndingNodesAndTimelineToTheFrame) {
    storeStates({2, 2, 2, 2, 2, 2, 2, 2, 2, 2});
    // Read before the screen is made, as the baseline for the check at the end: with the ending,
    // the play must not be counted until the screen comes to rest.
    const int playsBefore = PrivateUserDefault::getPlayCount();
    ClearLayer* screen = result(10, true, ClearLayer::kTrueExitText);
    ASSERT_NE(screen, nullptr);
    const float w = win.width, h = win.height;
    const Vec2 centre(0.5f * w, 0.5f * h);
    const Vec2 middle(0.5f, 0.5f);
    // Only the width of this label is used. The caption is anchored at its left edge so that it
    // doesn't shift while it is typed, and starting half this width left of the middle centres the
    // line once complete: for a width of 200 in a window of 640 it starts at 220.
    lumen::Label* measure = lumen::Label::createWithTTF("理不な世界へ...", FONT_FILES[2], 20.f);
    layout::expectRows(screen,
                       {
                           {{54}, "", Vec2(), Vec2(), true},
                           {{55}, "movie_bg_1.png", middle, centre, true},
                           {{56}, "movie_bg_2.png", middle, centre, true},
                           {{57}, "movie_bg_3.png", middle, centre, true},
                           {{58},
                            "movie_boy_1.png",
                            Vec2(1.f, 0.f),
                            Vec2(0.5f * w, layout::box(screen, {56}).getMinY()),
                            true},
                           {{59}, "movie_boy_2.png", middle, centre, true},
                           {{60}, "movie_boy_3.png", middle, centre, true},
                           {{61},
                            "",
                            Vec2(0.f, 0.5f),
                            Vec2(0.5f * w - measure->getContentSize().width / 2.f, 0.5f * h),
                            true},
                       });
    EXPECT_EQ(layout::sizeOf(screen, {54}), win);
    std::vector<int> opacities;
    for (int tag = 54; tag <= 60; ++tag)
        opacities.push_back(screen->getChildByTag(tag)->getOpacity());
    // Only the dark background 54 and picture 55 are opaque at the start; 56 to 60 wait at zero
    // for their fades. The caption 61 is left out because its text, not its opacity, is what
    // begins empty.
    EXPECT_EQ(opacities, (std::vector<int>{255, 255, 0, 0, 0, 0, 0}));
    // Finds the node by tag at each call, since the checks that use it run later, while the
    // timeline plays.
    auto opacity = [&](int tag) {
        return static_cast<int>(screen->getChildByTag(tag)->getOpacity());
    };
    auto look = [&](int tag) { return layout::lookOf(screen->getChildByTag(tag)); };
    auto* caption = dynamic_cast<lumen::Label*>(screen->getChildByTag(61));
    ASSERT_NE(caption, nullptr);
    Timeline timeline;
    // A fade on a node's own sequence that a step starts: it ends `end` seconds into that
    // sequence, which runs from the frame after the step's.
    auto fadeIn = [&](int tag, float step, float end) {
        // For example, tag 57 starts at 1.6 s and takes 0.5 s, so it must be below 255 just before
        // 2.1 s and exactly 255 from there. The tag is captured by value because the checks run
        // after this lambda has returned.
        const int full = Timeline::stepFrame(step) + layout::frames(end);
        timeline.around(
            full, [&, tag] { EXPECT_LT(opacity(tag), 255) << tag; },
            [&, tag] { EXPECT_EQ(opacity(tag), 255) << tag; });
    };
    auto fadeOut = [&](int tag, float step, float end) {
        // The end counts from the start of the node's whole sequence, so it includes any fade in
        // and hold that come before the fade out.
        const int gone = Timeline::stepFrame(step) + layout::frames(end);
        timeline.around(
            gone, [&, tag] { EXPECT_GT(opacity(tag), 0) << tag; },
            [&, tag] { EXPECT_EQ(opacity(tag), 0) << tag; });
    };
    fadeIn(56, 0.f, 0.5f);
    // The whole sequence is 0.5 s in, 1.2 s held and 0.5 s out, which makes 2.2 s.
    fadeOut(56, 0.f, 2.2f);  // held 1.2 s
    fadeIn(58, 0.f, 0.5f);
    fadeOut(58, 0.f, 1.6f);
    // Tags 57 and 59 start at 1.6 s, just as 58 is gone. Tag 56 lasts until 2.2 s, so 57 is
    // already full at 2.1 s behind its last frames.
    fadeIn(57, 1.6f, 0.5f);
    fadeIn(59, 1.6f, 0.5f);
    fadeOut(59, 2.6f, 0.5f);
    fadeOut(57, 4.9f, 0.5f);
    fadeIn(60, 5.9f, 0.5f);
    // 0.5 + 1.1 + 0.5 = 2.1 s, so this picture is gone at 8.0 s, the moment picture 55 changes.
    fadeOut(60, 5.9f, 2.1f);  // held 1.1 s
    fadeOut(61, 12.7f, 0.5f);
    // 13.2 + 0.5 = 13.7 s, the time at which the screen counts as at rest below.
    fadeOut(54, 13.2f, 0.5f);
    // Picture C's frames 3 to 6, 0.2 s each from 3.6 s, the last staying.
    const int turns = Timeline::stepFrame(3.6f);
    // Frame 4 appears at 3.8 s, frame 5 at 4.0 s and frame 6 at 4.2 s. The name is copied into the
    // checks because it lasts for one turn of the loop only.
    for (int n = 4; n <= 6; ++n) {
        const std::string frame = "movie_bg_" + std::to_string(n) + ".png";
        timeline.around(
            turns + layout::frames(0.2f * (n - 3)), [&, frame] { EXPECT_NE(look(57), frame); },
            [&, frame] { EXPECT_EQ(look(57), frame); });
    }
    // Looks again at 4.6 s, after the last change and before the picture starts to fade at 4.9 s,
    // to show that the sequence does not loop.
    timeline.at(turns + layout::frames(1.f), [&] { EXPECT_EQ(look(57), "movie_bg_6.png"); });
    timeline.around(
        Timeline::stepFrame(8.f), [&] { EXPECT_EQ(look(55), "movie_bg_1.png"); },
        [&] { EXPECT_EQ(look(55), "movie_bg_8.png"); });
    // One caption piece every 0.3 s from 8.3 s to 12.2 s.
    std::string typed;
    // Each check needs its own copy of the text before and after its piece. A reference to typed
    // would show the full caption in every one, since the checks run only once the loop has
    // finished.
    for (int i = 0; i < 14; ++i) {
        const std::string before = typed;
        typed += TITLE_CAPTION_CHARS[i];
        const std::string after = typed;
        timeline.around(
            Timeline::stepFrame(8.f) + layout::frames(0.3f * (i + 1)),
            [&, before] { EXPECT_EQ(caption->getString(), before); },
            [&, after] { EXPECT_EQ(caption->getString(), after); });
    }
    // Here the reference to typed is wanted: it holds the full caption by the time this runs, 0.5
    // s after the last piece and just as the fade out starts.
    timeline.at(Timeline::stepFrame(12.7f), [&] { EXPECT_EQ(caption->getString(), typed); });
    // Picture A, opaque already, stays so through the dark background's fade.
    timeline.at(Timeline::stepFrame(13.2f) + layout::frames(0.25f),
                [&] { EXPECT_EQ(opacity(55), 255); });
    // At rest at 13.7 s: scene code 2 and the play counted.
    const int rest = Timeline::stepFrame(13.7f);
    // The log was cleared when the screen was made, so a count of zero just before rest means the
    // code was not reported at any earlier moment of the ending.
    timeline.around(
        rest,
        [&] {
            EXPECT_EQ(screentest::countOf(screentest::callList(), "onSceneEnter(2)"), 0u);
            EXPECT_EQ(PrivateUserDefault::getPlayCount(), playsBefore);
        },
        [&] {
            EXPECT_EQ(screentest::countOf(screentest::callList(), "onSceneEnter(2)"), 1u);
            EXPECT_EQ(PrivateUserDefault::getPlayCount(), playsBefore + 1);
        });
    // Up to here the checks were only registered; this plays the frames and runs them. The objects
    // they refer to must therefore live until this returns.
    timeline.run(harness);
    // The typed text above is built from the same table the checks rely on, so this literal is
    // what would catch a wrong entry in that table.
    EXPECT_EQ(caption->getString(), "そしてもっと、\n理不な世界へ...");
}

// Each of the three tests runs on both shapes, six runs in all, with the shape's name in the name
// of the run.
INSTANTIATE_TEST_SUITE_P(Shapes, ResultLayout,
                         ::testing::Values(layout::kTallPhone, layout::kTablet), layout::shapeName);

}  // namespace
