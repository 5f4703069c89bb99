/*
 * Two ways to move a node: MoveBy adds increments to the current position, while MoveTo writes
 * positions on a fixed line and so overrides any other movement made during its run.
 */
#include "engine/actions/Move.h"

#include "engine/scene/Node.h"

namespace engine {

RefPtr<MoveBy> MoveBy::create(float duration, Vec2 offset)
{
    return makeRef<MoveBy>(duration, offset);
}

void MoveBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

void MoveBy::update(float t)
{
    Vec2 wanted = t == 1 ? start_ + offset_ : start_ + offset_ * t;
    Vec2 current = target_->getPosition();
    // Exact compare: untouched since the last step, so land on the exact value.
    target_->setPosition(current == previous_ ? wanted : current + (wanted - previous_));
    // Stores the planned point, not the actual one, so an outside shift survives. With offset 100
    // from 0, previous_ 50 and the node pushed to 60, t = 0.6 plans 60 and puts the node at 70.
    previous_ = wanted;
}

RefPtr<Action> MoveBy::clone() const
{
    return create(duration_, offset_);
}

RefPtr<MoveTo> MoveTo::create(float duration, Vec2 position)
{
    return makeRef<MoveTo>(duration, position);
}

void MoveTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveTo::update(float t)
{
    // start + (end - start) may round to a neighbour of end_, hence the separate case.
    target_->setPosition(t == 1 ? end_ : start_ + (end_ - start_) * t);
}

RefPtr<Action> MoveTo::clone() const
{
    return create(duration_, end_);
}

} // namespace engine
