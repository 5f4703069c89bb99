#pragma once

#include "game/GameRecording.h"

#include <optional>
#include <string>

// The best game of each level, and of each day's challenge of a level, kept as a recorded
// game in the player's data folder (the folder of the store's file, "best-games/"): the
// finished game whose counters add up to more than the kept one's replaces it. A store in
// memory has no folder and keeps none.
//
// A kept file that cannot be read, or does not fit this build, is renamed to
// "<file>.set-aside-N" with one line on stderr, never deleted.
class BestGames {
public:
    static constexpr const char* FOLDER = "best-games";
    // Beside it: recorded games received from someone else, to be watched.
    static constexpr const char* RECEIVED_FOLDER = "received";

    // The folder, or "" when the store has none.
    static std::string folder();
    // "level-3.wexmoor-game", or "daily-2027-01-01-level-3.wexmoor-game".
    static std::string fileName(int levelNumber, const std::string& day);
    // The full path, or "" without a folder.
    static std::string pathOf(int levelNumber, const std::string& day);
    // The kept game, when there is one this build plays the same.
    static std::optional<GameRecording> find(int levelNumber, const std::string& day = "");
    // Keeps a finished game when it beats the kept one; true when it was kept.
    static bool offer(const GameRecording& recording);
    // Writes the level's best game to `path` (whatever build it fits); false with `error`.
    static bool exportTo(int levelNumber, const std::string& path, std::string& error);
    // The newest recorded game of the received folder, or nothing.
    static std::optional<std::string> newestReceived();
    // Renames the file aside with one line saying why; returns the new name.
    static std::string setAside(const std::string& path, const std::string& why);
};
