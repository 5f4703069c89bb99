#pragma once

#include "game/GameRecording.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace engine {
class Store;
}

// The game in play, kept in the store so that it can be resumed after the app was closed,
// killed or crashed: the playing scene hands its recording over every KEEP_EVERY_STEPS steps
// of play, when it is paused (the app going to the background pauses it) and when it
// crashes; the result being stored (or the player leaving the game) takes it away, so a
// finished game leaves nothing to resume.
//
// A game of hours holds tens of thousands of batches of touches, so it is kept in pieces of
// the recording's text (GameRecording::pieceText) rather than written whole each time: the
// first under the store's `resumeGame` key, the next ones under "resumeGame-part-N". Each
// keeping writes the newest piece again, with every touch since that piece began, and a
// piece that has grown to PIECE_BYTES is left as it is for a new one. Each keeping is one
// durable write of the store, so a process killed at any moment leaves the game as it was
// kept last. Every piece ends on a digest of all the bytes before it, so the pieces that
// read as one game are found again whatever a killed process left behind: a part that does
// not follow on (one of an earlier game) ends the kept game.
//
// A kept game that cannot be read, or was played by another version or on other content, is
// set aside under a key of its own ("resumeGame-set-aside-N"), its pieces as one text, with
// one line on stderr, never dropped silently and never played.
//
// One per playing scene (its InstantReplayDirector), for the game it keeps; the rest is
// the store's. Main thread only.
class GameResume {
public:
    // Five seconds of play.
    static constexpr uint64_t KEEP_EVERY_STEPS = 300;
    // A piece grows to about this before the next one is begun: rewritten every few seconds,
    // it stays cheap to write, and a game of hours takes a few dozen of them.
    static constexpr size_t PIECE_BYTES = 64 * 1024;
    // The launcher's option that resumes the kept game at once.
    static constexpr const char* OPTION = "--resume";

    // Keeps the game `recording` records; the pieces before the newest are taken as
    // already kept, unless the game was restarted or the store no longer holds them.
    void keep(const GameRecording& recording);
    // The next keeping is a new game's (or a resumed one's): from its first piece.
    void restart() { started_ = false; }

    static void forget();
    // The kept game's text, its pieces one after another, or nothing when none is kept.
    static std::optional<std::string> keptText(const engine::Store& store);
    // The kept game when there is one this build can play (a misfit is set aside).
    static std::optional<GameRecording> find();
    // Brings the kept game back, paused where it was; false when there is none (with a line
    // on stderr when `quiet` is false).
    static bool open(bool quiet = false);

    // The store key of piece `n` (0 for the first).
    static std::string pieceKey(size_t n);

private:
    // Sets the kept game's text aside under the first free "resumeGame-set-aside-N" and
    // takes the kept game away, with one line saying why and where.
    static void setAside(const std::string& text, const std::string& why);
    // Takes away the parts from piece `n` on (n ≥ 1), the last first.
    static void dropPiecesFrom(size_t n);

    bool started_ = false;
    size_t piece_ = 0;                                    // the piece written again at each keeping
    size_t pieceFirstBatch_ = 0;                          // its first batch
    uint64_t digestBefore_ = GameRecording::DIGEST_START; // of the pieces before it
};
