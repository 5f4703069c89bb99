#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Turns the node by an angle in degrees, clockwise for positive angles, over the
// duration: rotation goes from r to r + angle (a turn of 720 spins twice).
class RotateBy final : public ActionInterval {
public:
    static RefPtr<RotateBy> create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override;

    RotateBy(float duration, float degrees) : ActionInterval(duration), angle_(degrees) {}

private:
    float angle_;
    float start_ = 0;
};

// Turns the node to an angle in degrees (clockwise) the short way round: from 350 to
// 10 it turns 20 degrees clockwise, not 340 back. At the end the rotation is exactly
// the given angle.
class RotateTo final : public ActionInterval {
public:
    static RefPtr<RotateTo> create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override;

    RotateTo(float duration, float degrees) : ActionInterval(duration), end_(degrees) {}

private:
    float end_;
    float start_ = 0;
    float turn_ = 0; // signed, within [-180, 180]
};

} // namespace engine
