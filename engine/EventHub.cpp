/*
 * Keeps the registered listeners, sorts them by kind when an order is needed, and calls them back
 * synchronously. A dispatch raises dispatchDepth_, walks a shared snapshot of the order and checks
 * each entry again just before its callback. Adds made meanwhile wait, and so do the releases of
 * joined listeners, until the outermost dispatch ends and flushPending() settles them; this lets
 * callbacks register, remove and dispatch freely. Touches also keep state per finger from began
 * until the finger lifts, which decides who hears the later phases.
 */
#include "EventHub.h"

#include <algorithm>

#include "Device.h"
#include "Director.h"
#include "Log.h"
#include "Node.h"
#include "Scene.h"

namespace lumen {

namespace {
enum Phase { kBegan, kMoved, kEnded, kCancelled };

// 0: fixed below 0, 1: scene graph, 2: fixed above 0.
int group(const EventListener* l) {
    if (l->getNode()) return 1;
    return l->getFixedPriority() < 0 ? 0 : 2;
}

size_t kindIndex(EventListener::Kind kind) { return static_cast<size_t>(kind); }
}  // namespace

EventHub::Finger::~Finger() {
    // Matches the retain in askOneByOne. It runs when the last dispatch sharing the finger lets
    // go, so claims stay readable until then.
    for (const Entry& claim : claimers) claim.listener->release();
}

EventHub::~EventHub() {
    touches_.clear();
    std::vector<EventListener*> all = registered();
    all.insert(all.end(), releaseAfterDispatch_.begin(), releaseAfterDispatch_.end());
    // The lists are emptied before the releases, so anything a listener's destruction sets off
    // finds no pointer to it here.
    listeners_.clear();
    pendingAdd_.clear();
    releaseAfterDispatch_.clear();
    byNode_.clear();
    for (EventListener* l : all) l->release();
}

// --- registration -----------------------------------------------------------------------------

void EventHub::addListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    // A listener has one registration at a time; a second add is ignored until it has been
    // removed.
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
    listener->node_ = node;
    listener->fixedPriority_ = priority;
    listener->registered_ = true;
    // A new number for each add, so that an Entry taken before a removal does not match the same
    // listener once it is added again.
    ++listener->registration_;
    listener->retain();
    if (node) byNode_[node].push_back(listener);
    if (dispatchDepth_ > 0)
        pendingAdd_.push_back(listener);
    else
        join(listener);
}

void EventHub::join(EventListener* listener) {
    // The slot is the index the listener is about to take, which lets removeListener find it
    // without a search. The join number breaks ties in the sort, and the version change makes this
    // kind's cached order stale.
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
    // The emptied entry goes too, so the map keeps no key for a node that has no listeners left.
    if (own.empty()) byNode_.erase(found);
}

// Constant time: the order is not the list's, so the last listener takes the freed slot.
void EventHub::removeListener(EventListener* listener) {
    if (!listener || !listener->registered_) return;
    // Cleared before anything else: dispatches under way read this flag through isCurrent and skip
    // the listener from here on.
    listener->registered_ = false;
    if (listener->node_) forgetNode(listener);
    if (listener->slot_ == EventListener::kNoSlot) {  // waiting to join: in no snapshot yet
        const auto it = std::find(pendingAdd_.begin(), pendingAdd_.end(), listener);
        if (it != pendingAdd_.end()) pendingAdd_.erase(it);
        listener->release();
        return;
    }
    // With five listeners, removing slot 1 moves the one in slot 4 there. If the listener is
    // itself the last, these lines only rewrite its own slot, which is why kNoSlot is set after
    // them.
    EventListener* last = listeners_.back();
    listeners_[listener->slot_] = last;
    last->slot_ = listener->slot_;
    listeners_.pop_back();
    listener->slot_ = EventListener::kNoSlot;
    ++listenersVersion_[kindIndex(listener->kind_)];
    // Snapshots hold plain pointers and isCurrent reads through them, so during a dispatch the
    // registration's reference has to outlast the walk.
    if (dispatchDepth_ > 0)
        releaseAfterDispatch_.push_back(listener);
    else
        listener->release();
}

std::vector<EventListener*> EventHub::registered() const {
    // A copy, because removeListener reshuffles both lists while the callers loop over the result.
    std::vector<EventListener*> all = listeners_;
    all.insert(all.end(), pendingAdd_.begin(), pendingAdd_.end());
    return all;
}

void EventHub::removeListenersForNode(Node* node) {
    const auto found = byNode_.find(node);
    if (found == byNode_.end()) return;
    // Copied because removeListener erases from this very vector, and with the last listener
    // erases the map entry that owns it.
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
    // Reaches only the listeners the node has now. The order does not depend on the flag, so no
    // version changes; canReceive reads it at each call.
    for (EventListener* l : found->second) l->paused_ = true;
}

void EventHub::resumeListenersForNode(Node* node) {
    const auto found = byNode_.find(node);
    if (found == byNode_.end()) return;
    for (EventListener* l : found->second) l->paused_ = false;
}

// Nothing is held up front: a node can only go after it stops running, and then
// holdWhileCalledBack takes the reference.
void EventHub::enterCallback(const EventListener* listener) {
    // Filled in place: copying in a temporary stalled on every listener of a touch.
    Caller& caller = callers_.emplace_back();
    // Null for a fixed-priority listener, so no running node ever matches this entry.
    caller.node = listener->node_;
    caller.held = false;
}

void EventHub::leaveCallback() {
    // Copied and popped before the release, since releasing may destroy the node and that could
    // lead back into callers_.
    const Caller caller = callers_.back();
    callers_.pop_back();
    if (caller.held) caller.node->release();
}

void EventHub::holdWhileCalledBack(Node* node) {
    for (Caller& caller : callers_) {
        // Nested callbacks can list the same node more than once. Each entry takes its own
        // reference and leaveCallback gives it back, so two entries mean two retains and two
        // releases.
        if (caller.node != node || caller.held) continue;
        node->retain();
        caller.held = true;
    }
}

void EventHub::flushPending() {
    if (dispatchDepth_ > 0) return;
    std::vector<EventListener*> joining;
    // Both lists are swapped out before use, so they are already empty if a release leads back
    // into the hub. A listener removed and added again within one dispatch may be in both: it
    // joins on its new reference, then loses the old one.
    joining.swap(pendingAdd_);
    for (EventListener* l : joining) join(l);
    std::vector<EventListener*> gone;
    gone.swap(releaseAfterDispatch_);
    for (EventListener* l : gone) l->release();
}

// --- order ------------------------------------------------------------------------------------

bool EventHub::isCurrent(const Entry& entry) {
    // The flag alone is not enough: a listener removed and added again is registered once more,
    // but its number has moved on, say from 3 to 4, so the old entry stays dead.
    return entry.listener->registered_ && entry.listener->registration_ == entry.registration;
}

bool EventHub::canReceive(const EventListener* listener) const {
    // Asked right before each callback, so a pause, a disable or a node stopped by an earlier
    // callback counts at once. Without a node only the listener's own flags matter.
    if (!listener->registered_ || !listener->enabled_ || listener->paused_) return false;
    const Node* node = listener->node_;
    return !node || (node->isRunning() && !node->isPaused());
}

void EventHub::numberNodesInDrawingOrder(const Scene* scene) {
    // The numbers serve every kind of listener, so one walk lasts until the scene or the tree
    // version changes.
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
            // Counts on the children being sorted by local z, as it stops at the first one not
            // below 0. A node with children at -1 and 2 is numbered second: the child at -1 gets
            // 1, the node 2, the other child 3.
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
    // The scene is compared as well as the versions, because the drawing numbers belong to the
    // running scene.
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
        // Settles every tie by age. It is needed because std::sort is not stable and removal
        // shuffles listeners_, so list position says nothing about who joined first.
        return a->joinOrder_ < b->joinOrder_;
    });
    // A rebuild makes a new vector and leaves the old one alone, so a dispatch still walking the
    // earlier order keeps it intact.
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
    // The cancel has to come before the flag is cleared, since dispatchTouchPhase returns at once
    // while touch is off.
    if (!enabled && touchEnabled_) cancelActiveTouches();
    touchEnabled_ = enabled;
}

void EventHub::cancelActiveTouches() {
    // Ids and places are copied first, as each cancel takes its finger out of touches_. A finger
    // that a callback has ended meanwhile is no longer found and is passed over.
    std::vector<std::pair<int, Vec2>> down;
    for (const std::shared_ptr<Finger>& f : touches_)
        down.emplace_back(f->touch.getId(), f->touch.getLocation());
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

std::shared_ptr<EventHub::Finger> EventHub::findFinger(int id) const {
    for (const std::shared_ptr<Finger>& f : touches_)
        if (f->touch.getId() == id) return f;
    return nullptr;
}

void EventHub::liftFinger(Finger& finger) {
    // Tells every outer dispatch of this finger that it is over. The search below goes by address
    // rather than id, so it can only remove this very finger.
    finger.down = false;
    const auto it = std::find_if(touches_.begin(), touches_.end(),
                                 [&finger](const auto& f) { return f.get() == &finger; });
    if (it != touches_.end()) touches_.erase(it);
}

// A callback may end the finger (turning touch off, ending or cancelling it, beginning it
// again): the phase then stops there, since the touch it delivers is over.
void EventHub::dispatchTouchPhase(int phase, int id, const Vec2& location) {
    if (!touchEnabled_) return;
    std::shared_ptr<Finger> finger = findFinger(id);
    if (phase == kBegan) {
        // A finger that begins again without ending: the old touch is cancelled first.
        if (finger) dispatchTouchPhase(kCancelled, id, finger->touch.getLocation());
        // Tested again because the cancel above ran callbacks, and one of them may have turned
        // touch off.
        if (!touchEnabled_) return;
        finger = std::make_shared<Finger>(id, location);
        // Listed before any callback runs, so a callback that ends or cancels this id finds the
        // finger.
        touches_.push_back(finger);
    } else {
        if (!finger) return;  // never began (or began while touch was off)
        finger->touch.moveTo(location);
    }

    ++dispatchDepth_;
    Event event(Event::Type::TOUCH);
    // Began works the answer out afresh; the later phases use the one stored at began, so a
    // swallowed finger stays hidden from the all-at-once listeners until it lifts.
    bool swallowed = finger->swallowed;
    if (phase == kBegan)
        swallowed = askOneByOne(*finger, event);
    else
        tellClaimers(phase, *finger, event);
    if (finger->down && !swallowed && !event.isStopped()) tellAllAtOnce(phase, finger, event);
    --dispatchDepth_;

    // If a callback ended the finger, the nested call has already lifted it. Otherwise it is
    // lifted only now, so during ended and cancelled callbacks it still counts as active.
    if (finger->down) {
        if (phase == kEnded || phase == kCancelled)
            liftFinger(*finger);
        else if (phase == kBegan)
            finger->swallowed = swallowed;
    }
    flushPending();
}

// Front to back until one swallows the finger (the answer) or it is over.
bool EventHub::askOneByOne(Finger& finger, Event& event) {
    const Ordered oneByOne = orderedListeners(EventListener::Kind::TOUCH_ONE_BY_ONE);
    for (const Entry& entry : *oneByOne) {
        if (!isCurrent(entry) || !canReceive(entry.listener)) continue;
        auto* one = static_cast<TouchOneByOneListener*>(entry.listener);
        // Without this handler a listener cannot claim, so it hears none of the later phases
        // either.
        if (!one->onTouchBegan) continue;
        enterCallback(one);
        const bool claimed = one->onTouchBegan(&finger.touch, &event);
        leaveCallback();
        if (!finger.down) return false;
        // A listener that removed itself in its callback gets no claim, even if it answered true.
        if (claimed && isCurrent(entry)) {
            one->retain();
            finger.claimers.push_back(entry);
            if (one->swallow_) return true;
        }
        // Comes after the claim is recorded, so a listener that claims and also stops the event
        // still gets the finger's later phases.
        if (event.isStopped()) return false;
    }
    return false;
}

void EventHub::tellClaimers(int phase, Finger& finger, Event& event) {
    // By index, so that a claim added meanwhile could not leave a dangling reference here.
    for (size_t i = 0; i < finger.claimers.size(); ++i) {
        const Entry claim = finger.claimers[i];
        // A claimer that is paused or disabled misses this phase but keeps its claim, so it can
        // hear the next one.
        if (!isCurrent(claim) || !canReceive(claim.listener)) continue;
        auto* one = static_cast<TouchOneByOneListener*>(claim.listener);
        const auto& handler = phase == kMoved   ? one->onTouchMoved
                              : phase == kEnded ? one->onTouchEnded
                                                : one->onTouchCancelled;
        if (handler) {
            enterCallback(one);
            handler(&finger.touch, &event);
            leaveCallback();
        }
        if (!finger.down || event.isStopped()) return;
    }
}

// As on a phone, a move reports every finger that is down (those that no one-by-one listener
// swallowed), in the order they came down; began and ended report their own. Each is held for
// the dispatch, so a callback that ends one cannot free it.
void EventHub::tellAllAtOnce(int phase, const std::shared_ptr<Finger>& finger, Event& event) {
    const Ordered allAtOnce = orderedListeners(EventListener::Kind::TOUCH_ALL_AT_ONCE);
    if (allAtOnce->empty()) return;
    std::vector<std::shared_ptr<Finger>> held{finger};
    if (phase == kMoved) {
        held.clear();
        // With fingers 1, 2 and 3 down and 2 swallowed, a move of 3 reports 1 and 3.
        for (const std::shared_ptr<Finger>& f : touches_)
            if (!f->swallowed) held.push_back(f);
    }
    std::vector<Touch*> touches;
    // These pointers reach into the fingers that held keeps alive, so they last for the whole
    // loop.
    for (const std::shared_ptr<Finger>& f : held) touches.push_back(&f->touch);
    for (const Entry& entry : *allAtOnce) {
        EventListener* l = entry.listener;
        if (!isCurrent(entry) || !canReceive(l)) continue;
        auto* all = static_cast<TouchAllAtOnceListener*>(l);
        const auto& handler = phase == kBegan   ? all->onTouchesBegan
                              : phase == kMoved ? all->onTouchesMoved
                              : phase == kEnded ? all->onTouchesEnded
                                                : all->onTouchesCancelled;
        if (handler) {
            enterCallback(all);
            handler(touches, &event);
            leaveCallback();
        }
        // Only the finger being dispatched ends the loop. Another one that a callback ends stays
        // in the list for the remaining listeners.
        if (!finger->down || event.isStopped()) return;
    }
}

// --- other events -----------------------------------------------------------------------------

void EventHub::dispatchAcceleration(const Acceleration& acceleration) {
    if (!Device::isAccelerometerEnabled()) return;
    ++dispatchDepth_;
    Event event(Event::Type::ACCELERATION);
    // The callbacks are handed a pointer to this copy, which leaves the caller's reading out of
    // their reach.
    Acceleration reading = acceleration;
    const Ordered ordered = orderedListeners(EventListener::Kind::ACCELERATION);
    for (const Entry& entry : *ordered) {
        EventListener* l = entry.listener;
        if (!isCurrent(entry) || !canReceive(l)) continue;
        auto* accel = static_cast<AccelerationListener*>(l);
        if (accel->onAcceleration) {
            enterCallback(accel);
            accel->onAcceleration(&reading, &event);
            leaveCallback();
        }
        if (event.isStopped()) break;
    }
    --dispatchDepth_;
    flushPending();
}

// The pointer is passed on as it is, and the callbacks run before this returns, so the data need
// only live as long as the call.
void EventHub::dispatchCustomEvent(const std::string& name, void* userData) {
    ++dispatchDepth_;
    CustomEvent event(name, userData);
    // The order is cached for the whole kind, not for each name, so every custom listener is
    // visited and the names are compared in the loop.
    const Ordered ordered = orderedListeners(EventListener::Kind::CUSTOM);
    for (const Entry& entry : *ordered) {
        auto* custom = static_cast<CustomEventListener*>(entry.listener);
        if (!isCurrent(entry) || !canReceive(custom) || custom->getEventName() != name) continue;
        if (custom->onEvent) {
            enterCallback(custom);
            custom->onEvent(&event);
            leaveCallback();
        }
        if (event.isStopped()) break;
    }
    // Lowered before the flush, which does nothing at a depth above 0. A custom event sent from
    // inside a callback therefore leaves the waiting joins and releases to the outermost dispatch.
    --dispatchDepth_;
    flushPending();
}

}  // namespace lumen
