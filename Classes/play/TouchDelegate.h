/*
 * Gives a receiver empty handlers to override as needed: status changes, single touches as a
 * position, and multi-touch reports as a list with its event. With a protected, non-virtual
 * destructor, a receiver has to be destroyed through its own type.
 */
#pragma once
#include <vector>

#include "play/InputLayer.h"

// Receives the input layer's touch reports; every report is optional.
class TouchDelegate {
public:
    TouchDelegate() = default;

    virtual void setTouchStatus(InputLayer::TouchStatus) {}
    virtual void changeTouchStatus(InputLayer::TouchStatus) {}
    virtual void changeTouchMoved(lumen::Vec2) {}
    virtual void touchBegan(lumen::Vec2) {}
    virtual void touchMoved(lumen::Vec2) {}
    virtual void touchEnded(lumen::Vec2) {}
    virtual void touchesBegan(const std::vector<lumen::Touch*>&, lumen::Event*) {}
    virtual void touchesMoved(const std::vector<lumen::Touch*>&, lumen::Event*) {}
    virtual void touchesEnded(const std::vector<lumen::Touch*>&, lumen::Event*) {}
    virtual void touchesCancelled(const std::vector<lumen::Touch*>&, lumen::Event*) {}

protected:
    // Never deleted through this interface.
    ~TouchDelegate() = default;
};
