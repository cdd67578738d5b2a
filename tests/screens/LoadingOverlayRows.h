/*
 * Two checks for a loading overlay whose nodes are found by tags counted from firstTag.
 * expectLoadingOverlay compares the still picture, with no segment lit and Next unusable, so it
 * belongs before the gauge starts. expectGaugeTimeline then steps the harness and watches the
 * segments light one by one until Next can be used; it counts frames from its own start, so no
 * frame may pass between showing the overlay and calling it.
 */
#pragma once
// The loading overlay's table, shared by the stage-select and result screens: six nodes from
// firstTag, the Next button lifted above the banner by the screen's own amount.
#include <vector>

#include "../play/LayoutRows.h"
#include "Harness.h"
#include "Lumen.h"
#include "core/GameConstants.h"

namespace overlaytest {

using layout::kFirstChild;
using layout::Row;
using lumen::Vec2;

// Only the caption and one gauge segment are measured on the screen; the other places and sizes
// are worked out from these and the window. shown applies to the six tagged nodes, while their
// children are expected to be visible in either case.
inline void expectLoadingOverlay(const lumen::Node* screen, int firstTag, float nextLift,
                                 bool shown) {
    SCOPED_TRACE("loading overlay from tag " + std::to_string(firstTag));
    const lumen::Size win = lumen::Director::getInstance()->getWinSize();
    const float w = win.width, h = win.height;
    const int t = firstTag;
    const lumen::Size text = layout::sizeOf(screen, {t + 2});
    // 15 is left free on each side of the text and 5 above and below: a text of 180 x 20 gives a
    // box of 210 x 30. Its top edge lies at 0.92 of the height.
    const lumen::Size boxSize(text.width + 30.f, text.height + 10.f);
    const float boxBottom = 0.92f * h - boxSize.height;
    const lumen::Size segment = layout::box(screen, {t + 3, kFirstChild}).size;
    // Eight segments with a gap of 5 after each, the last included. Segments 20 wide make 200,
    // though the last one ends at 7 * 25 + 20 = 195.
    const float gaugeWidth = 8.f * segment.width + 40.f;
    const float gaugeBottom = boxBottom - 10.f - segment.height;

    std::vector<Row> rows = {
        {{t}, "", Vec2(), Vec2(), shown},
        // Layers stand by their bottom-left corner: anchor (0.5, 1) at (0.5W, 0.92H).
        {{t + 1}, "", Vec2(), Vec2(0.5f * w - boxSize.width / 2.f, boxBottom), shown},
        {{t + 2},
         "ステージ読み込み中",
         Vec2(0.5f, 0.5f),
         Vec2(0.5f * w, boxBottom + boxSize.height / 2.f),
         shown},
        {{t + 3}, "", Vec2(), Vec2(0.5f * w - gaugeWidth / 2.f, gaugeBottom), shown},
        {{t + 4}, "loading_icon_1.png", Vec2(0.5f, 1.f), Vec2(0.5f * w, gaugeBottom - 15.f), shown},
        {{t + 5}, "", Vec2(), Vec2(), shown},
        {{t + 5, kFirstChild},
         "loading_btn_next.png",
         Vec2(0.5f, 0.f),
         Vec2(0.5f * w, 50.f + nextLift),
         true,
         layout::kAnyScale,
         layout::kAnyZ},
    };
    const lumen::Node* gauge = screen->getChildByTag(t + 3);
    ASSERT_NE(gauge, nullptr);
    // The loop below adds a row for each of the eight children, so a wrong count stops here.
    ASSERT_EQ(gauge->getChildrenCount(), 8u);
    for (int k = 0; k < 8; ++k) {
        // Places are relative to the gauge: with segments 20 wide, segment 3 stands at x = 75.
        rows.push_back({{t + 3, layout::childAt(k)},
                        "loading_gauge_off.png",
                        Vec2(0.f, 0.5f),
                        Vec2(k * (segment.width + 5.f), segment.height / 2.f),
                        true,
                        layout::kAnyScale,
                        layout::kAnyZ});
    }
    layout::expectRows(screen, rows);

    EXPECT_EQ(layout::sizeOf(screen, {t}), win);
    EXPECT_EQ(screen->getChildByTag(t)->getColor(), lumen::Color3B(0, 0, 0));
    EXPECT_EQ(screen->getChildByTag(t)->getOpacity(), 180);
    EXPECT_EQ(layout::sizeOf(screen, {t + 1}), boxSize);
    EXPECT_EQ(screen->getChildByTag(t + 1)->getOpacity(), 255);
    EXPECT_EQ(layout::sizeOf(screen, {t + 3}), lumen::Size(gaugeWidth, segment.height));
    const auto* caption = dynamic_cast<const lumen::Label*>(screen->getChildByTag(t + 2));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->getFontFile(), FONT_FILES[2]);
    EXPECT_FLOAT_EQ(caption->getFontSize(), 15.f);
    const auto* next =
        dynamic_cast<const lumen::MenuItem*>(layout::find(screen, {t + 5, kFirstChild}));
    ASSERT_NE(next, nullptr);
    // Grey goes with being unusable; expectGaugeTimeline expects white once the button is enabled.
    EXPECT_FALSE(next->isEnabled());
    EXPECT_EQ(next->getColor(), lumen::Color3B(166, 166, 166));
}

// After the overlay was shown between two frames with the step drawn: segment k lights in frame
// k x step (the first in the next frame), Next turns usable and white and the icon goes with the
// last.
inline void expectGaugeTimeline(host::Harness& harness, const lumen::Node* screen, int firstTag,
                                float step) {
    SCOPED_TRACE("gauge step " + std::to_string(step));
    const lumen::Node* gauge = screen->getChildByTag(firstTag + 3);
    const auto* icon = dynamic_cast<const lumen::Sprite*>(screen->getChildByTag(firstTag + 4));
    const auto* next =
        dynamic_cast<const lumen::MenuItem*>(layout::find(screen, {firstTag + 5, kFirstChild}));
    ASSERT_TRUE(gauge && icon && next);
    auto lit = [&] {
        int n = 0;
        for (const lumen::Node* piece : gauge->getChildren()) {
            // The comparison adds 1 for a lit segment and 0 for the others.
            n += layout::lookOf(piece) == "loading_gauge_on.png";
        }
        return n;
    };
    int frame = 0;
    for (int k = 0; k < 8; ++k) {
        // Segment 0 is due at time 0, but no frame comes before the next one, hence at least 1.
        const int lights = std::max(1, layout::frames(k * step));
        // Stops one frame short of the change. If segments light in frames 1 and 31, the second
        // round steps 31 - 1 - 1 = 29 frames to frame 30, checks, and takes one more. The step
        // must be long enough that no two segments share a frame, or this count turns negative.
        harness.step(lights - 1 - frame);
        EXPECT_EQ(lit(), k) << "frame before segment " << k;
        EXPECT_EQ(next->isEnabled(), false);
        harness.step(1);
        frame = lights;
        EXPECT_EQ(lit(), k + 1) << "segment " << k;
    }
    EXPECT_TRUE(next->isEnabled());
    EXPECT_EQ(next->getColor(), lumen::Color3B::WHITE);
    EXPECT_FALSE(icon->isVisible());
}

}  // namespace overlaytest
