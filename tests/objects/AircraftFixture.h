#pragma once

#include "app/AppData.h"
#include "engine/base/Random.h"
#include "engine/io/Files.h"
#include "engine/io/Store.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "game/Game.h"
#include "objects/Airplane.h"
#include "objects/PathControl.h"
#include "support/DirectorFixture.h"
#include "support/RecordingGame.h"

#include <memory>
#include <vector>

namespace test {

// Aircraft on a running scene with a recording game: the built content's "sprites.plist"
// and font (the build's assets/xxhdpi), the aircraft models of
// tests/fixtures/objects/game-objects-data.xml, asset scale 1, speed factors 1, a fixed seed.
class AircraftFixture : public DirectorFixture {
protected:
    void SetUp() override
    {
        DirectorFixture::SetUp();
        engine::Files& files = engine::Files::getInstance();
        files.setAssetRoot(WEXMOOR_BUILD_DIR "/assets");
        files.setSearchPath("xxhdpi");
        engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("sprites.plist");
        AppData::getInstance()->loadData(engine::Files(WEXMOOR_FIXTURES "/objects"));
        AppData::getInstance()->scale = 1.0f;
        // The sounds of falling enemies reach a store: never the user's.
        engine::Store::open(":memory:");
        engine::Random::seed(7);
        Game::GAME_SPEED_FAKTOR = 1.0;
        Game::LEVEL_SPEED_FAKTOR = 1.0;
        Game::PLANES_SPEED_FAKTOR = 1.0;
        Game::RUNWAY_COLOR.clear();
        PathControl::Path::clearPathList();

        scene = engine::Scene::create();
        director->runWithScene(scene);
        game = std::make_unique<RecordingGame>(scene);
    }

    void TearDown() override
    {
        flying.clear();
        game.reset();
        scene.reset();
        Game::GAME_SPEED_FAKTOR = 1.0;
        Game::PLANES_SPEED_FAKTOR = 1.0;
        Game::RUNWAY_COLOR.clear();
        PathControl::Path::clearPathList();
        AppData::getInstance()->scale = 1.0f;
        DirectorFixture::TearDown();
    }

    static GameObject::IncomingObjectData entry(const char* model, float x = 480, float y = 320,
                                                float angle = 0, Player side = USER, int runwayId = -1)
    {
        GameObject::IncomingObjectData data;
        data.x = x;
        data.y = y;
        data.angle = angle;
        data.planeId = model;
        data.runwayId = runwayId;
        data.player = side;
        return data;
    }

    // A new aircraft in the aircraft layer, updated by frames().
    Airplane* addPlane(const GameObject::IncomingObjectData& data)
    {
        engine::RefPtr<Airplane> aircraft = Airplane::createPlane(data);
        EXPECT_TRUE(aircraft) << data.planeId;
        if (!aircraft) return nullptr;
        game->aircraftLayer->addChild(aircraft);
        flying.push_back(aircraft);
        return aircraft.get();
    }

    // Frames of the game loop: every aircraft's update, then the director's step (actions
    // and scheduled nodes).
    void frames(int count, float dt = STEP)
    {
        for (int i = 0; i < count; ++i) {
            for (const engine::RefPtr<Airplane>& aircraft : flying)
                aircraft->update(dt);
            director->step(dt);
        }
    }

    engine::RefPtr<engine::Scene> scene;
    std::unique_ptr<RecordingGame> game;
    std::vector<engine::RefPtr<Airplane>> flying;
};

} // namespace test
