#include "shell/AppDelegate.h"

#include "app/AppData.h"
#include "app/AppLayer.h"
#include "app/AppSound.h"
#include "app/InterfaceUtils.h"
#include "app/SceneControl.h"
#include "engine/base/Diagnostics.h"
#include "engine/io/FatalError.h"
#include "engine/io/Files.h"
#include "engine/platform/Device.h"
#include "engine/render/Font.h"
#include "engine/scene/Director.h"
#include "game/Game.h"
#include "game/GameResume.h"
#include "shell/PageTable.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

using namespace engine;

namespace {

constexpr Size DESIGN_SIZE{960, 640};

} // namespace

engine::ProgramIdentity AppDelegate::identity()
{
    return {.displayName = "Wexmoor",
            .organisation = "Wexmoor",
            .programName = "wexmoor",
            .assetRootVariable = "WEXMOOR_ASSETS"};
}

AppDelegate::AssetDensity AppDelegate::assetDensityFor(int dpi)
{
    if (dpi <= HDPI_MAX_DPI) return {"hdpi", 0.5f};
    return {"xxhdpi", 1.0f};
}

AppDelegate::AppDelegate(WallClock clock)
{
    PageTable::install();
    setWallClock(std::move(clock));
}

AppDelegate::~AppDelegate()
{
    AppData::getInstance()->wallClock = nullptr;
}

void AppDelegate::setWallClock(WallClock clock)
{
    if (clock)
        clock_ = std::move(clock);
    else
        clock_ = [] { return std::time(nullptr); };
    // The pages read the day through the same clock, so a recorded session sees its own day.
    AppData::getInstance()->wallClock = [this] { return clock_(); };
}

GLContextAttributes AppDelegate::surfaceAttributes()
{
    // Everything is drawn in painter's order with blending: no depth test, no stencil, no
    // multisampling. A depth or stencil buffer would cost memory and a clear per frame for
    // nothing, and a software rasteriser fills upright quads on its fast path only
    // without them.
    GLContextAttributes attributes;
    attributes.redBits = attributes.greenBits = attributes.blueBits = attributes.alphaBits = 8;
    attributes.depthBits = 0;
    attributes.stencilBits = 0;
    attributes.multisamplingCount = 0;
    return attributes;
}

void AppDelegate::initGLContextAttributes()
{
    setGLContextAttributes(surfaceAttributes());
}

bool AppDelegate::applicationDidFinishLaunching()
{
    // The view is the platform's window (titled "Wexmoor"), made before this is called, and
    // the engine draws with an orthographic 2-D projection only: neither needs setting up.
    Director* director = Director::getInstance();
    director->setAnimationInterval(1.0 / 60);
    director->setDisplayStats(false);

    float frameHeight = director->getFrameSize().height;
    director->setDesignResolutionSize(DESIGN_SIZE);
    float contentScale = frameHeight / DESIGN_SIZE.height;
    director->setContentScaleFactor(contentScale);

    int dpi = Device::getDPI();
    AssetDensity density = assetDensityFor(dpi);
    if (!Files::getInstance().setSearchPath(density.folder)) return false;

    AppData* data = AppData::getInstance();
    data->dpi = float(dpi);
    data->scale = contentScale / density.divisor;

    data->loadData();
    // Every page and overlay writes with the one font: a file that does not open stops the
    // game here with one line, not after each label has failed on its own.
    std::string fontError;
    if (!Font::get(InterfaceUtils::FONT, 16, 0, &fontError))
        fatalDataError(InterfaceUtils::FONT, "", fontError);
    AppSound::getInstance();
    // A level asked for on the command line opens at once, in place of the start page.
    const LaunchOptions& options = getLaunchOptions();
    if (std::optional<std::string> level = options.value(Game::LEVEL_OPTION))
        return Game::openLevel(std::atoi(level->c_str()));
    if (std::optional<std::string> file = options.value(WATCH_OPTION)) return watchFile(*file);
    if (options.has(GameResume::OPTION)) {
        if (GameResume::open()) return true;
        // Nothing to resume: the start page, as on any launch.
    }
    SceneControl::gotoScene(SCENE_START);
    return true;
}

bool AppDelegate::watchFile(const std::string& path)
{
    std::string error;
    std::optional<GameRecording> recording = GameRecording::load(path, error);
    if (recording) {
        error = recording->checkFits();
        if (!error.empty()) error = path + ": " + error;
    }
    if (!recording || !error.empty()) {
        diagnostic("replay %s", error.c_str());
        watchStatus_ = 1;
        return false;
    }
    watchStatus_ = 0;
    watched_ = *recording;
    return Game::openRecording(*recording, Game::Playback::WATCH, [this, shown = path] {
        Game* game = AppData::getInstance()->currentGame;
        GameRecording::Result seen;
        if (game) {
            std::array<long, 3> counters = game->resultCounters();
            seen = {game->getReplayCrashStep(), counters[0], counters[1], counters[2]};
        }
        std::string line = "replay " + shown + ": " + describe(seen);
        bool same = !watched_.result || seen == *watched_.result;
        if (watched_.result)
            line +=
                same ? ", as recorded" : "; differs from the recording (" + describe(*watched_.result) + ")";
        std::printf("%s\n", line.c_str());
        watchStatus_ = same ? 0 : 3;
        Director::getInstance()->end();
    });
}

std::string AppDelegate::describe(const GameRecording::Result& result)
{
    return "landed " + std::to_string(result.landed) + ", counters " + std::to_string(result.extra1) +
           " and " + std::to_string(result.extra2) + ", crashed at step " + std::to_string(result.crashStep);
}

void AppDelegate::applicationDidEnterBackground()
{
    if (Game* game = AppData::getInstance()->currentGame) game->pauseGame();
    Director::getInstance()->stopAnimation();
    AppSound::getInstance()->pauseMusic();
    launchTime = clock_();
}

void AppDelegate::applicationWillTerminate()
{
    if (Game* game = AppData::getInstance()->currentGame) game->keepForResume();
}

void AppDelegate::applicationWillEnterForeground()
{
    Director::getInstance()->startAnimation();
    AppSound::getInstance()->resumeMusic();
    int seconds = int(std::difftime(clock_(), launchTime));
    if (AppLayer* layer = AppData::getInstance()->currentLayer)
        layer->applicationWillEnterForeground(seconds);
}
