#pragma once

#include "objects/IncomingTraffic.h"
#include "objects/Warning.h"
#include "support/RecordingGame.h"

#include <map>
#include <string>
#include <vector>

namespace test {

// A recording game that also takes the traffic: every announcement of the controller,
// every aircraft an incoming warning brings in, every object a hazard warning brings in.
// Runways are found in `runways` by id (not owned). Installs itself as AppData's
// currentGame for its lifetime, like RecordingGame.
class TrafficGame : public RecordingGame {
public:
    struct Incoming {
        GameController::IncomingData data;
        int runwayId;
        GameController::IncomingExtras extras;
    };
    struct AutoPilotIncoming {
        std::string planeId;
        GameController::AutoPlaneIncomingPoints points;
        Player player;
    };
    struct Arrival {
        GameObject::IncomingObjectData data;
        GameController::IncomingExtras extras;
    };
    struct AutoPilotArrival {
        GameObject::IncomingObjectData data;
        GameController::AutoPlaneIncomingPoints points;
        Axis axis;
    };

    explicit TrafficGame(engine::Scene* scene) : RecordingGame(scene) {}

    void addIncomingPlane(const GameController::IncomingData& data, int runwayId,
                          const GameController::IncomingExtras& extras) override
    {
        incoming.push_back({data, runwayId, extras});
    }
    void addIncomingAutoPilotPlane(const std::string& planeId,
                                   const GameController::AutoPlaneIncomingPoints& points,
                                   Player player) override
    {
        autoPilotIncoming.push_back({planeId, points, player});
    }
    void addPlane(const GameObject::IncomingObjectData& data,
                  const GameController::IncomingExtras& extras) override
    {
        arrivals.push_back({data, extras});
    }
    void addAutoPilotPlane(const GameObject::IncomingObjectData& data,
                           const GameController::AutoPlaneIncomingPoints& points, Axis axis) override
    {
        autoPilotArrivals.push_back({data, points, axis});
    }
    Runway* getRunwayWithId(int runwayId) override
    {
        auto found = runways.find(runwayId);
        return found == runways.end() ? nullptr : found->second;
    }
    void addObject(const Warning::Data& data) override { objectsAdded.push_back(data); }

    std::vector<Incoming> incoming;
    std::vector<AutoPilotIncoming> autoPilotIncoming;
    std::vector<Arrival> arrivals;
    std::vector<AutoPilotArrival> autoPilotArrivals;
    std::vector<Warning::Data> objectsAdded;
    std::map<int, Runway*> runways;
};

} // namespace test
