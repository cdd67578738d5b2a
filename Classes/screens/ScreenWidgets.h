#pragma once
#include <string>

#include "MenuItem.h"
#include "Types.h"

namespace lumen {
class ColorLayer;
class Node;
}  // namespace lumen
class MenuItemSpriteFrame;

// Small pieces the front-end screens share: buttons, pop-up barriers, tag ranges, the element
// scale and the sound switch.
class ScreenWidgets {
public:
    static const lumen::Color3B kGrey;

    // The smaller layout ratio, or 1.0 when both are 1.
    static float elementScale();
    // A button with the same frame pressed and the grey pressed tint.
    static MenuItemSpriteFrame* greyButton(const std::string& frame,
                                           const lumen::MenuCallback& callback);
    // Shows or hides the parent's children tagged first to last (missing tags are skipped).
    static void setTagRangeVisible(lumen::Node* parent, int first, int last, bool visible);
    // Scales to 0.95 x / 0.9 y of its scale in 0.8 s and back, forever.
    static void pulse(lumen::Node* node);
    // The sound switch's answer to its new state: 0 everything on, 1 everything off (stored,
    // with the music and the analytics event).
    static void applySoundSwitch(unsigned state);
};
