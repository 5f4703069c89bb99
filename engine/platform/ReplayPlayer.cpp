/*
 * Drives a platform from a recorded log by hooking into its frames. The constructor gathers the
 * clock readings into one queue for nextClock(), while attach() installs the callbacks that supply
 * frame times, filter events and post items through handOver(). The time source and the start hook
 * both find their frame with runFor(), which moves a shared cursor.
 */
#include "engine/platform/ReplayPlayer.h"

#include "engine/platform/Platform.h"
#include "engine/scene/Director.h"

#include <utility>

namespace engine {

ReplayPlayer::ReplayPlayer(ReplayLog log) : log_(std::move(log))
{
    auto collect = [this](const std::vector<ReplayLog::Item>& items) {
        for (const ReplayLog::Item& item : items)
            if (item.type == ReplayLog::Item::Type::CLOCK) clocks_.push_back(item.clock);
    };
    for (const ReplayLog::Run& run : log_.runs)
        collect(run.items);
    collect(log_.after);
}

// Asking twice for one frame gives the same run, but frame numbers must not go back. With runs 1-3
// and 4-5, frame 4 reaches 1 + 3 and moves the cursor on.
const ReplayLog::Run* ReplayPlayer::runFor(uint64_t frame)
{
    // Frames come in order: the cursor only moves on.
    while (run_ < log_.runs.size() && frame >= log_.runs[run_].first + log_.runs[run_].count)
        ++run_;
    if (run_ >= log_.runs.size() || frame < log_.runs[run_].first) return nullptr;
    return &log_.runs[run_];
}

void ReplayPlayer::handOver(Platform& platform, const std::vector<ReplayLog::Item>& items)
{
    handingOver_ = true;
    for (const ReplayLog::Item& item : items)
        if (item.type == ReplayLog::Item::Type::EVENT) platform.post(item.event);
    handingOver_ = false;
}

void ReplayPlayer::attach(Platform& platform)
{
    Platform* target = &platform;
    platform.setEventFilter([this](const PlatformEvent&) { return handingOver_; });
    platform.setFrameTimeSource([this, target](double) {
        const ReplayLog::Run* run = runFor(target->getFrameCount());
        return run ? run->elapsed : 0.0;
    });
    platform.addFrameStartHook([this](Platform& p) {
        const ReplayLog::Run* run = runFor(p.getFrameCount());
        // A run may span many frames; its items are posted at the first only.
        if (run && run->first == p.getFrameCount()) handOver(p, run->items);
    });
    auto finishAt = [this](Platform& p) {
        if (finished_) return;
        // Set first, so a further frame end posts nothing again.
        finished_ = true;
        handOver(p, log_.after);
        Director::getInstance()->end();
    };
    platform.addFrameEndHook([this, finishAt](Platform& p) {
        if (p.getFrameCount() >= log_.frameCount()) finishAt(p);
    });
}

int64_t ReplayPlayer::nextClock()
{
    if (nextClock_ < clocks_.size()) return clocks_[nextClock_++];
    // After readings 100 and 105, a third call returns 105 and sets this for good.
    clockOverrun_ = true;
    return clocks_.empty() ? 0 : clocks_.back();
}

} // namespace engine
