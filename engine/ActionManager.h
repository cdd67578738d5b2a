#pragma once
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
    void update(float dt);
    void removeAll();
    ~ActionManager();

private:
    struct Entry {
        Action* action;
        Node* target;
        bool removed;
        bool fresh;  // added during this frame's pass: first stepped next frame
    };
    std::vector<Entry> entries_;
    bool updating_ = false;
};

}  // namespace lumen
