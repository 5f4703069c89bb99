#pragma once

#include <optional>
#include <string>

// One collision circle, fixed in its object's own frame: x along the direction the object
// faces at heading 0, y a quarter turn counter-clockwise from it, design units. Besides the
// centre and radius it keeps what the overlap test needs every frame: the squared radius and
// the centre in polar form (distance from the object's origin and its counter-clockwise
// angle in radians), so placing the circle in the world is one cosine and one sine.
//
// A plain value; objects and definition records hold vectors of them.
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
};
