#pragma once

#include "app/AppData.h"
#include "app/AppLanguage.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SilentBackend.h"
#include "engine/io/Files.h"
#include "engine/io/Store.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "shell/PageTable.h"
#include "support/DirectorFixture.h"

#include <memory>
#include <string>

namespace test {

// The application shell on the headless director with the game's own content (the build's
// assets, xxhdpi unless a test picks the folder), a store in memory and a silent audio
// backend that records its calls, and the texts read afresh from that content. What the shell
// changes of the process-wide state (the file search, the asset scale, the content scale,
// the caches) is put back afterwards.
class ShellFixture : public DirectorFixture {
protected:
    engine::SilentBackend* silent = nullptr;

    void SetUp() override
    {
        DirectorFixture::SetUp();
        // The app's pages, as the app hands them to the page switch at start-up.
        PageTable::install();
        engine::Files& files = engine::Files::getInstance();
        savedRoot_ = files.getAssetRoot();
        savedSearchPath_ = files.getSearchPath();
        files.setAssetRoot(WEXMOOR_BUILD_DIR "/assets");
        files.setSearchPath("xxhdpi");
        engine::Store::open(":memory:");
        // The texts of this content in the language the store and the device name, as a
        // fresh start reads them: what an earlier test loaded (from other content, or none)
        // must not show through.
        AppLanguage::getInstance()->loadLanguage();
        auto backend = std::make_unique<engine::SilentBackend>();
        silent = backend.get();
        engine::Audio::getInstance()->setBackend(std::move(backend));
        savedScale_ = AppData::getInstance()->scale;
        AppData::getInstance()->scale = 1;
    }

    void TearDown() override
    {
        DirectorFixture::TearDown();
        director->setContentScaleFactor(1);
        engine::SpriteFrameCache::getInstance().removeAllSpriteFrames();
        engine::TextureCache::getInstance().removeAllTextures();
        engine::Audio::getInstance()->setBackend(nullptr);
        AppData::getInstance()->scale = savedScale_;
        AppData::getInstance()->currentGame = nullptr;
        engine::Files& files = engine::Files::getInstance();
        files.setAssetRoot(savedRoot_);
        files.setSearchPath(savedSearchPath_);
    }

private:
    std::string savedRoot_;
    std::string savedSearchPath_;
    float savedScale_ = 1;
};

} // namespace test
