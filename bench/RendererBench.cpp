// Frames of N moving, alpha-blended 32 × 32 sprites from one atlas, drawn by the GLES2
// renderer on the offscreen video driver (Mesa's software rasteriser on our machines,
// so the figures measure the CPU side plus a CPU rasteriser, not a phone's GPU), and
// the same scene submitted to the counting renderer alone, which is the cost of the
// scene walk and the batching without any drawing.
//
// Each frame ends with a buffer swap, as a game's does, and nothing is read back; the
// timed loop waits for the rasteriser once at its end, so every frame counted was
// really drawn while the rasteriser's threads still overlap one frame with the next.
// The window is the game's own surface (GLSurface with AppDelegate::surfaceAttributes():
// no depth or stencil buffer), 960 × 640, with a swap interval of 0 (the offscreen driver
// never waits for a display anyway), and the sprites are drawn through the game's
// renderer from a Scene, as the director draws a frame.
//
// Counters: fps (frames per second of wall-clock time, the frames all drawn) and
// ms_per_frame (its inverse: the library's own time per iteration leaves out the frames
// still being drawn when its clock stops), draw_calls per frame (an atlas
// is one call per 16384 sprites, the 16-bit index limit), draw_commands (the GL draws
// those calls took, GLRenderer::QUADS_PER_DRAW quads at most each), sprites, and
// allocs_per_frame, the C++ allocations of a warm frame, which must be 0.
//
// BM_SpritesAt60fpsVersusTestsprite2 measures how many sprites each of our renderer
// and SDL's own sprite test (testsprite2 from Debian's libsdl2-tests, run as a child
// process on the same driver and window size, once with its GLES2 renderer and once with
// its software renderer) draws at 60 frames per second, and the ratios; the goals are at
// least 2× testsprite2's GLES2 renderer and 1.4× the other. Every program's frames are
// counted once drawn: ours between two glFinish calls, testsprite2's by a present clock
// preloaded into it that does the same. (The game libraries a developer might pick
// instead, from Debian's packages, need a display server to open a window at all, so
// they cannot run on the offscreen driver here.) It takes a few minutes;
// --benchmark_filter=Testsprite2 runs it alone.
#include "engine/platform/GLSurface.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "shell/AppDelegate.h"
#include "tests/support/CountingAllocator.h"

#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr int WIDTH = 960;
constexpr int HEIGHT = 640;

// The game's own surface: a hidden window of the offscreen driver made by GLSurface with
// the attributes the game asks for (AppDelegate::surfaceAttributes(): no depth, no
// stencil), its GLES2 renderer, and the director's view at one design unit a pixel.
class GameSurface {
public:
    GameSurface()
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error_ = std::string("SDL video: ") + SDL_GetError();
            return;
        }
        GLSurface::Config config;
        config.width = WIDTH;
        config.height = HEIGHT;
        config.hidden = true;
        config.resizable = false;
        surface_ = GLSurface::create(config, AppDelegate::surfaceAttributes(), error_);
        if (!surface_) return;
        // The offscreen driver never waits for a display; unthrottled anyway.
        SDL_GL_SetSwapInterval(0);
    }
    bool ok() const { return surface_ != nullptr; }
    const std::string& error() const { return error_; }
    GLRenderer& renderer()
    {
        // Set every time: another benchmark may have moved the director's view.
        Director* director = Director::getInstance();
        director->setFrameSize(Size(WIDTH, HEIGHT));
        director->setDesignResolutionSize(Size(WIDTH, HEIGHT));
        director->setContentScaleFactor(1);
        return surface_->getRenderer();
    }
    void swap() { surface_->swap(); }

private:
    std::unique_ptr<GLSurface> surface_;
    std::string error_;
};

GameSurface& context()
{
    static GameSurface surface;
    return surface;
}

// An atlas of 64 soft discs of 32 × 32 pixels in different colours, alpha falling off
// towards the rim, so every pixel of a sprite really blends. It is laid out as the
// content pipeline (tools/atlas.py) lays out the game's sheets: each frame's edge
// pixels extruded by 1 pixel, 1 pixel of gutter between frames and a 1-pixel border.
std::vector<RefPtr<SpriteFrame>> makeAtlas()
{
    constexpr int FRAME = 32, EXTRUDE = 1, SPACING = 1, BORDER = 1, COLUMNS = 8;
    constexpr int PITCH = FRAME + 2 * EXTRUDE + SPACING;
    constexpr int SIDE = 2 * BORDER + COLUMNS * PITCH - SPACING;
    Image image(SIDE, SIDE);
    std::vector<Rect> rects;
    for (int cell = 0; cell < COLUMNS * COLUMNS; ++cell) {
        int cx = BORDER + EXTRUDE + (cell % COLUMNS) * PITCH,
            cy = BORDER + EXTRUDE + (cell / COLUMNS) * PITCH;
        Color3B tint(uint8_t(60 + cell * 3), uint8_t(255 - cell * 3), uint8_t(128 + (cell % 5) * 25));
        for (int y = -EXTRUDE; y < FRAME + EXTRUDE; ++y)
            for (int x = -EXTRUDE; x < FRAME + EXTRUDE; ++x) {
                int fx = std::clamp(x, 0, FRAME - 1), fy = std::clamp(y, 0, FRAME - 1);
                float d = std::hypot(float(fx) - 15.5f, float(fy) - 15.5f) / 16.f;
                auto alpha = uint8_t(d >= 1 ? 0 : 255 * (1 - d * d));
                image.setPixel(cx + x, cy + y, Color4B(tint, alpha));
            }
        rects.emplace_back(float(cx), float(cy), float(FRAME), float(FRAME));
    }
    RefPtr<Texture> texture = Texture::createWithImage(std::move(image));
    std::vector<RefPtr<SpriteFrame>> frames;
    for (const Rect& rect : rects)
        frames.push_back(SpriteFrame::create(texture, rect));
    return frames;
}

// Sprites that drift and bounce off the edges; the same start for every run.
struct Swarm {
    RefPtr<Scene> root = Scene::create();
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
template <class Frame> double warmAllocationsPerFrame(Frame&& frame)
{
    for (int i = 0; i < 3; ++i)
        frame();
    constexpr int FRAMES = 5;
    size_t before = wexmoor::test::allocationCount;
    for (int i = 0; i < FRAMES; ++i)
        frame();
    return double(wexmoor::test::allocationCount - before) / FRAMES;
}

void setCounters(benchmark::State& state, const Renderer& renderer, double allocationsPerFrame, int count,
                 double seconds)
{
    state.counters["fps"] = double(state.iterations()) / std::max(seconds, 1e-9);
    state.counters["ms_per_frame"] =
        seconds * 1e3 / double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["draw_calls"] = renderer.getLastFrameStats().drawCalls;
    state.counters["sprites"] = count;
    state.counters["allocs_per_frame"] = allocationsPerFrame;
    state.counters["draw_commands"] = renderer.getLastFrameStats().drawCommands;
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
        gl.swap();
    };
    double allocationsPerFrame = warmAllocationsPerFrame(frame);
    gl.renderer().finish();
    auto start = Clock::now();
    for (auto _ : state)
        frame();
    gl.renderer().finish();
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    setCounters(state, gl.renderer(), allocationsPerFrame, count, seconds);
}
BENCHMARK(BM_SpritesOffscreenGL)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_SpritesSubmitOnly(benchmark::State& state)
{
    const int count = int(state.range(0));
    Swarm swarm(count);
    Renderer counting;
    auto frame = [&] { drawFrame(counting, swarm); };
    double allocationsPerFrame = warmAllocationsPerFrame(frame);
    auto start = Clock::now();
    for (auto _ : state)
        frame();
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    setCounters(state, counting, allocationsPerFrame, count, seconds);
}
BENCHMARK(BM_SpritesSubmitOnly)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

// --- side by side with SDL's sprite test ------------------------------------------

// Our frames per second with `count` sprites over about `seconds` of drawing.
double ourFps(GameSurface& gl, int count, double seconds)
{
    Swarm swarm(count);
    for (int i = 0; i < 10; ++i) {
        drawFrame(gl.renderer(), swarm);
        gl.swap();
    }
    gl.renderer().finish();
    auto start = Clock::now();
    int frames = 0;
    while (std::chrono::duration<double>(Clock::now() - start).count() < seconds) {
        drawFrame(gl.renderer(), swarm);
        gl.swap();
        ++frames;
    }
    gl.renderer().finish();
    return frames / std::chrono::duration<double>(Clock::now() - start).count();
}

// testsprite2 from Debian's libsdl2-tests (or the one WEXMOOR_TESTSPRITE2 names), or ""
// when it is not installed.
std::string findTestsprite2()
{
    namespace fs = std::filesystem;
    std::vector<std::string> candidates;
    if (const char* chosen = std::getenv("WEXMOOR_TESTSPRITE2")) {
        candidates.emplace_back(chosen);
    } else {
        candidates.emplace_back("/usr/libexec/installed-tests/SDL2/testsprite2");
        candidates.emplace_back("/usr/lib/x86_64-linux-gnu/installed-tests/SDL2/testsprite2");
        candidates.emplace_back("/usr/lib/aarch64-linux-gnu/installed-tests/SDL2/testsprite2");
    }
    for (const std::string& path : candidates) {
        std::error_code ec;
        if (fs::is_regular_file(path, ec) && access(path.c_str(), X_OK) == 0) return path;
    }
    return {};
}

// testsprite2's frames per second with `count` sprites, drawn with `renderer`
// ("opengles2" or "software") on the offscreen driver in a window of our size. Its own
// report counts frames submitted (the rasteriser queues them unfinished), so the frames
// are counted by the present clock preloaded into it (bench/peer/PresentClock.cpp), the
// way ours are: from one glFinish to another. Its second report is taken (the first may
// still be warming up), and the child is stopped. Null, with the reason in `error`, when
// it does not start or reports nothing in time.
std::optional<double> testsprite2Fps(const std::string& path, const char* renderer, int count,
                                     std::string& error)
{
    int out[2];
    if (pipe(out) != 0) {
        error = std::string("pipe: ") + std::strerror(errno);
        return std::nullopt;
    }
    const std::string geometry = std::to_string(WIDTH) + "x" + std::to_string(HEIGHT);
    const std::string sprites = std::to_string(count);
    std::vector<std::string> args = {path, "--renderer", renderer, "--geometry", geometry, sprites};
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    // Our environment (whatever sets up the rasteriser's threads holds for both), with
    // the offscreen driver and the present clock.
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "SDL_VIDEODRIVER=", 16) != 0 && std::strncmp(*e, "LD_PRELOAD=", 11) != 0)
            env.emplace_back(*e);
    env.emplace_back("SDL_VIDEODRIVER=offscreen");
    env.emplace_back(std::string("LD_PRELOAD=") + WEXMOOR_PRESENT_CLOCK);
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        error = "cannot start " + path + ": " + std::strerror(spawned);
        return std::nullopt;
    }

    std::optional<double> fps;
    int reports = 0;
    std::string text;
    const auto deadline = Clock::now() + std::chrono::seconds(40);
    while (!fps && Clock::now() < deadline) {
        pollfd p{out[0], POLLIN, 0};
        if (poll(&p, 1, 500) <= 0) continue;
        char buffer[512];
        ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n <= 0) break;
        text.append(buffer, size_t(n));
        for (size_t end; !fps && (end = text.find('\n')) != std::string::npos; text.erase(0, end + 1)) {
            std::string line = text.substr(0, end);
            if (line.rfind("present-clock:", 0) != 0) continue;
            size_t at = line.find(" drawn frames per second");
            if (at == std::string::npos || ++reports < 2) continue;
            size_t begin = line.find_last_of(' ', at - 1);
            fps = std::strtod(line.c_str() + (begin == std::string::npos ? 0 : begin + 1), nullptr);
        }
    }
    close(out[0]);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!fps) error = path + " --renderer " + renderer + " reported no drawn frame rate in time";
    return fps;
}

// The search for how many sprites draw at a target frame rate, from a first guess,
// taking frame time as growing linearly with the sprite count: each measurement refines
// the line, until two measurements bracket the target closely (or the steps run out).
class RateSearch {
public:
    RateSearch(double targetFps, int guess) : goal_(1 / targetFps), next_(guess) {}

    bool done() const { return done_; }
    int nextCount() const { return std::max(100, int(std::lround(next_))); }

    // The frame rate measured at nextCount(), or null when it could not be measured,
    // which ends the search without a result.
    void record(std::optional<double> fps)
    {
        if (!fps || *fps <= 0) {
            done_ = true;
            estimate_.reset();
            return;
        }
        points_.push_back({double(nextCount()), 1 / *fps});
        // The closest measurements below and above the target's frame time.
        const Point* below = nullptr;
        const Point* above = nullptr;
        for (const Point& p : points_) {
            if (p.frameTime <= goal_ && (!below || p.sprites > below->sprites)) below = &p;
            if (p.frameTime > goal_ && (!above || p.sprites < above->sprites)) above = &p;
        }
        if (below && above) {
            double slope = (above->frameTime - below->frameTime) / (above->sprites - below->sprites);
            estimate_ = slope > 0 ? below->sprites + (goal_ - below->frameTime) / slope : below->sprites;
            if (above->sprites - below->sprites <= 0.06 * *estimate_) done_ = true;
            next_ = *estimate_;
        } else {
            // Not bracketed yet: scale the last count by the frame time it leaves over.
            const Point& last = points_.back();
            next_ = std::clamp(last.sprites * goal_ / last.frameTime, last.sprites / 4, last.sprites * 4);
            estimate_ = next_;
        }
        if (points_.size() >= 6) done_ = true;
    }

    std::optional<double> result() const { return estimate_; }

private:
    struct Point {
        double sprites, frameTime;
    };
    double goal_;
    double next_;
    std::vector<Point> points_;
    std::optional<double> estimate_;
    bool done_ = false;
};

void BM_SpritesAt60fpsVersusTestsprite2(benchmark::State& state)
{
    auto& gl = context();
    if (!gl.ok()) {
        state.SkipWithError(("no offscreen GLES2 context: " + gl.error()).c_str());
        return;
    }
    const std::string testsprite2 = findTestsprite2();
    struct Peer {
        const char* renderer;
        const char* counter;
        std::optional<double> result;
        std::string error;
    };
    Peer peers[] = {{"opengles2", "testsprite2_gles2", {}, {}}, {"software", "testsprite2_software", {}, {}}};
    std::optional<double> ours;
    for (auto _ : state) {
        // Measurements alternate, so all see the machine as it is at the time (other
        // work on it moves the figures of all).
        RateSearch ourSearch(60, 20000);
        std::vector<RateSearch> searches = {RateSearch(60, 15000), RateSearch(60, 3000)};
        for (RateSearch& search : searches)
            if (testsprite2.empty()) search.record(std::nullopt);
        auto pending = [&] {
            return !ourSearch.done() || std::any_of(searches.begin(), searches.end(),
                                                    [](const RateSearch& s) { return !s.done(); });
        };
        while (pending()) {
            if (!ourSearch.done()) ourSearch.record(ourFps(gl, ourSearch.nextCount(), 4));
            for (size_t i = 0; i < searches.size(); ++i)
                if (!searches[i].done())
                    searches[i].record(testsprite2Fps(testsprite2, peers[i].renderer, searches[i].nextCount(),
                                                      peers[i].error));
        }
        ours = ourSearch.result();
        for (size_t i = 0; i < searches.size(); ++i)
            peers[i].result = searches[i].result();
    }
    if (ours) state.counters["wexmoor_sprites_at_60fps"] = *ours;
    std::string label = testsprite2.empty()
                            ? "testsprite2 not found (Debian package libsdl2-tests, or WEXMOOR_TESTSPRITE2)"
                            : "goal: >= 2x testsprite2 (GLES2), >= 1.4x the other peer";
    std::printf("sprites at 60 fps, %dx%d, offscreen driver, the game's surface: wexmoor %.0f", WIDTH, HEIGHT,
                ours.value_or(0));
    for (const Peer& peer : peers) {
        if (peer.result) {
            state.counters[std::string(peer.counter) + "_sprites_at_60fps"] = *peer.result;
            if (ours) state.counters[std::string("ratio_") + peer.counter] = *ours / *peer.result;
            std::printf(", testsprite2 %s %.0f (ratio %.2f)", peer.renderer, *peer.result,
                        ours ? *ours / *peer.result : 0.0);
        } else {
            if (!testsprite2.empty())
                label += "; " + std::string(peer.renderer) + " not measured: " + peer.error;
            std::printf(", testsprite2 %s not measured", peer.renderer);
        }
    }
    std::printf("\n");
    state.SetLabel(label);
}
BENCHMARK(BM_SpritesAt60fpsVersusTestsprite2)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace
