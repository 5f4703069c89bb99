#pragma once

#include "engine/base/Math.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

// Every batch of touches a game was handed, in the order they came, each with the number of
// game steps that had run before it: what the instant replay plays back, what a recording
// writes out and what a resumed game goes on adding to.
//
// A long game keeps a batch every few steps for as long as it lasts, so the batches hold a
// range of one flat list of fingers instead of a list of their own each, and copies share
// one storage: a copy is the batches so far of the log it was copied from, and stays that
// whatever the log adds later. Adding to a copy whose storage holds batches it does not
// (the original went on) first gives it a storage of its own, so one copy never sees
// another's batches. Only adding writes to the storage; nothing in it is ever changed or
// taken away.
//
// The storage grows by blocks of a fixed size that never move: a game of hours neither holds
// spare room for as many touches again nor copies them all when a list outgrows its room.
//
// Locations are design units, y up. Plain data, main thread only.
class TouchLog {
public:
    enum class Phase : uint8_t { BEGAN, MOVED, ENDED, CANCELLED };
    struct Finger {
        int id = 0;
        engine::Vec2 location;
        bool operator==(const Finger&) const = default;
    };
    struct Batch {
        uint64_t step = 0;  // game steps run before it came
        uint32_t first = 0; // its first finger in the log's list
        uint16_t count = 0; // its fingers (a screen holds a handful)
        Phase phase = Phase::BEGAN;
    };
    // Batches and fingers per block of the storage (16 KB and 12 KB); a batch never has
    // more fingers than a block holds.
    static constexpr size_t BLOCK_BATCHES = 1024;
    static constexpr size_t BLOCK_FINGERS = 1024;

    void add(uint64_t step, Phase phase, std::span<const Finger> fingers);
    void add(uint64_t step, Phase phase, std::initializer_list<Finger> fingers)
    {
        add(step, phase, std::span<const Finger>(fingers.begin(), fingers.size()));
    }
    void clear();

    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    Batch operator[](size_t i) const { return storage_->batches[i / BLOCK_BATCHES][i % BLOCK_BATCHES]; }
    Batch back() const { return (*this)[count_ - 1]; }
    // The batch's fingers, valid as long as the log or a copy of it is.
    std::span<const Finger> fingers(const Batch& batch) const
    {
        return {storage_->fingers[batch.first / BLOCK_FINGERS].get() + batch.first % BLOCK_FINGERS,
                batch.count};
    }

private:
    struct Storage {
        std::vector<std::unique_ptr<Batch[]>> batches;
        std::vector<std::unique_ptr<Finger[]>> fingers;
        size_t batchCount = 0;
        size_t fingerEnd = 0; // one past the last finger in use, counted across the blocks
    };
    // Makes room for one more batch of `count` fingers; returns where its fingers go.
    static size_t makeRoom(Storage& storage, size_t count);
    // Puts a batch at the end of `storage`.
    static void append(Storage& storage, uint64_t step, Phase phase, std::span<const Finger> fingers);
    std::shared_ptr<Storage> storage_;
    size_t count_ = 0;
};
