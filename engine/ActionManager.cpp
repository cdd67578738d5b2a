#include "ActionManager.h"

#include <algorithm>

#include "Action.h"
#include "Node.h"

namespace lumen {

ActionManager::~ActionManager() { removeAll(); }

void ActionManager::beginFrame() {
    ++frame_;
    inFrame_ = true;
}

void ActionManager::addAction(Action* action, Node* target) {
    if (!action || !target) return;
    for (const Entry& e : entries_)
        if (e.action == action && !e.removed) return;  // already running
    action->retain();
    entries_.push_back({action, target, inFrame_ ? frame_ : 0, false});
    action->startWithTarget(target);
}

// Stopped at once, so a composite that is stepping notices; released after the pass.
void ActionManager::markRemoved(size_t index, bool stop) {
    Entry& entry = entries_[index];
    if (entry.removed) return;
    entry.removed = true;
    Action* action = entry.action;
    if (stop) action->stop();
    if (updating_) return;
    // The stop hook may have changed the list.
    const auto it = std::find_if(entries_.begin(), entries_.end(),
                                 [action](const Entry& e) { return e.action == action && e.removed; });
    if (it != entries_.end()) entries_.erase(it);
    action->release();
}

void ActionManager::removeAction(Action* action) {
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].action == action && !entries_[i].removed) {
            markRemoved(i, true);
            return;
        }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    for (size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        if (e.target == target && !e.removed && e.action->getTag() == tag) {
            markRemoved(i, true);
            return;
        }
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    // Backwards, so immediate erasure keeps the indices still to visit.
    for (size_t i = entries_.size(); i-- > 0;)
        if (i < entries_.size() && entries_[i].target == target) markRemoved(i, true);
}

void ActionManager::removeAllActionsFromDestroyedTarget(Node* target) {
    for (size_t i = entries_.size(); i-- > 0;)
        if (i < entries_.size() && entries_[i].target == target) markRemoved(i, false);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (const Entry& e : entries_)
        if (e.target == target && !e.removed && e.action->getTag() == tag) return e.action;
    return nullptr;
}

int ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    int count = 0;
    for (const Entry& e : entries_)
        if (e.target == target && !e.removed) ++count;
    return count;
}

void ActionManager::update(float dt) {
    updating_ = true;
    // Actions run during the pass land beyond the end and wait for the next frame.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        if (entries_[i].removed || (inFrame_ && entries_[i].frame == frame_)) continue;
        Node* target = entries_[i].target;
        if (!target->isRunning() || target->isPaused()) continue;
        Action* action = entries_[i].action;
        target->retain();  // the action may remove its own node
        action->step(dt);
        if (!entries_[i].removed && action->isDone()) markRemoved(i, true);
        target->release();
    }
    updating_ = false;

    // Erase what went, keeping the order; releases may destroy objects that touch this list, so
    // detach them first.
    std::vector<Action*> gone;
    size_t kept = 0;
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].removed)
            gone.push_back(entries_[i].action);
        else
            entries_[kept++] = entries_[i];
    }
    entries_.resize(kept);
    for (Action* action : gone) action->release();
}

void ActionManager::removeAll() {
    if (updating_) {
        for (size_t i = 0; i < entries_.size(); ++i) markRemoved(i, true);
        return;
    }
    std::vector<Entry> gone;
    gone.swap(entries_);
    for (const Entry& e : gone) {
        e.action->stop();
        e.action->release();
    }
}

}  // namespace lumen
