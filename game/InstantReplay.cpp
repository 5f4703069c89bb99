/*
 * Keeps a game's starting random state and its touch batches, and hands the batches back in order
 * through a cursor. After begin, record adds to the log; for playback, nextDue is called
 * repeatedly until it has nothing more for the current step.
 */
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

void InstantReplay::begin(const engine::Random::State& state, TouchLog batches)
{
    // Clears the old game first; the other way round, the batches just handed in would be lost.
    begin(state);
    batches_ = std::move(batches);
}

void InstantReplay::record(uint64_t step, Phase phase, const std::vector<engine::Touch*>& touches)
{
    std::vector<Finger> fingers;
    fingers.reserve(touches.size());
    for (engine::Touch* touch : touches)
        fingers.push_back({touch->getId(), touch->getLocation()});
    batches_.add(step, phase, fingers);
}

std::vector<InstantReplay::Finger> InstantReplay::heldTouches() const
{
    // Replays the log into a map sorted by id; a move of a finger that is not down is ignored.
    std::map<int, engine::Vec2> down;
    for (size_t i = 0; i < batches_.size(); ++i) {
        const Batch batch = batches_[i];
        for (const Finger& finger : batches_.fingers(batch)) {
            if (batch.phase == Phase::ENDED || batch.phase == Phase::CANCELLED)
                down.erase(finger.id);
            else if (batch.phase == Phase::BEGAN || down.count(finger.id))
                down[finger.id] = finger.location;
        }
    }
    std::vector<Finger> held;
    for (const auto& [id, location] : down)
        held.push_back({id, location});
    return held;
}

void InstantReplay::noteCrash(uint64_t step)
{
    crashStep_ = step;
}

uint64_t InstantReplay::getFastForwardSteps() const
{
    // 5 * 60 = 300 steps: a crash at step 1000 gives 700, one at step 200 gives 0.
    const uint64_t shown = uint64_t(SHOWN_SECONDS * STEPS_PER_SECOND);
    // The step that crashes is shown too.
    return crashStep_ > shown ? crashStep_ - shown : 0;
}

std::optional<InstantReplay::Batch> InstantReplay::nextDue(uint64_t step)
{
    // A batch for a step already past (none should be) still comes, late, in order.
    if (cursor_ >= batches_.size() || batches_[cursor_].step > step) return std::nullopt;
    return batches_[cursor_++];
}
