/*
 * Turns summed step times into progress that ends with update(1), then ignores further steps until
 * restarted.
 */
#include "engine/actions/ActionInterval.h"

namespace engine {

void ActionInterval::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
    done_ = false;
}

void ActionInterval::step(float dt)
{
    if (done_) return;
    elapsed_ += dt;
    // The zero test comes first, so the division below never sees a zero duration.
    if (duration_ <= 0 || elapsed_ >= duration_ - TIME_EPSILON) {
        done_ = true;
        update(1);
        return;
    }
    update(float(elapsed_ / duration_));
}

RefPtr<DelayTime> DelayTime::create(float duration)
{
    return makeRef<DelayTime>(duration);
}

RefPtr<Action> DelayTime::clone() const
{
    return create(duration_);
}

} // namespace engine
