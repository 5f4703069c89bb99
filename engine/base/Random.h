#pragma once

#include <cstdint>

namespace engine {

// The process-wide random source. Seeded from the clock unless a seed is given
// (replays and tests always give one), so the same seed and the same inputs replay
// the same game.
class Random {
public:
    // Where the sequence stands: restoring it makes the same draws come again (an instant
    // replay of a game restores the state its game started from).
    struct State {
        uint32_t words[4] = {};
        uint64_t seed = 0;
        bool operator==(const State&) const = default;
    };
    static State getState();
    static void setState(const State& state);

    static void seed(uint64_t s);
    static void seedFromClock();
    static uint64_t currentSeed();

    static uint32_t next32();
    // 31-bit draw in [0, 2^31).
    static uint32_t next31();
    // next32() × 2^-32: uniform in [0, 1).
    static double uniform();
};

} // namespace engine
