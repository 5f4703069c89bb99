#include "engine/platform/SdlPlatform.h"

#include "engine/base/Diagnostics.h"
#include "engine/base/ProgramIdentity.h"
#include "engine/io/FatalError.h"
#include "engine/platform/GLSurface.h"
#include "engine/scene/Director.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

namespace {

Platform::Config configFor(const LaunchOptions& options)
{
    Platform::Config config;
    config.width = options.windowWidth;
    config.height = options.windowHeight;
    config.graphics = true;
    config.visible = true;
    config.fullscreen = options.fullscreen;
    config.audio = options.mute ? Platform::AudioMode::SILENT : Platform::AudioMode::DEVICE;
    return config;
}

// How long the loop sleeps at most while waiting in the background, so that an end
// asked for meanwhile is seen.
constexpr int BACKGROUND_WAIT_MS = 250;
// Frames this much shorter than the display's refresh period, this many in a row, mean
// the swap does not wait for the display.
constexpr double UNSYNCED_FRACTION = 0.75;
constexpr int UNSYNCED_FRAMES = 30;

// The display's refresh period, or `fallback` when the display does not say.
double refreshPeriod(SDL_Window* window, double fallback)
{
    SDL_DisplayMode mode;
    if (SDL_GetWindowDisplayMode(window, &mode) == 0 && mode.refresh_rate > 0) return 1.0 / mode.refresh_rate;
    return fallback;
}

} // namespace

SdlPlatform::SdlPlatform(Application& app, const LaunchOptions& options)
    : Platform(app, configFor(options)), options_(options), translator_(*this)
{
    // Fingers come from the touch events; mouse clicks must not also become touches.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

SdlPlatform::~SdlPlatform()
{
    shutdown();
}

void SdlPlatform::onSurfaceReady()
{
    SDL_Window* window = getSurface()->getWindow();
    setFatalErrorHandler([window](const std::string& message) {
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, programIdentity().displayName.c_str(), message.c_str(),
                                 window);
    });
    // The game has no text fields: no input method should pop up for its keys.
    SDL_StopTextInput();
    updateGeometry(false);
}

void SdlPlatform::onShutdown()
{
    setFatalErrorHandler({});
}

void SdlPlatform::updateGeometry(bool live)
{
    updateFrameSize(live);
    translator_.setGeometry(getSurface()->getWindowSize(), getSurface()->getDrawableSize());
}

void SdlPlatform::handle(const SDL_Event& event)
{
    switch (translator_.handle(event)) {
    case SdlEventTranslator::Outcome::QUIT:
        quit_ = true;
        break;
    case SdlEventTranslator::Outcome::RESIZED:
        updateGeometry(true);
        break;
    case SdlEventTranslator::Outcome::NONE:
        break;
    }
}

void SdlPlatform::pumpEvents(bool wait)
{
    SDL_Event event;
    if (wait) {
        if (!SDL_WaitEventTimeout(&event, BACKGROUND_WAIT_MS)) return;
        handle(event);
    }
    while (!quit_ && SDL_PollEvent(&event))
        handle(event);
}

#ifdef __EMSCRIPTEN__
void SdlPlatform::browserFrame(void* platform)
{
    auto* self = static_cast<SdlPlatform*>(platform);
    Director* director = Director::getInstance();
    double now = double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
    double elapsed = now - self->browserLast_;
    self->browserLast_ = now;
    self->pumpEvents(false);
    if (self->quit_ || director->isEnding()) {
        emscripten_cancel_main_loop();
        self->shutdown();
        // The page says so, or the last frame would just stay there.
        EM_ASM({
            if (Module.wexmoorEnded) Module.wexmoorEnded();
        });
        return;
    }
    // In the background the browser calls less often or not at all; nothing is drawn.
    if (!director->isAnimating() && !self->hasFrameTimeSource()) return;
    if (self->options_.isFrameLimited())
        self->fixedFrame();
    else
        self->frame(elapsed);
    self->getSurface()->swap();
}
#endif

int SdlPlatform::run()
{
    if (!isLaunched()) return 1;
#ifdef __EMSCRIPTEN__
    // The browser paces the frames (vertical sync of its own); this never returns. The
    // callers' frames below main() are given up, so nothing the loop uses may live there
    // (Application::run makes this platform on the heap).
    browserLast_ = double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
    emscripten_set_main_loop_arg(&SdlPlatform::browserFrame, this, 0, 1);
    return 0;
#endif
    Director* director = Director::getInstance();
    GLSurface& surface = *getSurface();
    bool limitRate = !surface.enableVsync();
    int unsyncedRun = 0;

    const double frequency = double(SDL_GetPerformanceFrequency());
    auto now = [frequency] { return double(SDL_GetPerformanceCounter()) / frequency; };
    double last = now();
    int framesRun = 0;
    double period = refreshPeriod(surface.getWindow(), director->getAnimationInterval());

    while (!quit_ && !director->isEnding()) {
        bool waiting = !director->isAnimating() && !hasFrameTimeSource();
        pumpEvents(waiting);
        if (quit_ || director->isEnding()) break;
        if (waiting) {
            // The time away is not game time.
            last = now();
            continue;
        }

        double start = now();
        double elapsed = start - last;
        last = start;
        if (options_.isFrameLimited())
            fixedFrame();
        else
            frame(elapsed);
        ++framesRun;

        bool lastFrame = options_.isFrameLimited() && framesRun >= options_.frames;
        if (lastFrame && !options_.screenshotPath.empty()) {
            std::string error;
            if (!saveScreenshot(options_.screenshotPath, &error)) {
                diagnostic("cannot write the screenshot %s: %s", options_.screenshotPath.c_str(),
                           error.c_str());
                return 1;
            }
        }
        surface.swap();
        if (lastFrame) break;

        // `elapsed` runs from the previous frame's start to this one's: vertical sync
        // stretches it to the refresh period, a swap that does not wait leaves it short.
        double took = now() - start;
        if (!limitRate) {
            unsyncedRun = elapsed < period * UNSYNCED_FRACTION ? unsyncedRun + 1 : 0;
            limitRate = unsyncedRun >= UNSYNCED_FRAMES;
        }
        if (limitRate && took < period) SDL_Delay(Uint32((period - took) * 1000.0));
    }
    return 0;
}

} // namespace engine
