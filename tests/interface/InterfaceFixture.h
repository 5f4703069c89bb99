#pragma once

#include "InterfaceGame.h"
#include "app/AppData.h"
#include "app/AppLanguage.h"
#include "app/GoogleAnalyticsTracker.h"
#include "app/StoredKeys.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SilentBackend.h"
#include "engine/input/EventDispatcher.h"
#include "engine/io/Files.h"
#include "engine/io/Store.h"
#include "engine/platform/Device.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "game/Game.h"
#include "support/DirectorFixture.h"

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace test {

// The in-game interface on the headless director, on a running scene whose game layer is an
// InterfaceGame: the built content of the xxhdpi folder (the game's sheets loaded as the
// playing scene loads them) with the texts of tests/fixtures/interface/languages, in an asset
// root of links of its own; a memory store, silent audio, asset scale 1, a 960 × 640 view.
// Analytics reports and opened links are recorded.
class InterfaceFixture : public DirectorFixture {
protected:
    static constexpr int LEVEL_NUMBER = 1;

    void SetUp() override
    {
        DirectorFixture::SetUp();
        engine::Store::open(":memory:");
        composeAssetRoot();
        engine::Files& files = engine::Files::getInstance();
        previousRoot = files.getAssetRoot();
        previousSearchPath = files.getSearchPath();
        files.setAssetRoot(root.string());
        files.setSearchPath("xxhdpi");
        engine::Device::setLanguageOverride(engine::Device::ENGLISH);
        AppLanguage::getInstance()->loadLanguage();
        AppData::getInstance()->scale = 1.0f;
        auto backend = std::make_unique<engine::SilentBackend>();
        silent = backend.get();
        engine::Audio::getInstance()->setBackend(std::move(backend));
        for (const char* sheet :
             {"sprites.plist", "speed-interface.plist", "game-interface/game-interface.plist"})
            engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
        resetStatics();
        GoogleAnalyticsTracker::setReportListener(
            [this](const GoogleAnalyticsTracker::Report& report) { reports.push_back(report); });
        engine::Device::setURLOpener([this](const std::string& url) {
            openedURLs.push_back(url);
            return true;
        });

        scene = engine::Scene::create();
        director->runWithScene(scene);
        steps(1);
    }

    void TearDown() override
    {
        game.reset();
        scene.reset();
        DirectorFixture::TearDown();
        AppData::getInstance()->currentGame = nullptr;
        GoogleAnalyticsTracker::setReportListener({});
        engine::Device::setURLOpener({});
        engine::Device::setLanguageOverride(std::nullopt);
        resetStatics();
        engine::SpriteFrameCache::getInstance().removeAllSpriteFrames();
        engine::TextureCache::getInstance().removeAllTextures();
        engine::Audio::getInstance()->setBackend(nullptr);
        engine::Files& files = engine::Files::getInstance();
        files.setAssetRoot(previousRoot);
        files.setSearchPath(previousSearchPath);
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    static void resetStatics()
    {
        Game::gameStatus = Game::STATUS_IDLE;
        Game::GAME_SPEED_FAKTOR = 1.0;
        Game::LEVEL_SPEED_FAKTOR = 1.0;
        Game::PLANES_SPEED_FAKTOR = 1.0;
    }

    // The stand-in game of that level on the running scene.
    InterfaceGame* addGame(int number = LEVEL_NUMBER, Level kind = 0)
    {
        game = InterfaceGame::make(number, kind);
        scene->addChild(game);
        return game.get();
    }

    static std::string text(const char* section, const char* key)
    {
        return AppLanguage::getInstance()->getString(section, key);
    }

    // A finger pressed and lifted at a point of the screen.
    void tap(engine::Vec2 point, int id = 1)
    {
        engine::EventDispatcher* dispatcher = director->getEventDispatcher();
        dispatcher->dispatchTouchBegan(id, point);
        dispatcher->dispatchTouchEnded(id, point);
    }

    // A tap on the middle of a menu item, wherever it is on the screen.
    void tapItem(const engine::MenuItem* item)
    {
        ASSERT_NE(item, nullptr);
        engine::Size size = item->getContentSize();
        tap(item->convertToWorldSpace({size.width / 2, size.height / 2}));
    }

    // The analytics events of that category, in order.
    std::vector<GoogleAnalyticsTracker::Report> events(const std::string& category) const
    {
        std::vector<GoogleAnalyticsTracker::Report> found;
        for (const GoogleAnalyticsTracker::Report& report : reports)
            if (!report.scene && report.category == category) found.push_back(report);
        return found;
    }

    // The effects the sound played, in order.
    std::vector<std::string> playedEffects() const
    {
        std::vector<std::string> names;
        for (const engine::SilentBackend::Call& call :
             silent->callsOf(engine::SilentBackend::CallKind::PlayEffect))
            names.push_back(call.file);
        return names;
    }

    engine::RefPtr<engine::Scene> scene;
    engine::RefPtr<InterfaceGame> game;
    engine::SilentBackend* silent = nullptr;
    std::vector<GoogleAnalyticsTracker::Report> reports;
    std::vector<std::string> openedURLs;

private:
    void composeAssetRoot()
    {
        namespace fs = std::filesystem;
        const fs::path content = fs::path(WEXMOOR_BUILD_DIR) / "assets" / "xxhdpi";
        const fs::path texts = fs::path(WEXMOOR_FIXTURES) / "interface" / "languages";
        root = fs::path(::testing::TempDir()) / ("wexmoor-interface-" + std::to_string(::getpid()));
        fs::remove_all(root);
        const fs::path folder = root / "xxhdpi";
        fs::create_directories(folder);
        for (const fs::directory_entry& entry : fs::directory_iterator(content))
            if (entry.path().filename() != "languages")
                fs::create_symlink(entry.path(), folder / entry.path().filename());
        fs::create_directory_symlink(texts, folder / "languages");
    }

    std::filesystem::path root;
    std::string previousRoot;
    std::string previousSearchPath;
};

} // namespace test
