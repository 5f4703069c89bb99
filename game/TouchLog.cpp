#include "game/TouchLog.h"

#include <algorithm>
#include <limits>

void TouchLog::add(uint64_t step, Phase phase, std::span<const Finger> fingers)
{
    if (!storage_) {
        storage_ = std::make_shared<Storage>();
    } else if (storage_->batches.size() != count_) {
        // The storage went on without this copy: what it holds up to here becomes its own.
        auto own = std::make_shared<Storage>();
        own->batches.assign(storage_->batches.begin(), storage_->batches.begin() + count_);
        const size_t fingerCount = count_ == 0 ? 0 : size_t(back().first) + back().count;
        own->fingers.assign(storage_->fingers.begin(), storage_->fingers.begin() + fingerCount);
        storage_ = std::move(own);
    }
    // No screen reports more fingers than that at once; more would not fit the batch's count.
    const size_t kept = std::min(fingers.size(), size_t(std::numeric_limits<uint16_t>::max()));
    storage_->batches.push_back({step, uint32_t(storage_->fingers.size()), uint16_t(kept), phase});
    storage_->fingers.insert(storage_->fingers.end(), fingers.begin(), fingers.begin() + kept);
    ++count_;
}

void TouchLog::clear()
{
    // Copies keep the storage; this log starts one of its own with its next batch.
    storage_.reset();
    count_ = 0;
}
