// Frames of N moving, alpha-blended 32 × 32 sprites from one atlas, drawn by the GLES2
// renderer on the offscreen video driver (Mesa's software rasteriser on our machines,
// so the figures measure the CPU side plus a CPU rasteriser, not a phone's GPU), and
// the same scene submitted to the counting renderer alone, which is the cost of the
// scene walk and the batching without any drawing.
//
// Counters: fps (frames per second), draw_calls per frame (an atlas is one call per
// 16384 sprites, the 16-bit index limit), sprites, and allocs_per_frame, the C++
// allocations of a warm frame, which must be 0.
#include "engine/render/GLRenderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "tests/support/CountingAllocator.h"
#include "tests/support/GLTestContext.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using namespace engine;

constexpr int WIDTH = 960;
constexpr int HEIGHT = 640;

wexmoor::test::GLTestContext& context()
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    static wexmoor::test::GLTestContext gl(WIDTH, HEIGHT);
    return gl;
}

// A 256 × 256 atlas of 64 soft discs of 32 × 32 pixels in different colours, alpha
// falling off towards the rim, so every pixel of a sprite really blends.
std::vector<RefPtr<SpriteFrame>> makeAtlas()
{
    Image image(256, 256);
    std::vector<RefPtr<SpriteFrame>> frames;
    for (int cell = 0; cell < 64; ++cell) {
        int cx = (cell % 8) * 32, cy = (cell / 8) * 32;
        Color3B tint(uint8_t(60 + cell * 3), uint8_t(255 - cell * 3), uint8_t(128 + (cell % 5) * 25));
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                float d = std::hypot(float(x) - 15.5f, float(y) - 15.5f) / 16.f;
                auto alpha = uint8_t(d >= 1 ? 0 : 255 * (1 - d * d));
                image.setPixel(cx + x, cy + y, Color4B(tint, alpha));
            }
    }
    RefPtr<Texture> texture = Texture::createWithImage(std::move(image));
    for (int cell = 0; cell < 64; ++cell)
        frames.push_back(SpriteFrame::create(texture, Rect(float((cell % 8) * 32), float((cell / 8) * 32), 32, 32)));
    return frames;
}

// Sprites that drift and bounce off the edges; the same start for every run.
struct Swarm {
    RefPtr<Node> root = Node::create();
    std::vector<RefPtr<Sprite>> sprites;
    std::vector<Vec2> velocity;

    explicit Swarm(int count)
    {
        auto frames = makeAtlas();
        uint32_t seed = 12345;
        auto next = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            return float(seed >> 8) / float(1u << 24);
        };
        for (int i = 0; i < count; ++i) {
            RefPtr<Sprite> s = Sprite::createWithSpriteFrame(frames[size_t(i) % frames.size()]);
            s->setPosition(next() * WIDTH, next() * HEIGHT);
            root->addChild(s);
            sprites.push_back(s);
            velocity.emplace_back(next() * 4 - 2, next() * 4 - 2);
        }
    }
    void move()
    {
        for (size_t i = 0; i < sprites.size(); ++i) {
            Vec2 p = sprites[i]->getPosition() + velocity[i];
            if (p.x < 0 || p.x > WIDTH) velocity[i].x = -velocity[i].x;
            if (p.y < 0 || p.y > HEIGHT) velocity[i].y = -velocity[i].y;
            sprites[i]->setPosition(p);
        }
    }
};

void drawFrame(Renderer& renderer, Swarm& swarm)
{
    swarm.move();
    renderer.beginFrame();
    swarm.root->visit(renderer, AffineTransform::identity());
    renderer.endFrame();
}

// Warms the renderer up (first uploads, buffers at full size), then counts what a few
// warm frames allocate, outside the timed loop so the benchmark library's own
// allocations stay out of it.
template <class Frame>
double warmAllocationsPerFrame(Frame&& frame)
{
    for (int i = 0; i < 3; ++i) frame();
    constexpr int FRAMES = 5;
    size_t before = wexmoor::test::allocationCount;
    for (int i = 0; i < FRAMES; ++i) frame();
    return double(wexmoor::test::allocationCount - before) / FRAMES;
}

// Runs the timed loop; fps is per second of wall-clock time, since the rasteriser draws
// on threads of its own.
template <class Frame>
void timeFrames(benchmark::State& state, const Renderer& renderer, double allocationsPerFrame, int count,
                Frame&& frame)
{
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) frame();
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["fps"] = double(state.iterations()) / std::max(seconds, 1e-9);
    state.counters["draw_calls"] = renderer.getLastFrameStats().drawCalls;
    state.counters["sprites"] = count;
    state.counters["allocs_per_frame"] = allocationsPerFrame;
}

void BM_SpritesOffscreenGL(benchmark::State& state)
{
    auto& gl = context();
    if (!gl.ok()) {
        state.SkipWithError(("no offscreen GLES2 context: " + gl.error()).c_str());
        return;
    }
    const int count = int(state.range(0));
    Swarm swarm(count);
    auto frame = [&] {
        drawFrame(gl.renderer(), swarm);
        gl.renderer().finish();  // the frame is drawn, not only queued
    };
    double allocationsPerFrame = warmAllocationsPerFrame(frame);
    timeFrames(state, gl.renderer(), allocationsPerFrame, count, frame);
}
BENCHMARK(BM_SpritesOffscreenGL)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SpritesSubmitOnly(benchmark::State& state)
{
    const int count = int(state.range(0));
    Swarm swarm(count);
    Renderer counting;
    auto frame = [&] { drawFrame(counting, swarm); };
    double allocationsPerFrame = warmAllocationsPerFrame(frame);
    timeFrames(state, counting, allocationsPerFrame, count, frame);
}
BENCHMARK(BM_SpritesSubmitOnly)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

} // namespace
