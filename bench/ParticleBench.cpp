// Per-frame cost of the effects nodes on the CPU side, submitted to the counting
// renderer (no GL): the heavy rain (100 particles, one step and one draw), a busy draw
// node (the tip dots of twenty paths, cleared and redrawn), and a missile's streak.
#include "engine/base/Random.h"
#include "engine/render/DrawNode.h"
#include "engine/render/MotionStreak.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using namespace engine;

void BM_HeavyRainFrame(benchmark::State& state)
{
    // A fixed seed puts the shared generator in the same state at the start of each run.
    Random::seed(5);
    RefPtr<ParticleSystem> rain = ParticleSystem::create(100);
    rain->setAngle(-130);
    rain->setAngleVar(5);
    rain->setSpeed(700);
    rain->setLife(1.25f);
    rain->setStartSize(150);
    rain->setEndSize(150);
    rain->setStartSpin(220);
    rain->setEndSpin(220);
    rain->setEmissionRate(100);
    rain->setSourcePosition({800, 640});
    rain->setPosVar({700, 0});
    // 120 steps are 2 s of rain, longer than the 1.25 s life, so timing starts on a settled
    // shower. 100 drops a second living 1.25 s would make 125, more than the 100 passed to create.
    for (int i = 0; i < 120; ++i)
        rain->update(1.f / 60);
    Renderer renderer;
    for (auto _ : state) {
        rain->update(1.f / 60);
        renderer.beginFrame();
        rain->visit(renderer, AffineTransform::identity());
        renderer.endFrame();
    }
    state.counters["particles"] = double(rain->getParticleCount());
}
BENCHMARK(BM_HeavyRainFrame)->Unit(benchmark::kMicrosecond);

void BM_TipDotsFrame(benchmark::State& state)
{
    RefPtr<DrawNode> dots = DrawNode::create();
    Renderer renderer;
    for (auto _ : state) {
        // Cleared inside the timed loop, so each frame pays for rebuilding its 40 dots and the
        // vertices don't pile up over the iterations.
        dots->clear();
        for (int i = 0; i < 20; ++i) {
            Vec2 p(float(40 * i), float(300 + 10 * i));
            dots->drawDot(p, 7, {0.2f, 0.2f, 0.2f, 0.95f});
            // Same centre as the dark dot and drawn after it, so a dark rim 2 units wide stays
            // visible.
            dots->drawDot(p, 5, {1, 0.3f, 0.3f, 1});
        }
        renderer.beginFrame();
        dots->visit(renderer, AffineTransform::identity());
        renderer.endFrame();
    }
    // The loop clears before drawing, not after, so this still holds the last frame's vertices.
    state.counters["vertices"] = double(dots->getVertices().size());
}
BENCHMARK(BM_TipDotsFrame)->Unit(benchmark::kMicrosecond);

void BM_MissileStreakFrame(benchmark::State& state)
{
    RefPtr<MotionStreak> streak = MotionStreak::create(1.0f, 5, 10, Color3B::WHITE, nullptr);
    Renderer renderer;
    float t = 0;
    for (auto _ : state) {
        t += 1.f / 60;
        // x runs from 0 to 400 once a second and then jumps back: at t = 1.25 it is 500 - 400 =
        // 100. y swings between 200 and 400. The move comes before update, so that step sees the
        // new position.
        streak->setPosition(400 * t - 400 * std::floor(t), 300 + 100 * std::sin(3 * t));
        streak->update(1.f / 60);
        renderer.beginFrame();
        streak->visit(renderer, AffineTransform::identity());
        renderer.endFrame();
    }
    state.counters["points"] = double(streak->getPoints().size());
}
BENCHMARK(BM_MissileStreakFrame)->Unit(benchmark::kMicrosecond);

} // namespace
