#pragma once

#include "engine/base/Math.h"
#include "engine/base/ProgramIdentity.h"
#include "engine/platform/Application.h"

#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

class GLRenderer;

// An SDL window with a current OpenGL ES 2.0 context and the GLES2 renderer drawing
// into it: what the platforms draw on, visible or not (a hidden window under the
// offscreen video driver is the headless case).
//
// Sizes: the window in points (what SDL's mouse coordinates use) and its drawable in
// pixels (what GL draws into, larger on a high-density desktop). The renderer's
// viewport follows the drawable: call updateViewport() after a resize.
//
// Lifetime: made after SDL's video subsystem is started, destroyed before it stops. The
// first surface loads the GL library for the rest of the process.
// GLContext::isAvailable() is true from creation to destruction; the renderer goes
// first, while its context is still current.
class GLSurface {
public:
    struct Config {
        std::string title = programIdentity().displayName;
        int width = LaunchOptions::DEFAULT_WINDOW_WIDTH;
        int height = LaunchOptions::DEFAULT_WINDOW_HEIGHT;
        bool fullscreen = false;
        bool hidden = false;
        bool resizable = true;
    };

    // Null, with the reason in `error`, when no window or context can be had.
    static std::unique_ptr<GLSurface> create(const Config& config, const GLContextAttributes& attributes,
                                             std::string& error);
    ~GLSurface();
    GLSurface(const GLSurface&) = delete;
    GLSurface& operator=(const GLSurface&) = delete;

    SDL_Window* getWindow() const { return window_; }
    GLRenderer& getRenderer() const { return *renderer_; }
    Size getWindowSize() const;
    Size getDrawableSize() const;
    void updateViewport();

    // Asks for vertical sync; false when the driver will not do it.
    bool enableVsync();
    void swap();
    // Waits until the frame's drawing is done. A surface that is never swapped (offscreen)
    // needs it once a frame, or the driver keeps queueing the frames' work and memory.
    void finish();

private:
    GLSurface() = default;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr; // SDL_GLContext
    std::unique_ptr<GLRenderer> renderer_;
};

} // namespace engine
