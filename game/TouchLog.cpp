#include "game/TouchLog.h"

#include <algorithm>

size_t TouchLog::makeRoom(Storage& storage, size_t count)
{
    if (storage.batchCount == storage.batches.size() * BLOCK_BATCHES)
        storage.batches.push_back(std::make_unique<Batch[]>(BLOCK_BATCHES));
    size_t first = storage.fingerEnd;
    // A batch's fingers lie in one block: when they do not fit in what is left of the last
    // one, they begin the next.
    if (first % BLOCK_FINGERS + count > BLOCK_FINGERS) first += BLOCK_FINGERS - first % BLOCK_FINGERS;
    while (first + count > storage.fingers.size() * BLOCK_FINGERS)
        storage.fingers.push_back(std::make_unique<Finger[]>(BLOCK_FINGERS));
    return first;
}

void TouchLog::append(Storage& storage, uint64_t step, Phase phase, std::span<const Finger> fingers)
{
    const size_t first = makeRoom(storage, fingers.size());
    const size_t i = storage.batchCount;
    storage.batches[i / BLOCK_BATCHES][i % BLOCK_BATCHES] = {step, uint32_t(first), uint16_t(fingers.size()),
                                                             phase};
    std::copy(fingers.begin(), fingers.end(),
              storage.fingers[first / BLOCK_FINGERS].get() + first % BLOCK_FINGERS);
    storage.batchCount = i + 1;
    storage.fingerEnd = first + fingers.size();
}

void TouchLog::add(uint64_t step, Phase phase, std::span<const Finger> fingers)
{
    if (!storage_) {
        storage_ = std::make_shared<Storage>();
    } else if (storage_->batchCount != count_) {
        // The storage went on without this copy: what it holds up to here becomes its own.
        auto own = std::make_shared<Storage>();
        for (size_t i = 0; i < count_; ++i) {
            const Batch batch = (*this)[i];
            append(*own, batch.step, batch.phase, this->fingers(batch));
        }
        storage_ = std::move(own);
    }
    // No screen reports more fingers than that at once.
    append(*storage_, step, phase, fingers.first(std::min(fingers.size(), BLOCK_FINGERS)));
    ++count_;
}

void TouchLog::clear()
{
    // Copies keep the storage; this log starts one of its own with its next batch.
    storage_.reset();
    count_ = 0;
}
