#pragma once

#include "engine/platform/Application.h"
#include "engine/platform/Device.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/render/Image.h"
#include "support/HeadlessAppConfig.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace test {

// The screenshot tests draw the app for real, on an offscreen GL surface the size of a phone
// held sideways, and leave their pictures in <build>/screenshots for a person to look at.
inline constexpr int SCREEN_WIDTH = 1136, SCREEN_HEIGHT = 640;
inline const std::string SCREENSHOT_FOLDER = WEXMOOR_BUILD_DIR "/screenshots";

// The app launched on that surface at 320 dpi (the xxhdpi content); null, with the reason,
// where the machine has no offscreen GL. The density stays overridden until the test puts it
// back, once the platform is gone.
inline std::unique_ptr<engine::HeadlessPlatform> launchOffscreen(engine::Application& app, std::string* error)
{
    engine::Device::setDPIOverride(320);
    auto platform =
        std::make_unique<engine::HeadlessPlatform>(app, headlessAppConfig(SCREEN_WIDTH, SCREEN_HEIGHT, true));
    if (!platform->launch(error)) return nullptr;
    std::filesystem::create_directories(SCREENSHOT_FOLDER);
    return platform;
}

// Saves the latest frame under that name in the screenshot folder and reads it back.
inline engine::Image shootFrame(engine::HeadlessPlatform& platform, const std::string& name)
{
    const std::string path = SCREENSHOT_FOLDER + "/" + name;
    std::string error;
    EXPECT_TRUE(platform.saveScreenshot(path, &error)) << error;
    engine::Image image;
    EXPECT_TRUE(image.load(path, &error)) << error;
    return image;
}

} // namespace test
