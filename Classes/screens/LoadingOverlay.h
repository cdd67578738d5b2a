#pragma once
#include <vector>

#include "MenuItem.h"

namespace lumen {
class Node;
class Sprite;
}  // namespace lumen
class MenuItemSpriteFrame;

// The "loading" overlay every way into a stage passes through: a dark veil, a caption, an
// eight-segment gauge, an animated icon and a Next button that turns usable when the gauge is
// full. Its six nodes sit on the screen at firstTag to firstTag + 5 (drawing order = tag).
class LoadingOverlay {
public:
    static constexpr int kNodeCount = 6;
    static constexpr int kSegmentCount = 8;

    // Builds the overlay hidden; nextLift is the Next button's height above the banner.
    static void build(lumen::Node* screen, int firstTag, float nextLift,
                      const lumen::MenuCallback& onNext, std::vector<lumen::Sprite*>& gaugeSegments,
                      MenuItemSpriteFrame*& nextButton, lumen::Sprite*& loadingIcon);
    // Visibility of the six nodes and the veil's touch barrier.
    static void setShown(lumen::Node* screen, int firstTag, bool show);
    // One random step for the whole gauge: segment k lights at k x step, Next turns usable with
    // the last one.
    static void playLoadingAnim(lumen::Node* screen,
                                const std::vector<lumen::Sprite*>& gaugeSegments,
                                MenuItemSpriteFrame* nextButton, lumen::Sprite* loadingIcon);
    static void lightGaugeSegment(lumen::Sprite* segment);
    static void loadingFinished(MenuItemSpriteFrame* nextButton, lumen::Sprite* loadingIcon);
    // The step drawn: 0.5, 0.65, 0.75 or 0.85 s.
    static float drawStep();
};
