#pragma once

#include "app/AppData.h"
#include "app/GoogleAnalyticsTracker.h"
#include "app/SceneControl.h"
#include "app/StoredKeys.h"
#include "data/LevelCatalogue.h"
#include "engine/base/Random.h"
#include "engine/input/EventDispatcher.h"
#include "engine/io/Files.h"
#include "engine/io/Store.h"
#include "engine/scene/Scene.h"
#include "game/Game.h"
#include "objects/Airplane.h"
#include "objects/PathControl.h"
#include "progress/GameStatistics.h"
#include "shell/PageTable.h"
#include "support/DirectorFixture.h"
#include "support/LinkedContentRoot.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace test {

// Real playing scenes on the headless director: the built content of the xxhdpi folder
// (build/assets) with the scene fixtures of tests/fixtures/game/scenes beside its levels. The
// fixtures live in an asset root of their own made of links (the content's files, and each
// fixture folder as a level folder whose sheet is the harbour's), so the game reads
// everything through its ordinary file search. A memory store, a fixed seed, asset scale 1,
// a 960 × 640 view; every analytics report is recorded.
class GameSceneFixture : public DirectorFixture {
protected:
    void SetUp() override
    {
        DirectorFixture::SetUp();
        PageTable::install();
        engine::Store::open(":memory:");
        // A level opens straight into its game, as for a player who has seen the first-time
        // tutorial.
        StoredKeys::SHOW_FIRST_TIME_TUTORIAL.set(false);
        engine::Random::seed(11);
        composeAssetRoot();
        AppData::getInstance()->scale = 1.0f;
        AppData::getInstance()->loadData();
        resetStatics();
        GoogleAnalyticsTracker::setReportListener(
            [this](const GoogleAnalyticsTracker::Report& report) { reports.push_back(report); });
    }

    void TearDown() override
    {
        game = nullptr;
        scene.reset();
        DirectorFixture::TearDown();
        GoogleAnalyticsTracker::setReportListener({});
        resetStatics();
        content.reset();
    }

    static void resetStatics()
    {
        Game::gameStatus = Game::STATUS_IDLE;
        Game::GAME_SPEED_FAKTOR = 1.0;
        Game::LEVEL_SPEED_FAKTOR = 1.0;
        Game::PLANES_SPEED_FAKTOR = 1.0;
        Game::RUNWAY_COLOR.clear();
        Game::RUNWAY_SYMBOL.clear();
        PathControl::Path::clearPathList();
    }

    static LevelRecord record(const std::string& folder, int number = 1)
    {
        LevelRecord data;
        data.levelNumber = number;
        data.level = LevelCatalogue::levelForNumber(number);
        data.difficulty = 1;
        data.name = folder;
        data.folder = folder;
        data.active = true;
        return data;
    }

    // A scene fixture whose first schedule step waits this long has no traffic to speak of.
    static constexpr float QUIET_SECONDS = 600;

    // The scene of a level on stage, its first game started.
    void play(const LevelRecord& data)
    {
        scene = Game::createScene(data);
        ASSERT_TRUE(scene);
        director->runWithScene(scene);
        game = AppData::getInstance()->currentGame;
        ASSERT_NE(game, nullptr);
        // The quiet scene fixtures keep their hour without traffic: the game's early first
        // aircraft is meant for the shipped levels.
        std::optional<LevelRecord> shipped = LevelCatalogue::findLevel(data.levelNumber);
        if (!(shipped && shipped->folder == data.folder) && game->controller &&
            !game->controller->schedule.empty() &&
            game->controller->schedule.front().interval >= QUIET_SECONDS)
            game->controller->nextSpawnTimer = game->controller->schedule.front().interval;
    }

    void playFixture(const std::string& folder = "quiet", int number = 1) { play(record(folder, number)); }

    // A B737 of the player's in play at (x, y) (not held back at its entry distance, as an
    // entering aircraft is), heading along the clockwise angle, for the red runway.
    Airplane* addPlane(float x, float y, float angle = 0, const char* model = "B737", int runwayId = 1)
    {
        GameObject::IncomingObjectData data;
        data.x = x;
        data.y = y;
        data.angle = angle;
        data.planeId = model;
        data.runwayId = runwayId;
        data.player = USER;
        size_t before = game->aircraft.size();
        game->addPlane(data, {});
        if (game->aircraft.size() == before) return nullptr;
        auto* plane = dynamic_cast<Airplane*>(game->aircraft.back().get());
        if (plane) plane->setPosition(x, y);
        return plane;
    }

    // One finger from the aircraft through the points, moving at most 30 units at a time
    // (the path keeps a point every 35), then lifted.
    void drag(Airplane* plane, const std::vector<engine::Vec2>& points)
    {
        int id = nextTouch++;
        engine::Vec2 at = plane->getPosition();
        touchBegan(id, at);
        for (engine::Vec2 target : points) {
            engine::Vec2 d = target - at;
            int moves = std::max(1, int(std::ceil(d.length() / 30)));
            for (int k = 1; k <= moves; ++k)
                touchMoved(id, at + d * (float(k) / float(moves)));
            at = target;
        }
        touchEnded(id, at);
    }

    void touchBegan(int id, engine::Vec2 p) { director->getEventDispatcher()->dispatchTouchBegan(id, p); }
    void touchMoved(int id, engine::Vec2 p) { director->getEventDispatcher()->dispatchTouchMoved(id, p); }
    void touchEnded(int id, engine::Vec2 p) { director->getEventDispatcher()->dispatchTouchEnded(id, p); }
    void keyReleased(engine::KeyCode key = engine::KeyCode::KEY_BACK)
    {
        director->getEventDispatcher()->dispatchKeyReleased(key);
    }

    // The events reported with that action, in order.
    std::vector<GoogleAnalyticsTracker::Report> events(const std::string& action) const
    {
        std::vector<GoogleAnalyticsTracker::Report> found;
        for (const GoogleAnalyticsTracker::Report& report : reports)
            if (!report.scene && report.action == action) found.push_back(report);
        return found;
    }

    engine::RefPtr<engine::Scene> scene;
    Game* game = nullptr;
    int nextTouch = 1; // the finger id of the next drag
    std::vector<GoogleAnalyticsTracker::Report> reports;

private:
    void composeAssetRoot()
    {
        namespace fs = std::filesystem;
        const fs::path fixtures = fs::path(WEXMOOR_FIXTURES) / "game" / "scenes";
        content =
            std::make_unique<LinkedContentRoot>("game-scenes", std::initializer_list<const char*>{"levels"});
        const fs::path built = LinkedContentRoot::content() / "levels";
        const fs::path levels = content->folder() / "levels";
        fs::create_directories(levels);
        for (const fs::directory_entry& entry : fs::directory_iterator(built))
            fs::create_symlink(entry.path(), levels / entry.path().filename());
        for (const fs::directory_entry& entry : fs::directory_iterator(fixtures)) {
            std::string name = entry.path().filename().string();
            fs::create_symlink(entry.path(), levels / name);
            // The sheet names its texture beside it: levels/harbour.png, linked above.
            fs::create_symlink(built / "harbour.plist", levels / (name + ".plist"));
        }
    }

    std::unique_ptr<LinkedContentRoot> content;
};

} // namespace test
