/*
 * Shows one sprite frame at a time, holding a reference to it. The create functions lead through
 * an init method to setSpriteFrame(SpriteFrame*), the one place that swaps the frame, its name and
 * the content size. An image file is wrapped in a frame of its own, sized from the PNG header, and
 * imagePath_ then tells draw to paint from the file instead of by frame name.
 */
#include "Sprite.h"

#include <cstdio>
#include <set>

#include "FileUtils.h"
#include "Log.h"
#include "Painter.h"
#include "ShaderProgram.h"
#include "SpriteFrame.h"
#include "SpriteFrameCache.h"

namespace lumen {

namespace {

// One line per missing name for the whole run, however many sprites ask for it.
void logMissingFrame(const std::string& name) {
    static std::set<std::string> reported;
    // insert reports true in second only for a name not yet in the set, so repeats stay silent.
    if (reported.insert(name).second) logMessage("Sprite: no sprite frame named %s", name.c_str());
}

// PNG stores its integers high byte first: bytes 0, 0, 2, 0 give 2 * 256 = 512.
uint32_t bigEndian32(const unsigned char* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// Width and height from the PNG signature and IHDR chunk (the first 24 bytes).
bool readPngSize(const std::string& path, Size& size) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    unsigned char header[24];
    const size_t got = std::fread(header, 1, sizeof header, file);
    std::fclose(file);
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (got != sizeof header) return false;
    for (int i = 0; i < 8; ++i)
        if (header[i] != kSignature[i]) return false;
    // The chunk type sits at byte 12, after the 8-byte signature and a 4-byte length; width and
    // height follow at 16 and 20.
    if (header[12] != 'I' || header[13] != 'H' || header[14] != 'D' || header[15] != 'R')
        return false;
    const uint32_t width = bigEndian32(header + 16);
    const uint32_t height = bigEndian32(header + 20);
    // size is written only on success, so a failed read leaves the caller's value alone.
    if (width == 0 || height == 0) return false;
    size = Size(static_cast<float>(width), static_cast<float>(height));
    return true;
}

}  // namespace

Sprite::Sprite() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

Sprite::~Sprite() {
    if (frame_) frame_->release();
}

Sprite* Sprite::create() {
    auto* sprite = new Sprite();
    return finishCreate(sprite, sprite->init());
}

Sprite* Sprite::create(const std::string& imageFile) {
    auto* sprite = new Sprite();
    return finishCreate(sprite, sprite->initWithFile(imageFile));
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    auto* sprite = new Sprite();
    return finishCreate(sprite, sprite->initWithSpriteFrameName(frameName));
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    auto* sprite = new Sprite();
    return finishCreate(sprite, sprite->initWithSpriteFrame(frame));
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!Node::init() || !frame) return false;
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (!frame) {
        logMissingFrame(frameName);
        return false;
    }
    return initWithSpriteFrame(frame);
}

bool Sprite::initWithFile(const std::string& imageFile) {
    const std::string path = FileUtils::getInstance()->fullPathForFilename(imageFile);
    Size pixels;
    if (path.empty() || !readPngSize(path, pixels)) {
        logMessage("Sprite: cannot read image %s", imageFile.c_str());
        return false;
    }
    if (!initWithSpriteFrame(SpriteFrame::create(imageFile, imageFile, pixels))) return false;
    // Must come after initWithSpriteFrame, because setSpriteFrame clears imagePath_; set earlier,
    // the path would be lost and draw would look for a frame by name.
    imagePath_ = path;
    return true;
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (!frame) {
        logMissingFrame(frameName);
        return;
    }
    setSpriteFrame(frame);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    // Retain before release: when the same frame is set again, releasing first could destroy it.
    frame->retain();
    if (frame_) frame_->release();
    frame_ = frame;
    frameName_ = frame->getName();
    // Leaves image file mode, so a sprite made from a file draws by frame name once another frame
    // is set.
    imagePath_.clear();
    setContentSize(frame->getOriginalSize());
}

void Sprite::draw(Painter& painter, const Transform& world, uint8_t opacity) const {
    // A sprite from the plain create() has no frame and draws nothing.
    if (!frame_) return;
    const Size& size = getContentSize();
    // Corners run around the rectangle from the local origin, along the width first, each mapped
    // through the world transform.
    const Vec2 corners[4] = {world.apply(Vec2(0.f, 0.f)), world.apply(Vec2(size.width, 0.f)),
                             world.apply(Vec2(size.width, size.height)),
                             world.apply(Vec2(0.f, size.height))};
    const ShaderProgram* program = getShaderProgram();
    const PictureLook look{getDisplayedColor(), opacity, program && program->drawsGrey()};
    if (imagePath_.empty())
        painter.lookedPicture(corners, frameName_, look);
    else
        painter.lookedImage(corners, imagePath_, frameName_, look);
}

}  // namespace lumen
