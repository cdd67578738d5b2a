#include "TouchBarrier.h"

#include "Lumen.h"

void TouchBarrier::set(lumen::ColorLayer* layer, bool on) {
    if (!layer) return;
    lumen::EventHub* hub = lumen::Director::getInstance()->getEventHub();
    if (!on) {
        hub->removeListenersForNode(layer);
        return;
    }
    lumen::TouchOneByOneListener* listener = lumen::TouchOneByOneListener::create();
    if (!listener) return;
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](lumen::Touch*, lumen::Event*) { return true; };
    hub->addListenerWithSceneGraphPriority(listener, layer);
}
