#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Easing curves: progress t in [0, 1] → eased progress, 0 → 0 and 1 → 1. The back
// curves overshoot (below 0 or above 1 in between); the others stay within [0, 1].
namespace easing {
float in(float t, float rate);    // t^rate
float out(float t, float rate);   // t^(1/rate)
float inOut(float t, float rate); // t^rate in the first half, mirrored in the second
float backIn(float t);            // pulls back a little, then goes
float backOut(float t);           // goes past the end a little, then settles
float backInOut(float t);
float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);
float exponentialIn(float t);
float exponentialOut(float t);
float exponentialInOut(float t);
} // namespace easing

// Runs an interval action with its progress bent by an easing curve; the duration is
// the inner action's. The first and last updates pass 0 and 1 through unchanged, so
// the end state is exact whatever the curve.
class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

    ActionInterval* getInnerAction() const { return inner_.get(); }

protected:
    explicit ActionEase(RefPtr<ActionInterval> inner);
    virtual float ease(float t) const = 0;

    RefPtr<ActionInterval> inner_;
};

// An easing by a fixed curve: EaseBackInOut::create(MoveBy::create(1, {100, 0})).
template <float (*Curve)(float)> class EaseCurve final : public ActionEase {
public:
    static RefPtr<EaseCurve> create(RefPtr<ActionInterval> inner)
    {
        return inner ? makeRef<EaseCurve>(std::move(inner)) : nullptr;
    }
    RefPtr<Action> clone() const override { return create(inner_->cloneAs<ActionInterval>()); }

    explicit EaseCurve(RefPtr<ActionInterval> inner) : ActionEase(std::move(inner)) {}

protected:
    float ease(float t) const override { return Curve(t); }
};

// An easing by a power curve with a rate: EaseOut::create(FadeTo::create(b, 160), b).
// A rate of 1 is linear; the rate may be below 1 (a gentler start for EaseIn).
template <float (*Curve)(float, float)> class EaseRateCurve final : public ActionEase {
public:
    static RefPtr<EaseRateCurve> create(RefPtr<ActionInterval> inner, float rate)
    {
        return inner ? makeRef<EaseRateCurve>(std::move(inner), rate) : nullptr;
    }
    RefPtr<Action> clone() const override { return create(inner_->cloneAs<ActionInterval>(), rate_); }

    EaseRateCurve(RefPtr<ActionInterval> inner, float rate) : ActionEase(std::move(inner)), rate_(rate) {}
    float getRate() const { return rate_; }

protected:
    float ease(float t) const override { return Curve(t, rate_); }

private:
    float rate_;
};

using EaseIn = EaseRateCurve<easing::in>;
using EaseOut = EaseRateCurve<easing::out>;
using EaseInOut = EaseRateCurve<easing::inOut>;
using EaseBackIn = EaseCurve<easing::backIn>;
using EaseBackOut = EaseCurve<easing::backOut>;
using EaseBackInOut = EaseCurve<easing::backInOut>;
using EaseSineIn = EaseCurve<easing::sineIn>;
using EaseSineOut = EaseCurve<easing::sineOut>;
using EaseSineInOut = EaseCurve<easing::sineInOut>;
using EaseExponentialIn = EaseCurve<easing::exponentialIn>;
using EaseExponentialOut = EaseCurve<easing::exponentialOut>;
using EaseExponentialInOut = EaseCurve<easing::exponentialInOut>;

} // namespace engine
