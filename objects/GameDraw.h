#pragma once

#include "engine/base/Math.h"
#include "engine/render/DrawNode.h"
#include "engine/scene/Sprite.h"
#include "objects/PathDrawing.h"

#include <functional>

// The node of the playfield that shows the flight paths: the trails (its PathDrawing
// child) and, at the tip of every released path whose aircraft is still on its way, a
// small dot in the colour of the runway the aircraft needs — where it will go, and where
// it may land.
//
// Units: design units, y up; placed at the playfield layer's origin, so path points are
// used as they are. The dots are rebuilt every frame into the draw node, whose buffers
// are kept, so a warm frame allocates nothing.
//
// Ownership: the scene adds it to its layer stack; the two drawing children are its own.
class GameDraw : public engine::Sprite {
public:
    // A released path shows its dot once its fade has passed this.
    static constexpr float FADE_THRESHOLD = 0.2f;
    static constexpr float OUTER_DOT_RADIUS = 7.0f;
    static constexpr float INNER_DOT_RADIUS = 5.0f;
    static constexpr engine::Color4F OUTER_DOT_COLOR{0.2f, 0.2f, 0.2f, 0.95f};

    // Null when the sprite set-up fails (or the trail textures do not load).
    static engine::RefPtr<GameDraw> createGameDraw();

    bool init() override;

    // Queues a custom command that rebuilds the tip dots (onDrawPrimitives) before the
    // children draw.
    void draw(engine::Renderer& renderer, const engine::AffineTransform& transform) override;
    void onDrawPrimitives();
    // The tip dots of this frame.
    void drawContinuousPaths();

    engine::DrawNode* getDotNode() const { return dotNode; }
    PathDrawing* getPathDrawing() const { return pathDrawing; }

    // --- state --------------------------------------------------------------------
    engine::DrawNode* dotNode = nullptr; // child
    PathDrawing* pathDrawing = nullptr;  // child
    float fadeThreshold = FADE_THRESHOLD;
    float outerDotRadius = OUTER_DOT_RADIUS;
    float innerDotRadius = INNER_DOT_RADIUS;

    // Public only so the create helper can reach it: use createGameDraw().
    GameDraw() = default;

private:
    std::function<void(engine::Renderer&, const engine::AffineTransform&)> command;
};
