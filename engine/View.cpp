/*
 * Maps a pixel frame onto a design area in points. Changing the frame or the requested design
 * recomputes the scales and the resulting design size, then tells the observer, which therefore
 * reads finished values. Pixel conversion uses those same results, so it must match the policy
 * that produced them.
 */
#include "View.h"

#include <algorithm>
#include <cmath>

namespace lumen {

const Size View::kDefaultFrameSize(640.f, 1136.f);

View* View::create(const std::string& name) { return createWithFrameSize(name, kDefaultFrameSize); }

View* View::createWithFrameSize(const std::string& name, const Size& frameSizeInPixels) {
    View* view = new View();
    view->name_ = name;
    view->setFrameSize(frameSizeInPixels);
    return finishCreate(view, true);
}

void View::setFrameSize(const Size& pixels) {
    frameSize_ = pixels;
    applyPolicy();
    if (sizeObserver_) sizeObserver_();
}

void View::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    requestedDesign_ = Size(width, height);
    policy_ = policy;
    applyPolicy();
    if (sizeObserver_) sizeObserver_();
}

namespace {
// An exact fit must not grow by a point through rounding.
float ceilPoints(double points) { return static_cast<float>(std::ceil(points - kPointTolerance)); }
}  // namespace

void View::applyPolicy() {
    const Size& frame = frameSize_;
    const Size& want = requestedDesign_;
    // Also covers a zero-sized frame, which would otherwise give a zero scale that
    // convertPixelsToPoints divides by.
    if (want.width <= 0.f || want.height <= 0.f || frame.width <= 0.f || frame.height <= 0.f) {
        // No design resolution yet: one point per pixel.
        designSize_ = frame;
        scaleX_ = scaleY_ = 1.f;
        return;
    }
    // Every case starts from the requested size, never from the last designSize_, so repeated
    // resizes do not pile up rounding.
    switch (policy_) {
        case ResolutionPolicy::FIXED_WIDTH:
            scaleX_ = scaleY_ = frame.width / want.width;
            // A 640 point wide design on a 750x1334 frame gives 1334 * 640 / 750 = 1138.35, so
            // 1139 points: rounding up leaves no uncovered strip.
            designSize_ = Size(want.width, ceilPoints(static_cast<double>(frame.height) *
                                                      want.width / frame.width));
            break;
        case ResolutionPolicy::FIXED_HEIGHT:
            scaleX_ = scaleY_ = frame.height / want.height;
            designSize_ =
                Size(ceilPoints(static_cast<double>(frame.width) * want.height / frame.height),
                     want.height);
            break;
        case ResolutionPolicy::SHOW_ALL:
            scaleX_ = scaleY_ = std::min(frame.width / want.width, frame.height / want.height);
            designSize_ = want;
            break;
        case ResolutionPolicy::EXACT_FIT:
            scaleX_ = frame.width / want.width;
            scaleY_ = frame.height / want.height;
            designSize_ = want;
            break;
    }
}

Size View::getVisibleSize() const { return designSize_; }

Vec2 View::getVisibleOrigin() const { return Vec2::ZERO; }

Vec2 View::convertPixelsToPoints(const Vec2& pixels) const {
    // Only SHOW_ALL leaves borders around the design area.
    float offsetX = 0.f, offsetY = 0.f;
    // A 320x480 design in an 800x960 frame has scale 2 and side borders of 80 pixels, so pixel
    // (80, 960) becomes point (0, 0). Pixels in a border give points outside the design area.
    if (policy_ == ResolutionPolicy::SHOW_ALL) {
        offsetX = (frameSize_.width - designSize_.width * scaleX_) / 2.f;
        offsetY = (frameSize_.height - designSize_.height * scaleY_) / 2.f;
    }
    return Vec2((pixels.x - offsetX) / scaleX_, (frameSize_.height - pixels.y - offsetY) / scaleY_);
}

}  // namespace lumen
