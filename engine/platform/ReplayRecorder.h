#pragma once

#include "engine/platform/ReplayLog.h"

#include <cstdint>
#include <vector>

namespace engine {

class Platform;

// Keeps a session as a ReplayLog while it runs: every event posted to the platform (after
// its filter), every wall-clock reading the app reports with noteClock(), and at the end of
// each frame that frame's elapsed seconds, with the items that came since the last frame
// ended. Events reach the game between frames (a window's are pumped then, a bot's are
// handed over by a frame-start hook), so a replay that hands the same items over before the
// same frame runs the same game.
//
// The launch facts are the caller's to fill in (log().info); finish() closes the log, the
// items of no frame going to `after`. The recorder must outlive the platform's run.
class ReplayRecorder {
public:
    // Becomes the platform's event observer and adds a frame-end hook.
    void attach(Platform& platform);
    void noteClock(int64_t seconds);

    ReplayLog& log() { return log_; }
    // The log with the items still pending moved to `after`.
    const ReplayLog& finish();

private:
    ReplayLog log_;
    std::vector<ReplayLog::Item> pending_;
};

} // namespace engine
