#pragma once
#include "Types.h"

namespace lumen {
class Label;
}

// Layout factors from the window, visible and native frame sizes.
class GameViewHelper {
public:
    // Window size against 320 x 568, each component folded to at most 1.
    static lumen::Vec2 scaleRatio();
    // Window size against 320 x 480 (480 x 320 unless portrait); cached on first use.
    static lumen::Vec2 getBGScaleRate();
    static float getAdHeight();
    static bool isOrientationPortrait();
    // The native frame is wider than 2:3.
    static bool isAspectRatioWidePortrait();
    static bool isIphone4s();
    // Visible size over native frame size; cached on first use.
    static lumen::Vec2 getNativeScreenScale();
    // Centre of the visible area, where pop-ups sit.
    static lumen::Vec2 visibleCentre();
    // Size truncated to a whole number; font file and the rest stay.
    static void setLabelFontSize(lumen::Label* label, float size);

    // Forgets both caches (a fresh process on the host).
    static void resetCaches();
};
