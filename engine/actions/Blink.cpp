/*
 * Derives visibility from the progress alone, without counting blinks, so a long step cannot put
 * it out of phase. The last update and stop both put back what startWithTarget saved.
 */
#include "engine/actions/Blink.h"

#include "engine/scene/Node.h"

#include <cmath>

namespace engine {

RefPtr<Blink> Blink::create(float duration, int times)
{
    return makeRef<Blink>(duration, times);
}

void Blink::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    originalVisible_ = target->isVisible();
}

void Blink::update(float t)
{
    if (t >= 1) return target_->setVisible(originalVisible_);
    // With 2 blinks a slice is 0.5: t = 0.6 is 0.1 into the second slice, below 0.25, so the node
    // is hidden.
    float slice = 1.f / float(times_);
    target_->setVisible(std::fmod(t, slice) >= slice * 0.5f);
}

void Blink::stop()
{
    if (target_) target_->setVisible(originalVisible_);
    ActionInterval::stop();
}

RefPtr<Action> Blink::clone() const
{
    return create(duration_, times_);
}

} // namespace engine
