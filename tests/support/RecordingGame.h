#pragma once

#include "app/AppData.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/Game.h"
#include "objects/GameObject.h"

#include <vector>

namespace test {

// A stand-in for the playing scene: the playfield layers as children of a scene, and a
// record of every call the objects make on the game. Installs itself as AppData's
// currentGame for its lifetime. The layers draw in the scene's order (aircraft above the
// tornado layer, the warning rings and labels above both).
class RecordingGame : public Game {
public:
    struct Explosion {
        AnimationBuilder::Animations animation;
        engine::Vec2 position;
        int layer;
        float scale;
    };
    struct ShutDown {
        GameObject* aircraft;
        Projectile* projectile;
    };

    explicit RecordingGame(engine::Scene* scene)
    {
        tornadoLayerNode = engine::Node::create();
        aircraftLayer = engine::Node::create();
        collisionWarningLayerNode = engine::Node::create();
        landingLabelLayerNode = engine::Node::create();
        scene->addChild(tornadoLayerNode);
        scene->addChild(aircraftLayer);
        scene->addChild(collisionWarningLayerNode);
        scene->addChild(landingLabelLayerNode);
        tornadoLayer = tornadoLayerNode.get();
        collisionWarningLayer = collisionWarningLayerNode.get();
        landingLabelLayer = landingLabelLayerNode.get();
        AppData::getInstance()->currentGame = this;
    }
    ~RecordingGame() override
    {
        if (AppData::getInstance()->currentGame == this) AppData::getInstance()->currentGame = nullptr;
    }

    GameObject* findObjectWithId(long objectId) override
    {
        for (const engine::RefPtr<GameObject>& object : objects)
            if (object->objectId == objectId) return object.get();
        return nullptr;
    }
    void endGame() override { ++endGameCalls; }
    void addExplosion(AnimationBuilder::Animations animation, engine::Vec2 position, int layer,
                      float scale) override
    {
        explosions.push_back({animation, position, layer, scale});
    }
    void notifyPlaneShutDown(GameObject* aircraft, Projectile* projectile) override
    {
        shutDowns.push_back({aircraft, projectile});
    }

    // What findObjectWithId searches; retained, as the scene's lists do.
    std::vector<engine::RefPtr<GameObject>> objects;
    int endGameCalls = 0;
    std::vector<Explosion> explosions;
    std::vector<ShutDown> shutDowns;

    engine::RefPtr<engine::Node> aircraftLayer;
    engine::RefPtr<engine::Node> tornadoLayerNode;
    engine::RefPtr<engine::Node> collisionWarningLayerNode;
    engine::RefPtr<engine::Node> landingLabelLayerNode;
};

} // namespace test
