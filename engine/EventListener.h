#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Event.h"
#include "RefCounted.h"

namespace lumen {

class Node;
class Touch;

class EventListener : public RefCounted {
public:
    enum class Kind { TOUCH_ONE_BY_ONE, TOUCH_ALL_AT_ONCE, ACCELERATION, CUSTOM };
    Kind getKind() const { return kind_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // The node whose drawing order sets the priority (null for fixed priority).
    Node* getNode() const { return node_; }
    int getFixedPriority() const { return fixedPriority_; }
    bool isRegistered() const { return registered_; }

protected:
    explicit EventListener(Kind kind) : kind_(kind) {}

private:
    friend class EventHub;
    static constexpr size_t kNoSlot = static_cast<size_t>(-1);
    Kind kind_;
    bool enabled_ = true;
    bool registered_ = false;
    bool paused_ = false;  // pauseListenersForNode
    Node* node_ = nullptr;
    int fixedPriority_ = 0;
    // Bumped by every registration, so a dispatch tells a listener that was removed and added
    // again from the registration it started with.
    unsigned registration_ = 0;
    size_t slot_ = kNoSlot;   // index among the hub's joined listeners
    uint64_t joinOrder_ = 0;  // breaks ties in priority: earlier joined, earlier asked
};

// Began answers whether the touch is claimed; moved, ended and cancelled then go only to the
// claimer. A swallowing claim hides the touch from the listeners behind.
class TouchOneByOneListener : public EventListener {
public:
    static TouchOneByOneListener* create();
    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

private:
    friend class EventHub;
    TouchOneByOneListener() : EventListener(Kind::TOUCH_ONE_BY_ONE) {}
    bool swallow_ = false;
};

// Receives every touch not swallowed by a one-by-one listener.
class TouchAllAtOnceListener : public EventListener {
public:
    static TouchAllAtOnceListener* create();
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesBegan;
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesMoved;
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesEnded;
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesCancelled;

private:
    TouchAllAtOnceListener() : EventListener(Kind::TOUCH_ALL_AT_ONCE) {}
};

class AccelerationListener : public EventListener {
public:
    static AccelerationListener* create(const std::function<void(Acceleration*, Event*)>& callback);
    std::function<void(Acceleration*, Event*)> onAcceleration;

private:
    AccelerationListener() : EventListener(Kind::ACCELERATION) {}
};

class CustomEventListener : public EventListener {
public:
    static CustomEventListener* create(const std::string& name,
                                       const std::function<void(CustomEvent*)>& callback);
    const std::string& getEventName() const { return name_; }
    std::function<void(CustomEvent*)> onEvent;

private:
    CustomEventListener() : EventListener(Kind::CUSTOM) {}
    std::string name_;
};

}  // namespace lumen
