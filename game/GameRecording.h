#pragma once

#include "data/LevelRecord.h"
#include "engine/base/Math.h"
#include "engine/base/Random.h"
#include "engine/render/ParticleSystem.h"
#include "game/TouchLog.h"
#include "objects/GameController.h"

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

// One game of one level as it can be played again exactly, outside the process that played
// it: everything the game's steps depend on at its start (the random source, the rain's
// particles, what the traffic carried over from the game before) and every batch of touches
// with the number of steps that had run before it came (see InstantReplay). A game that is
// still going is kept this way to be resumed; a finished one as a best game to watch or to
// send to someone.
//
// The file is text, one record per line, versioned by its first line ("PROGRAM-game 2"),
// naming the version of the program that wrote it and a fingerprint of the level's content
// (the object definitions, the catalogue and the level's own files), since the same input
// plays another game on other content. Its last line is a digest of the lines before it, so
// a file changed by hand or cut short is refused rather than played. Reading checks every
// line (order, ranges, counts) and refuses the whole file on the first fault, saying which
// line and what is wrong. Reals are written shortest and read back exactly.
//
// A recording may come in pieces, written one after another as the game grows (the kept
// game to resume, see GameResume): each piece holds the touches that came since the one
// before and ends, as a whole recording does, on the steps played and a digest of every
// byte before it, the earlier pieces' too. Version 1 knew one piece only and is still read.
//
// Steps are the game loop's steps in play, 60 a second. Plain data.
class GameRecording {
public:
    static constexpr int FORMAT_VERSION = 2;
    // A week of play: more is no game of this one.
    static constexpr uint64_t MAX_STEPS = 60ull * 60 * 24 * 7;
    static constexpr size_t MAX_TOUCHES = 20;
    static constexpr size_t MAX_PARTICLES = 100000;
    static constexpr size_t MAX_EXITS = 10000;
    static constexpr float MAX_COORDINATE = 1e6f;
    static constexpr uintmax_t MAX_FILE_BYTES = uintmax_t(1) << 28;
    // The file name ending the game gives its recordings.
    static constexpr const char* FILE_SUFFIX = ".wexmoor-game";

    // What a finished game came to.
    struct Result {
        uint64_t crashStep = 0; // the step that ended it (counted from 1)
        long landed = 0;
        long extra1 = 0; // the mode's two extra counters (shoot-downs), 0 in the classic game
        long extra2 = 0;
        // One number to compare games by: every counter counts.
        long total() const { return landed + extra1 + extra2; }
        bool operator==(const Result&) const = default;
    };

    // "PROGRAM-game"
    static std::string magic();
    // The version of this build, as recordings name it.
    static std::string programVersion();
    // A fingerprint of the content the level plays on (hexadecimal), read through the
    // process-wide file search; "" when the level's files cannot be read.
    static std::string contentFingerprint(const LevelRecord& level);

    std::string program;
    std::string content;
    int levelNumber = 0;
    // The visible area the game was played on, design units: the traffic comes in at its
    // edges, so another aspect ratio plays another game.
    engine::Size view{960, 640};
    // The day of a daily challenge ("YYYY-MM-DD", UTC), "" for a game of the level itself.
    std::string daily;
    engine::Random::State start;
    std::optional<engine::ParticleSystem::RunState> weather;
    GameController::CarriedState traffic;
    // Shared with the game that was recorded (see TouchLog).
    TouchLog batches;
    // Steps played when the recording was taken.
    uint64_t steps = 0;
    std::optional<Result> result;

    std::string toText() const;
    // One piece of the text (see above): the lines before the touches when `withHead`, the
    // touches from batch `firstBatch` on, the steps (and the result) and the digest, with the
    // bytes of the pieces before carried in by `digestBefore` (DIGEST_START for none).
    std::string pieceText(bool withHead, size_t firstBatch, uint64_t digestBefore) const;
    // The digest of no bytes; the digest carried past `bytes`.
    static constexpr uint64_t DIGEST_START = 1469598103934665603ull;
    static uint64_t digestAfter(uint64_t before, const std::string& bytes);
    // The digest carried past `piece` when it ends on the digest of its bytes and those
    // before (`before`), nothing when it does not: it belongs to no recording that came to
    // `before` (a piece of another game left behind).
    static std::optional<uint64_t> digestPast(uint64_t before, const std::string& piece);
    // The recording in `text`, or nothing with `error` saying "line N: what is wrong".
    static std::optional<GameRecording> fromText(const std::string& text, std::string& error);

    // Written beside `path` and renamed over it, so a failed write leaves what was there.
    bool save(const std::string& path, std::string& error) const;
    // The file's recording, or nothing with `error` saying "PATH: line N: what is wrong".
    static std::optional<GameRecording> load(const std::string& path, std::string& error);

    // Why this build cannot play the recording the same (another program version, other
    // content, a level the catalogue has not or cannot play, another visible area than the
    // director's), or "" when it can.
    std::string checkFits() const;

private:
    void writeHead(std::ostream& out) const;
};
