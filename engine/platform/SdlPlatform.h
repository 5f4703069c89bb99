#pragma once

#include "engine/platform/LaunchOptions.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SdlEventTranslator.h"

namespace engine {

// The application in a window on the desktop: an SDL window titled with the program's name
// (resizable, high-density aware, or filling the screen) with an OpenGL ES 2.0
// context, the sound output (or silence with --mute), and the loop.
//
// The loop, once per display frame: take every waiting event (fingers, keys, window
// changes; see SdlEventTranslator), hand the wall time since the last frame to the
// director (which runs fixed steps of its frame interval, with capped catch-up, and
// draws once), and swap with vertical sync. Where the driver has no vertical sync, or
// ignores it, the loop sleeps out the rest of the frame interval instead of spinning.
// While the director's animation is stopped (the app is in the background) nothing is
// drawn and the loop sleeps until an event comes. A resize sets the director's frame
// size (and the renderer's viewport) to the new drawable size.
//
// With a frame count (--frames, --screenshot) every frame is exactly one fixed step, so
// the run is the same on any machine; the screenshot is the last frame, read back
// before it is swapped.
//
// In a browser the page's frame callback runs the loop instead (see browserFrame): run()
// hands it over and never returns.
//
// The loop ends when the director is asked to end, the window is closed (or the
// process is told to quit), or the frame count is reached. While the window exists, a
// fatal data error also shows its message in a message box.
class SdlPlatform final : public Platform {
public:
    SdlPlatform(Application& app, const LaunchOptions& options);
    ~SdlPlatform() override;

    // After launch(): runs the loop, returns the exit status (0; 1 when the screenshot
    // cannot be written).
    int run();

protected:
    void onSurfaceReady() override;
    void onShutdown() override;

private:
    void pumpEvents(bool wait);
    void handle(const SDL_Event& event);
    void updateGeometry(bool live);
#ifdef __EMSCRIPTEN__
    // One pass of the loop, called by the browser before it paints: events, the steps due
    // for the time since the last call (the same fixed steps as on the desktop) and drawing.
    static void browserFrame(void* platform);
    double browserLast_ = 0;
#endif

    LaunchOptions options_;
    SdlEventTranslator translator_;
    bool quit_ = false;
};

} // namespace engine
