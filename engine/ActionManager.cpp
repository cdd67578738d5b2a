/*
 * Holds the running actions in one ordered list and steps them once per update, with a per-node
 * index so that work on one node does not scan the whole list. Each live action stores its own
 * index in the list, which makes removal direct. Removal only marks the entry; a later compaction
 * drops it, so indices stay valid while a pass runs. References given up during a pass are
 * released after it.
 */
#include "ActionManager.h"

#include <algorithm>

#include "Action.h"
#include "Node.h"

namespace lumen {

namespace {
// Removed entries are swept once they outnumber the live ones (and are more than a few).
constexpr size_t kSweepFloor = 32;
}  // namespace

ActionManager::~ActionManager() { removeAll(); }

void ActionManager::beginFrame() {
    ++frame_;
    inFrame_ = true;
}

void ActionManager::addAction(Action* action, Node* target) {
    // An action has room for one slot, so one that already runs is ignored here, whichever target
    // is given.
    if (!action || !target || action->slot_ != Action::kNotRunning) return;
    action->retain();
    action->slot_ = entries_.size();
    const bool startNow = target->isRunning();
    entries_.push_back({action, target, inFrame_ ? frame_ : 0, false, startNow});
    byTarget_[target].push_back(action);
    // Started last, when both lists already hold the action, so a start that removes it or runs
    // others finds them complete.
    if (startNow) action->startWithTarget(target);
}

void ActionManager::forgetTarget(Action* action, const Node* target) {
    const auto found = byTarget_.find(target);
    if (found == byTarget_.end()) return;
    std::vector<Action*>& own = found->second;
    const auto it = std::find(own.begin(), own.end(), action);
    if (it != own.end()) own.erase(it);
    // An empty list goes too, so the map keeps no key for a node without actions.
    if (own.empty()) byTarget_.erase(found);
}

// Stopped at once, so a composite that is stepping notices; during a pass released after it.
void ActionManager::markRemoved(size_t slot, bool stop) {
    // The fields are copied out in case stop runs new actions: a growing list would move the
    // entry. The slot is cleared before stop, so a removeAction of this action from inside it does
    // nothing.
    Entry& entry = entries_[slot];
    entry.removed = true;
    Action* action = entry.action;
    const bool started = entry.started;
    action->slot_ = Action::kNotRunning;
    ++removedCount_;
    forgetTarget(action, entry.target);
    if (stop && started) action->stop();
    if (updating_) {
        releaseAfterUpdate_.push_back(action);
        return;
    }
    action->release();
    compactIfMostlyGone();
}

void ActionManager::removeAction(Action* action) {
    if (action && action->slot_ != Action::kNotRunning) markRemoved(action->slot_, true);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    const auto found = byTarget_.find(target);
    if (found == byTarget_.end()) return;
    for (Action* action : found->second) {
        if (action->getTag() == tag) {
            removeAction(action);
            return;
        }
    }
}

// Latest run first, as the list unwinds.
void ActionManager::removeAllActionsFromTarget(Node* target) {
    const auto found = byTarget_.find(target);
    if (found == byTarget_.end()) return;
    // A copy, because each removal edits the node's own list and erases it once empty.
    const std::vector<Action*> own = found->second;
    for (auto it = own.rbegin(); it != own.rend(); ++it) removeAction(*it);
}

void ActionManager::removeAllActionsFromDestroyedTarget(Node* target) {
    const auto found = byTarget_.find(target);
    if (found == byTarget_.end()) return;
    const std::vector<Action*> own = found->second;
    for (auto it = own.rbegin(); it != own.rend(); ++it)
        if ((*it)->slot_ != Action::kNotRunning) markRemoved((*it)->slot_, false);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const auto found = byTarget_.find(target);
    if (found == byTarget_.end()) return nullptr;
    for (Action* action : found->second)
        if (action->getTag() == tag) return action;
    return nullptr;
}

int ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const auto found = byTarget_.find(target);
    return found == byTarget_.end() ? 0 : static_cast<int>(found->second.size());
}

void ActionManager::update(float dt) {
    updating_ = true;
    // Actions run during the pass land beyond the end and wait for the next frame.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        // An action run in frame 5 is skipped while frame 5 is updated and first stepped in frame
        // 6; one run between frames carries 0 and is not held back.
        if (entries_[i].removed || (inFrame_ && entries_[i].frame == frame_)) continue;
        Node* target = entries_[i].target;
        if (!target->isRunning() || target->isPaused()) continue;
        Action* action = entries_[i].action;
        target->retain();  // the action may remove its own node
        if (!entries_[i].started) {
            entries_[i].started = true;
            action->startWithTarget(target);
        }
        action->step(dt);
        // The step may have removed the action already; its release waits for the end of the pass,
        // so the pointer still holds. The entry is indexed again because the step may have grown
        // and moved the list.
        if (!entries_[i].removed && action->isDone()) markRemoved(i, true);
        target->release();
    }
    updating_ = false;
    compact();
    // Releases may destroy objects that touch this list: it is whole again by now.
    std::vector<Action*> gone;
    gone.swap(releaseAfterUpdate_);
    for (Action* action : gone) action->release();
}

// Keeps the order of what stays.
void ActionManager::compact() {
    size_t kept = 0;
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].removed) continue;
        entries_[kept] = entries_[i];
        entries_[kept].action->slot_ = kept;
        ++kept;
    }
    entries_.resize(kept);
    removedCount_ = 0;
}

void ActionManager::compactIfMostlyGone() {
    // With 65 entries the 33rd removal compacts (66 > 65); with 66 it takes the 34th.
    if (!updating_ && removedCount_ > kSweepFloor && removedCount_ * 2 > entries_.size()) compact();
}

void ActionManager::removeAll() {
    if (updating_) {
        for (size_t i = 0; i < entries_.size(); ++i)
            if (!entries_[i].removed) markRemoved(i, true);
        return;
    }
    std::vector<Entry> gone;
    // The list is emptied before the first stop, so actions run from a stop or release go into a
    // fresh list and are not swept away here.
    gone.swap(entries_);
    byTarget_.clear();
    removedCount_ = 0;
    for (const Entry& e : gone) {
        if (e.removed) continue;
        e.action->slot_ = Action::kNotRunning;
        if (e.started) e.action->stop();
        e.action->release();
    }
}

}  // namespace lumen
