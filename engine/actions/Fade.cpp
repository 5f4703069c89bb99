/*
 * Fades by interpolating from the opacity read in startWithTarget. FadeIn and FadeOut only fix the
 * end value and override clone so that a copy keeps its own type.
 */
#include "engine/actions/Fade.h"

#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {

RefPtr<FadeTo> FadeTo::create(float duration, uint8_t opacity)
{
    return makeRef<FadeTo>(duration, opacity);
}

void FadeTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float t)
{
    if (t == 1) return target_->setOpacity(end_);
    float v = float(start_) + (float(end_) - float(start_)) * t;
    // Clamped before narrowing, since uint8_t would wrap: fading 255 to 0 with an eased t of 1.2
    // gives -51, which would show as 205 instead of 0.
    target_->setOpacity(uint8_t(std::clamp(std::lround(v), 0L, 255L)));
}

RefPtr<Action> FadeTo::clone() const
{
    return create(getDuration(), end_);
}

RefPtr<FadeIn> FadeIn::create(float duration)
{
    return makeRef<FadeIn>(duration);
}
RefPtr<Action> FadeIn::clone() const
{
    return create(getDuration());
}

RefPtr<FadeOut> FadeOut::create(float duration)
{
    return makeRef<FadeOut>(duration);
}
RefPtr<Action> FadeOut::clone() const
{
    return create(getDuration());
}

} // namespace engine
