/*
 * Reads one cloud dictionary into a record, working out the bounding box from the circles when the
 * file gives none, so the circles have to be read first.
 */
#include "data/CloudData.h"

#include "data/DefinitionReader.h"

#include <algorithm>

// A circle at (30, 40) with radius 10 reaches 50 + 10 = 60, giving (−60, −60, 60, 60).
Geometrics::Rectangle CloudData::boxAround(const std::vector<Collision>& circles)
{
    float a = 0;
    for (const Collision& c : circles)
        a = std::max(a, c.distance + c.radius);
    return {-a, -a, a, a};
}

CloudData CloudData::read(const DefinitionReader& entry)
{
    CloudData cloud;
    // The id is read through entry because the renamed reader needs it for its path.
    cloud.id = entry.requireText("id");
    DefinitionReader reader = entry.renamed(entry.keyPath("") + "(" + cloud.id + ")");
    cloud.type = OBJ_CLOUD;
    cloud.deceleration = reader.requireFloat("deceleration", ranges::NON_NEGATIVE);
    cloud.opacity = reader.requireFloat("opacity", NumberRange{0, 1});
    cloud.collisions = reader.requireCircles("collisions");
    if (reader.has("quadTreeBoundingBox")) {
        std::vector<float> box = reader.requireNumbers("quadTreeBoundingBox", 4);
        cloud.quadTreeBoundingBox = {box[0], box[1], box[2], box[3]};
    } else {
        cloud.quadTreeBoundingBox = boxAround(cloud.collisions);
    }
    return cloud;
}
