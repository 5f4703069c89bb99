#pragma once

#include "engine/platform/LaunchOptions.h"

#include <functional>

namespace engine {

class Platform;

// The bits of the frame buffer and the depth and stencil buffers the graphics context
// is asked for. A platform that cannot give them tries again without depth, stencil
// and multisampling (with a line on stderr) before it gives up.
struct GLContextAttributes {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
    // Samples per pixel; 0 for none.
    int multisamplingCount = 0;
    constexpr bool operator==(const GLContextAttributes&) const = default;
};

// The application: what the game derives from to be told by the engine when it starts
// and when it goes to the background and comes back (its delegate). One instance at a
// time, made by the launcher and living until run() returns; getInstance() names it.
//
// Order of calls, all on the main thread:
//   initGLContextAttributes()        before the graphics context is made (also when
//                                    running without graphics, so the order is the same)
//   applicationDidFinishLaunching()  once the window, the context, the renderer and the
//                                    director's frame size are in place; false ends the run
//   applicationDidEnterBackground()  the window was minimised or lost the focus
//   applicationWillEnterForeground() it was restored or got the focus back
// The background and foreground calls alternate, starting with the background one;
// neither repeats. The application stops the director's animation itself when it goes
// to the background (and starts it again on return); the platform then waits for
// events instead of drawing.
//
// run() owns the loop: it applies the launch options that concern the whole process
// (seed, store, asset root, device overrides), opens the platform they ask for (a
// window, an offscreen context, or no graphics), launches and runs until the director
// is asked to end, the window is closed or the frame count is reached. It returns the
// process's exit status.
class Application {
public:
    // The application being run (or at least made); null when none exists.
    static Application* getInstance();

    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Sets the attributes with setGLContextAttributes; the default keeps the ones above.
    virtual void initGLContextAttributes() {}
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    // The platform is about to shut down (a window closed, the frames asked for run): the
    // last moment the scenes are still there.
    virtual void applicationWillTerminate() {}

    void setGLContextAttributes(const GLContextAttributes& attributes) { glAttributes_ = attributes; }
    const GLContextAttributes& getGLContextAttributes() const { return glAttributes_; }

    // What the launcher was asked for (defaults until run() starts, or until a test
    // platform sets them).
    const LaunchOptions& getLaunchOptions() const { return options_; }
    void setLaunchOptions(const LaunchOptions& options) { options_ = options; }

    int run(const LaunchOptions& options);

    // Called by run() once the process options are applied and the platform is made, just
    // before it launches: where a recorder or a replay attaches to it (and reads or fills
    // the store the options opened). False ends the run with status 1 before the launch.
    using PlatformHook = std::function<bool(Platform&)>;
    void setPlatformHook(PlatformHook hook) { platformHook_ = std::move(hook); }

    // Seeds the random source (from the clock without --seed), opens the store asked
    // for, sets the asset root and the device's density and language overrides.
    static void applyProcessOptions(const LaunchOptions& options);

private:
    GLContextAttributes glAttributes_;
    LaunchOptions options_;
    PlatformHook platformHook_;
};

} // namespace engine
