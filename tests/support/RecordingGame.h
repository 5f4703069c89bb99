#pragma once

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "objects/Airplane.h"
#include "objects/Airport.h"
#include "objects/GameObject.h"
#include "objects/Playfield.h"
#include "objects/Runway.h"

#include <vector>

class Tornado;

namespace test {

// A stand-in for the playing scene as the playfield reaches it: the playfield layers as
// children of a scene, and a record of every call the objects make on the game. Names
// itself the running playfield for its lifetime. The layers draw in the scene's order
// (aircraft above the tornado layer, the warning rings and labels above both).
class RecordingGame : public Playfield {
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
        Playfield::setRunning(this);
    }
    virtual ~RecordingGame()
    {
        if (Playfield::running() == this) Playfield::setRunning(nullptr);
    }

    engine::Node* getLayer(LayerRole role) const override
    {
        switch (role) {
        case LayerRole::TORNADOES:
            return tornadoLayerNode.get();
        case LayerRole::AIRCRAFT:
            return aircraftLayer.get();
        case LayerRole::COLLISION_WARNINGS:
            return collisionWarningLayerNode.get();
        case LayerRole::LANDING_LABELS:
            return landingLabelLayerNode.get();
        case LayerRole::CLOUDS:
            return cloudLayer;
        default:
            return nullptr;
        }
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
    bool areWeaponsEnabled() const override { return weaponsEnabled; }
    // The first airport that takes the path hands its runway over, as in the scene.
    bool checkLandingSequence(Airplane* plane, PathControl::Path* path, PathControl::Point point) override
    {
        for (const engine::RefPtr<Airport>& airport : airports)
            if (Runway* runway = airport->checkLandingSequence(plane, path, point)) {
                plane->addLandingSequence(runway);
                return true;
            }
        return false;
    }
    void addCloud(float, float) override {}
    void tornadoGone(Tornado*) override {}
    void aircraftTimeReport(GameObject* aircraft) override { timeReports.push_back(aircraft); }

    // The traffic's calls: the recorder of the traffic tests (TrafficGame) keeps them.
    void addIncomingPlane(const GameController::IncomingData&, int,
                          const GameController::IncomingExtras&) override
    {
    }
    void addIncomingAutoPilotPlane(const std::string&, const GameController::AutoPlaneIncomingPoints&,
                                   Player) override
    {
    }
    void addPlane(const GameObject::IncomingObjectData&, const GameController::IncomingExtras&) override {}
    void addAutoPilotPlane(const GameObject::IncomingObjectData&,
                           const GameController::AutoPlaneIncomingPoints&, Axis) override
    {
    }
    // The first match within the last airport that has one, as in the scene.
    Runway* getRunwayWithId(int id) override
    {
        Runway* found = nullptr;
        for (const engine::RefPtr<Airport>& airport : airports)
            for (const engine::RefPtr<Runway>& runway : airport->runways)
                if (runway->id == id) {
                    found = runway.get();
                    break;
                }
        return found;
    }
    void addObject(const Warning::Data&) override {}

    // What getRunwayWithId and checkLandingSequence search.
    std::vector<engine::RefPtr<Airport>> airports;
    // What findObjectWithId searches; retained, as the scene's lists do.
    std::vector<engine::RefPtr<GameObject>> objects;
    int endGameCalls = 0;
    std::vector<Explosion> explosions;
    std::vector<ShutDown> shutDowns;
    std::vector<GameObject*> timeReports;
    bool weaponsEnabled = false;

    engine::RefPtr<engine::Node> aircraftLayer;
    engine::RefPtr<engine::Node> tornadoLayerNode;
    engine::RefPtr<engine::Node> collisionWarningLayerNode;
    engine::RefPtr<engine::Node> landingLabelLayerNode;
    // The layers as the scene's fields name them.
    engine::Node* tornadoLayer = nullptr;
    engine::Node* collisionWarningLayer = nullptr;
    engine::Node* landingLabelLayer = nullptr;
    engine::Node* cloudLayer = nullptr; // none unless a test sets one
};

} // namespace test
