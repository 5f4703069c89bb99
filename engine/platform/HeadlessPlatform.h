#pragma once

#include "engine/platform/Platform.h"

#include <string>
#include <vector>

namespace engine {

// The application without a window on screen, driven frame by frame by its caller: a
// test, the autoplay bot, a replay, or a `--headless` / `--no-gl` run of the launcher.
//
// Graphics are optional: with them, a real GLES2 context on SDL's offscreen video
// driver draws every frame (and screenshots can be taken); without, the director has
// no renderer and frames only advance the game. The frame size is the configured size
// in pixels either way, so the game lays itself out as in a window of that size.
//
// Time is whatever the caller says: frame(dt) or fixedFrame() (one fixed step), never
// the wall clock. Input comes from the Platform calls, in design units.
//
// Links are never opened: while the platform exists, Device::openURL records the
// addresses it would open (after its usual checks) in openedURLs() and prints one line
// on stderr for each, instead of starting a browser.
class HeadlessPlatform final : public Platform {
public:
    // Not visible whatever `config` says.
    HeadlessPlatform(Application& app, const Config& config);
    ~HeadlessPlatform() override;

    // Runs frames of one fixed step until the director is asked to end or, when
    // `frames` > 0, that many frames have run; then writes the screenshot when a path
    // is given. Returns the exit status: 0, or 1 when the screenshot cannot be written.
    int run(int frames, const std::string& screenshotPath = "");

    const std::vector<std::string>& openedURLs() const { return openedURLs_; }

private:
    std::vector<std::string> openedURLs_;
};

} // namespace engine
