#pragma once

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

#include <vector>

namespace engine {

// A node that keeps a list of untextured shapes — dots, circles, segments, lines,
// rectangles, polygons — and draws them all with one Renderer::drawTriangles call.
//
// Shapes are given in the node's own space (design units, y up, angles in radians
// counter-clockwise) and kept as triangles until clear(); a node redrawn every frame
// calls clear() and draws again. The vertex and index buffers are kept across clear(),
// so once they have grown to a frame's needs nothing is allocated. Colours are not
// premultiplied; the displayed colour and opacity of the node tint and fade them.
//
// Dots and solid circles get a soft rim one screen pixel wide so small dots look round.
// Polygons are filled by ear clipping, so concave (simple) polygons fill correctly; a
// self-intersecting one falls back to a fan. One node holds at most MAX_VERTICES
// vertices (16-bit indices); a shape that does not fit is dropped, with one line on
// stderr.
class DrawNode : public Node {
public:
    static constexpr size_t MAX_VERTICES = 65536;

    static RefPtr<DrawNode> create();

    // A filled disc.
    void drawDot(Vec2 center, float radius, Color4F color);
    void drawSolidCircle(Vec2 center, float radius, unsigned segments, Color4F color);
    // The outline of a circle, `lineWidth()` wide; with `lineToCenter` a radius at `angle`.
    void drawCircle(Vec2 center, float radius, float angle, unsigned segments, bool lineToCenter,
                    Color4F color);
    // A thick line with round ends, `radius` being half its width.
    void drawSegment(Vec2 from, Vec2 to, float radius, Color4F color);
    // A line `lineWidth()` wide with square ends.
    void drawLine(Vec2 from, Vec2 to, Color4F color);
    // Rectangles from one corner to the opposite one.
    void drawRect(Vec2 origin, Vec2 destination, Color4F color);
    void drawSolidRect(Vec2 origin, Vec2 destination, Color4F color);
    void drawTriangle(Vec2 a, Vec2 b, Vec2 c, Color4F color);
    // A polygon filled with `fill` and bordered `borderWidth` wide (centred on the
    // edges) in `border`; a zero alpha skips either part.
    void drawPolygon(const Vec2* vertices, size_t count, Color4F fill, float borderWidth, Color4F border);
    void drawSolidPoly(const Vec2* vertices, size_t count, Color4F color);
    // An open or closed polyline, `lineWidth()` wide with mitred joins.
    void drawPoly(const Vec2* vertices, size_t count, bool closed, Color4F color);

    // Removes every shape (keeping the buffers).
    void clear();

    void setLineWidth(float width) { lineWidth_ = width; }
    float getLineWidth() const { return lineWidth_; }
    void setBlendFunc(BlendFunc blend) { blend_ = blend; }
    BlendFunc getBlendFunc() const { return blend_; }

    void draw(Renderer& renderer, const AffineTransform& transform) override;

    // The triangles in the node's own space, for tests.
    const std::vector<Vertex>& getVertices() const { return vertices_; }
    const std::vector<uint16_t>& getIndices() const { return indices_; }

    // Public for the create helpers; use create().
    DrawNode() = default;

private:
    bool reserve(size_t vertexCount);
    uint16_t addVertex(Vec2 p, Color4B color);
    void addTriangle(size_t a, size_t b, size_t c);
    void addDisc(Vec2 center, float radius, unsigned segments, Color4F color);
    // A closed or open band of `width` along the points, mitred.
    void addBand(const Vec2* points, size_t count, bool closed, float width, Color4F color);
    void addQuad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Color4B color);
    void fillPolygon(const Vec2* points, size_t count, Color4F color);
    float pixel() const;

    std::vector<Vertex> vertices_;
    std::vector<uint16_t> indices_;
    std::vector<Vertex> tinted_;
    std::vector<uint16_t> polygon_; // ear clipping's working list
    std::vector<Vec2> band_;        // a band's points and vertices
    std::vector<Vec2> ring_;        // a circle outline's points
    float lineWidth_ = 1;
    BlendFunc blend_ = BlendFunc::NORMAL;
    bool warned_ = false;
};

} // namespace engine
