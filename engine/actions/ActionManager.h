#pragma once

#include "engine/base/Ref.h"

#include <cstddef>
#include <vector>

namespace engine {

class Action;
class Node;

// Steps every running action once per director step, targets in the order they first
// got an action, each target's actions in the order they were added. Actions added
// during a step start stepping in the next one; a finished action is stopped and
// dropped in the step it finishes. A paused target's actions do not advance.
class ActionManager {
public:
    ActionManager();
    ~ActionManager();

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    void update(float dt);
    void removeAllActions();

private:
    struct TargetEntry;
    std::vector<TargetEntry*> targets_;
    TargetEntry* find(const Node* target) const;
    bool updating_ = false;
    void purgeEmpty();
};

} // namespace engine
