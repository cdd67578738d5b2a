#pragma once
// Delivers touches, accelerometer readings and custom events to listeners.
//
// Order: fixed-priority listeners below 0 (lowest first), then scene-graph listeners front-most
// first (highest global drawing order, then latest in drawing order across the whole tree), then
// fixed-priority listeners above 0. A listener whose node is not running or is paused gets
// nothing; visibility is not tested here. Adding or removing listeners during a dispatch takes
// effect after it. No touch is delivered while a scene transition runs.
#include <string>
#include <vector>

#include "Event.h"
#include "EventListener.h"
#include "Types.h"

namespace lumen {

class Node;
class Touch;

class EventHub {
public:
    // The hub takes a reference to the listener.
    void addListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // priority must not be 0.
    void addListenerWithFixedPriority(EventListener* listener, int priority);
    // A fixed-priority (1) custom listener.
    CustomEventListener* addCustomListener(const std::string& name,
                                           const std::function<void(CustomEvent*)>& callback);
    void removeListener(EventListener* listener);
    void removeListenersForNode(Node* node);
    void removeCustomListeners(const std::string& name);
    void removeAllListeners();
    void pauseListenersForNode(Node* node);
    void resumeListenersForNode(Node* node);

    // Touches, by id, at design points.
    void dispatchTouchBegan(int id, const Vec2& location);
    void dispatchTouchMoved(int id, const Vec2& location);
    void dispatchTouchEnded(int id, const Vec2& location);
    void dispatchTouchCancelled(int id, const Vec2& location);
    void dispatchAcceleration(const Acceleration& acceleration);
    void dispatchCustomEvent(const std::string& name, void* userData = nullptr);

    // Off while a transition runs.
    // Turning touch off cancels the fingers that are down (their claimers get cancelled).
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    size_t getListenerCount() const { return listeners_.size(); }
    // Fingers currently down.
    size_t getActiveTouchCount() const { return touches_.size(); }

    ~EventHub();

private:
    struct ActiveTouch {
        Touch* touch;
        bool swallowed;  // a one-by-one claimer swallowed it at began
    };
    std::vector<EventListener*> orderedListeners(EventListener::Kind kind) const;
    void numberNodesInDrawingOrder() const;
    void cancelActiveTouches();
    bool canReceive(const EventListener* listener) const;
    void flushPending();
    void dispatchTouchPhase(int phase, int id, const Vec2& location);

    std::vector<EventListener*> listeners_;
    std::vector<EventListener*> pendingAdd_;
    int dispatchDepth_ = 0;
    bool touchEnabled_ = true;
    std::vector<ActiveTouch> touches_;
};

}  // namespace lumen
