#pragma once

#include "engine/base/Math.h"

#include <optional>
#include <string>

class GameObject;

// One collision circle, fixed in its object's own frame: x along the direction the object
// faces at heading 0, y a quarter turn counter-clockwise from it, design units. Besides the
// centre and radius it keeps what the overlap test needs every frame: the squared radius and
// the centre in polar form (distance from the object's origin and its counter-clockwise
// angle in radians), so placing the circle in the world is one cosine and one sine.
//
// A plain value; objects and definition records hold vectors of them. The overlap test of
// two playfield objects is declared here with the circles it works on but lives with the
// objects (objects/Collision.cpp): the data records never call it.
//
// Placed in the world, the circle turns with its object: for an object at P with the
// clockwise heading φ the centre is P + distance · (cos α, sin α), α = wrap(angleOffset − φ).
struct Collision {
    float radius = 0;
    float radiusSquared = 0;
    float x = 0;
    float y = 0;
    float distance = 0;
    float angleOffset = 0;

    Collision() = default;
    Collision(float x, float y, float radius);
    // From the definition file's text "x,y,r": each piece read with the C library's decimal
    // conversion, so a malformed piece, or one that is missing, reads as 0. Loaders that must
    // reject short texts use parse().
    explicit Collision(const std::string& text);

    // The circle of a text with at least three comma-separated pieces (more are ignored);
    // nothing for a shorter text.
    static std::optional<Collision> parse(const std::string& text);

    // The centre in the world for an object at `position` with clockwise heading `heading`.
    engine::Vec2 placedAt(engine::Vec2 position, float heading) const;

    // Whether two objects touch: some circle of one overlaps some circle of the other, the
    // centres strictly closer than the sum of the radii. An object never touches itself, and
    // one without circles touches nothing.
    static bool checkCollision(const GameObject* a, const GameObject* b);
};
