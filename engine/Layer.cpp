/*
 * Sets up a window-sized node and connects it to the accelerometer through a listener that it
 * retains for itself. Enabling, disabling and destruction all go through dropAccelListener, so at
 * most one listener is held.
 */
#include "Layer.h"

#include "Device.h"
#include "Director.h"
#include "EventHub.h"
#include "EventListener.h"

namespace lumen {

Layer::Layer() = default;

// Only this layer's listener goes; the device switch may serve other layers.
Layer::~Layer() { dropAccelListener(); }

void Layer::dropAccelListener() {
    if (!accelListener_) return;
    // Asks only for an existing director, so destroying a layer late does not request a new one.
    if (Director* director = Director::getExistingInstance())
        director->getEventHub()->removeListener(accelListener_);
    accelListener_->release();
    accelListener_ = nullptr;
}

bool Layer::isAccelerometerEnabled() const {
    return accelListener_ && accelListener_->isRegistered();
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
    // Compares with the actual registration, so a layer whose listener was dropped by a cleanup
    // can be enabled again.
    if (enabled == isAccelerometerEnabled()) return;
    Device::setAccelerometerEnabled(enabled);
    dropAccelListener();  // also one a cleanup already unregistered
    if (!enabled) return;
    // The callback captures this, so the listener must be unregistered before the layer goes.
    accelListener_ = AccelerationListener::create(
        [this](Acceleration* a, Event*) { onAcceleration(float(a->x), float(a->y), float(a->z)); });
    accelListener_->retain();
    Director::getInstance()->getEventHub()->addListenerWithSceneGraphPriority(accelListener_, this);
}

void Layer::onAcceleration(float, float, float) {}

}  // namespace lumen
