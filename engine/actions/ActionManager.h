#pragma once

#include "engine/base/Ref.h"

#include <cstddef>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

class Action;
class Node;

// Steps every running action once per director step, targets in the order they first
// got an action, each target's actions in the order they were added. Actions added
// during a step start stepping in the next one; a finished action is stopped and
// dropped in the step it finishes. A paused target's actions do not advance.
//
// The manager owns the actions (RefPtr) and holds raw target pointers: a node removes
// its actions when it is cleaned up or destroyed, and is kept alive (RefPtr) while its
// own actions step. Anything may change during a step — an action's call-back may
// stop any actions, remove any node, or destroy one — removed actions are stopped at
// once and never stepped again, even later in the same step, and the books are
// tidied when the step is over.
//
// Adding an action that is already running (on any target) stops it there first and
// starts it afresh: an action object runs in one place at a time. A paused mark on a
// target lasts until it is resumed or all its actions are removed (clean-up, or the
// node's destruction), like the scheduler's.
class ActionManager {
public:
    ActionManager();
    ~ActionManager();

    // Starts `action` on `target` (startWithTarget reads its start values now). With
    // `paused`, the target is marked paused (a node not in the running scene).
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    // The first running action of the target with the tag.
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    // Actions added and not yet finished or removed, including those added in this step.
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(float dt);
    void removeAllActions();

private:
    struct Slot;
    struct TargetEntry;
    // In stepping order; entries emptied during a step are dropped after it.
    std::vector<TargetEntry*> targets_;
    // Live entries by target; an emptied entry leaves at once, so a new node at the
    // address of a destroyed one gets an entry of its own.
    std::unordered_map<const Node*, TargetEntry*> byTarget_;
    std::unordered_set<const Node*> pausedTargets_;
    bool updating_ = false;

    TargetEntry* find(const Node* target) const;
    // Stops the slot's action and marks it; the action itself is released later, into
    // `released`, so no destructor runs while the books are being changed.
    void removeSlot(TargetEntry* entry, size_t index, std::vector<RefPtr<Action>>& released);
    void purgeEmpty(std::vector<RefPtr<Action>>& released);
};

} // namespace engine
