/*
 * Each drawing call turns its shape into triangles at once and appends them to vertices_ and
 * indices_; draw() later submits the whole list, so shapes added later lie over earlier ones. The
 * public methods mostly reduce to four builders: a disc, a mitred band, a quad and a filled
 * polygon, while the capsule makes its own fan. A builder asks reserve() for its full vertex count
 * before adding the first vertex, so a shape goes in whole or not at all. The scratch buffers for
 * bands, rings, polygons and tinting hold nothing that a later call relies on.
 */
#include "engine/render/DrawNode.h"

#include "engine/base/Diagnostics.h"
#include "engine/render/StripBuilder.h"
#include "engine/scene/Director.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float TWO_PI = 6.28318530718f;

bool invisible(Color4F c)
{
    return c.a <= 0;
}

// Segments for a circle of that radius: short chords on screen, within limits.
unsigned segmentsFor(float radiusPixels)
{
    // Aims at chords of about 3 pixels: a 10-pixel radius gives 62.8 / 3, rounded up to 21
    // segments. A 5-pixel radius would give 11 and is raised to 12; from about 61 pixels the upper
    // limit holds.
    float n = std::ceil(TWO_PI * std::max(radiusPixels, 0.f) / 3.f);
    return unsigned(std::clamp(n, 12.f, 128.f));
}

} // namespace

RefPtr<DrawNode> DrawNode::create()
{
    return createWith<DrawNode>();
}

// The size of one screen pixel in design units, 0.5 at a scale factor of 2. Dividing a radius by
// it gives pixels, which is what segmentsFor() expects.
float DrawNode::pixel() const
{
    float s = Director::getInstance()->getContentScaleFactor();
    return s > 0 ? 1.f / s : 1.f;
}

void DrawNode::clear()
{
    vertices_.clear();
    indices_.clear();
}

bool DrawNode::reserve(size_t vertexCount)
{
    // Only checks the room, allocating nothing. A full node ends at index 65535, the largest a
    // uint16_t can hold.
    if (vertices_.size() + vertexCount <= MAX_VERTICES) return true;
    // clear() leaves warned_ set, so a node that overflows again every frame still reports once.
    if (!warned_) {
        diagnostic("a draw node is full (%zu vertices); shapes past that are dropped", MAX_VERTICES);
        warned_ = true;
    }
    return false;
}

// Callers must have had reserve() succeed first, or the returned index would wrap around to an
// earlier vertex.
uint16_t DrawNode::addVertex(Vec2 p, Color4B color)
{
    vertices_.push_back({p, color, {}});
    return uint16_t(vertices_.size() - 1);
}

void DrawNode::addTriangle(size_t a, size_t b, size_t c)
{
    indices_.push_back(uint16_t(a));
    indices_.push_back(uint16_t(b));
    indices_.push_back(uint16_t(c));
}

void DrawNode::addQuad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Color4B color)
{
    // a, b on one side, c, d on the other, in strip order.
    if (!reserve(4)) return;
    size_t i = addVertex(a, color);
    addVertex(b, color);
    addVertex(c, color);
    addVertex(d, color);
    // The two triangles share the edge b-c and wind the same way.
    addTriangle(i, i + 1, i + 2);
    addTriangle(i + 2, i + 1, i + 3);
}

void DrawNode::addDisc(Vec2 center, float radius, unsigned segments, Color4F color)
{
    if (radius <= 0 || invisible(color)) return;
    // The rim straddles the true radius: radius 5 at scale factor 2 is solid up to 4.75 and fades
    // out at 5.25.
    const float rim = 0.5f * pixel();
    if (segments < 3) segments = segmentsFor(radius / pixel());
    if (!reserve(1 + 2 * size_t(segments))) return;
    const Color4B solid = color.toColor4B();
    // Keeps the disc's own red, green and blue at zero alpha. As colours are not premultiplied, a
    // black outer edge would darken the rim while it fades.
    const Color4B clear{solid.r, solid.g, solid.b, 0};
    // A radius under half a pixel leaves no solid core, only the fading rim.
    const float inner = std::max(0.f, radius - rim), outer = radius + rim;

    size_t c = addVertex(center, solid);
    size_t first = vertices_.size();
    for (unsigned k = 0; k < segments; ++k) {
        Vec2 dir = Vec2::forAngle(TWO_PI * float(k) / float(segments));
        addVertex(center + dir * inner, solid);
        addVertex(center + dir * outer, clear);
    }
    for (unsigned k = 0; k < segments; ++k) {
        size_t in0 = first + 2 * k, out0 = in0 + 1;
        // The modulo joins the last segment back to the first pair of vertices.
        size_t in1 = first + 2 * ((k + 1) % segments), out1 = in1 + 1;
        addTriangle(c, in0, in1);
        addTriangle(in0, out0, in1);
        addTriangle(in1, out0, out1);
    }
}

void DrawNode::drawDot(Vec2 center, float radius, Color4F color)
{
    addDisc(center, radius, 0, color);
}

void DrawNode::drawSolidCircle(Vec2 center, float radius, unsigned segments, Color4F color)
{
    addDisc(center, radius, segments, color);
}

void DrawNode::addBand(const Vec2* points, size_t count, bool closed, float width, Color4F color)
{
    if (count < 2 || width <= 0 || invisible(color)) return;
    if (closed && count < 3) closed = false;
    // A closed band is built over the points with one neighbour added at each end, so
    // every corner, the first included, gets its miter.
    size_t total = closed ? count + 3 : count;
    // One buffer holds the `total` input points followed by two side points for each. Both
    // pointers are taken after the resize, which may move the storage.
    band_.resize(3 * total);
    Vec2* line = band_.data();
    Vec2* sides = band_.data() + total;
    if (closed) {
        line[0] = points[count - 1];
        std::copy(points, points + count, line + 1);
        line[count + 1] = points[0];
        line[count + 2] = points[1];
    } else {
        std::copy(points, points + count, line);
    }
    StripBuilder::build(line, total, width, sides);
    // The added neighbours only shape the miters and are not drawn. A square has 7 line points, p3
    // p0 p1 p2 p3 p0 p1, and pairs 1 to 5 are used: the last repeats p0 and closes the band
    // without index wrapping.
    size_t firstPair = closed ? 1 : 0, pairs = closed ? count + 1 : count;
    if (!reserve(2 * pairs)) return;
    const Color4B c = color.toColor4B();
    size_t base = vertices_.size();
    for (size_t i = 0; i < pairs; ++i) {
        addVertex(sides[2 * (firstPair + i)], c);
        addVertex(sides[2 * (firstPair + i) + 1], c);
    }
    for (size_t i = 0; i + 1 < pairs; ++i) {
        size_t l0 = base + 2 * i, r0 = l0 + 1, l1 = l0 + 2, r1 = l0 + 3;
        addTriangle(l0, r0, l1);
        addTriangle(l1, r0, r1);
    }
}

void DrawNode::drawCircle(Vec2 center, float radius, float angle, unsigned segments, bool lineToCenter,
                          Color4F color)
{
    if (radius <= 0) return;
    if (segments < 3) segments = segmentsFor(radius / pixel());
    // The outline needs a buffer apart from band_, because addBand() resizes band_ while it still
    // has to read these points.
    ring_.resize(segments);
    for (unsigned k = 0; k < segments; ++k)
        ring_[k] = center + Vec2::forAngle(angle + TWO_PI * float(k) / float(segments)) * radius;
    addBand(ring_.data(), ring_.size(), true, lineWidth_, color);
    if (lineToCenter) drawLine(center, center + Vec2::forAngle(angle) * radius, color);
}

void DrawNode::drawSegment(Vec2 from, Vec2 to, float radius, Color4F color)
{
    if (radius <= 0 || invisible(color)) return;
    Vec2 d = to - from;
    // Ends this close give no usable direction, so the capsule becomes a disc.
    if (d.lengthSquared() < 1e-12f) {
        addDisc(from, radius, 0, color);
        return;
    }
    // A capsule: half a circle around each end, joined; convex, so a fan from the middle.
    const unsigned half = std::max(4u, segmentsFor(radius / pixel()) / 2);
    if (!reserve(1 + 2 * (size_t(half) + 1))) return;
    const Color4B c = color.toColor4B();
    const float a = d.angle();
    size_t mid = addVertex((from + to) * 0.5f, c);
    size_t first = vertices_.size();
    // This arc runs from a - 90° to a + 90° around `to`, the next from a + 90° to a + 270° around
    // `from`. Together they go once around counter-clockwise, and the fan triangles between the
    // arcs form the straight sides.
    for (unsigned k = 0; k <= half; ++k)
        addVertex(to + Vec2::forAngle(a - TWO_PI / 4 + TWO_PI / 2 * float(k) / float(half)) * radius, c);
    for (unsigned k = 0; k <= half; ++k)
        addVertex(from + Vec2::forAngle(a + TWO_PI / 4 + TWO_PI / 2 * float(k) / float(half)) * radius, c);
    size_t n = vertices_.size() - first;
    for (size_t k = 0; k < n; ++k)
        addTriangle(mid, first + k, first + (k + 1) % n);
}

void DrawNode::drawLine(Vec2 from, Vec2 to, Color4F color)
{
    Vec2 d = (to - from).normalized();
    if (d == Vec2() || invisible(color) || lineWidth_ <= 0) return;
    // The left-hand normal, half a line width long: from (0,0) to (10,0) at width 2 it is (0,1),
    // so the quad spans y from -1 to 1.
    Vec2 n = Vec2(-d.y, d.x) * (lineWidth_ * 0.5f);
    addQuad(from + n, from - n, to + n, to - n, color.toColor4B());
}

void DrawNode::drawRect(Vec2 origin, Vec2 destination, Color4F color)
{
    Vec2 corners[4] = {origin, {destination.x, origin.y}, destination, {origin.x, destination.y}};
    drawPoly(corners, 4, true, color);
}

void DrawNode::drawSolidRect(Vec2 origin, Vec2 destination, Color4F color)
{
    Vec2 corners[4] = {origin, {destination.x, origin.y}, destination, {origin.x, destination.y}};
    fillPolygon(corners, 4, color);
}

void DrawNode::drawTriangle(Vec2 a, Vec2 b, Vec2 c, Color4F color)
{
    Vec2 corners[3] = {a, b, c};
    fillPolygon(corners, 3, color);
}

void DrawNode::drawPolygon(const Vec2* vertices, size_t count, Color4F fill, float borderWidth,
                           Color4F border)
{
    // The fill goes first so that the border covers its edge. Each part reserves its own room, so
    // a nearly full node may keep the fill and drop the border.
    fillPolygon(vertices, count, fill);
    addBand(vertices, count, true, borderWidth, border);
}

void DrawNode::drawSolidPoly(const Vec2* vertices, size_t count, Color4F color)
{
    fillPolygon(vertices, count, color);
}

void DrawNode::drawPoly(const Vec2* vertices, size_t count, bool closed, Color4F color)
{
    addBand(vertices, count, closed, lineWidth_, color);
}

void DrawNode::fillPolygon(const Vec2* points, size_t count, Color4F color)
{
    // reserve() comes last so that a shape with nothing to draw cannot set off the full-node
    // warning.
    if (count < 3 || invisible(color) || !reserve(count)) return;
    const Color4B rgba = color.toColor4B();
    const size_t base = vertices_.size();
    for (size_t i = 0; i < count; ++i)
        addVertex(points[i], rgba);

    // Twice the signed area, positive for a counter-clockwise outline. A clockwise one is listed
    // backwards below, so callers may give either winding.
    float area = 0;
    for (size_t i = 0; i < count; ++i)
        area += points[i].cross(points[(i + 1) % count]);
    polygon_.resize(count);
    for (size_t i = 0; i < count; ++i)
        polygon_[i] = uint16_t(area >= 0 ? i : count - 1 - i);

    // polygon_ holds positions in `points`; adding `base` turns them into vertex indices.
    auto at = [&](uint16_t i) { return points[i]; };
    // Points on an edge count as inside, so an outline that touches a candidate ear also blocks
    // it.
    auto inside = [](Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
        return (b - a).cross(p - a) >= 0 && (c - b).cross(p - b) >= 0 && (a - c).cross(p - c) >= 0;
    };
    // Ear clipping on the counter-clockwise outline.
    while (polygon_.size() > 3) {
        size_t m = polygon_.size();
        bool clipped = false;
        for (size_t i = 0; i < m && !clipped; ++i) {
            uint16_t ia = polygon_[(i + m - 1) % m], ib = polygon_[i], ic = polygon_[(i + 1) % m];
            Vec2 a = at(ia), b = at(ib), c2 = at(ic);
            float turn = (b - a).cross(c2 - b);
            // A right turn is a reflex corner, which cannot be an ear. A zero turn is a straight
            // or doubled corner: it is removed below without a triangle, having no area.
            if (turn < 0) continue;
            bool ear = true;
            if (turn > 0) {
                for (size_t k = 0; k < m && ear; ++k) {
                    uint16_t ik = polygon_[k];
                    if (ik == ia || ik == ib || ik == ic) continue;
                    Vec2 p = at(ik);
                    // Another corner at the same position as one of the ear's own, as in an
                    // outline that touches itself, must not block it.
                    if (p == a || p == b || p == c2) continue;
                    if (inside(p, a, b, c2)) ear = false;
                }
                if (!ear) continue;
                addTriangle(base + ia, base + ib, base + ic);
            }
            // Each pass removes one corner and then searches again from the start, so the loop
            // ends. A convex pentagon loses two corners and leaves the final triangle, three in
            // all.
            polygon_.erase(polygon_.begin() + std::ptrdiff_t(i));
            clipped = true;
        }
        if (!clipped) {
            // Not a simple polygon: a fan of what is left is the best we can do.
            for (size_t k = 1; k + 1 < polygon_.size(); ++k)
                addTriangle(base + polygon_[0], base + polygon_[k], base + polygon_[k + 1]);
            return;
        }
    }
    addTriangle(base + polygon_[0], base + polygon_[1], base + polygon_[2]);
}

void DrawNode::draw(Renderer& renderer, const AffineTransform& transform)
{
    if (indices_.empty()) return;
    const Vertex* source = vertices_.data();
    const Color3B tint = getDisplayedColor();
    const uint8_t opacity = getDisplayedOpacity();
    if (!(tint == Color3B::WHITE) || opacity != 255) {
        // Tints a copy, so the stored colours stay as given and repeated draws do not compound the
        // fade. An alpha of 128 at opacity 128 becomes 64.
        tinted_.assign(vertices_.begin(), vertices_.end());
        for (Vertex& v : tinted_) {
            v.color.r = uint8_t(v.color.r * tint.r / 255);
            v.color.g = uint8_t(v.color.g * tint.g / 255);
            v.color.b = uint8_t(v.color.b * tint.b / 255);
            v.color.a = uint8_t(v.color.a * opacity / 255);
        }
        source = tinted_.data();
    }
    renderer.drawTrianglesTransformed(nullptr, blend_, source, vertices_.size(), indices_.data(),
                                      indices_.size(), transform);
}

} // namespace engine
