/*
 * Sorts step times into a fixed array of counters, where bucketOf and lowerEdge must mirror each
 * other: 1234 µs goes to bucket 1023, whose lower edge is 1230.
 */
#include "tools/StepHistogram.h"

#include <algorithm>

namespace {
// Fine, medium and coarse intervals: their count and where each range ends (µs).
constexpr size_t FINE = 1000;                         // 1 µs up to 1 ms
constexpr size_t MEDIUM = (100000 - 1000) / 10;       // 10 µs up to 100 ms
constexpr size_t COARSE = (10000000 - 100000) / 1000; // 1 ms up to 10 s
// 1000 + 9900 + 9900 intervals, plus one for steps of 10 s and more.
constexpr size_t BUCKETS = FINE + MEDIUM + COARSE + 1;
} // namespace

StepHistogram::StepHistogram() : counts_(BUCKETS, 0) {}

size_t StepHistogram::bucketOf(double micros)
{
    // Written as a negation so that NaN also lands in bucket 0.
    if (!(micros > 0)) return 0;
    if (micros < 1000) return size_t(micros);
    if (micros < 100000) return FINE + size_t((micros - 1000) / 10);
    if (micros < 10000000) return FINE + MEDIUM + size_t((micros - 100000) / 1000);
    return BUCKETS - 1;
}

double StepHistogram::lowerEdge(size_t bucket)
{
    if (bucket < FINE) return double(bucket);
    if (bucket < FINE + MEDIUM) return 1000 + double(bucket - FINE) * 10;
    return 100000 + double(bucket - FINE - MEDIUM) * 1000;
}

void StepHistogram::add(double micros)
{
    ++counts_[bucketOf(micros)];
    sum_ += micros;
    ++count_;
}

double StepHistogram::percentile(double fraction) const
{
    if (count_ == 0) return 0;
    // With 4 steps and fraction 0.5 this is index 2, the third smallest. The cap keeps fraction 1
    // on the last step.
    const uint64_t at = std::min(count_ - 1, uint64_t(double(count_) * fraction));
    uint64_t seen = 0;
    for (size_t bucket = 0; bucket < counts_.size(); ++bucket) {
        seen += counts_[bucket];
        if (seen > at) return lowerEdge(bucket);
    }
    return lowerEdge(counts_.size() - 1);
}
