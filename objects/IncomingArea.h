#pragma once

#include "data/CirclePlacement.h"
#include "engine/base/Math.h"

// The places where something of a level comes into play, as circles on the visible area.
namespace IncomingArea {

// One circle: its centre in screen coordinates (design units, y up) and its radius. Made
// from the level file's circle (CirclePlacementData) once the visible size is known, since
// the file's LEFT, CENTER, RIGHT, TOP, MIDDLE and BOTTOM stand for the screen's edges.
struct Circle {
    float x = 0;
    float y = 0;
    float radius = 0;

    Circle() = default;
    Circle(float cx, float cy, float r) : x(cx), y(cy), radius(r) {}
    Circle(const CirclePlacementData& circle, engine::Size visible)
    {
        const engine::Vec2 centre = circle.centreIn(visible.width, visible.height);
        x = centre.x;
        y = centre.y;
        radius = circle.radius;
    }
};

} // namespace IncomingArea
