#include "EventHub.h"

#include <algorithm>

#include "Device.h"
#include "Director.h"
#include "Log.h"
#include "Node.h"
#include "Scene.h"
#include "Touch.h"

namespace lumen {

namespace {
enum Phase { kBegan, kMoved, kEnded, kCancelled };

// 0: fixed below 0, 1: scene graph, 2: fixed above 0.
int group(const EventListener* l) {
    if (l->getNode()) return 1;
    return l->getFixedPriority() < 0 ? 0 : 2;
}

// Keeps the listener's node alive through a callback that may remove it.
template <class F>
auto withNodeHeld(EventListener* listener, F&& call) {
    Node* node = listener->getNode();
    if (node) node->retain();
    struct Release {
        Node* node;
        ~Release() {
            if (node) node->release();
        }
    } hold{node};
    return call();
}
}  // namespace

EventHub::~EventHub() {
    for (ActiveTouch& t : touches_) delete t.touch;
    touches_.clear();
    std::vector<EventListener*> all;
    all.swap(listeners_);
    all.insert(all.end(), pendingAdd_.begin(), pendingAdd_.end());
    pendingAdd_.clear();
    for (EventListener* l : all) l->release();
}

// --- registration -----------------------------------------------------------------------------

void EventHub::addListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node || listener->registered_) return;
    if (listener->kind_ == EventListener::Kind::TOUCH_ONE_BY_ONE)
        static_cast<TouchOneByOneListener*>(listener)->claimed_.clear();
    listener->node_ = node;
    listener->fixedPriority_ = 0;
    listener->registered_ = true;
    listener->removed_ = false;
    listener->retain();
    (dispatchDepth_ > 0 ? pendingAdd_ : listeners_).push_back(listener);
}

void EventHub::addListenerWithFixedPriority(EventListener* listener, int priority) {
    if (!listener || listener->registered_) return;
    if (priority == 0) {
        log("EventHub: fixed priority 0 is the scene graph's; listener not added");
        return;
    }
    if (listener->kind_ == EventListener::Kind::TOUCH_ONE_BY_ONE)
        static_cast<TouchOneByOneListener*>(listener)->claimed_.clear();
    listener->node_ = nullptr;
    listener->fixedPriority_ = priority;
    listener->registered_ = true;
    listener->removed_ = false;
    listener->retain();
    (dispatchDepth_ > 0 ? pendingAdd_ : listeners_).push_back(listener);
}

CustomEventListener* EventHub::addCustomListener(
    const std::string& name, const std::function<void(CustomEvent*)>& callback) {
    CustomEventListener* listener = CustomEventListener::create(name, callback);
    addListenerWithFixedPriority(listener, 1);
    return listener;
}

void EventHub::removeListener(EventListener* listener) {
    if (!listener || !listener->registered_) return;
    listener->registered_ = false;
    const auto pending = std::find(pendingAdd_.begin(), pendingAdd_.end(), listener);
    if (pending != pendingAdd_.end()) {
        pendingAdd_.erase(pending);
        listener->release();
        return;
    }
    const auto it = std::find(listeners_.begin(), listeners_.end(), listener);
    if (it == listeners_.end()) return;
    if (dispatchDepth_ > 0) {
        listener->removed_ = true;  // erased once the dispatch is over
        return;
    }
    listeners_.erase(it);
    listener->release();
}

namespace {
template <class Pred>
std::vector<EventListener*> registeredMatching(const std::vector<EventListener*>& a,
                                               const std::vector<EventListener*>& b, Pred pred) {
    std::vector<EventListener*> found;
    for (const auto* list : {&a, &b})
        for (EventListener* l : *list)
            if (l->isRegistered() && pred(l)) found.push_back(l);
    return found;
}
}  // namespace

void EventHub::removeListenersForNode(Node* node) {
    if (!node) return;
    for (EventListener* l : registeredMatching(listeners_, pendingAdd_,
                                               [node](EventListener* l) { return l->node_ == node; }))
        removeListener(l);
}

void EventHub::removeCustomListeners(const std::string& name) {
    auto matches = [&name](EventListener* l) {
        return l->kind_ == EventListener::Kind::CUSTOM &&
               static_cast<CustomEventListener*>(l)->getEventName() == name;
    };
    for (EventListener* l : registeredMatching(listeners_, pendingAdd_, matches)) removeListener(l);
}

void EventHub::removeAllListeners() {
    for (EventListener* l : registeredMatching(listeners_, pendingAdd_, [](EventListener*) {
             return true;
         }))
        removeListener(l);
}

void EventHub::pauseListenersForNode(Node* node) {
    for (const auto* list : {&listeners_, &pendingAdd_})
        for (EventListener* l : *list)
            if (l->node_ == node) l->paused_ = true;
}

void EventHub::resumeListenersForNode(Node* node) {
    for (const auto* list : {&listeners_, &pendingAdd_})
        for (EventListener* l : *list)
            if (l->node_ == node) l->paused_ = false;
}

void EventHub::flushPending() {
    if (dispatchDepth_ > 0) return;
    size_t kept = 0;
    for (EventListener* l : listeners_) {
        if (l->removed_)
            l->release();
        else
            listeners_[kept++] = l;
    }
    listeners_.resize(kept);
    listeners_.insert(listeners_.end(), pendingAdd_.begin(), pendingAdd_.end());
    pendingAdd_.clear();
}

// --- order ------------------------------------------------------------------------------------

bool EventHub::canReceive(const EventListener* listener) const {
    if (listener->removed_ || !listener->registered_ || !listener->enabled_ || listener->paused_)
        return false;
    const Node* node = listener->node_;
    return !node || (node->isRunning() && !node->isPaused());
}

void EventHub::numberNodesInDrawingOrder() const {
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) return;
    unsigned counter = 0;
    // Children below 0, the node, then the rest: the drawing order.
    struct Walk {
        unsigned& counter;
        void operator()(const Node* node) const {
            const std::vector<Node*>& children = node->getChildren();
            size_t i = 0;
            for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) (*this)(children[i]);
            node->orderOfArrival_ = ++counter;
            for (; i < children.size(); ++i) (*this)(children[i]);
        }
    };
    Walk{counter}(scene);
}

std::vector<EventListener*> EventHub::orderedListeners(EventListener::Kind kind) const {
    std::vector<EventListener*> ordered;
    bool anyOnNodes = false;
    for (EventListener* l : listeners_) {
        if (l->kind_ != kind || l->removed_) continue;
        ordered.push_back(l);
        anyOnNodes = anyOnNodes || l->node_;
    }
    if (anyOnNodes) numberNodesInDrawingOrder();
    // Stable: equal ranks keep the order of registration.
    std::stable_sort(ordered.begin(), ordered.end(), [](const EventListener* a, const EventListener* b) {
        const int ga = group(a), gb = group(b);
        if (ga != gb) return ga < gb;
        if (ga != 1) return a->getFixedPriority() < b->getFixedPriority();
        const Node* na = a->getNode();
        const Node* nb = b->getNode();
        if (na->getGlobalZOrder() != nb->getGlobalZOrder())
            return na->getGlobalZOrder() > nb->getGlobalZOrder();
        return na->getOrderOfArrival() > nb->getOrderOfArrival();
    });
    return ordered;
}

// --- touches ----------------------------------------------------------------------------------

void EventHub::setTouchEnabled(bool enabled) {
    if (!enabled && touchEnabled_) cancelActiveTouches();
    touchEnabled_ = enabled;
}

void EventHub::cancelActiveTouches() {
    std::vector<std::pair<int, Vec2>> down;
    for (const ActiveTouch& t : touches_) down.emplace_back(t.touch->getId(), t.touch->getLocation());
    for (const auto& [id, location] : down) dispatchTouchPhase(kCancelled, id, location);
}

void EventHub::dispatchTouchBegan(int id, const Vec2& location) {
    dispatchTouchPhase(kBegan, id, location);
}
void EventHub::dispatchTouchMoved(int id, const Vec2& location) {
    dispatchTouchPhase(kMoved, id, location);
}
void EventHub::dispatchTouchEnded(int id, const Vec2& location) {
    dispatchTouchPhase(kEnded, id, location);
}
void EventHub::dispatchTouchCancelled(int id, const Vec2& location) {
    dispatchTouchPhase(kCancelled, id, location);
}

void EventHub::dispatchTouchPhase(int phase, int id, const Vec2& location) {
    if (!touchEnabled_) return;
    auto find = [this, id] {
        return std::find_if(touches_.begin(), touches_.end(),
                            [id](const ActiveTouch& t) { return t.touch->getId() == id; });
    };
    auto active = find();
    if (phase == kBegan) {
        // A finger that begins again without ending: the old touch is cancelled first.
        if (active != touches_.end()) dispatchTouchPhase(kCancelled, id, active->touch->getLocation());
        touches_.push_back({new Touch(id, location), false});
        active = touches_.end() - 1;
    } else {
        if (active == touches_.end()) return;  // never began (or began while touch was off)
        active->touch->moveTo(location);
    }
    Touch* touch = active->touch;
    bool swallowed = phase == kBegan ? false : active->swallowed;
    const bool ends = phase == kEnded || phase == kCancelled;

    ++dispatchDepth_;
    Event event(Event::Type::TOUCH);
    for (EventListener* l : orderedListeners(EventListener::Kind::TOUCH_ONE_BY_ONE)) {
        auto* one = static_cast<TouchOneByOneListener*>(l);
        const auto claim = std::find(one->claimed_.begin(), one->claimed_.end(), id);
        if (phase != kBegan && claim == one->claimed_.end()) continue;
        if (ends) one->claimed_.erase(claim);
        if (!canReceive(l)) continue;
        if (phase == kBegan) {
            if (!one->onTouchBegan) continue;
            const bool claimed = withNodeHeld(l, [&] { return one->onTouchBegan(touch, &event); });
            if (claimed && !l->removed_) {
                one->claimed_.push_back(id);
                if (one->swallow_) {
                    swallowed = true;
                    break;
                }
            }
        } else {
            const auto& handler = phase == kMoved   ? one->onTouchMoved
                                  : phase == kEnded ? one->onTouchEnded
                                                    : one->onTouchCancelled;
            if (handler) withNodeHeld(l, [&] { handler(touch, &event); });
        }
        if (event.isStopped()) break;
    }
    if (!swallowed && !event.isStopped()) {
        // As on a phone, a move reports every finger that is down (those that no one-by-one
        // listener swallowed), in the order they came down; began and ended report their own.
        std::vector<Touch*> touches{touch};
        if (phase == kMoved) {
            touches.clear();
            for (const ActiveTouch& t : touches_)
                if (!t.swallowed) touches.push_back(t.touch);
        }
        for (EventListener* l : orderedListeners(EventListener::Kind::TOUCH_ALL_AT_ONCE)) {
            if (!canReceive(l)) continue;
            auto* all = static_cast<TouchAllAtOnceListener*>(l);
            const auto& handler = phase == kBegan   ? all->onTouchesBegan
                                  : phase == kMoved ? all->onTouchesMoved
                                  : phase == kEnded ? all->onTouchesEnded
                                                    : all->onTouchesCancelled;
            if (handler) withNodeHeld(l, [&] { handler(touches, &event); });
            if (event.isStopped()) break;
        }
    }
    --dispatchDepth_;

    active = find();  // callbacks may have changed the list
    if (active != touches_.end() && active->touch == touch) {
        if (ends) {
            delete touch;
            touches_.erase(active);
        } else if (phase == kBegan) {
            active->swallowed = swallowed;
        }
    }
    flushPending();
}

// --- other events -----------------------------------------------------------------------------

void EventHub::dispatchAcceleration(const Acceleration& acceleration) {
    if (!Device::isAccelerometerEnabled()) return;
    ++dispatchDepth_;
    Event event(Event::Type::ACCELERATION);
    Acceleration reading = acceleration;
    for (EventListener* l : orderedListeners(EventListener::Kind::ACCELERATION)) {
        if (!canReceive(l)) continue;
        auto* accel = static_cast<AccelerationListener*>(l);
        if (accel->onAcceleration) withNodeHeld(l, [&] { accel->onAcceleration(&reading, &event); });
        if (event.isStopped()) break;
    }
    --dispatchDepth_;
    flushPending();
}

void EventHub::dispatchCustomEvent(const std::string& name, void* userData) {
    ++dispatchDepth_;
    CustomEvent event(name, userData);
    for (EventListener* l : orderedListeners(EventListener::Kind::CUSTOM)) {
        auto* custom = static_cast<CustomEventListener*>(l);
        if (!canReceive(l) || custom->getEventName() != name) continue;
        if (custom->onEvent) withNodeHeld(l, [&] { custom->onEvent(&event); });
        if (event.isStopped()) break;
    }
    --dispatchDepth_;
    flushPending();
}

}  // namespace lumen
