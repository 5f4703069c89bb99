#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// How the launcher was asked to run, as LaunchOptionParser read it from the command
// line. Plain data: the application reads it (Application::getLaunchOptions()) and
// the platform acts on it.
//
// Sizes are in window points (pixels unless the desktop scales windows). A `frames`
// count of 0 means "until the app ends". Unset optionals mean "ask the machine": the
// seed then comes from the clock, the dpi from the window, the language from the
// system's locale.
//
// Options the game registered with the parser land in gameOptions, in the order
// given, with their value ("" for flags); the same option given twice is there twice
// and value() returns the last.
struct LaunchOptions {
    // 16:9 at the design height: one pixel per design unit, and the wide visible area
    // most phones have.
    static constexpr int DEFAULT_WINDOW_WIDTH = 1136;
    static constexpr int DEFAULT_WINDOW_HEIGHT = 640;

    int windowWidth = DEFAULT_WINDOW_WIDTH;
    int windowHeight = DEFAULT_WINDOW_HEIGHT;
    bool fullscreen = false;
    // Offscreen video driver with a real GL context; no window on screen.
    bool headless = false;
    // No graphics context at all: pure logic (implies headless).
    bool noGL = false;
    std::string screenshotPath;
    int frames = 0;
    std::optional<int> dpi;
    // Engine language code (Device::LanguageCode) given by --language.
    std::optional<int> languageCode;
    std::string storePath;
    std::string assetRoot;
    std::optional<uint64_t> seed;
    bool mute = false;

    std::vector<std::pair<std::string, std::string>> gameOptions;

    // True without a window on screen (--headless or --no-gl).
    bool isHeadless() const { return headless || noGL; }
    bool hasGraphics() const { return !noGL; }
    // Runs a fixed number of frames, each one fixed step (--frames or --screenshot).
    bool isFrameLimited() const { return frames > 0; }

    // Whether a game option was given (name with its dashes, "--level").
    bool has(const std::string& name) const;
    // Its last value; nothing when it was not given.
    std::optional<std::string> value(const std::string& name) const;
};

} // namespace engine
