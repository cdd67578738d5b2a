#pragma once

namespace lumen {
class ColorLayer;
}

// The touch barrier of a pop-up's full-window colour layer, shared by the play scene and the
// stages: while on, touches that reach the layer go no further down.
class TouchBarrier {
public:
    // On: a swallowing listener that claims every touch, at the layer's place in the drawing
    // order. Off: every listener of the layer itself (not of its children) is removed.
    static void set(lumen::ColorLayer* layer, bool on);
};
