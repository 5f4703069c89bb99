#pragma once

#include "data/LevelFileData.h"
#include "engine/base/Ref.h"
#include "objects/GameObject.h"

// A fixed piece of the level's scenery that aircraft must fly round: a tower, a mountain, a
// building. Touching it is a crash, like touching another aircraft (Airplane::planeCrashed
// treats every object kind it does not know as solid). Not dynamic: it belongs to the level,
// not to one game, so a retry leaves it where it stands.
//
// Built from the record of one entry of the level file's "objects" of type "OBSTACLE": the
// sprite frame "img", the placement, the circles "collisions" (design units in its own
// frame) and optionally "quadTreeBoundingBox" (else the square round the circles). The node
// is scaled by the asset scale. The game layer holds it as a child and its list `objects`
// retains it.
class Obstacle : public GameObject {
public:
    // The obstacle of a level entry; null when its frame is not among the loaded sprite
    // frames. (The entry's reader has made sure it has a picture and circles.)
    static engine::RefPtr<Obstacle> createObstacle(const LevelObjectData& entry);

    // Kind, picture, scale, position and shape from the entry; false when the frame is missing.
    bool setData(const LevelObjectData& entry);

    // Public only so the create helper can reach it: use createObstacle().
    Obstacle() = default;
};
