/*
 * Starts its whole effect from init, so creating the sprite and adding it to a parent is enough to
 * show it.
 */
#include "objects/ExplosionSprite.h"

#include "IntervalActions.h"
#include "core/AnimateCreator.h"
#include "core/InitFailure.h"

ExplosionSprite::~ExplosionSprite() = default;

ExplosionSprite* ExplosionSprite::create() {
    auto* explosion = new ExplosionSprite();
    return lumen::finishCreate(explosion, explosion->init());
}

bool ExplosionSprite::init() {
    if (!initWithSpriteFrameName("main_effect_1.png"))
        return InitFailure::report(__PRETTY_FUNCTION__, "main_effect_1.png");
    startAction();
    return true;
}

void ExplosionSprite::startAction() {
    // The steps run in order: a zero-length tint to full white, which shows the frames in their
    // own colours, then the animation, then a 0.1 second fade. Nothing removes the sprite at the
    // end, so its owner has to.
    runAction(
        lumen::Sequence::create(lumen::TintTo::create(0.f, 255, 255, 255),
                                AnimateCreator::createAnimate("main_effect_%d.png", 1, 8, 0.1f),
                                lumen::FadeOut::create(0.1f)));
}
