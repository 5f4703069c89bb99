#pragma once

// Small plane-geometry records shared by the collision code and the object definitions.
// Design units, y up.
namespace Geometrics {

struct Point {
    float x = 0;
    float y = 0;
};

// An axis-aligned box given by its corners, in this order: min x, min y, max x, max y.
// The collision index files objects by such a box, relative to the object's position.
struct Rectangle {
    float minX = 0;
    float minY = 0;
    float maxX = 0;
    float maxY = 0;

    bool operator==(const Rectangle&) const = default;
};

} // namespace Geometrics
