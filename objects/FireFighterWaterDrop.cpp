/*
 * Lays a trail of water points behind an aircraft, ages them, and reports the place of an expired
 * point to the game as a hit on fires there. While dropping, an update first reads the aircraft's
 * position, then ages the points, adds at most one, and rebuilds the ribbon that draw queues. Once
 * the time is up or the aircraft is gone, the drop drains: points only age. The points live in
 * parallel arrays, oldest first, and pointCount says how many entries are in use.
 */
#include "objects/FireFighterWaterDrop.h"

#include "data/Geometrics.h"
#include "engine/render/TextureCache.h"
#include "objects/GameObject.h"
#include "objects/Playfield.h"

#include <algorithm>
#include <cmath>

using engine::RefPtr;
using engine::Vec2;

namespace {

// The z component of the cross product; it is zero when the two vectors are parallel.
float cross(Vec2 a, Vec2 b)
{
    return a.x * b.y - a.y * b.x;
}

} // namespace

RefPtr<FireFighterWaterDrop>
FireFighterWaterDrop::create(unsigned long aircraft, float fadeTime, float minSegment, float stroke,
                             engine::Color3B color, const std::string& textureFile, float time, float power)
{
    RefPtr<engine::Texture> waterTexture = engine::TextureCache::getInstance().addImage(textureFile);
    if (!waterTexture) return nullptr;
    RefPtr<FireFighterWaterDrop> drop(new FireFighterWaterDrop());
    if (!drop->setup(aircraft, fadeTime, minSegment, stroke, color, waterTexture.get(), time, power))
        return nullptr;
    return drop;
}

bool FireFighterWaterDrop::setup(unsigned long aircraft, float fadeTime, float minSegment, float stroke,
                                 engine::Color3B color, engine::Texture* waterTexture, float time,
                                 float power)
{
    // Written as a negation so that NaN is refused along with zero and negative times; fadeSpeed
    // divides by this value.
    if (!Node::init() || !(fadeTime > 0)) return false;
    // The points are laid in the layer's coordinates: the node adds no offset of its own.
    setPosition(0, 0);
    setAnchorPoint({0, 0});
    setIgnoreAnchorPointForPosition(true);
    aircraftId = aircraft;
    state = STATE_DROPPING;
    dropTimer = time;
    dropPower = power;
    source = lastPoint = Vec2(0, 0);
    pointCount = 0;
    texCoordCount = 0;
    newPointLife = FIRST_POINT_LIFE;
    strokeWidth = stroke;
    fadeSpeed = 1.0f / fadeTime;
    // A minSegment of -1 selects a fifth of the stroke: 14 for a stroke of 70. The square is kept
    // so that the distance test needs no root.
    const float segment = minSegment == -1 ? stroke / 5 : minSegment;
    minSegmentSquared = segment * segment;
    // Room for one point per frame at 60 frames a second over the fade time, plus two: 4 seconds
    // give 242. The arrays are not enlarged later, so updatePoints lays nothing while they are
    // full.
    maxPoints = int(fadeTime * 60) + 2;
    setColor(color);
    texture = waterTexture;
    blendFunc = engine::BlendFunc::NORMAL;

    const size_t n = size_t(maxPoints);
    pointPositions.resize(n);
    pointNormals.resize(n);
    pointAngles.resize(n);
    pointLives.resize(n);
    // A point owns two neighbouring entries here, 2k and 2k + 1, one for either edge of the
    // ribbon.
    vertices.resize(2 * n);
    texCoords.resize(2 * n);
    colors.resize(2 * n);
    strip.resize(2 * n);
    command = [this](engine::Renderer& renderer, const engine::AffineTransform& transform) {
        onDraw(renderer, transform);
    };
    return true;
}

void FireFighterWaterDrop::dropWater(Vec2 position, float angle)
{
    if (state != STATE_DROPPING) return;
    source = position;
    sourceAngle = angle;
}

void FireFighterWaterDrop::update(float dt)
{
    switch (state) {
    case STATE_DROPPING:
        searchSource(dt);
        updatePoints(dt);
        break;
    case STATE_DRAINING:
        updatePoints(dt);
        break;
    default:
        break;
    }
}

void FireFighterWaterDrop::searchSource(float dt)
{
    dropTimer -= dt;
    if (dropTimer < 0) {
        state = STATE_DRAINING;
        return;
    }
    // The aircraft is looked up by its id on every update instead of being held, so its removal
    // simply turns the drop to draining.
    Playfield* game = Playfield::running();
    GameObject* aircraft = game ? game->findObjectWithId(long(aircraftId)) : nullptr;
    if (aircraft && aircraft->alive)
        dropWater(aircraft->getPosition(), aircraft->angle);
    else
        state = STATE_DRAINING;
}

void FireFighterWaterDrop::updatePoints(float dt)
{
    if (state == STATE_DRAINING && pointCount == 1) {
        dropEnded();
        return;
    }

    for (int i = 0; i < pointCount;) {
        // A life of 1 lasts fadeTime seconds: with a fade time of 4, a step of 0.05 seconds takes
        // 0.0125.
        pointLives[size_t(i)] -= dt * fadeSpeed;
        if (pointLives[size_t(i)] <= 0) {
            // Copied before the removal, which moves the next point into this slot. For the same
            // reason the loop does not advance i after removing a point.
            const Vec2 landed = pointPositions[size_t(i)];
            removePoint(i);
            if (Playfield* game = Playfield::running()) game->putFireDown(landed, dropPower, aircraftId);
            continue;
        }
        const uint8_t alpha = uint8_t(std::min(1.0f, pointLives[size_t(i)] * OPAQUE_LIFE) * 255);
        colors[size_t(2 * i)].a = alpha;
        colors[size_t(2 * i + 1)].a = alpha;
        ++i;
    }

    if (state == STATE_DROPPING && pointCount < maxPoints) {
        // With no points left, lastPoint is stale or still at its initial value, so the distance
        // counts only when a point exists.
        const bool tooClose = pointCount > 0 && lastPoint.distanceSquared(source) < minSegmentSquared;
        if (!tooClose) {
            const size_t k = size_t(pointCount);
            // A quarter turn clockwise from the heading. At angle 0 the normal is (0, -1), so the
            // even vertex lies to the right of the flight direction and the odd one to the left.
            const float across = float(Geometrics::wrapAngle(double(sourceAngle) + Geometrics::PI / 2));
            pointPositions[k] = source;
            pointNormals[k] = Vec2(std::cos(across), -std::sin(across));
            pointAngles[k] = sourceAngle;
            pointLives[k] = newPointLife;
            // Until the starting life reaches 1, laying a point lengthens the life of the next
            // one, so the beginning of the trail expires sooner than its later parts.
            if (newPointLife < 1) newPointLife = std::min(1.0f, newPointLife + dt * POINT_LIFE_GROWTH);
            const engine::Color4B colour(getColor(), 255);
            colors[2 * k] = colour;
            colors[2 * k + 1] = colour;
            lastPoint = source;
            ++pointCount;
        }
    }

    buildStrip();

    // Texture coordinates depend only on the number of points, so they are redone only when it
    // changes. Four points get 0, 0.25, 0.5 and 0.75 along the trail.
    if (pointCount != 0 && pointCount != texCoordCount) {
        const float n = float(pointCount);
        for (int k = 0; k < pointCount; ++k) {
            texCoords[size_t(2 * k)] = Vec2(0, float(k) / n);
            texCoords[size_t(2 * k + 1)] = Vec2(1, float(k) / n);
        }
        texCoordCount = pointCount;
    }
}

// Closes the gap while keeping the points in order of age, which the ribbon relies on. Colours
// move along because they carry the fade; vertices are rebuilt afterwards.
void FireFighterWaterDrop::removePoint(int index)
{
    for (int k = index; k + 1 < pointCount; ++k) {
        const size_t to = size_t(k), from = size_t(k + 1);
        pointPositions[to] = pointPositions[from];
        pointNormals[to] = pointNormals[from];
        pointAngles[to] = pointAngles[from];
        pointLives[to] = pointLives[from];
        colors[2 * to] = colors[2 * from];
        colors[2 * to + 1] = colors[2 * from + 1];
    }
    --pointCount;
}

void FireFighterWaterDrop::buildStrip()
{
    if (pointCount < 2) return;
    const float n = float(pointCount);
    for (int i = 0; i < pointCount; ++i) {
        const size_t k = size_t(i);
        // The oldest point gets the full width. The factor moves towards NEWEST_WIDTH but stops
        // short of it, since i / n ends at 0.75 for four points.
        const float spread = 1 - (1 - NEWEST_WIDTH) * float(i) / n;
        const float halfWidth = strokeWidth / 2 * spread;
        vertices[2 * k] = pointPositions[k] + pointNormals[k] * halfWidth;
        vertices[2 * k + 1] = pointPositions[k] - pointNormals[k] * halfWidth;
    }
    // Where the aircraft turned sharply, a pair can come out the wrong way round: the quad
    // of two neighbouring pairs is sound when its diagonals cross inside it.
    for (int i = 1; i < pointCount; ++i) {
        const size_t older = size_t(2 * (i - 1)), newer = size_t(2 * i);
        const Vec2 a = vertices[older], b = vertices[older + 1];
        Vec2& c = vertices[newer];
        Vec2& d = vertices[newer + 1];
        const Vec2 ad = d - a, bc = c - b;
        const float denominator = cross(ad, bc);
        bool twisted = denominator == 0;
        if (!twisted) {
            // The position along a-d where it meets the line through b and c. For a (0, 1), b (0,
            // -1), c (2, 1), d (2, -1) it is 4 / 8 = 0.5, which is sound. With c and d exchanged
            // the diagonals are parallel, the denominator is 0, and the pair is swapped.
            const float s = cross(b - a, bc) / denominator;
            twisted = s < 0 || s > 1;
        }
        // c and d refer into the vertex array, so the next pair is compared with the corrected
        // one.
        if (twisted) std::swap(c, d);
    }
}

void FireFighterWaterDrop::draw(engine::Renderer& renderer, const engine::AffineTransform& transform)
{
    if (pointCount < 2) return;
    renderer.addCustomCommand(command, transform);
}

void FireFighterWaterDrop::onDraw(engine::Renderer& renderer, const engine::AffineTransform& transform)
{
    // Gathers the separate arrays into the single vertex layout the renderer takes; strip already
    // has room for two vertices per possible point.
    const size_t count = size_t(2 * pointCount);
    for (size_t k = 0; k < count; ++k)
        strip[k] = {vertices[k], colors[k], texCoords[k]};
    renderer.drawTriangleStripTransformed(texture.get(), blendFunc, strip.data(), count, transform);
}

void FireFighterWaterDrop::willBeDeleted()
{
    removeFromParent();
}
