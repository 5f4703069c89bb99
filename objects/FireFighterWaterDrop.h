#pragma once

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

#include <functional>
#include <string>
#include <vector>

// The water a fire-fighter releases: a textured ribbon the aircraft lays behind itself
// point by point while the release lasts. Each point hangs in the air, fading, for the
// fade time and then lands where it was laid; a point that lands inside a fire's circle
// takes the drop's power from that fire (through the running scene's putFireDown). The
// first points of a release live only a tenth of the fade, the life of new points growing
// to the full fade within about 0.09 s, so the trail starts as a short spray.
//
// States: 0 dropping (new points follow the aircraft), 1 draining (no new points; the laid
// ones land), 2 ended (the scene removes the node). A release ends when its time is over or
// the aircraft is gone or no longer alive; the drop ends once a single point is left, and
// that last point never lands.
//
// Space and drawing: the node sits at the scene's origin with its anchor ignored, its
// points in the coordinates of the layer it lives in (design units, y up). The ribbon is
// one triangle strip of two vertices per point, narrowing from strokeWidth at the oldest
// point to a third of it at the aircraft (the water spreads as it falls); the texture runs
// across it in u and along it in v, and each vertex carries the node's colour at full
// strength until the last 40 % of the point's life, then fading with it, so the water reads
// over the forest until just before it lands. Buffers are sized at
// creation for int(fade × 60) + 2 points: the ribbon lays at most one point per frame, and
// a full ribbon lays none until one lands.
//
// Time: update(dt) takes dt already multiplied by GAME_SPEED_FAKTOR (the scene does it).
// Ownership: the scene's list retains the node; its layer holds it while it is in play.
class FireFighterWaterDrop : public engine::Node {
public:
    static constexpr int STATE_DROPPING = 0;
    static constexpr int STATE_DRAINING = 1;
    static constexpr int STATE_ENDED = 2;
    // The life a release's first point gets, and how fast that grows per second (to 1).
    static constexpr float FIRST_POINT_LIFE = 0.1f;
    static constexpr float POINT_LIFE_GROWTH = 10.0f;
    // Drawing only: alpha is min(1, life × OPAQUE_LIFE); the newest point's share of the width.
    static constexpr float OPAQUE_LIFE = 2.5f;
    static constexpr float NEWEST_WIDTH = 1.0f / 3;

    // A drop of the aircraft `aircraftId`; `minSegment` −1 takes a fifth of the stroke.
    // Null when the texture does not load or the fade is not positive.
    static engine::RefPtr<FireFighterWaterDrop> create(unsigned long aircraftId, float fadeTime,
                                                       float minSegment, float strokeWidth,
                                                       engine::Color3B color, const std::string& textureFile,
                                                       float dropTime, float dropPower);

    // While dropping, new points are laid at `position`, across the heading `angle`
    // (clockwise radians).
    void dropWater(engine::Vec2 position, float angle);
    void dropEnded() { state = STATE_ENDED; }

    void update(float dt) override;
    void draw(engine::Renderer& renderer, const engine::AffineTransform& transform) override;
    // Off its layer.
    void willBeDeleted();

    // --- the texture interface ----------------------------------------------------------
    engine::Texture* getTexture() const { return texture.get(); }
    void setTexture(engine::Texture* value) { texture = value; }
    engine::BlendFunc getBlendFunc() const { return blendFunc; }
    void setBlendFunc(engine::BlendFunc value) { blendFunc = value; }

    // --- state ------------------------------------------------------------------------
    unsigned long aircraftId = 0;
    int state = STATE_DROPPING;
    float dropTimer = 0;
    float dropPower = 0;
    engine::Vec2 source;
    float sourceAngle = 0;
    engine::Vec2 lastPoint;
    float strokeWidth = 0;
    float fadeSpeed = 0;
    float minSegmentSquared = 0;
    int maxPoints = 0;
    int pointCount = 0;
    float newPointLife = FIRST_POINT_LIFE;
    // One entry per point, oldest first; the vertex arrays hold two per point.
    std::vector<engine::Vec2> pointPositions;
    std::vector<engine::Vec2> pointNormals;
    std::vector<float> pointAngles;
    std::vector<float> pointLives;
    std::vector<engine::Vec2> vertices;
    std::vector<engine::Vec2> texCoords;
    std::vector<engine::Color4B> colors;
    int texCoordCount = 0;
    engine::RefPtr<engine::Texture> texture;
    engine::BlendFunc blendFunc = engine::BlendFunc::NORMAL;

    // Public only so the create helper can reach it: use create().
    FireFighterWaterDrop() = default;

private:
    bool setup(unsigned long aircraft, float fadeTime, float minSegment, float stroke, engine::Color3B color,
               engine::Texture* waterTexture, float time, float power);
    void searchSource(float dt);
    void updatePoints(float dt);
    void removePoint(int index);
    void buildStrip();
    void onDraw(engine::Renderer& renderer, const engine::AffineTransform& transform);

    std::vector<engine::Vertex> strip;
    std::function<void(engine::Renderer&, const engine::AffineTransform&)> command;
};
