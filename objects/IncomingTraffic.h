#pragma once

#include "objects/GameController.h"
#include "objects/GameObject.h"
#include "objects/Warning.h"

#include <string>

class Runway;

// The playing scene as the traffic controller and the warnings reach it: the controller
// announces each aircraft it decides on, an incoming warning that runs out brings its
// aircraft in, and a hazard's warning that runs out brings in its object. The playing
// scene (Game) implements it and the game modes override what they change, so tests can
// stand a recorder in for the scene without building a level.
//
// The scene owns the controller and every warning it adds; nothing here is owned through
// this interface.
class IncomingTraffic {
public:
    // The running game (AppData's currentGame), or null.
    static IncomingTraffic* running();

    // The controller's decisions. The scene puts up an incoming warning for the aircraft
    // at its spot on the edge (the player's side), or at the start of its route.
    virtual void addIncomingPlane(const GameController::IncomingData& data, int runwayId,
                                  const GameController::IncomingExtras& extras) = 0;
    virtual void addIncomingAutoPilotPlane(const std::string& planeId,
                                           const GameController::AutoPlaneIncomingPoints& points,
                                           Player player) = 0;

    // An incoming warning ran out: the aircraft enters at the edge sentinels of `data`.
    virtual void addPlane(const GameObject::IncomingObjectData& data,
                          const GameController::IncomingExtras& extras) = 0;
    virtual void addAutoPilotPlane(const GameObject::IncomingObjectData& data,
                                   const GameController::AutoPlaneIncomingPoints& points, Axis axis) = 0;

    // A runway of that id in the level's airports, or null.
    virtual Runway* getRunwayWithId(int runwayId) = 0;
    // A hazard's warning ran out: the announced object appears.
    virtual void addObject(const Warning::Data& data) = 0;

protected:
    ~IncomingTraffic() = default;
};
