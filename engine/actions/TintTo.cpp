/*
 * Blends a node's colour from the one read at the start to a fixed end colour, each channel on its
 * own.
 */
#include "engine/actions/TintTo.h"

#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
uint8_t mix(uint8_t a, uint8_t b, float t)
{
    // Clamped before narrowing: from 0 to 255 at t = 1.2 the sum is 306, which would wrap to 50.
    // From 10 to 20 at 0.25, 12.5 rounds to 13.
    return uint8_t(std::clamp(std::lround(float(a) + (float(b) - float(a)) * t), 0L, 255L));
}
} // namespace

RefPtr<TintTo> TintTo::create(float duration, Color3B color)
{
    return makeRef<TintTo>(duration, color);
}

RefPtr<TintTo> TintTo::create(float duration, uint8_t r, uint8_t g, uint8_t b)
{
    return create(duration, Color3B(r, g, b));
}

void TintTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}

void TintTo::update(float t)
{
    if (t == 1) return target_->setColor(end_);
    target_->setColor(Color3B(mix(start_.r, end_.r, t), mix(start_.g, end_.g, t), mix(start_.b, end_.b, t)));
}

RefPtr<Action> TintTo::clone() const
{
    return create(duration_, end_);
}

} // namespace engine
