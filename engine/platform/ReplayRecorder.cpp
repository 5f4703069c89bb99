/*
 * Collects events and clock readings in one pending list, in the order they arrive, which a frame
 * end moves into the log and finish() empties into its tail.
 */
#include "engine/platform/ReplayRecorder.h"

#include "engine/platform/Platform.h"

#include <utility>

namespace engine {

void ReplayRecorder::attach(Platform& platform)
{
    platform.setEventObserver(
        [this](const PlatformEvent& event) { pending_.push_back(ReplayLog::Item::ofEvent(event)); });
    platform.addFrameEndHook([this](Platform& p) {
        log_.addFrame(p.getFrameElapsed(), std::move(pending_));
        // A moved-from vector's contents are unspecified, so it is emptied before the next frame's
        // items.
        pending_.clear();
    });
}

void ReplayRecorder::noteClock(int64_t seconds)
{
    pending_.push_back(ReplayLog::Item::ofClock(seconds));
}

const ReplayLog& ReplayRecorder::finish()
{
    for (ReplayLog::Item& item : pending_)
        log_.after.push_back(std::move(item));
    pending_.clear();
    return log_;
}

} // namespace engine
