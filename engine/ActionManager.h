#pragma once
#include <cstddef>
#include <vector>

namespace lumen {

class Action;
class Node;

// Steps every running action once a frame, in the order they were run. Actions of a node that
// is not running or is paused wait. Removing actions (also from inside an action's callback)
// is safe.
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
        Action* action;
        Node* target;
        unsigned frame;  // frame it was run in (0: between frames)
        bool removed;
    };
    void markRemoved(size_t index, bool stop);
    std::vector<Entry> entries_;
    bool updating_ = false;
    bool inFrame_ = false;
    unsigned frame_ = 0;
};

}  // namespace lumen
