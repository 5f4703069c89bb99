#pragma once

#include "engine/platform/ReplayLog.h"

#include <cstddef>
#include <cstdint>

namespace engine {

class Platform;

// Plays a ReplayLog into a platform: each frame runs the recorded elapsed seconds whatever
// the caller passed (a window's wall-clock times, a headless fixed step), the recorded items
// are posted at the start of their frame, and after the last recorded frame the items that
// came after it are posted and the director is asked to end. Every other event posted to
// the platform meanwhile (the window's own mouse and keys) is dropped, so watching a replay
// cannot change it.
//
// The app's wall-clock readings come from nextClock(), in recorded order. Frames past the
// end (a platform that draws once more) run no game time. The player must outlive the
// platform's run.
class ReplayPlayer {
public:
    explicit ReplayPlayer(ReplayLog log);

    // Sets the platform's frame time source and event filter; adds a frame-start hook and
    // a frame-end hook.
    void attach(Platform& platform);

    // The next recorded wall-clock reading. When the app asks for more readings than were
    // recorded (it is no longer playing the recorded game) the last one again, or 0, and
    // clockOverrun() tells.
    int64_t nextClock();
    bool clockOverrun() const { return clockOverrun_; }

    const ReplayLog& log() const { return log_; }
    // True once the last recorded frame has run.
    bool isFinished() const { return finished_; }

private:
    const ReplayLog::Run* runFor(uint64_t frame);
    void handOver(Platform& platform, const std::vector<ReplayLog::Item>& items);

    ReplayLog log_;
    std::vector<int64_t> clocks_;
    size_t nextClock_ = 0;
    bool clockOverrun_ = false;
    size_t run_ = 0;
    bool handingOver_ = false;
    bool finished_ = false;
};

} // namespace engine
