/*
 * Marks where released flight paths end. Each frame draw() queues the command that init() built;
 * when it runs, the dot node is emptied and refilled from the shared path list and the aircraft of
 * the running playfield. The trails are left to the PathDrawing child, which is created and
 * attached here but not updated.
 */
#include "objects/GameDraw.h"

#include "app/AppData.h"
#include "objects/Airplane.h"
#include "objects/PathControl.h"
#include "objects/Playfield.h"

using engine::AffineTransform;
using engine::RefPtr;
using engine::Renderer;
using engine::Vec2;

RefPtr<GameDraw> GameDraw::createGameDraw()
{
    return createWith<GameDraw>();
}

bool GameDraw::init()
{
    if (!Sprite::init()) return false;
    RefPtr<engine::DrawNode> dots = engine::DrawNode::create();
    RefPtr<PathDrawing> trails = PathDrawing::create();
    if (!dots || !trails) return false;
    dots->setBlendFunc(engine::BlendFunc::PREMULTIPLIED);
    dotNode = dots.get();
    pathDrawing = trails.get();
    addChild(dots);
    addChild(trails);
    command = [this](Renderer&, const AffineTransform&) { onDrawPrimitives(); };
    return true;
}

void GameDraw::draw(Renderer& renderer, const AffineTransform& transform)
{
    renderer.addCustomCommand(command, transform);
}

void GameDraw::onDrawPrimitives()
{
    drawContinuousPaths();
}

void GameDraw::drawContinuousPaths()
{
    // Clearing comes before the playfield check, so old dots vanish when no game is running.
    dotNode->clear();
    Playfield* game = Playfield::running();
    if (!game) return;
    for (const auto& owned : PathControl::Path::list) {
        const PathControl::Path& path = *owned;
        // At least two points must remain from the current index on: with 5 points, index 3 still
        // gets a dot and index 4 does not. For an index of 0 or more this also guarantees that
        // points[count - 2] exists.
        int count = path.getPointCount();
        if (!path.draw() || count < 1 || path.getFade() <= fadeThreshold ||
            count - path.getCurrentIndex() < 2)
            continue;
        auto* aircraft = dynamic_cast<Airplane*>(game->findObjectWithId(path.getObjectId()));
        if (!aircraft || aircraft->landingRunway || aircraft->state != GameObject::STATE_FLYING ||
            aircraft->landingSequence != 0 || path.getTouchActive())
            continue;
        // Just beyond the path's end, along its last direction.
        const PathControl::PathPoint& last = path.getPoints()[count - 1];
        const PathControl::PathPoint& lastSegment = path.getPoints()[count - 2];
        Vec2 center = Vec2(last.x, last.y) + Vec2(lastSegment.dirX, lastSegment.dirY) * outerDotRadius;
        auto color = Playfield::RUNWAY_COLOR.find(aircraft->runwayId);
        engine::Color3B inner =
            color != Playfield::RUNWAY_COLOR.end() ? color->second : engine::Color3B::BLACK;
        // Drawn first so that the smaller dot covers its middle, leaving a rim of 7 - 5 = 2 units
        // at the default radii.
        dotNode->drawDot(center, outerDotRadius, OUTER_DOT_COLOR);
        dotNode->drawDot(center, innerDotRadius, engine::Color4F(inner, 1));
    }
}
