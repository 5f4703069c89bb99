#pragma once

#include "objects/PathControl.h"

#include <map>
#include <vector>

class Airplane;
class Game;
class Runway;

namespace engine {
class Touch;
}

// The playing scene's touch routing and path following: fingers select aircraft or take over
// the loose end of a path, extend their paths until an airport takes over with the final
// approach, and feed the speed control and the pause button; every frame the routed aircraft
// fly along their paths and touch down.
//
// Every list of touches is walked from its last element to its first; locations are the
// scene's design units, y up. It owns nothing: it works on its Game's aircraft, airports,
// interface and path limits and on the process-wide path list, and reaches the objects
// through the game's own operations (findObjectWithId, checkLandingSequence, pauseGame,
// resumeGame) so that a mode's overrides apply. Owned by its Game; main thread only.
class TouchRouter {
public:
    explicit TouchRouter(Game& owner) : game(owner) {}
    TouchRouter(const TouchRouter&) = delete;
    TouchRouter& operator=(const TouchRouter&) = delete;

    void touchesBegan(const std::vector<engine::Touch*>& touches);
    void touchesMoved(const std::vector<engine::Touch*>& touches);
    // Also the cancelled touches: they end as lifted ones do.
    void touchesEnded(const std::vector<engine::Touch*>& touches);
    // The landing hand-over of a drag: true when an airport gave the aircraft a runway.
    // Otherwise remembers the runway of the aircraft's colour the drag reached from the wrong
    // end, if any, for the drag's refusal to be shown.
    bool checkLandingSequence(Airplane* aircraft, PathControl::Path* path, PathControl::Point point);
    // Every routed aircraft flies along its path; landings are detected.
    void updatePathObjects(float dt);
    void checkLand(Airplane* aircraft, PathControl::Path* path);

private:
    // Blinks the runway's lights and marks the path's end; once per drag and runway.
    void showRefusal(int touchId, Runway* runway, PathControl::Path* path, engine::Vec2 touch);

    Game& game;
    Runway* refusedRunway = nullptr;           // of the last failed hand-over
    std::map<int, const Runway*> refusalShown; // by touch id, until the finger lifts
};
