/*
 * Runs the application unseen: the window flags are cleared before the base class gets its
 * configuration, links are captured for the object's lifetime, and run() repeats fixed frames.
 */
#include "engine/platform/HeadlessPlatform.h"

#include "engine/base/Diagnostics.h"
#include "engine/platform/Device.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {

Platform::Config hidden(Platform::Config config)
{
    config.visible = false;
    config.fullscreen = false;
    return config;
}

} // namespace

HeadlessPlatform::HeadlessPlatform(Application& app, const Config& config) : Platform(app, hidden(config))
{
    Device::setURLOpener([this](const std::string& url) {
        openedURLs_.push_back(url);
        diagnostic("headless, not opening %s", url.c_str());
        return true;
    });
}

HeadlessPlatform::~HeadlessPlatform()
{
    // Runs while openedURLs_ still exists, so a link the application opens on termination is still
    // recorded; the opener goes afterwards because it captures this.
    shutdown();
    Device::setURLOpener({});
}

int HeadlessPlatform::run(int frames, const std::string& screenshotPath)
{
    Director* director = Director::getInstance();
    for (int i = 0; (frames <= 0 || i < frames) && !director->isEnding(); ++i)
        fixedFrame();
    if (screenshotPath.empty()) return 0;
    std::string error;
    if (!saveScreenshot(screenshotPath, &error)) {
        diagnostic("cannot write the screenshot %s: %s", screenshotPath.c_str(), error.c_str());
        return 1;
    }
    return 0;
}

} // namespace engine
