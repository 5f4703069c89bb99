#pragma once

#include "app/AppData.h"
#include "engine/base/Random.h"
#include "engine/io/Files.h"
#include "engine/io/Store.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/Game.h"
#include "support/DirectorFixture.h"
#include "support/TrafficGame.h"

#include <memory>

namespace test {

// Warnings on a running scene with a game that records the traffic: the built content's
// "sprites.plist" and font (the build's assets/xxhdpi), the aircraft models of
// tests/fixtures/objects/game-objects-data.xml, asset scale 1, speed factors 1, a fixed
// seed, a 960 × 640 visible area. `warnings` stands in for the scene's warning layer.
class TrafficFixture : public DirectorFixture {
protected:
    static constexpr uint64_t SEED = 11;

    void SetUp() override
    {
        DirectorFixture::SetUp();
        engine::Files& files = engine::Files::getInstance();
        files.setAssetRoot(WEXMOOR_BUILD_DIR "/assets");
        files.setSearchPath("xxhdpi");
        engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("sprites.plist");
        AppData::getInstance()->loadData(engine::Files(WEXMOOR_FIXTURES "/objects"));
        AppData::getInstance()->scale = 1.0f;
        engine::Store::open(":memory:");
        engine::Random::seed(SEED);
        Game::GAME_SPEED_FAKTOR = 1.0;
        Game::LEVEL_SPEED_FAKTOR = 1.0;
        Game::PLANES_SPEED_FAKTOR = 1.0;

        scene = engine::Scene::create();
        director->runWithScene(scene);
        game = std::make_unique<TrafficGame>(scene);
        warnings = engine::Node::create();
        scene->addChild(warnings);
    }

    void TearDown() override
    {
        game.reset();
        warnings.reset();
        scene.reset();
        Game::GAME_SPEED_FAKTOR = 1.0;
        Game::LEVEL_SPEED_FAKTOR = 1.0;
        Game::RUNWAY_COLOR.clear();
        AppData::getInstance()->scale = 1.0f;
        DirectorFixture::TearDown();
    }

    engine::RefPtr<engine::Scene> scene;
    std::unique_ptr<TrafficGame> game;
    engine::RefPtr<engine::Node> warnings;
};

} // namespace test
