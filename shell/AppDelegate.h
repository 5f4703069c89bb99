#pragma once

#include "engine/base/ProgramIdentity.h"
#include "engine/platform/Application.h"
#include "game/GameRecording.h"

#include <ctime>
#include <functional>
#include <string>

// The game's application object: what the engine calls at launch and when the app goes
// to the background or comes back. One instance for the life of the process, made by the
// launcher (or a test), which runs it.
//
// Launch sets up the view (960 × 640 design resolution with a fixed height, content scale
// = frame height ÷ 640, one frame per 1/60 s, no on-screen statistics), picks the asset
// folder by the screen's density (240 dpi or less: "hdpi", whose art is drawn at half a
// pixel per design unit; more: "xxhdpi", one pixel per unit) as the only search path,
// stores the density and the asset scale in AppData, reads the object definitions, starts
// the sound and shows the start page.
//
// The background and foreground notices pause a game in play, stop and restart the frame
// loop and the music, and tell the page on stage how many whole seconds the app was away.
// That is wall-clock time, the one place the game reads the clock; it is read through an
// injectable clock (std::time by default) so tests can say what time it is.
class AppDelegate final : public engine::Application {
public:
    // Seconds since the epoch, as std::time gives them.
    using WallClock = std::function<std::time_t()>;

    // The assets of one screen density: the folder and its divisor (design units per
    // pixel of its art).
    struct AssetDensity {
        const char* folder;
        float divisor;
    };
    static constexpr int HDPI_MAX_DPI = 240;
    static AssetDensity assetDensityFor(int dpi);

    // The names the engine shows and files the game under: window and message-box title
    // "Wexmoor", preferences in the "Wexmoor/Wexmoor" folder, "wexmoor: " before each
    // diagnostic, the asset root from $WEXMOOR_ASSETS. The launcher hands it to the engine
    // (engine::setProgramIdentity) before anything else.
    static engine::ProgramIdentity identity();

    // An empty clock reads std::time.
    explicit AppDelegate(WallClock clock = {});
    ~AppDelegate() override;
    AppDelegate(const AppDelegate&) = delete;
    AppDelegate& operator=(const AppDelegate&) = delete;

    // The frame buffer the game draws on: 8 bits a channel, no depth, stencil or
    // multisampling (what initGLContextAttributes asks for; the sprite benchmark uses it too).
    static engine::GLContextAttributes surfaceAttributes();

    void initGLContextAttributes() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    // A game in play is kept for resuming as it stands.
    void applicationWillTerminate() override;

    // The launcher's option that shows a recorded game (a best game, one received from
    // someone) in place of the start page and ends the app at its end, saying whether it
    // came to the recorded result.
    static constexpr const char* WATCH_OPTION = "--watch";
    // After a run with WATCH_OPTION: 0 as recorded, 1 a file refused, 3 another result.
    int getWatchStatus() const { return watchStatus_; }

    void setWallClock(WallClock clock);
    // When the app last went to the background (0 before it ever did).
    std::time_t getLaunchTime() const { return launchTime; }

private:
    bool watchFile(const std::string& path);
    static std::string describe(const GameRecording::Result& result);

    WallClock clock_;
    GameRecording watched_;
    int watchStatus_ = 0;
    std::time_t launchTime = 0;
};
