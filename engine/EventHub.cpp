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

size_t kindIndex(EventListener::Kind kind) { return static_cast<size_t>(kind); }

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
    touches_.clear();
    std::vector<EventListener*> all = registered();
    all.insert(all.end(), releaseAfterDispatch_.begin(), releaseAfterDispatch_.end());
    listeners_.clear();
    pendingAdd_.clear();
    releaseAfterDispatch_.clear();
    byNode_.clear();
    for (EventListener* l : all) l->release();
}

// --- registration -----------------------------------------------------------------------------

void EventHub::addListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node || listener->registered_) return;
    registerListener(listener, node, 0);
}

void EventHub::addListenerWithFixedPriority(EventListener* listener, int priority) {
    if (!listener || listener->registered_) return;
    if (priority == 0) {
        logMessage("EventHub: fixed priority 0 is the scene graph's; listener not added");
        return;
    }
    registerListener(listener, nullptr, priority);
}

void EventHub::registerListener(EventListener* listener, Node* node, int priority) {
    if (listener->kind_ == EventListener::Kind::TOUCH_ONE_BY_ONE)
        static_cast<TouchOneByOneListener*>(listener)->claimed_.clear();
    listener->node_ = node;
    listener->fixedPriority_ = priority;
    listener->registered_ = true;
    ++listener->registration_;
    listener->retain();
    if (node) byNode_[node].push_back(listener);
    if (dispatchDepth_ > 0)
        pendingAdd_.push_back(listener);
    else
        join(listener);
}

void EventHub::join(EventListener* listener) {
    listener->slot_ = listeners_.size();
    listener->joinOrder_ = ++nextJoin_;
    listeners_.push_back(listener);
    ++listenersVersion_[kindIndex(listener->kind_)];
}

CustomEventListener* EventHub::addCustomListener(
    const std::string& name, const std::function<void(CustomEvent*)>& callback) {
    CustomEventListener* listener = CustomEventListener::create(name, callback);
    addListenerWithFixedPriority(listener, 1);
    return listener;
}

void EventHub::forgetNode(EventListener* listener) {
    const auto found = byNode_.find(listener->node_);
    if (found == byNode_.end()) return;
    std::vector<EventListener*>& own = found->second;
    const auto it = std::find(own.begin(), own.end(), listener);
    if (it != own.end()) own.erase(it);
    if (own.empty()) byNode_.erase(found);
}

// Constant time: the order is not the list's, so the last listener takes the freed slot.
void EventHub::removeListener(EventListener* listener) {
    if (!listener || !listener->registered_) return;
    listener->registered_ = false;
    if (listener->node_) forgetNode(listener);
    if (listener->slot_ == EventListener::kNoSlot) {  // waiting to join: in no snapshot yet
        const auto it = std::find(pendingAdd_.begin(), pendingAdd_.end(), listener);
        if (it != pendingAdd_.end()) pendingAdd_.erase(it);
        listener->release();
        return;
    }
    EventListener* last = listeners_.back();
    listeners_[listener->slot_] = last;
    last->slot_ = listener->slot_;
    listeners_.pop_back();
    listener->slot_ = EventListener::kNoSlot;
    ++listenersVersion_[kindIndex(listener->kind_)];
    if (dispatchDepth_ > 0)
        releaseAfterDispatch_.push_back(listener);
    else
        listener->release();
}

std::vector<EventListener*> EventHub::registered() const {
    std::vector<EventListener*> all = listeners_;
    all.insert(all.end(), pendingAdd_.begin(), pendingAdd_.end());
    return all;
}

void EventHub::removeListenersForNode(Node* node) {
    const auto found = byNode_.find(node);
    if (found == byNode_.end()) return;
    const std::vector<EventListener*> own = found->second;
    for (EventListener* l : own) removeListener(l);
}

void EventHub::removeCustomListeners(const std::string& name) {
    for (EventListener* l : registered()) {
        if (l->kind_ == EventListener::Kind::CUSTOM &&
            static_cast<CustomEventListener*>(l)->getEventName() == name)
            removeListener(l);
    }
}

void EventHub::removeAllListeners() {
    for (EventListener* l : registered()) removeListener(l);
}

void EventHub::pauseListenersForNode(Node* node) {
    const auto found = byNode_.find(node);
    if (found == byNode_.end()) return;
    for (EventListener* l : found->second) l->paused_ = true;
}

void EventHub::resumeListenersForNode(Node* node) {
    const auto found = byNode_.find(node);
    if (found == byNode_.end()) return;
    for (EventListener* l : found->second) l->paused_ = false;
}

void EventHub::flushPending() {
    if (dispatchDepth_ > 0) return;
    std::vector<EventListener*> joining;
    joining.swap(pendingAdd_);
    for (EventListener* l : joining) join(l);
    std::vector<EventListener*> gone;
    gone.swap(releaseAfterDispatch_);
    for (EventListener* l : gone) l->release();
}

// --- order ------------------------------------------------------------------------------------

bool EventHub::isCurrent(const Entry& entry) {
    return entry.listener->registered_ && entry.listener->registration_ == entry.registration;
}

bool EventHub::canReceive(const EventListener* listener) const {
    if (!listener->registered_ || !listener->enabled_ || listener->paused_) return false;
    const Node* node = listener->node_;
    return !node || (node->isRunning() && !node->isPaused());
}

void EventHub::numberNodesInDrawingOrder(const Scene* scene) {
    if (scene == numberedScene_ && Node::treeVersion_ == numberedTreeVersion_) return;
    numberedScene_ = scene;
    numberedTreeVersion_ = Node::treeVersion_;
    if (!scene) return;
    unsigned counter = 0;
    // Children below 0, the node, then the rest: the drawing order.
    struct Walk {
        unsigned& counter;
        void operator()(const Node* node) const {
            const std::vector<Node*>& children = node->getChildren();
            size_t i = 0;
            for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
                (*this)(children[i]);
            node->orderOfArrival_ = ++counter;
            for (; i < children.size(); ++i) (*this)(children[i]);
        }
    };
    Walk{counter}(scene);
}

EventHub::Ordered EventHub::orderedListeners(EventListener::Kind kind) {
    OrderCache& cache = caches_[kindIndex(kind)];
    const Scene* scene = Director::getInstance()->getRunningScene();
    const uint64_t listenersVersion = listenersVersion_[kindIndex(kind)];
    if (cache.entries && cache.treeVersion == Node::treeVersion_ &&
        cache.listenersVersion == listenersVersion && cache.scene == scene)
        return cache.entries;

    std::vector<EventListener*> ordered;
    bool anyOnNodes = false;
    for (EventListener* l : listeners_) {
        if (l->kind_ != kind) continue;
        ordered.push_back(l);
        anyOnNodes = anyOnNodes || l->node_;
    }
    if (anyOnNodes) numberNodesInDrawingOrder(scene);
    std::sort(ordered.begin(), ordered.end(), [](const EventListener* a, const EventListener* b) {
        const int ga = group(a), gb = group(b);
        if (ga != gb) return ga < gb;
        if (ga != 1) {
            if (a->fixedPriority_ != b->fixedPriority_)
                return a->fixedPriority_ < b->fixedPriority_;
        } else {
            const Node* na = a->node_;
            const Node* nb = b->node_;
            if (na->getGlobalZOrder() != nb->getGlobalZOrder())
                return na->getGlobalZOrder() > nb->getGlobalZOrder();
            if (na->getOrderOfArrival() != nb->getOrderOfArrival())
                return na->getOrderOfArrival() > nb->getOrderOfArrival();
        }
        return a->joinOrder_ < b->joinOrder_;
    });
    auto entries = std::make_shared<std::vector<Entry>>();
    entries->reserve(ordered.size());
    for (EventListener* l : ordered) entries->push_back({l, l->registration_});
    cache.entries = std::move(entries);
    cache.treeVersion = Node::treeVersion_;
    cache.listenersVersion = listenersVersion;
    cache.scene = scene;
    return cache.entries;
}

// --- touches ----------------------------------------------------------------------------------

void EventHub::setTouchEnabled(bool enabled) {
    if (!enabled && touchEnabled_) cancelActiveTouches();
    touchEnabled_ = enabled;
}

void EventHub::cancelActiveTouches() {
    std::vector<std::pair<int, Vec2>> down;
    for (const ActiveTouch& t : touches_)
        down.emplace_back(t.touch->getId(), t.touch->getLocation());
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

std::vector<EventHub::ActiveTouch>::iterator EventHub::findTouch(int id) {
    return std::find_if(touches_.begin(), touches_.end(),
                        [id](const ActiveTouch& t) { return t.touch->getId() == id; });
}

// A callback may end the finger (turning touch off, ending or cancelling it, beginning it
// again): the phase then stops there, since the touch it delivers is over.
void EventHub::dispatchTouchPhase(int phase, int id, const Vec2& location) {
    if (!touchEnabled_) return;
    auto active = findTouch(id);
    if (phase == kBegan) {
        // A finger that begins again without ending: the old touch is cancelled first.
        if (active != touches_.end())
            dispatchTouchPhase(kCancelled, id, active->touch->getLocation());
        if (!touchEnabled_) return;
        touches_.push_back({std::make_shared<Touch>(id, location), false});
        active = touches_.end() - 1;
    } else {
        if (active == touches_.end()) return;  // never began (or began while touch was off)
        active->touch->moveTo(location);
    }
    const std::shared_ptr<Touch> touch = active->touch;
    bool swallowed = phase == kBegan ? false : active->swallowed;
    const bool ends = phase == kEnded || phase == kCancelled;
    auto stillDown = [this, id, &touch] {
        const auto it = findTouch(id);
        return it != touches_.end() && it->touch == touch;
    };

    ++dispatchDepth_;
    Event event(Event::Type::TOUCH);
    bool over = false;
    const Ordered oneByOne = orderedListeners(EventListener::Kind::TOUCH_ONE_BY_ONE);
    for (const Entry& entry : *oneByOne) {
        if (!isCurrent(entry)) continue;
        EventListener* l = entry.listener;
        auto* one = static_cast<TouchOneByOneListener*>(l);
        const auto claim = std::find(one->claimed_.begin(), one->claimed_.end(), id);
        if (phase != kBegan && claim == one->claimed_.end()) continue;
        if (ends) one->claimed_.erase(claim);
        if (!canReceive(l)) continue;
        if (phase == kBegan) {
            if (!one->onTouchBegan) continue;
            const bool claimed =
                withNodeHeld(l, [&] { return one->onTouchBegan(touch.get(), &event); });
            over = !stillDown();
            if (over) break;
            if (claimed && isCurrent(entry)) {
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
            if (handler) withNodeHeld(l, [&] { handler(touch.get(), &event); });
            over = !stillDown();
            if (over) break;
        }
        if (event.isStopped()) break;
    }
    if (!over && !swallowed && !event.isStopped()) {
        // As on a phone, a move reports every finger that is down (those that no one-by-one
        // listener swallowed), in the order they came down; began and ended report their own.
        // Each is held for the dispatch, so a callback that ends one cannot free it.
        std::vector<std::shared_ptr<Touch>> held{touch};
        if (phase == kMoved) {
            held.clear();
            for (const ActiveTouch& t : touches_)
                if (!t.swallowed) held.push_back(t.touch);
        }
        std::vector<Touch*> touches;
        for (const std::shared_ptr<Touch>& t : held) touches.push_back(t.get());
        const Ordered allAtOnce = orderedListeners(EventListener::Kind::TOUCH_ALL_AT_ONCE);
        for (const Entry& entry : *allAtOnce) {
            EventListener* l = entry.listener;
            if (!isCurrent(entry) || !canReceive(l)) continue;
            auto* all = static_cast<TouchAllAtOnceListener*>(l);
            const auto& handler = phase == kBegan   ? all->onTouchesBegan
                                  : phase == kMoved ? all->onTouchesMoved
                                  : phase == kEnded ? all->onTouchesEnded
                                                    : all->onTouchesCancelled;
            if (handler) withNodeHeld(l, [&] { handler(touches, &event); });
            if (!stillDown() || event.isStopped()) break;
        }
    }
    --dispatchDepth_;

    active = findTouch(id);
    if (active != touches_.end() && active->touch == touch) {
        if (ends)
            touches_.erase(active);
        else if (phase == kBegan)
            active->swallowed = swallowed;
    }
    flushPending();
}

// --- other events -----------------------------------------------------------------------------

void EventHub::dispatchAcceleration(const Acceleration& acceleration) {
    if (!Device::isAccelerometerEnabled()) return;
    ++dispatchDepth_;
    Event event(Event::Type::ACCELERATION);
    Acceleration reading = acceleration;
    const Ordered ordered = orderedListeners(EventListener::Kind::ACCELERATION);
    for (const Entry& entry : *ordered) {
        EventListener* l = entry.listener;
        if (!isCurrent(entry) || !canReceive(l)) continue;
        auto* accel = static_cast<AccelerationListener*>(l);
        if (accel->onAcceleration)
            withNodeHeld(l, [&] { accel->onAcceleration(&reading, &event); });
        if (event.isStopped()) break;
    }
    --dispatchDepth_;
    flushPending();
}

void EventHub::dispatchCustomEvent(const std::string& name, void* userData) {
    ++dispatchDepth_;
    CustomEvent event(name, userData);
    const Ordered ordered = orderedListeners(EventListener::Kind::CUSTOM);
    for (const Entry& entry : *ordered) {
        auto* custom = static_cast<CustomEventListener*>(entry.listener);
        if (!isCurrent(entry) || !canReceive(custom) || custom->getEventName() != name) continue;
        if (custom->onEvent) withNodeHeld(custom, [&] { custom->onEvent(&event); });
        if (event.isStopped()) break;
    }
    --dispatchDepth_;
    flushPending();
}

}  // namespace lumen
