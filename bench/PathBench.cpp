// Cost of path input: a finger drawing an aircraft's path, as the touch routing feeds it —
// a path made with the grab offset and the screen limits, then one sample per touch move.
// A finger sampled 60 times a second at a brisk 600 units per second moves 10 units between
// samples, so most samples fall within the input spacing of the last kept point and are
// dropped; every fourth or so is kept and re-curves the last spans.
//
// One iteration draws a whole path of SAMPLES samples along a wide S-curve across the
// screen (and deletes it); items per second are samples per second. Counters: inputs (the
// input points the path kept), points (its curve points).
#include "objects/PathControl.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

using PathControl::Path;
using PathControl::Point;

constexpr int SAMPLES = 200;
constexpr float SAMPLE_SPACING = 10;

std::vector<Point> fingerSamples()
{
    std::vector<Point> samples;
    // An S across the screen from near the left edge, arc length SAMPLE_SPACING per sample.
    float x = 60, y = 320;
    float heading = 0;
    for (int i = 0; i < SAMPLES; ++i) {
        heading = 0.9f * std::sin(float(i) / 35.f);
        x += SAMPLE_SPACING * std::cos(heading);
        y += SAMPLE_SPACING * std::sin(heading);
        samples.push_back({x, y});
    }
    return samples;
}

void BM_PathInput(benchmark::State& state)
{
    const std::vector<Point> samples = fingerSamples();
    const Point aircraft{60, 320};
    const PathControl::Rectangle limits{5, 5, 1131, 635};
    Path::clearPathList();
    int inputs = 0, points = 0;
    for (auto _ : state) {
        Path* path = Path::create(0, 1, {3, -2}, 20, 10, limits);
        for (const Point& sample : samples)
            path->addInputPoint(sample, aircraft);
        inputs = path->getInputCount();
        points = path->getPointCount();
        benchmark::DoNotOptimize(points);
        Path::clearPathList();
    }
    state.SetItemsProcessed(state.iterations() * SAMPLES);
    state.counters["samples"] = SAMPLES;
    state.counters["inputs"] = inputs;
    state.counters["points"] = points;
}
BENCHMARK(BM_PathInput)->Unit(benchmark::kMicrosecond);

} // namespace
