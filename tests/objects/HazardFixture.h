#pragma once

#include "objects/AircraftFixture.h"
#include "objects/Cloud.h"
#include "objects/Tornado.h"

#include <memory>
#include <vector>

namespace test {

// A recording game with a cloud layer (above the aircraft) that also records the calls of
// clouds and tornadoes: the replacement clouds asked for, the tornadoes gone.
class HazardGame : public RecordingGame {
public:
    struct CloudRequest {
        float x;
        float y;
    };

    explicit HazardGame(engine::Scene* scene) : RecordingGame(scene)
    {
        cloudLayerNode = engine::Node::create();
        scene->addChild(cloudLayerNode);
        cloudLayer = cloudLayerNode.get();
    }

    void addCloud(float x, float y) override { cloudRequests.push_back({x, y}); }
    void tornadoGone(Tornado* tornado) override
    {
        gone.push_back(tornado);
        tornado->removeFromParent();
    }

    std::vector<CloudRequest> cloudRequests;
    std::vector<engine::RefPtr<Tornado>> gone;
    engine::RefPtr<engine::Node> cloudLayerNode;
};

// Aircraft, clouds and tornadoes on a running scene with the hazard game: the fixture
// definitions (one cloud kind "cloud-02" of deceleration 0.5 and one circle of radius 60,
// the tornado of speed 25 with one circle of radius 40) and the built "sprites.plist".
class HazardFixture : public AircraftFixture {
protected:
    void SetUp() override
    {
        AircraftFixture::SetUp();
        game.reset();
        auto made = std::make_unique<HazardGame>(scene);
        hazards = made.get();
        game = std::move(made);
    }

    void TearDown() override
    {
        hazards = nullptr;
        AircraftFixture::TearDown();
    }

    HazardGame* hazards = nullptr;
};

} // namespace test
