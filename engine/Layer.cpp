#include "Layer.h"

#include "Device.h"
#include "Director.h"
#include "EventHub.h"
#include "EventListener.h"

namespace lumen {

Layer::Layer() = default;

Layer::~Layer() {
    // Only this layer's listener goes; the device switch may serve other layers.
    if (!accelListener_) return;
    Director::getInstance()->getEventHub()->removeListener(accelListener_);
    accelListener_->release();
}

Layer* Layer::create() {
    Layer* layer = new Layer();
    return finishCreate(layer, layer->init());
}

bool Layer::init() {
    if (!Node::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

void Layer::setAccelerometerEnabled(bool enabled) {
    if (enabled == (accelListener_ != nullptr)) return;
    Device::setAccelerometerEnabled(enabled);
    EventHub* hub = Director::getInstance()->getEventHub();
    if (enabled) {
        accelListener_ = AccelerationListener::create(
            [this](Acceleration* a, Event*) { onAcceleration(float(a->x), float(a->y), float(a->z)); });
        accelListener_->retain();
        hub->addListenerWithSceneGraphPriority(accelListener_, this);
    } else {
        hub->removeListener(accelListener_);
        accelListener_->release();
        accelListener_ = nullptr;
    }
}

void Layer::onAcceleration(float, float, float) {}

}  // namespace lumen
