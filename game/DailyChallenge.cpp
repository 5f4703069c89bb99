/*
 * Derives a seed, a random state and a record key from a day's text and a level number, keeping
 * nothing itself. The day's text comes from dayOf, and open hands today's to Game::openLevel,
 * which carries it into the game.
 */
#include "game/DailyChallenge.h"

#include "app/AppData.h"
#include "game/Game.h"

#include <cstdio>

std::string DailyChallenge::dayOf(std::time_t moment)
{
    std::tm utc{};
    gmtime_r(&moment, &utc);
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday);
    return text;
}

std::string DailyChallenge::today()
{
    return dayOf(AppData::getInstance()->now());
}

uint64_t DailyChallenge::seedFor(const std::string& day, int levelNumber)
{
    // FNV-1a over the day and the level: fixed arithmetic, so every build agrees.
    uint64_t hash = 1469598103934665603ull;
    for (unsigned char c : day + "/" + std::to_string(levelNumber)) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

engine::Random::State DailyChallenge::randomStateFor(const std::string& day, int levelNumber)
{
    // The random source is shared, so its state is saved and put back: asking for a day's state
    // does not disturb the sequence a running game is drawing from.
    const engine::Random::State before = engine::Random::getState();
    engine::Random::seed(seedFor(day, levelNumber));
    const engine::Random::State state = engine::Random::getState();
    engine::Random::setState(before);
    return state;
}

TextKey DailyChallenge::recordKey(const std::string& day, int levelNumber)
{
    return TextKey("daily-score-" + day + "-level-" + std::to_string(levelNumber), "0,0,0");
}

bool DailyChallenge::open(int levelNumber)
{
    return Game::openLevel(levelNumber, today());
}
