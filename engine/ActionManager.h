#pragma once
#include <cstddef>
#include <unordered_map>
#include <vector>

namespace lumen {

class Action;
class Node;

// Steps every running action once a frame, in the order they were run. Actions of a node that
// is not running or is paused wait; an action run on a node that is not running yet starts
// (takes its start values) when it is first stepped. Removing actions (also from inside an
// action's callback) is safe, and costs what the node owns, not what all nodes own.
class ActionManager {
public:
    void addAction(Action* action, Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    int getNumberOfRunningActionsInTarget(const Node* target) const;
    // For a node being destroyed: its actions go without being stopped (they must not touch it).
    void removeAllActionsFromDestroyedTarget(Node* target);
    void update(float dt);
    void removeAll();
    // The director brackets each frame: an action run inside one is first stepped in the next.
    void beginFrame();
    void endFrame() { inFrame_ = false; }
    ~ActionManager();

private:
    struct Entry {
        Action* action;  // not to be read once removed: it may be gone
        Node* target;
        unsigned frame;  // frame it was run in (0: between frames)
        bool removed;
        bool started;
    };
    void markRemoved(size_t slot, bool stop);
    void forgetTarget(Action* action, const Node* target);
    void compact();
    void compactIfMostlyGone();
    // In the order run; removed entries wait for a compaction.
    std::vector<Entry> entries_;
    // Each node's running actions, in the order run.
    std::unordered_map<const Node*, std::vector<Action*>> byTarget_;
    std::vector<Action*> releaseAfterUpdate_;
    size_t removedCount_ = 0;
    bool updating_ = false;
    bool inFrame_ = false;
    unsigned frame_ = 0;
};

}  // namespace lumen
