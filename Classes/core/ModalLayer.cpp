/*
 * Blocks input beneath a pop-up by tying a touch listener to the layer's time in the running
 * scene. onEnter adds it and onExit takes it away, so a layer that is re-entered gets a fresh
 * listener instead of a second one.
 */
#include "core/ModalLayer.h"

#include "Director.h"
#include "EventHub.h"
#include "EventListener.h"

ModalLayer* ModalLayer::create() {
    auto* layer = new ModalLayer();
    return lumen::finishCreate(layer, layer->init());
}

bool ModalLayer::init() { return lumen::Layer::init(); }

void ModalLayer::onEnter() {
    lumen::Layer::onEnter();
    lumen::TouchOneByOneListener* listener = lumen::TouchOneByOneListener::create();
    listener->setSwallowTouches(true);
    // Returning true is what claims the touch; swallowing applies only to claimed touches, so
    // false here would let them through to the layers below.
    listener->onTouchBegan = [](lumen::Touch*, lumen::Event*) { return true; };
    lumen::Director::getInstance()->getEventHub()->addListenerWithSceneGraphPriority(listener,
                                                                                     this);
}

void ModalLayer::onExit() {
    lumen::Director::getInstance()->getEventHub()->removeListenersForNode(this);
    lumen::Layer::onExit();
}

void ModalLayer::menuCloseCallBack(lumen::RefCounted*) { removeFromParentAndCleanup(true); }
