/*
 * Runs one inner action over and over, restarting the same object for each iteration. Repeat maps
 * its own progress onto iterations and drives the inner action through update, while RepeatForever
 * passes time to the inner action's step and checks isDone. An inner call may reach game code that
 * stops the repeat, so both compare the run generation after such calls and leave at once if the
 * run was interrupted.
 */
#include "engine/actions/Repeat.h"

#include <cassert>
#include <cmath>

namespace engine {

RefPtr<Repeat> Repeat::create(RefPtr<FiniteTimeAction> action, unsigned times)
{
    assert(action && "a repeat needs an action");
    if (!action) return nullptr;
    return makeRef<Repeat>(std::move(action), times);
}

// The total is fixed here from the action's present duration; a later change to the action's
// duration does not alter it.
Repeat::Repeat(RefPtr<FiniteTimeAction> action, unsigned times)
    : ActionInterval(action->getDuration() * float(times)), inner_(std::move(action)), times_(times)
{
}

void Repeat::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    innerRunning_ = false;
    // With a count of 0 the inner action is never started, so innerRunning_ stays false and stop()
    // leaves it alone.
    if (times_ == 0) return;
    innerRunning_ = true;
    inner_->startWithTarget(target);
}

void Repeat::update(float t)
{
    if (times_ == 0) return;
    uint32_t generation = runGeneration();
    double length = inner_->getDuration();
    bool finishAll = t >= 1 || length <= 0;
    double progress = double(t) * times_; // in iterations
    // Ends every iteration the progress has passed, then updates the one it falls in. With 3
    // iterations of 0.5 s, t = 0.8 is progress 2.4: two iterations end and the third gets 0.4.
    while (completed_ < times_) {
        // The boundary slack is in seconds, like everywhere else.
        bool ended = finishAll || (progress - (completed_ + 1)) * length >= -TIME_EPSILON;
        if (!ended) break;
        inner_->update(1);
        if (interrupted(generation)) return;
        ++completed_;
        // Cleared before the inner stop, so that a stop() of this repeat made from within it does
        // not stop the inner action twice.
        innerRunning_ = false;
        inner_->stop();
        if (interrupted(generation)) return;
        if (completed_ == times_) return;
        innerRunning_ = true;
        inner_->startWithTarget(target_);
    }
    // A hair past a boundary counts as the start of the iteration, so iterations that
    // build on each other (a move by, repeated) land on exact values.
    double local = progress - completed_;
    inner_->update(std::abs(local * length) < TIME_EPSILON ? 0.f : float(local));
}

void Repeat::stop()
{
    if (innerRunning_) {
        innerRunning_ = false;
        inner_->stop();
    }
    ActionInterval::stop();
}

RefPtr<Action> Repeat::clone() const
{
    return create(inner_->cloneAs<FiniteTimeAction>(), times_);
}

RefPtr<RepeatForever> RepeatForever::create(RefPtr<ActionInterval> action)
{
    assert(action && "a repeat needs an action");
    if (!action) return nullptr;
    return makeRef<RepeatForever>(std::move(action));
}

void RepeatForever::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    completed_ = 0;
    inner_->startWithTarget(target);
}

void RepeatForever::step(float dt)
{
    uint32_t generation = runGeneration();
    inner_->step(dt);
    if (interrupted(generation)) return;
    while (inner_->isDone()) {
        // Taken before the restart, while the clock still belongs to the ended iteration: 1.2 s
        // elapsed of 1 s carries 0.2 s over. The loop goes on while the carried time fills further
        // iterations.
        double over = inner_->getElapsed() - inner_->getDuration();
        ++completed_;
        inner_->stop();
        inner_->startWithTarget(target_);
        if (interrupted(generation)) return;
        // An action of zero duration would be done again at once and the loop would not end, so
        // the next iteration waits for the next step.
        if (inner_->getDuration() <= 0) return;
        inner_->step(float(over > 0 ? over : 0));
        if (interrupted(generation)) return;
    }
}

void RepeatForever::stop()
{
    if (target_) inner_->stop();
    Action::stop();
}

RefPtr<Action> RepeatForever::clone() const
{
    return create(inner_->cloneAs<ActionInterval>());
}

} // namespace engine
