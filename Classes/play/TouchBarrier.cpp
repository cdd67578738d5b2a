/*
 * Switches a touch-claiming listener on a colour layer on or off through the director's event hub;
 * a null layer is ignored.
 */
#include "play/TouchBarrier.h"

#include "ColorLayer.h"
#include "Director.h"
#include "Event.h"
#include "EventHub.h"
#include "EventListener.h"
#include "Touch.h"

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
    // Returning true claims the touch; swallowing applies to claimed touches, so false would let
    // it pass on.
    listener->onTouchBegan = [](lumen::Touch*, lumen::Event*) { return true; };
    hub->addListenerWithSceneGraphPriority(listener, layer);
}
