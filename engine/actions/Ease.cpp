/*
 * Bends the progress of an inner action. ActionEase::update passes t through ease(), which the
 * templates bind to one of the stateless curves here, and hands the result to the inner action;
 * start and stop are forwarded to it as well.
 */
#include "engine/actions/Ease.h"

#include <cmath>

namespace engine {

namespace easing {

namespace {
constexpr float PI = 3.14159265358979f;
// How far the back curves swing past their ends; 1.70158 gives a 10 % overshoot.
constexpr float BACK = 1.70158f;
// About 2.595. Each half of the in-out curve is scaled by 0.5, so it needs a deeper swing: about
// 20 % before scaling, 10 % after.
constexpr float BACK_IN_OUT = BACK * 1.525f;
} // namespace

float in(float t, float rate)
{
    return std::pow(t, rate);
}

float out(float t, float rate)
{
    return std::pow(t, 1.f / rate);
}

float inOut(float t, float rate)
{
    // With a rate of 2, t = 0.25 gives 0.5 × 0.5² = 0.125, and t = 0.75 gives 1 - 0.5 × 0.5² =
    // 0.875.
    t *= 2;
    if (t < 1) return 0.5f * std::pow(t, rate);
    return 1.f - 0.5f * std::pow(2.f - t, rate);
}

float backIn(float t)
{
    return t * t * ((BACK + 1) * t - BACK);
}

float backOut(float t)
{
    t -= 1;
    return t * t * ((BACK + 1) * t + BACK) + 1;
}

float backInOut(float t)
{
    t *= 2;
    if (t < 1) return 0.5f * (t * t * ((BACK_IN_OUT + 1) * t - BACK_IN_OUT));
    t -= 2;
    return 0.5f * (t * t * ((BACK_IN_OUT + 1) * t + BACK_IN_OUT) + 2);
}

float sineIn(float t)
{
    return 1.f - std::cos(t * PI * 0.5f);
}

float sineOut(float t)
{
    return std::sin(t * PI * 0.5f);
}

float sineInOut(float t)
{
    return -0.5f * (std::cos(PI * t) - 1.f);
}

float exponentialIn(float t)
{
    // The power alone would give 2^-10, about 0.001, at t = 0, so the start is set apart.
    return t <= 0 ? 0 : std::pow(2.f, 10.f * (t - 1));
}

float exponentialOut(float t)
{
    return t >= 1 ? 1 : 1.f - std::pow(2.f, -10.f * t);
}

float exponentialInOut(float t)
{
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    t *= 2;
    if (t < 1) return 0.5f * std::pow(2.f, 10.f * (t - 1));
    return 0.5f * (2.f - std::pow(2.f, -10.f * (t - 1)));
}

} // namespace easing

// The base is initialised before inner_, so the duration is read before the pointer is moved from.
// The inner action must not be null; the create functions check that.
ActionEase::ActionEase(RefPtr<ActionInterval> inner)
    : ActionInterval(inner->getDuration()), inner_(std::move(inner))
{
}

void ActionEase::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::update(float t)
{
    inner_->update(t <= 0 || t >= 1 ? t : ease(t));
}

void ActionEase::stop()
{
    if (target_) inner_->stop();
    ActionInterval::stop();
}

} // namespace engine
