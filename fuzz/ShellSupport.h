#pragma once

// What the fuzzers of the menu pages and of the font share: the game's built content linked
// into the fuzzer's own folder (leaving out the file under test, which is the input), and the
// process-wide services the pages use, on a headless director with a silent audio backend
// and a store in memory, in English.

#include "FuzzSupport.h"

#include "app/AppData.h"
#include "app/AppLanguage.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SilentBackend.h"
#include "engine/io/Store.h"
#include "engine/platform/Device.h"
#include "engine/scene/Director.h"

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <system_error>

namespace fuzz {

// Links each entry of the built content folder into the density folder, except those named.
inline void linkContent(std::initializer_list<std::string> leftOut)
{
    const std::filesystem::path built = WEXMOOR_CONTENT_DIR;
    for (const auto& entry : std::filesystem::directory_iterator(built)) {
        const std::string name = entry.path().filename().string();
        if (std::find(leftOut.begin(), leftOut.end(), name) != leftOut.end()) continue;
        const std::filesystem::path link = contentFolder() / "d" / name;
        std::error_code ignored;
        if (!std::filesystem::exists(std::filesystem::symlink_status(link, ignored)))
            std::filesystem::create_symlink(entry.path(), link);
    }
}

// Points the file search at the fuzzer's folder and starts the services a page needs. Once.
inline bool startShell(std::initializer_list<std::string> leftOut)
{
    linkContent(leftOut);
    engine::Files::getInstance().setAssetRoot(contentFolder().string());
    engine::Files::getInstance().setSearchPath("d");
    engine::Store::open(":memory:");
    engine::Audio::getInstance()->setBackend(std::make_unique<engine::SilentBackend>());
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    director->setRenderer(nullptr);
    director->setFrameSize({960, 640});
    director->setDesignResolutionSize({960, 640});
    engine::Device::setLanguageOverride(engine::Device::ENGLISH);
    engine::CatchDataErrors catching;
    try {
        AppData::getInstance()->loadData();
        AppData::getInstance()->scale = 1;
        AppLanguage::getInstance()->loadLanguage();
    } catch (const engine::DataError&) {
        return false;
    }
    return true;
}

} // namespace fuzz
