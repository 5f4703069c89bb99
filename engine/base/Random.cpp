/*
 * Keeps one generator state for the whole process and turns it into random draws. A 64-bit seed is
 * spread over the four state words, and next32 steps them and returns 32 bits. next31 and uniform
 * take their value from next32, so a call to any of the three moves the same sequence on by one
 * step.
 */
#include "engine/base/Random.h"

#include <chrono>

namespace engine {

namespace {
// xoshiro128** style generator state; small, fast and fully determined by the seed.
uint32_t state[4];
uint64_t seedValue = 0;

// k must lie between 1 and 31, since 0 would shift by 32, which is undefined for a 32-bit value.
uint32_t rotl(uint32_t x, int k)
{
    return (x << k) | (x >> (32 - k));
}

uint64_t splitmix(uint64_t& x)
{
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

struct AutoSeed {
    AutoSeed() { Random::seedFromClock(); }
} autoSeed;
} // namespace

void Random::seed(uint64_t s)
{
    seedValue = s;
    uint64_t x = s;
    uint64_t a = splitmix(x), b = splitmix(x);
    state[0] = uint32_t(a);
    state[1] = uint32_t(a >> 32);
    state[2] = uint32_t(b);
    state[3] = uint32_t(b >> 32);
}

void Random::seedFromClock()
{
    seed(uint64_t(std::chrono::system_clock::now().time_since_epoch().count()));
}

uint64_t Random::currentSeed()
{
    return seedValue;
}

Random::State Random::getState()
{
    State s;
    for (int i = 0; i < 4; ++i)
        s.words[i] = state[i];
    s.seed = seedValue;
    return s;
}

void Random::setState(const State& s)
{
    for (int i = 0; i < 4; ++i)
        state[i] = s.words[i];
    seedValue = s.seed;
}

uint32_t Random::next32()
{
    uint32_t result = rotl(state[1] * 5, 7) * 9;
    // Taken before the exclusive-ors below change state[1].
    uint32_t t = state[1] << 9;
    state[2] ^= state[0];
    state[3] ^= state[1];
    state[1] ^= state[2];
    state[0] ^= state[3];
    state[2] ^= t;
    state[3] = rotl(state[3], 11);
    return result;
}

uint32_t Random::next31()
{
    return next32() >> 1;
}

double Random::uniform()
{
    // The largest draw, 4294967295, gives just under 1, which a double holds exactly.
    return next32() * (1.0 / 4294967296.0);
}

} // namespace engine
