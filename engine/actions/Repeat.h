#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Runs a finite action a number of times in a row; its duration is the action's times
// the count. Every iteration starts the action afresh (start values read again) and
// ends it with update(1), so a call-back inside fires once per iteration, even when
// one step covers several iterations. A count of 0 does nothing.
class Repeat final : public ActionInterval {
public:
    static RefPtr<Repeat> create(RefPtr<FiniteTimeAction> action, unsigned times);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    RefPtr<Action> clone() const override;

    Repeat(RefPtr<FiniteTimeAction> action, unsigned times);

    // Iterations that have ended in this run.
    unsigned getCompletedCount() const { return completed_; }

private:
    RefPtr<FiniteTimeAction> inner_;
    unsigned times_;
    unsigned completed_ = 0;
    bool innerRunning_ = false;
};

// Runs an interval action again and again until it is stopped; never done. Time left
// over when an iteration ends is carried into the next, so the iterations keep their
// rhythm however the steps fall. An action of zero duration runs once per step.
class RepeatForever final : public Action {
public:
    static RefPtr<RepeatForever> create(RefPtr<ActionInterval> action);
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void stop() override;
    bool isDone() const override { return false; }
    RefPtr<Action> clone() const override;

    explicit RepeatForever(RefPtr<ActionInterval> action) : inner_(std::move(action)) {}

    // Iterations that have ended in this run.
    uint64_t getCompletedCount() const { return completed_; }

private:
    RefPtr<ActionInterval> inner_;
    uint64_t completed_ = 0;
};

} // namespace engine
