#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace engine {

// A finite action spread over its duration. Each step adds dt to the elapsed time and
// calls update(elapsed ÷ duration); the step in which the elapsed time reaches the
// duration calls update(1) and the action is done. The first step already counts its
// dt: a 1 s action stepped at 1/60 s finishes in its 60th step. A zero duration
// finishes in the first step. The start values (position, opacity...) are read in
// startWithTarget, i.e. when the action is run.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }

    // Seconds since the start, as summed from the steps (in double precision).
    double getElapsed() const { return elapsed_; }

protected:
    explicit ActionInterval(float duration) { setDuration(duration); }

private:
    double elapsed_ = 0;
    bool done_ = false;
};

// Waits for its duration and does nothing; the gap in a sequence.
class DelayTime final : public ActionInterval {
public:
    static RefPtr<DelayTime> create(float duration);
    RefPtr<Action> clone() const override;

    explicit DelayTime(float duration) : ActionInterval(duration) {}
};

} // namespace engine
