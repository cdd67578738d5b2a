#pragma once
// Delivers touches, accelerometer readings and custom events to listeners.
//
// Order: fixed-priority listeners below 0 (lowest first), then scene-graph listeners front-most
// first (highest global drawing order, then latest in drawing order across the whole tree), then
// fixed-priority listeners above 0. Moved, ended and cancelled go only to the finger's claimers,
// in the order they claimed it. A listener whose node is not running or is paused gets nothing;
// visibility is not tested here. A listener removed during a dispatch gets nothing more from that
// moment on, not even in that dispatch; one added during a dispatch joins after it. A node stays
// alive through its own callback even if the callback removes it. No touch is delivered while a
// scene transition runs.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Event.h"
#include "EventListener.h"
#include "Touch.h"
#include "Types.h"

namespace lumen {

class Node;
class Scene;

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
    // Registered listeners, those waiting to join included.
    size_t getListenerCount() const { return listeners_.size() + pendingAdd_.size(); }
    // Fingers currently down.
    size_t getActiveTouchCount() const { return touches_.size(); }
    // Node::onExit: a node that stops running inside its own callback is held until the callback
    // returns, since the callback may go on using it.
    void holdWhileCalledBack(Node* node);

    ~EventHub();

private:
    // A listener as one registration of it.
    struct Entry {
        EventListener* listener;
        unsigned registration;
    };
    // A finger that is down. Shared with every dispatch of it, so a callback that ends it cannot
    // free it under the listeners still to be asked.
    struct Finger {
        Finger(int id, const Vec2& location) : touch(id, location) {}
        Finger(const Finger&) = delete;
        Finger& operator=(const Finger&) = delete;
        ~Finger();
        Touch touch;
        // Its one-by-one claimers in the order they claimed it, each holding a reference: a
        // claimer removed meanwhile is still there to be told apart from its new registration.
        std::vector<Entry> claimers;
        bool swallowed = false;  // a one-by-one claimer swallowed it at began
        bool down = true;        // false once it has ended, been cancelled or begun again
    };
    // A node whose callback runs; held only once it stops running meanwhile.
    struct Caller {
        Node* node;
        bool held;
    };
    using Ordered = std::shared_ptr<const std::vector<Entry>>;
    // The order of one kind, kept until the tree or that kind's listeners change.
    struct OrderCache {
        Ordered entries;
        uint64_t treeVersion = 0;
        uint64_t listenersVersion = 0;
        const Scene* scene = nullptr;
    };
    static constexpr size_t kKinds = 4;

    void registerListener(EventListener* listener, Node* node, int priority);
    void join(EventListener* listener);
    void forgetNode(EventListener* listener);
    std::vector<EventListener*> registered() const;
    Ordered orderedListeners(EventListener::Kind kind);
    void numberNodesInDrawingOrder(const Scene* scene);
    static bool isCurrent(const Entry& entry);
    void cancelActiveTouches();
    bool canReceive(const EventListener* listener) const;
    void flushPending();
    void enterCallback(const EventListener* listener);
    void leaveCallback();
    std::shared_ptr<Finger> findFinger(int id) const;
    void liftFinger(Finger& finger);
    void dispatchTouchPhase(int phase, int id, const Vec2& location);
    bool askOneByOne(Finger& finger, Event& event);
    void tellClaimers(int phase, Finger& finger, Event& event);
    void tellAllAtOnce(int phase, const std::shared_ptr<Finger>& finger, Event& event);

    // Joined listeners in no particular order (each knows its slot); the order lives in caches_.
    std::vector<EventListener*> listeners_;
    std::vector<EventListener*> pendingAdd_;
    // Removed during a dispatch: still referenced by its snapshot until it ends.
    std::vector<EventListener*> releaseAfterDispatch_;
    std::unordered_map<const Node*, std::vector<EventListener*>> byNode_;
    OrderCache caches_[kKinds];
    uint64_t listenersVersion_[kKinds] = {};
    uint64_t nextJoin_ = 0;
    uint64_t numberedTreeVersion_ = 0;
    const Scene* numberedScene_ = nullptr;
    int dispatchDepth_ = 0;
    bool touchEnabled_ = true;
    std::vector<std::shared_ptr<Finger>> touches_;  // in the order they came down
    std::vector<Caller> callers_;                   // innermost last
};

}  // namespace lumen
