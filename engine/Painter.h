#pragma once
#include <string>

#include "Types.h"

namespace lumen {

// What a node draws with: quads in world points (corners in order bottom-left, bottom-right,
// top-right, top-left). The host's capture paints them into an image.
class Painter {
public:
    virtual ~Painter() = default;
    virtual void fillQuad(const Vec2 corners[4], const Color4B& color) = 0;
    virtual void strokeQuad(const Vec2 corners[4], const Color4B& color) = 0;
    // A picture: frameName tells pictures apart.
    virtual void picture(const Vec2 corners[4], const std::string& frameName, uint8_t opacity) = 0;
    // A picture read from an image file; painters that cannot read it draw it as a picture.
    virtual void image(const Vec2 corners[4], const std::string& /*path*/, const std::string& name,
                       uint8_t opacity) {
        picture(corners, name, opacity);
    }
    // One line of text filling its box, which has the layout's measured width.
    virtual void text(const Vec2 corners[4], const std::string& text, float fontSize,
                      const Color4B& color) = 0;
};

}  // namespace lumen
