/*
 * Wraps one action and hands starting, stepping and stopping on to it, multiplying the step time
 * by a factor that is read afresh at every step.
 */
#include "engine/actions/Speed.h"

#include <cassert>

namespace engine {

RefPtr<Speed> Speed::create(RefPtr<Action> action, float speed)
{
    assert(action && "a speed needs an action");
    if (!action) return nullptr;
    return makeRef<Speed>(std::move(action), speed);
}

void Speed::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void Speed::step(float dt)
{
    inner_->step(dt * speed_);
}

void Speed::stop()
{
    // With no target set, the inner action is not stopped.
    if (target_) inner_->stop();
    Action::stop();
}

RefPtr<Action> Speed::clone() const
{
    return create(inner_->clone(), speed_);
}

} // namespace engine
