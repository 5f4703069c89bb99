#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The wall times between the bot's frames, kept as counts per interval so that a bot playing
// for hours holds the same few tens of kilobytes as one playing for a minute: intervals are
// 1 µs wide below 1 ms, 10 µs wide below 100 ms and 1 ms wide below 10 s; longer steps count
// in the last one. The mean is exact; a percentile is the lower edge of its interval (exact
// to the microsecond below 1 ms).
class StepHistogram {
public:
    StepHistogram();

    void add(double micros);
    bool empty() const { return count_ == 0; }
    uint64_t count() const { return count_; }
    double mean() const { return count_ ? sum_ / double(count_) : 0; }
    // The step at index floor(count × fraction) (at most the last) of all steps in
    // ascending order; 0 when there is none.
    double percentile(double fraction) const;

private:
    static size_t bucketOf(double micros);
    static double lowerEdge(size_t bucket);

    std::vector<uint32_t> counts_;
    double sum_ = 0;
    uint64_t count_ = 0;
};
