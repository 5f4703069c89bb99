#pragma once

#include "engine/base/Math.h"
#include "objects/Warning.h"

class Game;
class Tornado;

// The recurring hazards of a level brought onto the playfield: clouds drifting with the
// level's wind, tornado warnings and the tornadoes they announce, and the next warning when
// a tornado has vanished, so that their number stays the same over a game. What to bring
// (counts, wind, night) is the level's, read into its Game when the level was built.
//
// Design units, y up; delays in game seconds; the wind's direction in radians. The new
// objects join the game's `objects` list (retained) and its cloud, tornado and warning
// layers; nothing is owned here. Owned by its Game; main thread only.
class HazardSpawner {
public:
    explicit HazardSpawner(Game& owner) : game(owner) {}
    HazardSpawner(const HazardSpawner&) = delete;
    HazardSpawner& operator=(const HazardSpawner&) = delete;

    // A cloud of a random kind at (x, y), each a coordinate or a placement code of Cloud.
    void addCloud(float x, float y);
    // A hazard's warning ran out: the tornado it announced (the only kind announced) appears.
    void addObject(const Warning::Data& data);
    // A tornado warning at a random place in the middle of the screen, `delay` game seconds
    // from now.
    void addTornadoWarningWithDelay(float delay);
    void addWarning(const Warning::Data& data);
    void addTornado(engine::Vec2 p);
    // The tornado leaves the lists and the playfield; the next one is announced.
    void tornadoGone(Tornado* tornado);

private:
    Game& game;
};
