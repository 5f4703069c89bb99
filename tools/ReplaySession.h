#pragma once

#include "engine/platform/LaunchOptions.h"
#include "engine/platform/ReplayLog.h"
#include "engine/platform/ReplayPlayer.h"
#include "engine/platform/ReplayRecorder.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class AppDelegate;

namespace engine {
class Platform;
}

// `--record FILE` and `--replay FILE` for the game: what of the launch goes into a replay
// file, and what a replay tells at its end.
//
// A recording keeps, besides the frames and input (ReplayRecorder), the launch facts that
// change play: the seed (chosen from the clock and fixed when none was given), the level
// asked for, the window size asked for and the frame size and density the app got, the
// device language, and every key of the store as it was at launch (the first-time tutorial,
// the records and the settings steer the game). The app's wall-clock readings (the seconds
// spent in the background) are recorded as they are taken. At its end it notes what the
// game came to (Outcome), so a replay can tell whether it came to the same.
//
// A replay reads the whole file first and refuses it (one line on stderr: file, line, what
// is wrong; status 1) before anything is opened. It then runs the app with the recorded
// facts in place of the command line's, on a store that starts as the recorded one — the
// file given with --store, which must be new or empty, or else one in memory, so that
// watching a replay never touches the player's own progress — and prints describe().
//
// Frames are the platform's display frames, numbered from 1.
//
// In a browser the app's run() never returns: the page's frame callback drives the loop
// from then on. There the replay follows the game on the heap, and its frame-end hook
// tells the page how it ended (endReport, handed to Module.wexmoorReplayEnded) on the
// last recorded frame; a file that does not fit is told the same way.
class ReplaySession {
public:
    static constexpr const char* RECORD_OPTION = "--record";
    static constexpr const char* REPLAY_OPTION = "--replay";
    // Exit status of a replay that played but did not end as recorded.
    static constexpr int EXIT_DIVERGED = 3;

    // The game's state after the last frame: of the last game played, when there was one.
    struct Outcome {
        uint64_t frames = 0;
        long landed = 0;
        bool crashed = false;
        uint64_t crashFrame = 0; // the frame whose steps ended the game in a crash
        int level = 0;           // 0 when no game was played
        long record = 0;         // the level's stored record at the end
        bool operator==(const Outcome&) const = default;
    };

    // A recording of the session `app` runs next with `options` (whose seed it fixes).
    ReplaySession(AppDelegate& app, engine::LaunchOptions& options, std::string path);
    ~ReplaySession();
    ReplaySession(const ReplaySession&) = delete;
    ReplaySession& operator=(const ReplaySession&) = delete;

    // Whether a recording can be written to `path`, tried before the session starts so that
    // no game is played for nothing; "" or what is wrong.
    static std::string checkWritable(const std::string& path);
    // After the run: writes the file. Returns `status`, or 1 when the file cannot be written
    // (with the reason on stderr).
    int finishRecording(int status);

    // Plays the file (options: the command line, for the display, sound, assets and store).
    // Returns the exit status: 0, 1 for a file that does not fit or a store that is not
    // empty, EXIT_DIVERGED when the game did not end as recorded.
    static int replay(AppDelegate& app, const engine::LaunchOptions& options, const std::string& path);

    // What on the command line cannot go with --replay (the recording says it), or "".
    static std::string conflictWithReplay(const engine::LaunchOptions& options);
    // The options to play `log` with, the command line's display, sound, assets and store
    // kept; nothing with `error` when a launch fact does not fit.
    static std::optional<engine::LaunchOptions>
    replayOptions(const engine::ReplayLog& log, const engine::LaunchOptions& given, std::string& error);
    // "replay FILE: frames F, landed L, crashed yes at frame N, record R"
    static std::string describe(const std::string& path, const Outcome& outcome);
    // The same without "replay FILE: ".
    static std::string details(const Outcome& outcome);
    // What a replay tells the browser page at its end, as one JSON object: {"file", "status"
    // (the exit status replay() returns), "line" (what it prints), "played" and "recorded"
    // (frames, landed, crashed, crashFrame, level, record; recorded is null when the file
    // has no result), "frameSize" and "recordedFrameSize" ("WIDTHxHEIGHT")}. A file refused
    // before it plays gives {"file", "status": 1, "error"}.
    static std::string endReport(const std::string& path, int status, const std::string& line,
                                 const Outcome& played, const std::optional<Outcome>& recorded,
                                 const std::string& frameSize, const std::string& recordedFrameSize);
    static std::string refusalReport(const std::string& path, const std::string& error);
    // The outcome as result facts of a replay file, and back (nothing when they do not fit).
    static engine::ReplayLog::Facts toFacts(const Outcome& outcome);
    static std::optional<Outcome> fromFacts(const engine::ReplayLog::Facts& facts);

private:
    struct Playback;

    // Follows the game at the end of every frame.
    static void observe(Outcome& outcome, int& lastStatus);
    // The end of a replay that ran: the line on stdout, the status returned.
    static int conclude(Playback& playback);
    void noteLaunchFacts();

    AppDelegate& app_;
    std::string path_;
    engine::ReplayRecorder recorder_;
    Outcome outcome_;
    int lastStatus_ = 0;
    bool launchNoted_ = false;
    bool resized_ = false;
};
