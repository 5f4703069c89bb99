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
#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "game/Game.h"
#include "shell/PageTable.h"
#include "support/DirectorFixture.h"
#include "support/LinkedContentRoot.h"

#include <filesystem>
#include <memory>
#include <string>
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
        PageTable::install();
        engine::Store::open(":memory:");
        content =
            std::make_unique<LinkedContentRoot>("interface", std::initializer_list<const char*>{"languages"});
        std::filesystem::create_directory_symlink(std::filesystem::path(WEXMOOR_FIXTURES) / "interface" /
                                                      "languages",
                                                  content->folder() / "languages");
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
        content.reset();
        engine::Audio::getInstance()->setBackend(nullptr);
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
    std::unique_ptr<LinkedContentRoot> content;
};

} // namespace test
