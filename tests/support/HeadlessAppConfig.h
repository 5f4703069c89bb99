#pragma once

#include "engine/platform/Platform.h"

namespace test {

// The platform set-up of the tests that launch the whole app headless: a frame of
// width × height pixels, drawn offscreen when `graphics` is on, audio left as the test set it.
inline engine::Platform::Config headlessAppConfig(int width, int height, bool graphics)
{
    engine::Platform::Config config;
    config.width = width;
    config.height = height;
    config.graphics = graphics;
    if (graphics) config.visible = false;
    config.audio = engine::Platform::AudioMode::KEEP;
    return config;
}

} // namespace test
