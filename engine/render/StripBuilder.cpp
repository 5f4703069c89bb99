/*
 * Both public overloads run one template and differ only in the store callback, so bare positions
 * and vertices get the same geometry. A first pass finds the starting direction; the second walks
 * the points, handing each one's outgoing direction to the next as its incoming one. An empty path
 * writes nothing.
 */
#include "engine/render/StripBuilder.h"

namespace engine {

namespace {

// Shorter segments count as repeated points: their direction is noise.
constexpr float MIN_SEGMENT_SQUARED = 1e-8f;

Vec2 leftNormal(Vec2 d)
{
    return {-d.y, d.x};
}

template <class Store> void buildStrip(const Vec2* points, size_t count, float width, Store store)
{
    if (count == 0) return;
    float half = width * 0.5f;

    // The direction repeated points at the start borrow: that of the first real segment.
    Vec2 firstDirection(1, 0);
    for (size_t i = 0; i + 1 < count; ++i) {
        Vec2 d = points[i + 1] - points[i];
        if (d.lengthSquared() > MIN_SEGMENT_SQUARED) {
            firstDirection = d.normalized();
            break;
        }
    }

    bool haveIncoming = false;
    Vec2 incoming;
    for (size_t i = 0; i < count; ++i) {
        // This default stands at the last point and before a repeated one, so the line carries
        // straight on there.
        Vec2 outgoing = haveIncoming ? incoming : firstDirection;
        if (i + 1 < count) {
            Vec2 d = points[i + 1] - points[i];
            if (d.lengthSquared() > MIN_SEGMENT_SQUARED) outgoing = d.normalized();
        }
        Vec2 in = haveIncoming ? incoming : outgoing;

        Vec2 n1 = leftNormal(in), n2 = leftNormal(outgoing);
        Vec2 miter = n1 + n2;
        Vec2 push;
        if (miter.lengthSquared() < 1e-6f) {
            push = n1 * half; // doubles back
        } else {
            miter = miter.normalized();
            float cosine = miter.dot(n1);
            // The cosine is that of half the turn, so dividing by it keeps both edges half a width
            // from the line: a 90° turn gives about 0.707 and a push of 1.41 halves. From 120° on
            // it is 0.5 or less, and the push stays at 2 halves.
            float length =
                cosine * StripBuilder::MITER_LIMIT > 1 ? half / cosine : half * StripBuilder::MITER_LIMIT;
            push = miter * length;
        }
        store(2 * i, points[i] + push);
        store(2 * i + 1, points[i] - push);

        incoming = outgoing;
        haveIncoming = true;
    }
}

} // namespace

void StripBuilder::build(const Vec2* points, size_t count, float width, Vec2* out)
{
    buildStrip(points, count, width, [out](size_t i, Vec2 p) { out[i] = p; });
}

void StripBuilder::build(const Vec2* points, size_t count, float width, Vertex* out)
{
    buildStrip(points, count, width, [out](size_t i, Vec2 p) { out[i].pos = p; });
}

} // namespace engine
