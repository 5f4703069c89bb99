/*
 * Passes progress unchanged to an inner action that was started on a fixed node, while the base
 * class keeps the node this action itself was given. A clone copies the inner action but shares
 * the fixed node.
 */
#include "engine/actions/TargetedAction.h"

#include <cassert>

namespace engine {

RefPtr<TargetedAction> TargetedAction::create(Node* target, RefPtr<FiniteTimeAction> action)
{
    assert(target && action && "a targeted action needs a node and an action");
    if (!target || !action) return nullptr;
    return makeRef<TargetedAction>(target, std::move(action));
}

// The base is initialised first, so the duration is read before the move empties the pointer.
TargetedAction::TargetedAction(Node* target, RefPtr<FiniteTimeAction> action)
    : ActionInterval(action->getDuration()), forced_(target), inner_(std::move(action))
{
}

void TargetedAction::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(forced_.get());
}

void TargetedAction::update(float t)
{
    inner_->update(t);
}

void TargetedAction::stop()
{
    if (target_) inner_->stop();
    ActionInterval::stop();
}

RefPtr<Action> TargetedAction::clone() const
{
    return create(forced_.get(), inner_->cloneAs<FiniteTimeAction>());
}

} // namespace engine
