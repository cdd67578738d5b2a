/*
 * Builds frames whose size in points is worked out once, at creation, so a later change of scale
 * factor does not reach them.
 */
#include "SpriteFrame.h"

#include "Director.h"

namespace lumen {

SpriteFrame* SpriteFrame::create(const std::string& name, const std::string& textureFile,
                                 const Size& sizeInPixels) {
    auto* frame = new SpriteFrame();
    frame->name_ = name;
    frame->textureFile_ = textureFile;
    frame->sizeInPixels_ = sizeInPixels;
    const float scale = Director::getInstance()->getContentScaleFactor();
    // At scale 2, 200x100 pixels become 100x50 points; a scale of zero or less keeps the pixel
    // size.
    frame->size_ = scale > 0.f ? sizeInPixels / scale : sizeInPixels;
    return finishCreate(frame, true);
}

}  // namespace lumen
