#include "game/InstantReplay.h"

#include "engine/input/Touch.h"

void InstantReplay::begin(const engine::Random::State& state)
{
    start_ = state;
    batches_.clear();
    touches_.clear();
    crashStep_ = 0;
    cursor_ = 0;
}

void InstantReplay::record(uint64_t step, Phase phase, const std::vector<engine::Touch*>& touches)
{
    batches_.push_back({step, phase, uint32_t(touches.size()), touches_.size()});
    for (engine::Touch* touch : touches)
        touches_.emplace_back(touch->getId(), touch->getLocation());
}

void InstantReplay::noteCrash(uint64_t step)
{
    crashStep_ = step;
}

uint64_t InstantReplay::getFastForwardSteps() const
{
    const uint64_t shown = uint64_t(SHOWN_SECONDS * STEPS_PER_SECOND);
    // The step that crashes is shown too.
    return crashStep_ > shown ? crashStep_ - shown : 0;
}

std::vector<const InstantReplay::Batch*> InstantReplay::due(uint64_t step)
{
    std::vector<const Batch*> found;
    while (cursor_ < batches_.size() && batches_[cursor_].step <= step) {
        // A batch for a step already past (none should be) still comes, late, in order.
        found.push_back(&batches_[cursor_]);
        ++cursor_;
    }
    return found;
}
