#pragma once

#include "engine/base/Math.h"

// Small plane-geometry records shared by the collision code and the object definitions.
// Design units, y up.
namespace Geometrics {

// π and 2π as the game has always used them: in single precision.
inline constexpr float PI = 3.1415927f;
inline constexpr float TWO_PI = 6.2831855f;

struct Point {
    float x = 0;
    float y = 0;

    constexpr Point() = default;
    constexpr Point(float x_, float y_) : x(x_), y(y_) {}
    constexpr Point(engine::Vec2 v) : x(v.x), y(v.y) {}
    constexpr engine::Vec2 toVec2() const { return {x, y}; }
    constexpr bool operator==(const Point&) const = default;

    // The unit vector of the point, which is left as it is. A point already of length 1,
    // or too short to divide by (below 2e-37), comes back unchanged.
    Point normalize() const;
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

// Brings an angle into [-π, π] by whole turns, stepping in double precision. Infinite or
// not-a-number angles come back as they are.
double wrapAngle(double a);

// Whether segment ab crosses segment cd; on a hit t is the fraction along ab and p the
// crossing point. Segments that only touch at an end, or lie on one line, do not cross.
bool segmentIntersectSegment(Point a, Point b, Point c, Point d, float& t, Point& p);

} // namespace Geometrics
