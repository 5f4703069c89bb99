#pragma once

#include "engine/actions/Action.h"

namespace engine {

// An action that ends by itself after a known duration in seconds (0 for an instant
// action). Sequences, spawns, repeats and easings are built from these.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float seconds) { duration_ = seconds > 0 ? seconds : 0; }

    // Slack allowed when elapsed time is compared with a duration or a boundary inside
    // one, in seconds: sums of float steps may fall a hair short of a whole duration,
    // and an action that ends exactly on a step must end in that step.
    static constexpr double TIME_EPSILON = 1e-6;

protected:
    float duration_ = 0;
};

} // namespace engine
