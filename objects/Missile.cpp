/*
 * Builds guided missiles and moves them through flight, homing and aftermath. Until timeAlive
 * drops below zero liveStep holds a straight course; from then on it steers towards the target
 * while the lock lasts. hitTarget strips the pictures, enters STATE_CRASHED and reuses timeAlive
 * as the countdown of afterHitStep, which lets the trail fade before STATE_REMOVE. Nuke shares
 * this flight and differs in its set-up values and its explosion.
 */
#include "objects/Missile.h"

#include "app/AppData.h"
#include "app/AppSound.h"
#include "app/SoundNames.h"
#include "data/Collision.h"
#include "data/Geometrics.h"
#include "engine/base/Random.h"
#include "engine/scene/Director.h"
#include "objects/Playfield.h"

#include <cmath>

using engine::RefPtr;
using engine::Vec2;

namespace {

const char* const BODY_FRAME = "nuke-missile";
const char* const FLARE_FRAME = "missile-flare";
const char* const TRAIL_TEXTURE = "textures-trails/missile-trail.png";
constexpr float TRAIL_SEGMENT = 5;
constexpr float TRAIL_WIDTH = 10;

template <class Kind>
RefPtr<Kind> makeMissile(GameObjType type, Vec2 position, float heading, GameObject* shooter,
                         GameObject* target, float damage, float lifeTime, float speed, float bodyScale,
                         float flareX, float trailFade, bool lowTrail)
{
    RefPtr<Kind> missile(new Kind());
    if (!missile->start()) return nullptr;
    // Must come before setUpMissile, which reads the shot's angle and position to turn the body
    // and place the trail.
    missile->setUpShot(position, heading, shooter, damage, lifeTime, speed);
    missile->type = type;
    missile->setUpMissile(target, bodyScale, flareX, trailFade, lowTrail);
    return missile;
}

float wrap(float a)
{
    return float(Geometrics::wrapAngle(a));
}

} // namespace

RefPtr<Missile> Missile::createMissile(Vec2 position, float heading, GameObject* shooter, GameObject* target,
                                       float damage, float lifeTime, float speed)
{
    return makeMissile<Missile>(OBJ_MISSILE, position, heading, shooter, target, damage, lifeTime, speed,
                                0.25f, -5, 1.0f, false);
}

RefPtr<Nuke> Nuke::createNuke(Vec2 position, float heading, GameObject* shooter, GameObject* target,
                              float damage, float lifeTime, float speed)
{
    return makeMissile<Nuke>(OBJ_NUKE, position, heading, shooter, target, damage, lifeTime, speed, 1.0f, -18,
                             1.4f, true);
}

bool Missile::setUpMissile(GameObject* lockedTarget, float bodyScale, float flareX, float trailFade,
                           bool lowTrail)
{
    target = lockedTarget;
    forwardAngleSpring = TURN_RATE;
    const float s = AppData::getInstance()->scale;
    setSprite(BODY_FRAME, bodyScale);
    if (RefPtr<engine::Sprite> glow = engine::Sprite::createWithSpriteFrameName(FLARE_FRAME)) {
        glow->setScale(s);
        glow->setPosition(flareX, 0);
        addChild(glow);
        flare = glow.get();
    }
    setCollision(Collision(-1, 0, 4));
    setQuadTreeBoundingBoxFromCollisions();
    setRotation(angle * 180 / Geometrics::PI);

    trail =
        engine::MotionStreak::create(trailFade, TRAIL_SEGMENT, TRAIL_WIDTH, {255, 255, 255}, TRAIL_TEXTURE);
    if (trail) {
        // The trail is stepped by hand from liveStep and afterHitStep, so it follows game time
        // instead of the engine's own updates.
        trail->setAutoUpdate(false);
        trail->setPosition(getPosition());
        Playfield::LayerRole role =
            lowTrail ? Playfield::LayerRole::TORNADOES : Playfield::LayerRole::MISSILES;
        if (engine::Node* layer = Playfield::runningLayer(role)) layer->addChild(trail);
    }
    return true;
}

void Missile::update(float dt)
{
    const float t = float(dt * Playfield::GAME_SPEED_FAKTOR);
    if (state == STATE_CRASHED)
        afterHitStep(t);
    else if (state != STATE_REMOVE)
        liveStep(t);
}

void Missile::liveStep(float t)
{
    timeAlive -= t;
    setPosition(getPosition() + direction * float(t * speed * Playfield::PLANES_SPEED_FAKTOR));

    if (flare) {
        // The remainder is 0 to 54, so the glow flickers between opacity 200 and 254.
        flare->setOpacity(uint8_t(200 + engine::Random::next32() % 55));
        flare->setScale(AppData::getInstance()->scale * float(1 + engine::Random::uniform() * 0.2));
    }
    if (trail) {
        trail->setPosition(getPosition());
        trail->update(float(t * Playfield::GAME_SPEED_FAKTOR));
    }

    // While timeAlive is still positive the target is not looked at, so one that dies early is
    // dropped on the first homing step.
    if (target && timeAlive < 0) {
        if (!target->alive) {
            target = nullptr;
        } else {
            const Vec2 d = target->getPosition() - getPosition();
            const float desired = std::atan2(-d.y, d.x);
            const float r = wrap(desired - angle);
            // The turn is proportional to the remaining error, so it eases off as the nose comes
            // round: an error of 0.5 rad turns at 0.45 rad per game second, times
            // PLANES_SPEED_FAKTOR.
            angle = wrap(angle + float(r * forwardAngleSpring * t * Playfield::PLANES_SPEED_FAKTOR));
            direction = Vec2(std::cos(angle), -std::sin(angle));
            // r is the error before this frame's turn, so a missile that loses its lock has still
            // made one last turn and then flies on straight.
            if (std::fabs(r) > LOCK_ANGLE) target = nullptr;
        }
    }
    setRotation(angle * 180 / Geometrics::PI);

    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const Vec2 p = getPosition();
    // Only the edge ahead counts. On a screen 1000 wide, a missile flying right leaves beyond x =
    // 1150, but one at x = -200 heading right may still fly in.
    const bool outX = direction.x >= 0 ? p.x > visible.width + SCREEN_MARGIN : p.x < -SCREEN_MARGIN;
    const bool outY = direction.y >= 0 ? p.y > visible.height + SCREEN_MARGIN : p.y < -SCREEN_MARGIN;
    if (outX || outY) leaveScreen();
}

void Missile::afterHitStep(float t)
{
    if (trail) {
        trail->setPosition(getPosition());
        trail->update(float(t * Playfield::GAME_SPEED_FAKTOR));
    }
    timeAlive -= t;
    if (timeAlive < 0) {
        state = STATE_REMOVE;
        if (trail) trail->removeFromParent();
    }
}

void Missile::hitTarget()
{
    if (sprite) sprite->removeFromParent();
    if (flare) flare->removeFromParent();
    // Both are plain pointers to children just removed; clearing them keeps later code from
    // touching freed sprites.
    sprite = nullptr;
    flare = nullptr;
    state = STATE_CRASHED;
    timeAlive = AFTER_HIT_SECONDS;
    target = nullptr;
    // A virtual call, so a Nuke sets off its own larger explosion here.
    addExplosion();
    Projectile::hitTarget();
}

void Missile::addExplosion()
{
    if (Playfield* game = Playfield::running())
        game->addExplosion(AnimationBuilder::HIT_GROUND, getPosition(), 1, 0.2f);
    AppSound::getInstance()->playSound(Sound::EXPLOSION_1);
}

void Nuke::addExplosion()
{
    if (Playfield* game = Playfield::running())
        game->addExplosion(AnimationBuilder::HIT_GROUND, getPosition(), 1,
                           1.65f * AppData::getInstance()->scale);
    AppSound::getInstance()->playSound(Sound::EXPLOSION_3);
}

// The trail hangs in a scene layer, not under the missile, so it has to be taken out separately or
// it would stay behind.
void Missile::willBeDeleted()
{
    target = nullptr;
    if (trail) trail->removeFromParent();
    removeFromParent();
}
