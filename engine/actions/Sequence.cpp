/*
 * Plays actions one after another on a single timeline. The constructor records when each part
 * ends; update turns progress into seconds, finishes the parts already passed and hands the
 * current one its local progress. current_ and currentStarted_ say which part, if any, stop()
 * still has to end.
 */
#include "engine/actions/Sequence.h"

namespace engine {

RefPtr<Sequence> Sequence::create(std::initializer_list<RefPtr<FiniteTimeAction>> actions)
{
    return create(std::vector<RefPtr<FiniteTimeAction>>(actions));
}

RefPtr<Sequence> Sequence::create(const std::vector<RefPtr<FiniteTimeAction>>& actions)
{
    return makeRef<Sequence>(actions);
}

Sequence::Sequence(const std::vector<RefPtr<FiniteTimeAction>>& actions) : ActionInterval(0)
{
    double end = 0;
    for (const auto& action : actions) {
        // Null entries are skipped in both lists, which keeps actions_ and ends_ index for index.
        // Durations 1, 0 and 2 give ends 1, 1 and 3.
        if (!action) continue;
        actions_.push_back(action);
        end += action->getDuration();
        ends_.push_back(end);
    }
    setDuration(float(end));
}

void Sequence::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::update(float t)
{
    uint32_t generation = runGeneration();
    // At the end every remaining part is finished without comparing times, since duration_ is a
    // float rounding of the last end.
    bool finishAll = t >= 1 || duration_ <= 0;
    double time = double(t) * duration_;
    while (current_ < actions_.size()) {
        FiniteTimeAction* part = actions_[current_].get();
        // A part is started only when its turn comes, so it reads start values left by the parts
        // before it.
        if (!currentStarted_) {
            currentStarted_ = true;
            part->startWithTarget(target_);
        }
        double start = current_ == 0 ? 0 : ends_[current_ - 1];
        double length = ends_[current_] - start;
        // A part of zero length ends at once, which also keeps the division below from dividing by
        // zero. With ends 1, 1 and 3, t = 0.5 is 1.5 s: two parts end and the third gets 0.25.
        bool ended = finishAll || length <= 0 || time >= ends_[current_] - TIME_EPSILON;
        if (!ended) {
            part->update(float((time - start) / length));
            return;
        }
        part->update(1);
        if (interrupted(generation)) return;
        // Moved on before the part is stopped, so a stop() of the sequence made from within that
        // call does not stop the part again.
        ++current_;
        currentStarted_ = false;
        part->stop();
        if (interrupted(generation)) return;
    }
}

void Sequence::stop()
{
    if (current_ < actions_.size() && currentStarted_) {
        currentStarted_ = false;
        actions_[current_]->stop();
    }
    ActionInterval::stop();
}

RefPtr<Action> Sequence::clone() const
{
    std::vector<RefPtr<FiniteTimeAction>> copies;
    copies.reserve(actions_.size());
    for (const auto& action : actions_)
        copies.push_back(action->cloneAs<FiniteTimeAction>());
    return create(copies);
}

} // namespace engine
