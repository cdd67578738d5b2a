#pragma once
#include <string>

#include "Types.h"

namespace lumen {

// How a node shows its picture: its colour multiplies it, its opacity fades it, and a sprite
// with the grey program shows it in grey.
struct PictureLook {
    Color3B tint = Color3B::WHITE;
    uint8_t opacity = 255;
    bool grey = false;
};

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
    // With the node's look; painters that only tell pictures apart draw them plain.
    virtual void lookedPicture(const Vec2 corners[4], const std::string& frameName,
                               const PictureLook& look) {
        picture(corners, frameName, look.opacity);
    }
    virtual void lookedImage(const Vec2 corners[4], const std::string& path,
                             const std::string& name, const PictureLook& look) {
        image(corners, path, name, look.opacity);
    }
    // One line of text filling its box, which has the layout's measured width.
    virtual void text(const Vec2 corners[4], const std::string& text, float fontSize,
                      const Color4B& color) = 0;
};

}  // namespace lumen
