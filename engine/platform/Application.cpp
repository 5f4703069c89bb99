#include "engine/platform/Application.h"

#include "engine/base/Diagnostics.h"
#include "engine/base/Random.h"
#include "engine/io/Files.h"
#include "engine/io/Store.h"
#include "engine/platform/Device.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/SdlPlatform.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace engine {

namespace {
// Not owned: the constructor sets it and the destructor clears it.
Application* current = nullptr;
} // namespace

Application* Application::getInstance()
{
    return current;
}

Application::Application()
{
    current = this;
}

Application::~Application()
{
    // An instance that is no longer the registered one must not clear the pointer of its
    // successor.
    if (current == this) current = nullptr;
}

void Application::applyProcessOptions(const LaunchOptions& options)
{
    if (options.seed)
        Random::seed(*options.seed);
    else
        Random::seedFromClock();
    if (!options.storePath.empty()) Store::open(options.storePath);
    if (!options.assetRoot.empty()) Files::getInstance().setAssetRoot(options.assetRoot);
    Device::setDPIOverride(options.dpi);
    Device::setLanguageOverride(options.languageCode);
}

int Application::run(const LaunchOptions& options)
{
    options_ = options;
    applyProcessOptions(options);
#ifdef __GLIBC__
    // Pictures are decoded, turned round and uploaded once per page, a few megabytes at a
    // time. The C library would raise its threshold for mapping such blocks of their own
    // after the first is freed and take the next ones from the heap, where they leave
    // holes it keeps for good: a fixed threshold hands every large block back when freed.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    std::string error;

    if (options.isHeadless()) {
        Platform::Config config;
        config.width = options.windowWidth;
        config.height = options.windowHeight;
        config.graphics = options.hasGraphics();
        // A run without a window is a machine's, not a listener's: it never takes the
        // sound device.
        config.audio = Platform::AudioMode::SILENT;
        HeadlessPlatform platform(*this, config);
        if (platformHook_ && !platformHook_(platform)) return 1;
        if (!platform.launch(&error)) {
            diagnostic("%s", error.c_str());
            return 1;
        }
        return platform.run(options.frames, options.screenshotPath);
    }

#ifdef __EMSCRIPTEN__
    // In a browser run() hands the loop to the page and this frame is given up (the
    // exception that leaves it restores the stack pointer on its way out): the platform
    // must outlive it, so it lives on the heap for as long as the page.
    SdlPlatform& platform = *new SdlPlatform(*this, options);
#else
    SdlPlatform platform(*this, options);
#endif
    if (platformHook_ && !platformHook_(platform)) return 1;
    if (!platform.launch(&error)) {
        diagnostic("%s%s", error.c_str(),
                   platform.didApplicationRefuse()
                       ? ""
                       : " (--headless runs without a display, --no-gl without graphics)");
        return 1;
    }
    return platform.run();
}

} // namespace engine
