#pragma once

#include "engine/base/Math.h"
#include "engine/base/Random.h"
#include "game/TouchLog.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace engine {
class Touch;
}

// What it takes to play the game in play once more, exactly: the random source's state when
// the game started and every batch of touches that reached the game since, with the number
// of game steps (frames of the game loop in play) that had run before it came. The game's
// steps depend on nothing else, so a game started again from that state, fed the same
// batches before the same steps, crashes at the same step with the same aircraft landed.
//
// Steps count the game loop's updates while the game is in play: pauses do not count, and
// touches that come while the game is not in play are not kept (they change nothing in it).
// The touches are a TouchLog, the one list a recording of the game shares (see TouchLog).
// Locations are design units, y up. Plain data, owned by the playing scene.
class InstantReplay {
public:
    // Seconds before the crash shown at normal speed; the rest is run through unseen.
    static constexpr float SHOWN_SECONDS = 5;
    static constexpr int STEPS_PER_SECOND = 60;

    using Phase = TouchLog::Phase;
    using Batch = TouchLog::Batch;
    using Finger = TouchLog::Finger;

    // A game starts from this state: what was kept of the last one goes.
    void begin(const engine::Random::State& state);
    void record(uint64_t step, Phase phase, const std::vector<engine::Touch*>& touches);
    // A game that goes on from a recording: its start and the touches it had so far.
    void begin(const engine::Random::State& state, TouchLog batches);
    // The game crashed in the step with that number (counted from 1).
    void noteCrash(uint64_t step);

    // True once the game crashed: there is something to show.
    bool hasCrash() const { return crashStep_ > 0; }
    uint64_t getCrashStep() const { return crashStep_; }
    const engine::Random::State& getStartState() const { return start_; }
    // The steps run unseen before the shown part begins.
    uint64_t getFastForwardSteps() const;
    const TouchLog& getBatches() const { return batches_; }
    // The fingers still down after the last batch (began, not ended or cancelled), by id,
    // each where it was last.
    std::vector<Finger> heldTouches() const;

    // Playing back: the next batch kept for the step after `step` steps, in the order they
    // came, or nothing when none is due yet.
    void rewind() { cursor_ = 0; }
    std::optional<Batch> nextDue(uint64_t step);

private:
    engine::Random::State start_;
    TouchLog batches_;
    uint64_t crashStep_ = 0;
    size_t cursor_ = 0;
};
