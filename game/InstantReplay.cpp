#include "game/InstantReplay.h"

#include "engine/input/Touch.h"

#include <map>

void InstantReplay::begin(const engine::Random::State& state)
{
    start_ = state;
    batches_.clear();
    crashStep_ = 0;
    cursor_ = 0;
}

void InstantReplay::begin(const engine::Random::State& state, std::vector<Batch> batches)
{
    begin(state);
    batches_ = std::move(batches);
}

void InstantReplay::record(uint64_t step, Phase phase, const std::vector<engine::Touch*>& touches)
{
    Batch batch{step, phase, {}};
    for (engine::Touch* touch : touches)
        batch.touches.emplace_back(touch->getId(), touch->getLocation());
    batches_.push_back(std::move(batch));
}

std::vector<std::pair<int, engine::Vec2>> InstantReplay::heldTouches() const
{
    std::map<int, engine::Vec2> down;
    for (const Batch& batch : batches_)
        for (const auto& [id, location] : batch.touches) {
            if (batch.phase == Phase::ENDED || batch.phase == Phase::CANCELLED)
                down.erase(id);
            else if (batch.phase == Phase::BEGAN || down.count(id))
                down[id] = location;
        }
    return {down.begin(), down.end()};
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
