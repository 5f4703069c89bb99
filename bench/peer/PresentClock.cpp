// Preloaded into a peer program (SDL's testsprite2) by the sprite benchmark, so that the
// peer's frames are counted as ours are: only once drawn. SDL_RenderPresent is wrapped;
// after a warm-up, the clock starts and stops each time at a glFinish (when the renderer
// draws with GL), so every frame counted in a window of about two seconds was really
// drawn, while frames inside the window still overlap as the driver lets them. Each
// window prints one line on stderr:
//
//     present-clock: 123 frames in 2.004 s, 61.38 drawn frames per second
//
// The peer's own frame-rate report counts frames submitted: a software rasteriser may
// queue many of them unfinished on an offscreen surface.
#include <dlfcn.h>

#include <chrono>
#include <cstdio>

namespace {

using Clock = std::chrono::steady_clock;
using PresentFunction = void (*)(void*);
using FinishFunction = void (*)();
using ContextFunction = void* (*)();
using ProcFunction = void* (*)(const char*);

constexpr int WARM_FRAMES = 30;
constexpr double WINDOW_SECONDS = 2.0;

PresentFunction realPresent = nullptr;
int frames = -WARM_FRAMES;
Clock::time_point windowStart;

// Waits for the GL work sent so far, when a GL context is current (the software renderer
// draws when it presents and has none).
void finishDrawing()
{
    static auto currentContext =
        reinterpret_cast<ContextFunction>(dlsym(RTLD_DEFAULT, "SDL_GL_GetCurrentContext"));
    static auto procAddress = reinterpret_cast<ProcFunction>(dlsym(RTLD_DEFAULT, "SDL_GL_GetProcAddress"));
    if (!currentContext || !procAddress || !currentContext()) return;
    static auto finish = reinterpret_cast<FinishFunction>(procAddress("glFinish"));
    if (finish) finish();
}

} // namespace

extern "C" __attribute__((visibility("default"))) void SDL_RenderPresent(void* renderer)
{
    if (!realPresent) realPresent = reinterpret_cast<PresentFunction>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    if (realPresent) realPresent(renderer);
    ++frames;
    if (frames == 0) {
        finishDrawing();
        windowStart = Clock::now();
        return;
    }
    if (frames < 0 || std::chrono::duration<double>(Clock::now() - windowStart).count() < WINDOW_SECONDS)
        return;
    finishDrawing();
    const Clock::time_point now = Clock::now();
    const double seconds = std::chrono::duration<double>(now - windowStart).count();
    std::fprintf(stderr, "present-clock: %d frames in %.3f s, %.2f drawn frames per second\n", frames,
                 seconds, frames / seconds);
    std::fflush(stderr);
    frames = 0;
    windowStart = now;
}
