#pragma once
#include <string>

#include "Node.h"

namespace lumen {

class SpriteFrame;

// A picture from a sprite frame or an image file; anchor (0.5, 0.5).
class Sprite : public Node {
public:
    static Sprite* create();
    // An image file found through the search paths (PNG); null when it cannot be read.
    static Sprite* create(const std::string& imageFile);
    // Null when the frame is not in the cache.
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithSpriteFrameName(const std::string& frameName);
    bool initWithFile(const std::string& imageFile);
    const char* getClassName() const override { return "Sprite"; }

    // Shows another frame and takes its size as content size. An unknown name logs once and
    // keeps the current frame.
    void setSpriteFrame(const std::string& frameName);
    void setSpriteFrame(SpriteFrame* frame);
    SpriteFrame* getSpriteFrame() const { return frame_; }
    // Name of the frame or image shown ("" for an empty sprite).
    const std::string& getFrameName() const { return frameName_; }
    bool isFrameDisplayed(SpriteFrame* frame) const { return frame == frame_; }
    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }

    void draw(Painter& painter, const Transform& world, uint8_t opacity) const override;

protected:
    Sprite();
    ~Sprite() override;

private:
    SpriteFrame* frame_ = nullptr;
    std::string frameName_;
    std::string imagePath_;  // full path while an image file is shown
    bool flippedX_ = false;
    bool flippedY_ = false;
};

}  // namespace lumen
