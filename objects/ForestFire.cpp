/*
 * Takes a fire from growing to put out, with update() acting on the current phase. Landed water
 * enters through checkDropOverFire(), which hands a hit to removePower(); a power below zero makes
 * fireDown() switch the phase, and later updates fade the flame. Clearing alive closes this path,
 * so further water cannot report the same fire again.
 */
#include "objects/ForestFire.h"

#include "app/AppData.h"
#include "engine/actions/Actions.h"
#include "engine/base/Random.h"
#include "engine/scene/Director.h"
#include "objects/AnimationBuilder.h"
#include "objects/Playfield.h"

#include <algorithm>
#include <cmath>

using engine::RefPtr;
using engine::Vec2;

namespace {

// The flame's base sits a little above the frame's bottom, a third in from its left.
const Vec2 FLAME_ANCHOR(0.3f, 0.05f);
const char* const FLAME_FRAMES_NAME = "forest-fire";

// −1 or +1 by a fair coin.
float coin()
{
    return engine::Random::uniform() < 0.5 ? -1.0f : 1.0f;
}

} // namespace

RefPtr<ForestFire> ForestFire::createForestFire()
{
    RefPtr<ForestFire> fire(new ForestFire());
    if (!fire->start() || !fire->setup()) return nullptr;
    return fire;
}

bool ForestFire::setup()
{
    type = OBJ_FOREST_FIRE;
    phase = PHASE_GROWING;
    power = START_POWER;
    growth = 0;
    alive = true;
    dynamic = true;
    setCollision(Collision(0, CIRCLE_Y, CIRCLE_RADIUS));
    setQuadTreeBoundingBoxFromCollisions();

    RefPtr<engine::Sprite> sprite =
        engine::Sprite::createWithSpriteFrameName(std::string(FLAME_FRAMES_NAME) + "-0000");
    if (!sprite) return false;
    flameAnimation = AnimationBuilder::createAnimation(FLAME_FRAMES_NAME, FLAME_FRAMES, FLAME_FRAME_DELAY);
    sprite->setAnchorPoint(FLAME_ANCHOR);
    sprite->runAction(engine::RepeatForever::create(engine::Animate::create(flameAnimation.get())));
    addChild(sprite);
    flame = sprite.get();
    setScale(0);
    return true;
}

void ForestFire::setClampedPosition(Vec2& position)
{
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // std::clamp needs a lower bound that is not above the upper one. In a visible width of 30 the
    // upper bound would be 10, below the margin of 20, so std::max lifts it to 20.
    position.x = std::clamp(position.x, EDGE_MARGIN, std::max(EDGE_MARGIN, visible.width - EDGE_MARGIN));
    position.y = std::clamp(position.y, EDGE_MARGIN, std::max(EDGE_MARGIN, visible.height - EDGE_MARGIN));
    setPosition(position);
}

float ForestFire::getRandomTime()
{
    // The sign is drawn in its own statement, before the size, because C++ does not fix the order
    // of calls within one expression. A time of 10 and a delta of 4 with sign +1 and draw 0.5 give
    // 12.
    const float sign = coin();
    return incomingTime + sign * float(engine::Random::uniform()) * incomingTimeDelta;
}

Vec2 ForestFire::getRandomPosition()
{
    if (incomingAreas.empty()) {
        const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        const float halfWidth = visible.width / 2, halfHeight = visible.height / 2;
        const float s1 = coin();
        const float u1 = float(engine::Random::uniform());
        const float s2 = coin();
        const float u2 = float(engine::Random::uniform());
        return Vec2(halfWidth + s1 * u1 * 0.75f * halfWidth, halfHeight + s2 * u2 * 0.75f * halfHeight);
    }
    const IncomingArea::Circle& area = incomingAreas[engine::Random::next32() % incomingAreas.size()];
    // An even draw of the distance, not of the area, crowds the places towards the centre: about
    // half fall within half the radius, a quarter of the circle.
    const float distance = float(engine::Random::uniform()) * area.radius;
    const float angle = float(engine::Random::uniform()) * Geometrics::TWO_PI;
    return Vec2(area.x + distance * std::cos(angle), area.y + distance * std::sin(angle));
}

void ForestFire::checkDropOverFire(Vec2 point, float dropPower, unsigned long aircraftId)
{
    // front() relies on the circle from setup(). A fire at (100, 100) has its centre at (100,
    // 115): water at (100, 134) counts, at (100, 135) not.
    const Collision& circle = getCollisions().front();
    const Vec2 centre = getPosition() + Vec2(circle.x, circle.y);
    // Strictly inside: water on the rim runs off.
    if (point.distanceSquared(centre) < circle.radiusSquared) removePower(dropPower, aircraftId);
}

void ForestFire::removePower(float amount, unsigned long aircraftId)
{
    if (!alive) return;
    power -= amount;
    // Exactly nothing left still burns: only a deficit puts it out.
    if (power < 0) fireDown(aircraftId);
}

// Also ends a fire that is still growing: the phase change stops the growth, and it fades at the
// size it had reached.
void ForestFire::fireDown(unsigned long aircraftId)
{
    alive = false;
    collidable = false;
    phase = PHASE_PUT_OUT;
    if (Playfield* game = Playfield::running()) game->notifyFireDown(aircraftId);
}

void ForestFire::removeFromGame()
{
    removeFromParent();
    state = STATE_REMOVE;
    alive = false;
}

void ForestFire::update(float dt)
{
    const float t = float(dt * Playfield::GAME_SPEED_FAKTOR);
    switch (phase) {
    case PHASE_GROWING:
        // Full size takes 1.2 / 0.1 = 12 seconds of game time.
        growth += GROWTH_PER_SECOND * t;
        if (growth > MAX_GROWTH) {
            growth = MAX_GROWTH;
            phase = PHASE_BURNING;
        }
        setScale(growth * AppData::getInstance()->scale);
        break;
    case PHASE_PUT_OUT: {
        // The opacity steps down in whole units each frame (truncated), so the fade's length
        // follows the frame rate; the fire leaves once a step would take it below nothing
        // (truncated, the last step from 0 would stay at 0 for ever).
        const float next = float(flame->getOpacity()) - FADE_PER_SECOND * t;
        if (next < 0) {
            flame->setOpacity(0);
            alive = false;
            state = STATE_REMOVE;
        } else {
            // With steps of 0.5 the opacity goes from 255 to 254 and then 253, a whole unit each
            // time.
            flame->setOpacity(uint8_t(int(next)));
        }
        break;
    }
    default:
        break;
    }
}

void ForestFire::willBeDeleted()
{
    removeFromParent();
}

void ForestFire::stop()
{
    if (flame) flame->stopAllActions();
}
