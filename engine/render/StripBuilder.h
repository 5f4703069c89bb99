#pragma once

#include "engine/base/Math.h"
#include "engine/render/Renderer.h"

#include <cstddef>

namespace engine {

// Turns a polyline into the vertices of a triangle strip of a given width that follows
// it (trails, streaks, water ribbons): two vertices per point, the first on the left of
// the direction of travel and the second on the right, each half the width from the
// line (y up, so "left" is the counter-clockwise side).
//
// At a joint the pair lies along the bisector of the two segments' normals, pushed out
// so both edges keep the full width; at a sharp corner the push is capped at
// MITER_LIMIT half-widths, and a path that doubles back uses the incoming normal.
// Repeated points take the direction of their neighbours. Writes into the caller's
// buffer and allocates nothing.
class StripBuilder {
public:
    static constexpr float MITER_LIMIT = 2.0f;

    // `out` receives 2 × count positions. A single point gives a vertical pair.
    static void build(const Vec2* points, size_t count, float width, Vec2* out);
    // The same, into the positions of 2 × count vertices (colour and texture
    // coordinates left as they are).
    static void build(const Vec2* points, size_t count, float width, Vertex* out);
};

} // namespace engine
