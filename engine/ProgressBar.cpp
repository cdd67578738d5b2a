#include "ProgressBar.h"

#include <algorithm>

#include "Painter.h"
#include "Sprite.h"

namespace lumen {

ProgressBar::ProgressBar() = default;

ProgressBar::~ProgressBar() {
    if (sprite_) sprite_->release();
}

ProgressBar* ProgressBar::create(Sprite* sprite) {
    if (!sprite) return nullptr;
    auto* bar = new ProgressBar();
    const bool ok = bar->init();
    if (ok) {
        sprite->retain();
        bar->sprite_ = sprite;
        bar->setAnchorPoint(Vec2(0.5f, 0.5f));
        bar->setContentSize(sprite->getContentSize());
    }
    return finishCreate(bar, ok);
}

void ProgressBar::setPercentage(float percent) { percentage_ = std::clamp(percent, 0.f, 100.f); }

// A bar keeps, along each axis with a change rate, the fraction of the picture around the
// midpoint; a sweep cannot be one quad, so a radial bar shows its whole picture while any of
// it is visible.
void ProgressBar::draw(Painter& painter, const Transform& world, uint8_t opacity) const {
    if (!sprite_ || percentage_ <= 0.f) return;
    const Size& size = getContentSize();
    Rect shown(0.f, 0.f, size.width, size.height);
    if (type_ == Type::BAR) {
        const float p = percentage_ / 100.f;
        const float rateX = std::clamp(changeRate_.x, 0.f, 1.f);
        const float rateY = std::clamp(changeRate_.y, 0.f, 1.f);
        const float fx = 1.f - rateX + rateX * p;
        const float fy = 1.f - rateY + rateY * p;
        const float mx = std::clamp(midpoint_.x, 0.f, 1.f);
        const float my = std::clamp(midpoint_.y, 0.f, 1.f);
        shown = Rect(mx * size.width * (1.f - fx), my * size.height * (1.f - fy), size.width * fx,
                     size.height * fy);
    }
    const Vec2 corners[4] = {world.apply(shown.origin),
                             world.apply(Vec2(shown.getMaxX(), shown.getMinY())),
                             world.apply(Vec2(shown.getMaxX(), shown.getMaxY())),
                             world.apply(Vec2(shown.getMinX(), shown.getMaxY()))};
    painter.lookedPicture(corners, sprite_->getFrameName(), {getDisplayedColor(), opacity, false});
}

}  // namespace lumen
