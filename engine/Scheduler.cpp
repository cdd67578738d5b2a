/*
 * Runs node updates and timer callbacks in passes, and hands functions posted under a lock to the
 * thread that drains them. update walks updates_ and then timers_; meanwhile additions go to the
 * pending lists and removals only mark entries, so neither vector changes shape until compact
 * sweeps and merges them. byTarget_ indexes the live entries of each node by plain pointers, which
 * survive vector moves because a unique_ptr owns each entry. The mutex covers only the function
 * queues, so updates and timers must be handled on one thread.
 */
#include "Scheduler.h"

#include <algorithm>

#include "Node.h"

namespace lumen {

// --- game-thread queue ------------------------------------------------------------------------

void Scheduler::runOnGameThread(std::function<void()> function) {
    if (!function) return;
    std::lock_guard<std::mutex> lock(queueMutex_);
    queue_.push_back(std::move(function));
}

void Scheduler::drainGameThreadQueue() {
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        if (queue_.empty() || !draining_.empty()) return;  // nothing, or already draining
        // The swap empties queue_ and lets the functions run without the lock, so they can post
        // more without deadlocking.
        queue_.swap(draining_);
    }
    // Functions posted meanwhile wait for the next frame.
    for (auto& function : draining_) function();
    // Cleared only after the loop: until then a non-empty draining_ makes a nested drain return at
    // once.
    draining_.clear();
}

void Scheduler::discardGameThreadQueue() {
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        dropped.swap(queue_);
    }
    // Outside the lock: the functions' captures may post again as they die.
}

// --- updates and timers -----------------------------------------------------------------------

namespace {
// Removed entries are swept once they outnumber the live ones (and are more than a few).
constexpr size_t kSweepFloor = 32;
}  // namespace

void Scheduler::beginFrame() {
    ++frame_;
    inFrame_ = true;
}

void Scheduler::scheduleUpdate(Node* target) {
    if (!target) return;
    Owned& owned = byTarget_[target];
    if (owned.update) return;
    auto update = std::make_unique<UpdateEntry>(UpdateEntry{target, stamp(), false});
    // A push_back into updates_ during the pass could reallocate the vector under the running
    // loop.
    owned.update = update.get();
    (updating_ ? pendingUpdates_ : updates_).push_back(std::move(update));
}

// Only marks the entry and unlinks it from the index; the object stays in its list until compact,
// so the pass can still step over it.
void Scheduler::removeUpdate(UpdateEntry* update) {
    update->removed = true;
    ++removedCount_;
    byTarget_[update->target].update = nullptr;
}

// A timer removed during a pass may be the callback running right now: its callable stays
// until the sweep. Outside a pass the callable goes at once, with whatever it holds.
void Scheduler::removeTimer(Timer* timer) {
    timer->removed = true;
    ++removedCount_;
    std::vector<Timer*>& own = byTarget_[timer->target].timers;
    const auto it = std::find(own.begin(), own.end(), timer);
    if (it != own.end()) own.erase(it);
    if (updating_) return;
    // Moved to a local so that the callable dies at the end of the function, when the timer and
    // the index are already up to date.
    const std::function<void(float)> dropped = std::move(timer->callback);
    timer->callback = nullptr;
}

void Scheduler::forgetIfEmpty(const Node* target) {
    const auto found = byTarget_.find(target);
    if (found != byTarget_.end() && !found->second.update && found->second.timers.empty())
        byTarget_.erase(found);
}

void Scheduler::unscheduleUpdate(Node* target) {
    const auto found = byTarget_.find(target);
    if (found == byTarget_.end() || !found->second.update) return;
    removeUpdate(found->second.update);
    forgetIfEmpty(target);
    compactIfMostlyGone();
}

Scheduler::Timer* Scheduler::findTimer(const Node* target, const std::string& key) const {
    const auto found = byTarget_.find(target);
    if (found == byTarget_.end()) return nullptr;
    for (Timer* timer : found->second.timers)
        if (timer->key == key) return timer;
    return nullptr;
}

void Scheduler::schedule(Node* target, const std::string& key, std::function<void(float)> callback,
                         float interval, unsigned repeat) {
    if (!target || !callback || repeat == 0) return;
    // One timer per target and key: scheduling again replaces the old one, and its elapsed time
    // starts from zero.
    unschedule(target, key);
    auto timer = std::make_unique<Timer>(Timer{
        target, key, std::move(callback), std::max(interval, 0.f), 0.0, repeat, stamp(), false});
    byTarget_[target].timers.push_back(timer.get());
    (updating_ ? pendingTimers_ : timers_).push_back(std::move(timer));
}

void Scheduler::unschedule(Node* target, const std::string& key) {
    Timer* timer = findTimer(target, key);
    if (!timer) return;
    removeTimer(timer);
    forgetIfEmpty(target);
    compactIfMostlyGone();
}

void Scheduler::unscheduleAllForTarget(Node* target) {
    const auto found = byTarget_.find(target);
    if (found == byTarget_.end()) return;
    if (found->second.update) removeUpdate(found->second.update);
    // A copy, because removeTimer erases from the indexed list while this loop runs.
    const std::vector<Timer*> timers = found->second.timers;
    for (Timer* timer : timers) removeTimer(timer);
    // Erased by key, not by the iterator: callables destroyed in removeTimer may have changed the
    // map.
    byTarget_.erase(target);
    compactIfMostlyGone();
}

// Counts pending entries too, and leaves out those marked as removed but not yet swept.
size_t Scheduler::getScheduledCount() const {
    size_t count = 0;
    for (const auto* list : {&updates_, &pendingUpdates_})
        for (const auto& entry : *list) count += entry->removed ? 0 : 1;
    for (const auto* list : {&timers_, &pendingTimers_})
        for (const auto& timer : *list) count += timer->removed ? 0 : 1;
    return count;
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
    return findTimer(target, key) != nullptr;
}

void Scheduler::update(float dt) {
    updating_ = true;
    for (const auto& u : updates_) {
        if (u->removed || isFresh(u->frame)) continue;
        Node* target = u->target;
        if (!target->isRunning() || target->isPaused()) continue;
        target->retain();  // the update may remove its own node
        target->update(dt);
        target->release();
    }
    for (const auto& timer : timers_) {
        if (timer->removed || isFresh(timer->frame)) continue;
        Node* target = timer->target;
        // A stopped or paused node's timers gather no time, so they resume where they left off.
        if (!target->isRunning() || target->isPaused()) continue;
        timer->elapsed += dt;
        if (timer->elapsed < timer->interval) continue;
        const float sinceLast = static_cast<float>(timer->elapsed);
        // The excess carries over: with interval 0.5 and steps of 0.3, the second step reaches
        // 0.6, the callback gets 0.6 and 0.1 remains. A timer fires at most once per pass, so a
        // step of 1.2 fires once and leaves 0.7 for the next pass. With interval 0 it fires on
        // each pass.
        timer->elapsed = timer->interval > 0.f ? timer->elapsed - timer->interval : 0.0;
        // The last run is unlinked before its callback, which can therefore schedule the same key
        // anew. The callable survives the call because updating_ is still set.
        if (timer->repeatsLeft != kRepeatForever && --timer->repeatsLeft == 0) {
            removeTimer(timer.get());
            forgetIfEmpty(target);
        }
        target->retain();
        timer->callback(sinceLast);
        target->release();
    }
    // Reset before compact, so that whatever dying callables schedule goes straight into the main
    // lists.
    updating_ = false;
    compact();
}

// Keeps the order of what stays; what the pass added joins at the end.
void Scheduler::compact() {
    auto sweep = [](auto& list) {
        list.erase(
            std::remove_if(list.begin(), list.end(), [](const auto& e) { return e->removed; }),
            list.end());
    };
    // Callables may hold objects whose destruction schedules again: destroy them detached.
    std::vector<std::unique_ptr<Timer>> goneTimers;
    // Moving a timer out leaves a null in timers_, which the next statement erases.
    for (auto& timer : timers_)
        if (timer->removed) goneTimers.push_back(std::move(timer));
    timers_.erase(std::remove(timers_.begin(), timers_.end(), nullptr), timers_.end());
    sweep(updates_);
    for (auto& u : pendingUpdates_)
        if (!u->removed) updates_.push_back(std::move(u));
    pendingUpdates_.clear();
    for (auto& t : pendingTimers_) {
        if (t->removed)
            goneTimers.push_back(std::move(t));
        else
            timers_.push_back(std::move(t));
    }
    pendingTimers_.clear();
    removedCount_ = 0;
}

void Scheduler::compactIfMostlyGone() {
    // With 33 removed, 60 entries in the main lists trigger a sweep (66 > 60), but 70 do not.
    // Never during a pass, whose loops still walk the vectors.
    if (!updating_ && removedCount_ > kSweepFloor &&
        removedCount_ * 2 > updates_.size() + timers_.size())
        compact();
}

void Scheduler::removeAll() {
    // During a pass entries are only marked, as the loops still hold iterators and a callback may
    // be running; the compact that ends the pass frees them.
    if (updating_) {
        for (auto& u : updates_)
            if (!u->removed) removeUpdate(u.get());
        for (auto& t : timers_)
            if (!t->removed) removeTimer(t.get());
        for (auto& u : pendingUpdates_) u->removed = true;
        for (auto& t : pendingTimers_) t->removed = true;
        byTarget_.clear();
        return;
    }
    updates_.clear();
    pendingUpdates_.clear();
    byTarget_.clear();
    removedCount_ = 0;
    // Callables may hold objects whose destruction schedules again: destroy them detached.
    std::vector<std::unique_ptr<Timer>> timers;
    // The locals die on return, when the lists are already empty, so anything scheduled by a dying
    // callable is kept.
    timers.swap(timers_);
    std::vector<std::unique_ptr<Timer>> pending;
    pending.swap(pendingTimers_);
}

}  // namespace lumen
