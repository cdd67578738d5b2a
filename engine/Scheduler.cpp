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
        queue_.swap(draining_);
    }
    // Functions posted meanwhile wait for the next frame.
    for (auto& function : draining_) function();
    draining_.clear();
}

// --- updates and timers -----------------------------------------------------------------------

void Scheduler::beginFrame() {
    ++frame_;
    inFrame_ = true;
}

void Scheduler::scheduleUpdate(Node* target) {
    if (!target) return;
    for (const auto* list : {&updates_, &pendingUpdates_})
        for (const UpdateEntry& u : *list)
            if (u.target == target && !u.removed) return;
    (updating_ ? pendingUpdates_ : updates_).push_back({target, stamp(), false});
}

void Scheduler::unscheduleUpdate(Node* target) {
    auto& pending = pendingUpdates_;
    pending.erase(std::remove_if(pending.begin(), pending.end(),
                                 [target](const UpdateEntry& u) { return u.target == target; }),
                  pending.end());
    for (size_t i = 0; i < updates_.size(); ++i) {
        if (updates_[i].target != target || updates_[i].removed) continue;
        if (updating_)
            updates_[i].removed = true;
        else
            updates_.erase(updates_.begin() + static_cast<long>(i));
        return;
    }
}

void Scheduler::schedule(Node* target, const std::string& key, std::function<void(float)> callback,
                         float interval, unsigned repeat) {
    if (!target || !callback || repeat == 0) return;
    unschedule(target, key);
    Timer timer{target, key, std::move(callback), std::max(interval, 0.f), 0.0, repeat, stamp(),
                false};
    (updating_ ? pendingTimers_ : timers_).push_back(std::move(timer));
}

void Scheduler::unschedule(Node* target, const std::string& key) {
    auto matches = [&](const Timer& t) { return t.target == target && t.key == key; };
    pendingTimers_.erase(std::remove_if(pendingTimers_.begin(), pendingTimers_.end(), matches),
                         pendingTimers_.end());
    for (size_t i = 0; i < timers_.size(); ++i) {
        if (timers_[i].removed || !matches(timers_[i])) continue;
        if (updating_)
            timers_[i].removed = true;  // it may be the callback running right now
        else
            timers_.erase(timers_.begin() + static_cast<long>(i));
        return;
    }
}

void Scheduler::unscheduleAllForTarget(Node* target) {
    unscheduleUpdate(target);
    pendingTimers_.erase(std::remove_if(pendingTimers_.begin(), pendingTimers_.end(),
                                        [target](const Timer& t) { return t.target == target; }),
                         pendingTimers_.end());
    if (updating_) {
        for (Timer& t : timers_)
            if (t.target == target) t.removed = true;
    } else {
        timers_.erase(std::remove_if(timers_.begin(), timers_.end(),
                                     [target](const Timer& t) { return t.target == target; }),
                      timers_.end());
    }
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
    for (const auto* list : {&timers_, &pendingTimers_})
        for (const Timer& t : *list)
            if (t.target == target && !t.removed && t.key == key) return true;
    return false;
}

void Scheduler::update(float dt) {
    updating_ = true;
    for (const UpdateEntry& u : updates_) {
        if (u.removed || isFresh(u.frame)) continue;
        Node* target = u.target;
        if (!target->isRunning() || target->isPaused()) continue;
        target->retain();  // the update may remove its own node
        target->update(dt);
        target->release();
    }
    for (Timer& timer : timers_) {
        if (timer.removed || isFresh(timer.frame)) continue;
        Node* target = timer.target;
        if (!target->isRunning() || target->isPaused()) continue;
        timer.elapsed += dt;
        if (timer.elapsed < timer.interval) continue;
        const float sinceLast = static_cast<float>(timer.elapsed);
        timer.elapsed = timer.interval > 0.f ? timer.elapsed - timer.interval : 0.0;
        if (timer.repeatsLeft != kRepeatForever && --timer.repeatsLeft == 0) timer.removed = true;
        target->retain();
        timer.callback(sinceLast);
        target->release();
    }
    updating_ = false;
    compact();
}

void Scheduler::compact() {
    updates_.erase(std::remove_if(updates_.begin(), updates_.end(),
                                  [](const UpdateEntry& u) { return u.removed; }),
                   updates_.end());
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(),
                                 [](const Timer& t) { return t.removed; }),
                  timers_.end());
    updates_.insert(updates_.end(), pendingUpdates_.begin(), pendingUpdates_.end());
    pendingUpdates_.clear();
    for (Timer& t : pendingTimers_) timers_.push_back(std::move(t));
    pendingTimers_.clear();
}

void Scheduler::removeAll() {
    pendingUpdates_.clear();
    pendingTimers_.clear();
    if (updating_) {
        for (UpdateEntry& u : updates_) u.removed = true;
        for (Timer& t : timers_) t.removed = true;
        return;
    }
    updates_.clear();
    // Callbacks may hold objects whose destruction schedules again: destroy them detached.
    std::vector<Timer> timers;
    timers.swap(timers_);
}

}  // namespace lumen
