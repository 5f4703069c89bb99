#pragma once

#include "app/StoredKeys.h"
#include "engine/base/Random.h"

#include <ctime>
#include <string>

// The daily challenge of a level: each day (in UTC) every playable level has one game whose
// traffic is the same for every player, because its random source starts from a seed made of
// the day and the level alone. Its best result of the day is kept apart from the level's own
// record, under a key of the day and the level, and its best game beside the level's.
class DailyChallenge {
public:
    // The day of that moment in UTC, "YYYY-MM-DD".
    static std::string dayOf(std::time_t moment);
    // The day now, by the app's wall clock.
    static std::string today();
    // The seed of the day's challenge on that level: the same on every machine.
    static uint64_t seedFor(const std::string& day, int levelNumber);
    // The random source as the day's challenge on that level starts it.
    static engine::Random::State randomStateFor(const std::string& day, int levelNumber);
    // The day's best result on that level, "landed,extra1,extra2" like a record.
    static TextKey recordKey(const std::string& day, int levelNumber);
    // Opens today's challenge of the level; false (with a line on stderr) as Game::openLevel.
    static bool open(int levelNumber);
};
