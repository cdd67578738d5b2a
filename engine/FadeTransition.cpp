#include "FadeTransition.h"

#include <algorithm>

#include "Director.h"
#include "EventHub.h"
#include "Painter.h"

namespace lumen {

FadeTransition* FadeTransition::create(float duration, Scene* incoming, const Color3B& color) {
    auto* fade = new FadeTransition();
    const bool ok = incoming && fade->init();
    if (ok) {
        fade->duration_ = std::max(duration, 0.f);
        fade->color_ = color;
        fade->incoming_ = incoming;
        incoming->retain();
    }
    return finishCreate(fade, ok);
}

FadeTransition::~FadeTransition() {
    if (outgoing_) outgoing_->release();
    if (incoming_) incoming_->release();
}

// The scenes become children drawn below the veil, without their hooks: the outgoing one is
// already running and the incoming one enters on its own.
void FadeTransition::onEnter() {
    Scene::onEnter();
    Director::getInstance()->getEventHub()->setTouchEnabled(false);
    if (outgoing_) {
        insertChild(outgoing_, -1, outgoing_->getTag());
        outgoing_->onExitStarted();
    }
    incomingZ_ = incoming_->getLocalZOrder();
    insertChild(incoming_, -1, incoming_->getTag());
    incoming_->setVisible(false);  // shown from the middle of the fade
    incoming_->onEnter();
    scheduleUpdate();
}

void FadeTransition::update(float dt) {
    if (finished_) return;
    elapsed_ += dt;
    if (elapsed_ * 2.0 >= duration_) {
        if (outgoing_) outgoing_->setVisible(false);
        incoming_->setVisible(true);
    }
    if (elapsed_ >= duration_) finish();
}

void FadeTransition::finish() {
    finished_ = true;
    unscheduleUpdate();
    Director* director = Director::getInstance();
    retain();  // until the end of this function
    if (Scene* out = outgoing_) {
        outgoing_ = nullptr;
        out->onExit();
        out->cleanup();
        unlinkChild(out);
        out->release();
    }
    Scene* in = incoming_;
    incoming_ = nullptr;
    unlinkChild(in);  // our own reference keeps it
    in->setLocalZOrder(incomingZ_);
    in->setVisible(true);
    director->getEventHub()->setTouchEnabled(true);
    // Our reference on the incoming scene passes to the director.
    director->setRunningScene(in);
    in->onEntryFinished();
    Scene::onExitStarted();
    Scene::onExit();
    cleanup();
    release();  // the director's reference on the transition
    release();
}

void FadeTransition::onExitStarted() {
    if (!finished_ && incoming_) incoming_->onExitStarted();
}

void FadeTransition::onExit() {
    if (!finished_) {
        // Ended before its time (replaced or torn down): both scenes go with it.
        finished_ = true;
        for (Scene* scene : {outgoing_, incoming_}) {
            if (!scene) continue;
            if (scene->isRunning()) scene->onExit();
            scene->cleanup();
            unlinkChild(scene);
        }
        Director::getInstance()->getEventHub()->setTouchEnabled(true);
    }
    Scene::onExit();
}

void FadeTransition::draw(Painter& painter, const Transform& world, uint8_t opacity) const {
    // The veil thickens over the first half and thins over the second.
    const double t = duration_ > 0.f ? std::min(elapsed_ / duration_, 1.0) : 1.0;
    const double veil = t < 0.5 ? t * 2.0 : (1.0 - t) * 2.0;
    const Size& size = getContentSize();
    const Vec2 corners[4] = {world.apply(Vec2(0.f, 0.f)), world.apply(Vec2(size.width, 0.f)),
                             world.apply(Vec2(size.width, size.height)),
                             world.apply(Vec2(0.f, size.height))};
    const auto alpha = static_cast<uint8_t>(veil * opacity + 0.5);
    painter.fillQuad(corners, Color4B(color_.r, color_.g, color_.b, alpha));
}

}  // namespace lumen
