/*
 * Derives layout factors and screen-shape tests from the sizes the director and its view report.
 * Two factors are computed once and kept in file-level variables, with zero marking an empty
 * cache. A later change of window size does not refresh them until resetCaches is called. The
 * other size queries read the current sizes on every call.
 */
#include "core/GameViewHelper.h"

#include "Director.h"
#include "Label.h"
#include "Log.h"
#include "View.h"

namespace {

// (0, 0) means not computed yet.
lumen::Vec2 bgScaleRate;
lumen::Vec2 nativeScreenScale;

// Without a view this returns a default Size; callers check for non-positive sides before
// dividing.
lumen::Size frameSize() {
    const lumen::View* view = lumen::Director::getInstance()->getView();
    return view ? view->getFrameSize() : lumen::Size();
}

// Maps a ratio above 1 to its reciprocal: a 640-high window gives 640 / 568, about 1.127, which
// folds to 0.8875.
float folded(float ratio) { return ratio > 1.f ? 1.f / ratio : ratio; }

}  // namespace

lumen::Vec2 GameViewHelper::scaleRatio() {
    const lumen::Size win = lumen::Director::getInstance()->getWinSize();
    return {folded(win.width / 320.f), folded(win.height / 568.f)};
}

lumen::Vec2 GameViewHelper::getBGScaleRate() {
    // The orientation is cached along with the factors, since it chose the base size they were
    // divided by.
    if (bgScaleRate != lumen::Vec2::ZERO) return bgScaleRate;
    const lumen::Size win = lumen::Director::getInstance()->getWinSize();
    const bool portrait = win.width < win.height;
    const lumen::Size base = portrait ? lumen::Size(320.f, 480.f) : lumen::Size(480.f, 320.f);
    // A 320 x 568 window gives (1, 1.183): the axes are independent, so the background may
    // stretch.
    bgScaleRate = {win.width / base.width, win.height / base.height};
    return bgScaleRate;
}

float GameViewHelper::getAdHeight() { return 50.f; }

bool GameViewHelper::isOrientationPortrait() {
    const lumen::Size visible = lumen::Director::getInstance()->getVisibleSize();
    return visible.width < visible.height;
}

bool GameViewHelper::isAspectRatioWidePortrait() {
    const lumen::Size frame = frameSize();
    if (frame.width <= 0.f || frame.height <= 0.f) return false;
    // Short side over long side, so orientation does not matter. 768 x 1024 gives 0.75 and passes;
    // 640 x 960 is exactly 2:3 and does not.
    const float ratio =
        frame.width < frame.height ? frame.width / frame.height : frame.height / frame.width;
    return ratio > 0.6666667f;
}

bool GameViewHelper::isIphone4s() {
    const lumen::Size frame = frameSize();
    if (frame.width <= 0.f) return false;
    // Tests the shape alone: 640 x 960 and 320 x 480 both match exactly, while the same frames in
    // landscape do not.
    return frame.height / frame.width == 1.5f;
}

lumen::Vec2 GameViewHelper::visibleCentre() {
    const lumen::Director* director = lumen::Director::getInstance();
    const lumen::Vec2 origin = director->getVisibleOrigin();
    const lumen::Size size = director->getVisibleSize();
    // The origin is added because the visible area need not start at (0, 0).
    return {origin.x + size.width / 2.f, origin.y + size.height / 2.f};
}

lumen::Vec2 GameViewHelper::getNativeScreenScale() {
    if (nativeScreenScale != lumen::Vec2::ZERO) return nativeScreenScale;
    const lumen::Size frame = frameSize();
    const lumen::Size visible = lumen::Director::getInstance()->getVisibleSize();
    lumen::logMessage("native framesize = %f %f", frame.width, frame.height);
    lumen::logMessage("visible size = %f %f", visible.width, visible.height);
    // Returns the zero vector without filling the cache, so a later call tries again once the
    // frame has a size.
    if (frame.width <= 0.f || frame.height <= 0.f) return nativeScreenScale;
    nativeScreenScale = {visible.width / frame.width, visible.height / frame.height};
    return nativeScreenScale;
}

void GameViewHelper::setLabelFontSize(lumen::Label* label, float size) {
    if (!label) return;
    // The cast drops the fraction: 15.9 becomes 15.
    label->setFontSize(static_cast<float>(static_cast<int>(size)));
}

void GameViewHelper::resetCaches() {
    bgScaleRate = lumen::Vec2::ZERO;
    nativeScreenScale = lumen::Vec2::ZERO;
}
