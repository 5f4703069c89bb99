/*
 * Draws flight paths as textured triangle strips in two passes, dashes first and solid lines
 * second. Loading the textures and making the buffers and the command happens once; each frame
 * queues that command, which sets texture, blend, width and scale as members and then walks the
 * global path list. For each path that qualifies, formatPath fills the shared vertex buffer and
 * drawPath submits it straight after, so the buffer holds one strip at a time and the two calls
 * must stay paired.
 */
#include "objects/PathDrawing.h"

#include "app/AppData.h"
#include "engine/render/StripBuilder.h"
#include "engine/render/TextureCache.h"
#include "objects/GameObject.h"
#include "objects/PathControl.h"
#include "objects/Playfield.h"

#include <cassert>

using engine::AffineTransform;
using engine::RefPtr;
using engine::Renderer;
using engine::Vec2;

RefPtr<PathDrawing> PathDrawing::create()
{
    return createWith<PathDrawing>();
}

bool PathDrawing::init()
{
    setPosition(0, 0);
    setAnchorPoint({0, 0});
    engine::TextureCache& cache = engine::TextureCache::getInstance();
    dashTexture = cache.addImage(DASH_TEXTURE);
    lineTexture = cache.addImage(LINE_TEXTURE);
    if (!dashTexture || !lineTexture) return false;
    // The dash pattern repeats along the whole path.
    dashTexture->setTexParameters({engine::Texture::Filter::LINEAR, engine::Texture::Filter::LINEAR,
                                   engine::Texture::Wrap::REPEAT, engine::Texture::Wrap::REPEAT});
    positions = std::make_unique<Vec2[]>(POINT_CAPACITY);
    vertices = std::make_unique<engine::Vertex[]>(2 * POINT_CAPACITY);
    blend = engine::BlendFunc::NORMAL;
    // Made once: a command built per frame would be a needless copy each time.
    command = [this](Renderer& renderer, const AffineTransform& transform) { onDraw(renderer, transform); };
    return true;
}

void PathDrawing::draw(Renderer& renderer, const AffineTransform& transform)
{
    renderer.addCustomCommand(command, transform);
}

void PathDrawing::onDraw(Renderer& renderer, const AffineTransform& transform)
{
    texture = dashTexture.get();
    blend = engine::BlendFunc::ADDITIVE;
    strokeWidth = DASH_WIDTH;
    textureScale = DASH_TEXTURE_SCALE;
    drawPaths(renderer, transform);

    // The blend is not set again: walkPaths puts ADDITIVE back after each friendly path, and this
    // pass depends on that.
    texture = lineTexture.get();
    strokeWidth = LINE_WIDTH;
    textureScale = LINE_TEXTURE_SCALE;
    drawContinuousPaths(renderer, transform);

    blend = engine::BlendFunc::NORMAL;
}

void PathDrawing::drawPaths(Renderer& renderer, const AffineTransform& transform)
{
    walkPaths(renderer, transform, false);
}

void PathDrawing::drawContinuousPaths(Renderer& renderer, const AffineTransform& transform)
{
    walkPaths(renderer, transform, true);
}

void PathDrawing::walkPaths(Renderer& renderer, const AffineTransform& transform, bool continuous)
{
    Playfield* game = Playfield::running();
    if (!game) return;
    const auto& list = PathControl::Path::list;
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        const PathControl::Path& path = **it;
        if (!path.draw() || path.getPointCount() < 1) continue;
        GameObject* aircraft = game->findObjectWithId(path.getObjectId());
        if (!aircraft || aircraft->player == ENEMY) continue;
        // Segments left, which is also the number of points ahead. With 9 points and currentIndex
        // 2, n is 6: points 3 to 8 follow the aircraft's own position, making 7 polyline points
        // and 14 vertices.
        int n = path.getPointCount() - path.getCurrentIndex() - 1;
        if (n <= 0) continue;
        assert(n < POINT_CAPACITY); // paths hold at most 294 points
        if (!formatPath(path, *aircraft, n, continuous)) continue;
        bool friendly = aircraft->player == FRIENDLY;
        // Pink on a light playfield needs normal blending: added, it would wash out.
        if (friendly) blend = engine::BlendFunc::NORMAL;
        drawPath(renderer, transform, n + 1);
        if (friendly) blend = engine::BlendFunc::ADDITIVE;
    }
}

bool PathDrawing::formatPath(const PathControl::Path& path, const GameObject& aircraft, int n,
                             bool continuous)
{
    engine::Color3B color = aircraft.player == FRIENDLY ? FRIENDLY_COLOR : USER_COLOR;
    float fade = path.getFade();
    // Truncated, not rounded: a trail at 9.9 stays hidden.
    int alpha = int((continuous ? fade : 1 - fade) * 255);
    if (alpha <= MIN_ALPHA) return false;

    const PathControl::PathPoint* points = path.getPoints();
    int i = path.getCurrentIndex();
    float s = textureScale;
    Vec2 start = aircraft.getPosition();
    positions[0] = start;
    for (int k = 1; k <= n; ++k)
        positions[k] = Vec2(points[i + k].x, points[i + k].y);

    // v is the distance along the path, so the pattern stays on the path as the aircraft
    // eats into it: the aircraft's own pair sits where it is on segment i.
    float toNext = start.distance(positions[1]);
    // The cumulative of segment i reaches to point i + 1, hence the subtraction here and the i + k
    // - 1 below. In the dash pass, a cumulative of 60 with the aircraft 15 short of the next point
    // gives v 1.5 here and 2 at that point.
    float v0 = toNext != 0 ? (points[i].cumulative - toNext) * s : points[i].cumulative * s;
    engine::Color4B vertexColor(color, uint8_t(alpha));
    for (int k = 0; k <= n; ++k) {
        float v = k == 0 ? v0 : points[i + k - 1].cumulative * s;
        engine::Vertex& left = vertices[2 * k];
        engine::Vertex& right = vertices[2 * k + 1];
        left.uv = Vec2(0, v);
        right.uv = Vec2(1, v);
        left.color = right.color = vertexColor;
    }
    // Uses the width of the current pass; the loop above has set only uv and colour, not the
    // vertex positions.
    engine::StripBuilder::build(positions.get(), size_t(n + 1), strokeWidth, vertices.get());
    return true;
}

void PathDrawing::drawPath(Renderer& renderer, const AffineTransform& transform, int points)
{
    renderer.drawTriangleStripTransformed(texture, blend, vertices.get(), size_t(2 * points), transform);
}
