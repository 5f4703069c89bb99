#pragma once

#include "game/GameRecording.h"

#include <cstdint>
#include <optional>
#include <string>

// The game in play, kept in the store so that it can be resumed after the app was closed,
// killed or crashed: the playing scene hands its recording over every KEEP_EVERY_STEPS steps
// of play, when it is paused (the app going to the background pauses it) and when it
// crashes; the result being stored (or the player leaving the game) takes it away, so a
// finished game leaves nothing to resume. Each keeping is one durable write of the store.
//
// A kept game that cannot be read, or was played by another version or on other content, is
// set aside under a key of its own ("resumeGame-set-aside-N") with one line on stderr, never
// dropped silently and never played.
class GameResume {
public:
    // Five seconds of play.
    static constexpr uint64_t KEEP_EVERY_STEPS = 300;
    // The launcher's option that resumes the kept game at once.
    static constexpr const char* OPTION = "--resume";

    static void keep(const GameRecording& recording);
    static void forget();
    // The kept game when there is one this build can play (a misfit is set aside).
    static std::optional<GameRecording> find();
    // Brings the kept game back, paused where it was; false when there is none (with a line
    // on stderr when `quiet` is false).
    static bool open(bool quiet = false);

    // Moves a store key's value to the first free "KEY-set-aside-N" and deletes the key,
    // with one line saying why and where; returns the new key.
    static std::string setAsideKey(const std::string& key, const std::string& why);
};
