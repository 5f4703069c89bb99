#pragma once

#include "engine/base/Math.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

#include <functional>
#include <memory>

class GameObject;

namespace PathControl {
class Path;
}

// The trails of the flight paths: while a finger draws a path it shows as a broad dashed
// trail; once released its dashes fade out and a thin solid line fades in (each path's
// fade value, which the path moves towards 1 at every follow step after release). Trails
// run from the aircraft through the rest of its path, textured so the pattern sticks to
// the path rather than to the aircraft. The player's trails are white and added onto the
// playfield; friendly traffic's are pink and blended normally; enemies' are not drawn.
//
// Units: design units, y up, in the node's own space (the node sits at the origin of the
// playfield layer, so path points are used as they are). Texture v runs along the path
// (textureScale repeats per unit of length), u across it.
//
// Every frame rebuilds the geometry into buffers made once with the node (POINT_CAPACITY
// polyline points, two strip vertices per point), so drawing allocates nothing. The
// path's aircraft is found through the running game (AppData currentGame); with no game
// nothing is drawn.
class PathDrawing : public engine::Node {
public:
    static constexpr const char* DASH_TEXTURE = "textures-trails/path-dash.png";
    static constexpr const char* LINE_TEXTURE = "textures-trails/path-line.png";
    static constexpr int POINT_CAPACITY = 300; // a path never has more than 294 points
    static constexpr float DASH_WIDTH = 8.0f;
    static constexpr float DASH_TEXTURE_SCALE = 0.033333335f; // a dash every 30 units
    static constexpr float LINE_WIDTH = 2.0f;
    static constexpr float LINE_TEXTURE_SCALE = 1.0f;
    // An alpha at or below this is not worth a strip.
    static constexpr int MIN_ALPHA = 9;
    static constexpr engine::Color3B USER_COLOR{255, 255, 255};
    static constexpr engine::Color3B FRIENDLY_COLOR{187, 95, 102};

    // Null when a trail texture does not load (the reason goes to stderr).
    static engine::RefPtr<PathDrawing> create();

    // Position and anchor at the origin, the two textures (repeat wrap, linear filters) and
    // the buffers.
    bool init() override;

    // Queues a custom command that draws every trail (onDraw).
    void draw(engine::Renderer& renderer, const engine::AffineTransform& transform) override;

    // The dashed trails of the paths being drawn, then the solid trails of released ones.
    void onDraw(engine::Renderer& renderer, const engine::AffineTransform& transform);

    // The vertices of the last strip built (2 × the points of its polyline), for tests.
    const engine::Vertex* getStrip() const { return vertices.get(); }

    // Public only so the create helper can reach it: use create().
    PathDrawing() = default;

private:
    // The walk shared by both styles: every drawn path with a segment left ahead of its
    // (user or friendly) aircraft, from the last path of the list to the first.
    void drawPaths(engine::Renderer& renderer, const engine::AffineTransform& transform);
    void drawContinuousPaths(engine::Renderer& renderer, const engine::AffineTransform& transform);
    void walkPaths(engine::Renderer& renderer, const engine::AffineTransform& transform, bool continuous);
    // Builds the strip of the aircraft's position and the n path points ahead of it; false
    // when its alpha is too low to draw.
    bool formatPath(const PathControl::Path& path, const GameObject& aircraft, int n, bool continuous);
    // Submits the strip of `points` polyline points.
    void drawPath(engine::Renderer& renderer, const engine::AffineTransform& transform, int points);

    engine::RefPtr<engine::Texture> dashTexture;
    engine::RefPtr<engine::Texture> lineTexture;
    const engine::Texture* texture = nullptr; // the one this pass draws with
    engine::BlendFunc blend = engine::BlendFunc::NORMAL;
    float strokeWidth = DASH_WIDTH;
    float textureScale = DASH_TEXTURE_SCALE;
    std::unique_ptr<engine::Vec2[]> positions;  // POINT_CAPACITY
    std::unique_ptr<engine::Vertex[]> vertices; // 2 × POINT_CAPACITY: position, colour, (u, v)
    std::function<void(engine::Renderer&, const engine::AffineTransform&)> command;
};
