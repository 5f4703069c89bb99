#pragma once

#include "engine/base/Math.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/LaunchOptions.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Application;
class GLRenderer;
class GLSurface;

// One thing that happened to the app from outside: a finger (location in design
// units, y up), a key, or a move to the background or back. What the platforms hand
// to the engine, and what a recorder keeps to replay a game.
struct PlatformEvent {
    enum class Kind : uint8_t {
        TOUCH_BEGAN,
        TOUCH_MOVED,
        TOUCH_ENDED,
        TOUCH_CANCELLED,
        KEY_PRESSED,
        KEY_RELEASED,
        ENTER_BACKGROUND,
        ENTER_FOREGROUND,
    };
    Kind kind = Kind::TOUCH_BEGAN;
    int id = 0; // the finger
    Vec2 location;
    KeyCode key = KeyCode::KEY_NONE;

    static PlatformEvent touch(Kind kind, int id, Vec2 location)
    {
        return {kind, id, location, KeyCode::KEY_NONE};
    }
    static PlatformEvent keyEvent(Kind kind, KeyCode key) { return {kind, 0, Vec2(), key}; }
    static PlatformEvent lifecycle(Kind kind) { return {kind, 0, Vec2(), KeyCode::KEY_NONE}; }

    bool operator==(const PlatformEvent&) const = default;
};

// What a platform does whatever drives it: the launch of an application, display
// frames, input and background/foreground handed to the engine, the screenshot, and
// the tidy end. SdlPlatform drives it from a window's events and the wall clock,
// HeadlessPlatform from calls of a test, a bot or a replay.
//
// Launch, in this order: the application's initGLContextAttributes(); SDL video and
// the GL surface with those attributes (when graphics are wanted; a hidden window under
// SDL's offscreen driver when it is not to be seen); the renderer installed on the
// director and the frame size set to the drawable's pixels (without graphics: to the
// configured size, and no renderer); the audio output and its asset path resolver; then
// applicationDidFinishLaunching().
//
// Input is given in design units and reaches the director's event dispatcher at once;
// the event filter, when set, may drop an event (a replay shuts out the window's own
// input), and the event observer hears every event that passes, first (a recorder).
//
// One frame, in this order: the frame time source (when set) says the elapsed time in
// place of the caller's (a replay runs its recorded times); the frame-start hooks; the
// director's steps and drawing; the frame-end hooks (a recorder closes the frame).
// Background and foreground are state changes: a second call in the same direction
// does nothing, so the delegate hears of each change exactly once. Going to the
// background cancels the fingers that are down.
//
// Shutdown (also from the destructor): the director drops its scenes, the sprite-frame
// and texture caches are emptied (their textures belong to the context), the renderer,
// context and window go, and the audio device closes when this platform opened it. SDL
// video and the GL library, once started, stay up until the process ends.
class Platform {
public:
    enum class AudioMode {
        DEVICE, // open the sound output (silent, with a line on stderr, when there is none)
        SILENT, // a silent backend that records nothing
        KEEP,   // leave the audio backend as it is (tests install their own)
    };

    struct Config {
        int width = LaunchOptions::DEFAULT_WINDOW_WIDTH;
        int height = LaunchOptions::DEFAULT_WINDOW_HEIGHT;
        bool graphics = true;
        // A window on screen; otherwise SDL's offscreen video driver.
        bool visible = true;
        bool fullscreen = false;
        AudioMode audio = AudioMode::KEEP;
    };

    using EventObserver = std::function<void(const PlatformEvent&)>;
    // Called at the start of every frame(), before the director's steps: where a bot or a
    // replay hands over the input of that frame, as a window's events arrive between frames.
    using FrameStartHook = std::function<void(Platform&)>;
    // Called at the end of every frame(), after the director's steps and drawing.
    using FrameEndHook = std::function<void(Platform&)>;
    // Given the elapsed seconds the caller passed to frame(), returns the ones to run.
    using FrameTimeSource = std::function<double(double elapsedSeconds)>;
    // False drops the event before anyone hears of it.
    using EventFilter = std::function<bool(const PlatformEvent&)>;

    // The platform that is launched (the last one, when a test makes several); null when
    // none is.
    static Platform* getRunning();

    Platform(Application& app, const Config& config);
    virtual ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    // False, with the reason in `error`, when the window, the context, the renderer or
    // the application's launch failed (everything made so far is taken down again).
    bool launch(std::string* error = nullptr);
    bool isLaunched() const { return launched_; }
    // After a failed launch: true when everything was up and the application's own
    // launch returned false.
    bool didApplicationRefuse() const { return applicationRefused_; }
    void shutdown();

    // One display frame: the director runs the fixed steps due for `elapsedSeconds` of
    // time and draws. Returns the steps run.
    int frame(double elapsedSeconds);
    // One frame of exactly one fixed step (the director's frame interval).
    int fixedFrame();
    uint64_t getFrameCount() const { return frames_; }
    // Elapsed seconds of the frame running (or of the last one), after the time source.
    double getFrameElapsed() const { return frameElapsed_; }

    // --- input (design units) ------------------------------------------------
    void post(const PlatformEvent& event);
    void touchBegan(int id, Vec2 location);
    void touchMoved(int id, Vec2 location);
    void touchEnded(int id, Vec2 location);
    void touchCancelled(int id, Vec2 location);
    void keyPressed(KeyCode key);
    void keyReleased(KeyCode key);
    // Pressed, then released.
    void keyTap(KeyCode key);

    void enterBackground();
    void enterForeground();
    bool isInBackground() const { return background_; }

    void setEventObserver(EventObserver observer) { observer_ = std::move(observer); }
    // Hooks run in the order added; they live until shutdown().
    void addFrameStartHook(FrameStartHook hook) { frameStartHooks_.push_back(std::move(hook)); }
    // Likewise, in the order added; they live until shutdown().
    void addFrameEndHook(FrameEndHook hook) { frameEndHooks_.push_back(std::move(hook)); }
    // Both, like the hooks, are dropped by shutdown().
    void setFrameTimeSource(FrameTimeSource source) { frameTimeSource_ = std::move(source); }
    // True while a time source drives the frames: they then run in the background too, since
    // what they hand over (a replay's foreground) may be what brings the app back.
    bool hasFrameTimeSource() const { return static_cast<bool>(frameTimeSource_); }
    void setEventFilter(EventFilter filter) { filter_ = std::move(filter); }

    // --- output --------------------------------------------------------------
    // Null without graphics.
    GLSurface* getSurface() const { return surface_.get(); }
    GLRenderer* getRenderer() const;
    // The latest frame drawn as a PNG file (call after frame(), before the buffers are
    // swapped). False with the reason when there are no graphics or the file cannot be
    // written.
    bool saveScreenshot(const std::string& path, std::string* error = nullptr);

    Application& getApplication() const { return app_; }
    const Config& getConfig() const { return config_; }

protected:
    // After the surface is made and before the application launches (a window's
    // fatal-error box).
    virtual void onSurfaceReady() {}
    // Before the surface goes.
    virtual void onShutdown() {}
    // The frame size follows the drawable: at launch the layout is made for it; `live` (a
    // resize while the game runs) re-centres the view on the running scene's layout.
    void updateFrameSize(bool live = false);

private:
    Application& app_;
    Config config_;
    std::unique_ptr<GLSurface> surface_;
    bool audioOpened_ = false;
    bool launched_ = false;
    bool applicationRefused_ = false;
    bool background_ = false;
    uint64_t frames_ = 0;
    double frameElapsed_ = 0;
    EventObserver observer_;
    EventFilter filter_;
    FrameTimeSource frameTimeSource_;
    std::vector<FrameStartHook> frameStartHooks_;
    std::vector<FrameEndHook> frameEndHooks_;
};

} // namespace engine
