#pragma once

#include "data/Collision.h"
#include "data/GameObjType.h"

#include <string>
#include <vector>

class DefinitionReader;

// The tornado of the definition file: its ground speed at full size (design units per
// second of game time) and its area as circles in reverse file order.
struct TornadoData {
    std::string id;
    GameObjType type = OBJ_TORNADO;
    float speed = 0;
    std::vector<Collision> collisions;

    // The file's "tornado" dictionary; "id", "speed" and "collisions" are required.
    static TornadoData read(const DefinitionReader& reader);
};
