#pragma once

#include "data/Collision.h"
#include "data/GameObjType.h"
#include "data/Geometrics.h"

#include <string>
#include <vector>

class DefinitionReader;

// One kind of cloud of the definition file. The id is also the cloud's sprite frame.
// `deceleration` is the speed factor of an aircraft inside the cloud, `opacity` 0 … 1 that
// of its picture; the circles (reverse file order) are its area, and the box, relative to the
// cloud's position in design units, is how the collision index files it.
struct CloudData {
    std::string id;
    GameObjType type = OBJ_CLOUD;
    float deceleration = 0;
    float opacity = 0;
    std::vector<Collision> collisions;
    Geometrics::Rectangle quadTreeBoundingBox;

    // The square (−a, −a, a, a) around the origin that holds every circle: a is the largest
    // centre distance + radius, 0 without circles.
    static Geometrics::Rectangle boxAround(const std::vector<Collision>& circles);

    // One dictionary of the file's "clouds": "id", "deceleration", "opacity" and
    // "collisions" are required; "quadTreeBoundingBox" (at least four numbers, the first four
    // used) is computed by boxAround when absent.
    static CloudData read(const DefinitionReader& reader);
};
