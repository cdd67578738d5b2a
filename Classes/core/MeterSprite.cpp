/*
 * Shows a frame sprite with a horizontal progress bar as its child. The bar is kept under a tag
 * instead of in a field, and the percentage methods look it up through getProgress. Setting and
 * reading therefore stay harmless when there is no bar: the setter does nothing and the getter
 * answers 0.
 */
#include "core/MeterSprite.h"

#include <algorithm>

#include "ProgressBar.h"
#include "core/InitFailure.h"

MeterSprite* MeterSprite::create(const char* frameName, const char* barName) {
    auto* meter = new MeterSprite();
    return lumen::finishCreate(meter, meter->init(frameName, barName));
}

bool MeterSprite::init(const char* frameName, const char* barName) {
    // A null name fails without a log line, unlike the later steps.
    if (!frameName || !barName) return false;
    if (!initWithSpriteFrameName(frameName))
        return InitFailure::report(__PRETTY_FUNCTION__, frameName);
    const lumen::Size box = getBoundingBox().size;
    const lumen::Vec2 centre(box.width / 2.f, box.height / 2.f);

    lumen::Sprite* barSprite = lumen::Sprite::createWithSpriteFrameName(barName);
    if (!barSprite) return InitFailure::report(__PRETTY_FUNCTION__, "barSprite");
    lumen::ProgressBar* bar = lumen::ProgressBar::create(barSprite);
    if (!bar) return InitFailure::report(__PRETTY_FUNCTION__, "bar");
    bar->setPosition(centre);
    addChild(bar, 1, kBarTag);
    // Grows from the left edge along x only.
    bar->setType(lumen::ProgressBar::Type::BAR);
    bar->setMidpoint(lumen::Vec2(0.f, 0.f));
    bar->setBarChangeRate(lumen::Vec2(1.f, 0.f));
    // Starts full. This has to follow addChild, because setPercentage finds the bar by its tag.
    setPercentage(100.f);
    return true;
}

lumen::ProgressBar* MeterSprite::getProgress() const {
    // Gives null both when no child has the tag and when that child is not a progress bar.
    return dynamic_cast<lumen::ProgressBar*>(getChildByTag(kBarTag));
}

void MeterSprite::setPercentage(float percent) {
    lumen::ProgressBar* bar = getProgress();
    if (!bar) return;
    // Clamps to 0 to 100: 130 becomes 100 and -5 becomes 0.
    bar->setPercentage(std::min(100.f, std::max(0.f, percent)));
}

float MeterSprite::getPercentage() const {
    const lumen::ProgressBar* bar = getProgress();
    return bar ? bar->getPercentage() : 0.f;
}
