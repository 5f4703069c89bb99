/*
 * Brings up video, surface, audio and then the application, drives frames through the director,
 * and takes it all down again. Callers launch first, then mix input calls with frame(). Touches,
 * keys and background changes all pass through post(), where a filter can stop them before the
 * observer and the receivers see them. The director and the sprite and texture caches are shared
 * through their singletons, so shutdown() clears them, and a launch that fails partway ends there
 * too.
 */
#include "engine/platform/Platform.h"

#include "engine/audio/Audio.h"
#include "engine/audio/SilentBackend.h"
#include "engine/base/Diagnostics.h"
#include "engine/input/EventDispatcher.h"
#include "engine/io/Files.h"
#include "engine/platform/Application.h"
#include "engine/platform/GLSurface.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

namespace engine {

namespace {

// Sound names are asset names, found where the other assets are. A name that is not
// there yet stays a path in the search folder, so the load error names where it was
// looked for; a name that would leave the asset root becomes "", which opens nothing.
std::string resolveSoundPath(const std::string& name)
{
    const Files& files = Files::getInstance();
    if (!Files::isSafeName(name)) return "";
    std::string found = files.fullPath(name);
    return found.empty() ? files.searchDirectory() + "/" + name : found;
}

// The platform launched last, or null; not owned.
Platform* runningPlatform = nullptr;

} // namespace

Platform* Platform::getRunning()
{
    return runningPlatform;
}

Platform::Platform(Application& app, const Config& config) : app_(app), config_(config) {}

Platform::~Platform()
{
    // The derived part is already destroyed here. A subclass whose own members are needed during
    // shutdown calls shutdown() in its own destructor, as HeadlessPlatform does, and this call
    // then returns at once.
    shutdown();
}

bool Platform::launch(std::string* error)
{
    // Stores the reason first, then releases whatever the launch had obtained so far.
    auto fail = [&](const std::string& reason) {
        if (error) *error = reason;
        shutdown();
        return false;
    };
    if (launched_) return fail("the platform is launched already");

    Director* director = Director::getInstance();
    // Must come before the surface is created, which reads these attributes back from the
    // application.
    app_.initGLContextAttributes();
    if (config_.graphics) {
        if (!config_.visible) {
            // Read when SDL video starts, and set over whatever the user's
            // environment says: a headless run never opens a window on a display.
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
            // Nothing polls SDL's events without a window: Ctrl-C must stay the
            // system's, not become a quit event no one reads.
            SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        }
        // Started once for the process and never stopped (see GLSurface).
        static bool videoStarted = false;
        // After a failed start the flag stays false, so a later launch tries again. After a
        // success the driver is settled for the process, and later launches draw with the same
        // one.
        if (!videoStarted && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            return fail(std::string("cannot start SDL video: ") + SDL_GetError());
        videoStarted = true;
        const char* driver = SDL_GetCurrentVideoDriver();
        if (config_.visible && driver &&
            (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0))
            diagnostic("no display to open a window on; SDL's %s video driver draws unseen", driver);

        GLSurface::Config surfaceConfig;
        surfaceConfig.width = config_.width;
        surfaceConfig.height = config_.height;
        surfaceConfig.fullscreen = config_.fullscreen;
        surfaceConfig.hidden = !config_.visible;
        surfaceConfig.resizable = config_.visible;
        std::string reason;
        surface_ = GLSurface::create(surfaceConfig, app_.getGLContextAttributes(), reason);
        if (!surface_) return fail(reason);
        director->setRenderer(&surface_->getRenderer());
    } else {
        // Replaces a renderer the director may still hold; the game then runs without drawing.
        director->setRenderer(nullptr);
    }
    // The director has its renderer and frame size before the application starts, so the first
    // scene can be laid out for the real size.
    updateFrameSize();
    onSurfaceReady();

    switch (config_.audio) {
    case AudioMode::DEVICE:
        Audio::getInstance()->setPathResolver(resolveSoundPath);
        // A device that will not open does not fail the launch. The result is kept so that
        // shutdown() closes audio only if it was opened here.
        audioOpened_ = Audio::getInstance()->openDevice();
        break;
    case AudioMode::SILENT:
        Audio::getInstance()->setPathResolver(resolveSoundPath);
        Audio::getInstance()->setBackend(std::make_unique<SilentBackend>(false));
        break;
    case AudioMode::KEEP:
        break;
    }

    // Set before the application is called, so its launch code can already find this platform
    // through getRunning(), and a refusal gets the full shutdown.
    launched_ = true;
    runningPlatform = this;
    applicationRefused_ = false;
    if (!app_.applicationDidFinishLaunching()) {
        // Must be set before fail(), whose shutdown() reads it to leave out
        // applicationWillTerminate() for an application that never finished launching.
        applicationRefused_ = true;
        return fail("the application did not finish launching");
    }
    return true;
}

void Platform::shutdown()
{
    // Makes repeated calls harmless, such as one by the owner followed by the destructor's.
    if (!launched_ && !surface_ && !audioOpened_) return;
    // The application is told first, while its scenes, renderer, audio and hooks are all still in
    // place.
    if (launched_ && !applicationRefused_) app_.applicationWillTerminate();
    onShutdown();
    launched_ = false;
    background_ = false;
    frameStartHooks_.clear();
    frameEndHooks_.clear();
    frameTimeSource_ = {};
    filter_ = {};
    // If another platform was launched after this one, it stays registered.
    if (runningPlatform == this) runningPlatform = nullptr;

    Director* director = Director::getInstance();
    // The scenes, the caches and the director's renderer pointer are let go before
    // surface_.reset() at the end, which destroys the renderer and its context.
    director->reset();
    SpriteFrameCache::getInstance().removeAllSpriteFrames();
    TextureCache::getInstance().removeAllTextures();
    director->setRenderer(nullptr);
    if (audioOpened_) Audio::getInstance()->shutdown();
    audioOpened_ = false;

    surface_.reset();
}

void Platform::updateFrameSize(bool live)
{
    Director* director = Director::getInstance();
    // The configured size serves when there is no surface. With one, the drawable's pixels win: a
    // 1136x640 window on a desktop with doubled density gives a frame of 2272x1280.
    Size frame(float(config_.width), float(config_.height));
    if (surface_) {
        surface_->updateViewport();
        frame = surface_->getDrawableSize();
    }
    if (live)
        director->resizeFrame(frame);
    else
        director->setFrameSize(frame);
}

int Platform::frame(double elapsedSeconds)
{
    ++frames_;
    // A time source sees the caller's time and may replace it: if frame(0.016) is called and the
    // source returns 0.02, the director advances by 0.02.
    frameElapsed_ = frameTimeSource_ ? frameTimeSource_(elapsedSeconds) : elapsedSeconds;
    // A hook may add hooks (a bot attached from one): run a copy.
    std::vector<FrameStartHook> hooks = frameStartHooks_;
    // A start hook added during this loop first runs in the next frame. End hooks are copied only
    // after the main loop, so one added by a start hook or by the game still runs in this frame.
    for (FrameStartHook& hook : hooks)
        hook(*this);
    int steps = Director::getInstance()->mainLoop(frameElapsed_);
    // A window's frames end in a swap; offscreen ones would pile up in the driver.
    if (surface_ && !config_.visible) surface_->finish();
    std::vector<FrameEndHook> endHooks = frameEndHooks_;
    for (FrameEndHook& hook : endHooks)
        hook(*this);
    return steps;
}

int Platform::fixedFrame()
{
    // A time source, if set, can still change this interval.
    return frame(Director::getInstance()->getAnimationInterval());
}

// --- input ---------------------------------------------------------------------------------

void Platform::post(const PlatformEvent& event)
{
    using Kind = PlatformEvent::Kind;
    // A repeated switch to the state already in force is dropped before the filter or observer
    // sees it, so the application gets its background and foreground calls in turn.
    if (event.kind == Kind::ENTER_BACKGROUND && background_) return;
    if (event.kind == Kind::ENTER_FOREGROUND && !background_) return;
    // A refused event changes nothing, including background_, so the same switch can be posted
    // again later.
    if (filter_ && !filter_(event)) return;
    if (observer_) observer_(event);

    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    switch (event.kind) {
    case Kind::TOUCH_BEGAN:
        dispatcher->dispatchTouchBegan(event.id, event.location);
        break;
    case Kind::TOUCH_MOVED:
        dispatcher->dispatchTouchMoved(event.id, event.location);
        break;
    case Kind::TOUCH_ENDED:
        dispatcher->dispatchTouchEnded(event.id, event.location);
        break;
    case Kind::TOUCH_CANCELLED:
        dispatcher->dispatchTouchCancelled(event.id, event.location);
        break;
    case Kind::KEY_PRESSED:
        dispatcher->dispatchKeyPressed(event.key);
        break;
    case Kind::KEY_RELEASED:
        dispatcher->dispatchKeyReleased(event.key);
        break;
    case Kind::ENTER_BACKGROUND:
        // The state is set first, so a repeat posted from within the callbacks is ignored. Touches
        // are cancelled before the application is told, so none remains held while it is in the
        // background.
        background_ = true;
        dispatcher->cancelAllTouches();
        app_.applicationDidEnterBackground();
        break;
    case Kind::ENTER_FOREGROUND:
        background_ = false;
        app_.applicationWillEnterForeground();
        break;
    }
}

void Platform::touchBegan(int id, Vec2 location)
{
    post(PlatformEvent::touch(PlatformEvent::Kind::TOUCH_BEGAN, id, location));
}

void Platform::touchMoved(int id, Vec2 location)
{
    post(PlatformEvent::touch(PlatformEvent::Kind::TOUCH_MOVED, id, location));
}

void Platform::touchEnded(int id, Vec2 location)
{
    post(PlatformEvent::touch(PlatformEvent::Kind::TOUCH_ENDED, id, location));
}

void Platform::touchCancelled(int id, Vec2 location)
{
    post(PlatformEvent::touch(PlatformEvent::Kind::TOUCH_CANCELLED, id, location));
}

void Platform::keyPressed(KeyCode key)
{
    post(PlatformEvent::keyEvent(PlatformEvent::Kind::KEY_PRESSED, key));
}

void Platform::keyReleased(KeyCode key)
{
    post(PlatformEvent::keyEvent(PlatformEvent::Kind::KEY_RELEASED, key));
}

void Platform::keyTap(KeyCode key)
{
    // Two separate events with no frame between them; a filter judges each on its own.
    keyPressed(key);
    keyReleased(key);
}

void Platform::enterBackground()
{
    post(PlatformEvent::lifecycle(PlatformEvent::Kind::ENTER_BACKGROUND));
}

void Platform::enterForeground()
{
    post(PlatformEvent::lifecycle(PlatformEvent::Kind::ENTER_FOREGROUND));
}

// --- output --------------------------------------------------------------------------------

GLRenderer* Platform::getRenderer() const
{
    return surface_ ? &surface_->getRenderer() : nullptr;
}

bool Platform::saveScreenshot(const std::string& path, std::string* error)
{
    // The message is written only if the caller passed somewhere to put it; the return value tells
    // of the failure either way.
    if (!surface_) {
        if (error) *error = "no graphics to take a screenshot of";
        return false;
    }
    return surface_->getRenderer().saveScreenshot(path, error);
}

} // namespace engine
