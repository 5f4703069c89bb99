#include "engine/actions/ActionManager.h"

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

#include <cassert>

namespace engine {

struct ActionManager::Slot {
    RefPtr<Action> action;
    bool removed = false;
    bool started = false; // an action added during a step waits for the next one
};

struct ActionManager::TargetEntry {
    Node* target = nullptr;
    std::vector<Slot> slots;
    size_t live = 0;   // slots not removed
    bool dead = false; // no live slot left: skipped, dropped after the step
};

ActionManager::ActionManager() = default;

ActionManager::~ActionManager()
{
    removeAllActions();
}

ActionManager::TargetEntry* ActionManager::find(const Node* target) const
{
    auto it = byTarget_.find(target);
    return it == byTarget_.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused)
{
    assert(action && target);
    if (!action || !target) return;
    // Holds the action through the removal below, which may drop the manager's own reference to
    // it.
    RefPtr<Action> keep(action);
    // Running somewhere already: one action object runs in one place at a time.
    if (action->getTarget()) removeAction(action);
    if (paused) pausedTargets_.insert(target);
    // Looked up only after that removal, which may have deleted this target's entry.
    TargetEntry* entry = find(target);
    if (!entry) {
        entry = new TargetEntry;
        entry->target = target;
        targets_.push_back(entry);
        byTarget_[target] = entry;
    }
    entry->slots.push_back({keep, false, !updating_});
    ++entry->live;
    // Comes last, so the action is already in the books if its start calls back into the manager.
    action->startWithTarget(target);
}

void ActionManager::removeSlot(TargetEntry* entry, size_t index, std::vector<RefPtr<Action>>& released)
{
    Slot& slot = entry->slots[index];
    if (slot.removed) return;
    slot.removed = true;
    RefPtr<Action> action = slot.action; // `slot` may move if stop() adds actions
    if (--entry->live == 0) {
        entry->dead = true;
        auto it = byTarget_.find(entry->target);
        if (it != byTarget_.end() && it->second == entry) byTarget_.erase(it);
    }
    action->stop();
    released.push_back(std::move(action));
}

void ActionManager::removeAction(Action* action)
{
    if (!action) return;
    std::vector<RefPtr<Action>> released;
    if (TargetEntry* entry = find(action->getOriginalTarget())) {
        for (size_t i = 0; i < entry->slots.size(); ++i) {
            if (entry->slots[i].removed || entry->slots[i].action.get() != action) continue;
            removeSlot(entry, i, released);
            break;
        }
    }
    if (!updating_ && !released.empty()) purgeEmpty(released);
}

void ActionManager::removeActionByTag(int tag, Node* target)
{
    std::vector<RefPtr<Action>> released;
    if (TargetEntry* entry = find(target)) {
        for (size_t i = 0; i < entry->slots.size(); ++i) {
            if (entry->slots[i].removed || entry->slots[i].action->getTag() != tag) continue;
            removeSlot(entry, i, released);
            break;
        }
    }
    if (!updating_ && !released.empty()) purgeEmpty(released);
}

void ActionManager::removeAllActionsByTag(int tag, Node* target)
{
    std::vector<RefPtr<Action>> released;
    if (TargetEntry* entry = find(target)) {
        for (size_t i = 0; i < entry->slots.size() && !entry->dead; ++i)
            if (!entry->slots[i].removed && entry->slots[i].action->getTag() == tag)
                removeSlot(entry, i, released);
    }
    if (!updating_ && !released.empty()) purgeEmpty(released);
}

void ActionManager::removeAllActionsFromTarget(Node* target)
{
    std::vector<RefPtr<Action>> released;
    pausedTargets_.erase(target);
    if (TargetEntry* entry = find(target)) {
        for (size_t i = 0; i < entry->slots.size() && !entry->dead; ++i)
            removeSlot(entry, i, released);
    }
    if (!updating_ && !released.empty()) purgeEmpty(released);
}

void ActionManager::removeAllActions()
{
    std::vector<RefPtr<Action>> released;
    // Indices: a stop() may add entries; those are removed too.
    for (size_t i = 0; i < targets_.size(); ++i) {
        TargetEntry* entry = targets_[i];
        for (size_t j = 0; j < entry->slots.size() && !entry->dead; ++j)
            removeSlot(entry, j, released);
    }
    pausedTargets_.clear();
    if (!updating_ && !released.empty()) purgeEmpty(released);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const
{
    if (TargetEntry* entry = find(target))
        for (const Slot& slot : entry->slots)
            if (!slot.removed && slot.action->getTag() == tag) return slot.action.get();
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const
{
    TargetEntry* entry = find(target);
    return entry ? entry->live : 0;
}

void ActionManager::pauseTarget(Node* target)
{
    pausedTargets_.insert(target);
}

void ActionManager::resumeTarget(Node* target)
{
    pausedTargets_.erase(target);
}

bool ActionManager::isTargetPaused(const Node* target) const
{
    return pausedTargets_.count(target) != 0;
}

void ActionManager::update(float dt)
{
    assert(!updating_ && "the action manager does not step inside its own step");
    // Released last, after the books are tidy: an action's destructor may release a
    // node, and a node's destructor comes back here to remove its actions.
    std::vector<RefPtr<Action>> released;
    updating_ = true;
    // Indices and counts taken up front: entries and slots added during the step are
    // appended and wait for the next one; nothing is erased until the step is over.
    size_t targetCount = targets_.size();
    for (size_t i = 0; i < targetCount; ++i) {
        TargetEntry* entry = targets_[i];
        if (entry->dead || isTargetPaused(entry->target)) continue;
        // A call-back may remove the node; this keeps it alive until its slots are done.
        RefPtr<Node> keep(entry->target);
        size_t slotCount = entry->slots.size();
        for (size_t j = 0; j < slotCount && !entry->dead; ++j) {
            // A call-back may pause the node halfway through its actions.
            if (isTargetPaused(entry->target)) break;
            // A call-back of an earlier target can add an action here before the slot count is
            // taken, so the count alone would not hold it back.
            if (entry->slots[j].removed || !entry->slots[j].started) continue;
            // A reference of its own, since the slot may move when step() adds actions to this
            // target.
            RefPtr<Action> action = entry->slots[j].action;
            action->step(dt);
            if (!entry->slots[j].removed && action->isDone()) removeSlot(entry, j, released);
        }
    }
    // Cleared before the list is released, so removals made by destructors purge at once.
    updating_ = false;
    purgeEmpty(released);
}

// Walks every entry: outside a step only called when something was removed (a node's
// clean-up asks to remove the actions of every node, most of which have none).
void ActionManager::purgeEmpty(std::vector<RefPtr<Action>>& released)
{
    size_t kept = 0;
    for (TargetEntry* entry : targets_) {
        if (entry->dead) {
            for (Slot& slot : entry->slots)
                if (slot.action) released.push_back(std::move(slot.action));
            delete entry;
            continue;
        }
        size_t keptSlots = 0;
        for (Slot& slot : entry->slots) {
            if (slot.removed) {
                released.push_back(std::move(slot.action));
                continue;
            }
            // Slots added during the step become ready for the next one here.
            slot.started = true;
            if (&entry->slots[keptSlots] != &slot) entry->slots[keptSlots] = std::move(slot);
            ++keptSlots;
        }
        entry->slots.resize(keptSlots);
        targets_[kept++] = entry;
    }
    targets_.resize(kept);
}

} // namespace engine
