/*
 * Builds straight-flying shots and carries them from launch to removal. Each create function
 * passes its frame name and hit circle to makeShot(), which returns a shot ready to fly but not
 * yet added to a layer or list. From then on update() moves it and runs down its life. It ends by
 * running out of time or through hitTarget(), and both ways mark it STATE_REMOVE.
 */
#include "objects/Projectile.h"

#include "app/AppData.h"
#include "data/Collision.h"
#include "data/Geometrics.h"
#include "objects/Playfield.h"

using engine::RefPtr;
using engine::Vec2;

namespace {

// Construct, start, then the common set-up and the kind's picture and circle.
template <class Kind>
RefPtr<Kind> makeShot(GameObjType type, const char* frame, Collision circle, Vec2 position, float heading,
                      GameObject* shooter, float damage, float lifeTime, float speed)
{
    RefPtr<Kind> shot(new Kind());
    // A failed start yields null, so callers of the create functions must check the result.
    if (!shot->start()) return nullptr;
    shot->setUpShot(position, heading, shooter, damage, lifeTime, speed);
    shot->type = type;
    shot->setSprite(frame, 1.0f);
    shot->setCollision(circle);
    // The box is derived from the circles, so this has to follow setCollision().
    shot->setQuadTreeBoundingBoxFromCollisions();
    // Turning by zero applies the current angle to the picture, which did not exist yet during
    // setUpShot().
    shot->rotate(0);
    return shot;
}

} // namespace

bool Projectile::setUpShot(Vec2 position, float heading, GameObject* shooterObject, float damageValue,
                           float lifeTime, float projectileSpeed)
{
    setPosition(position);
    setInitialDirection(heading);
    shooter = shooterObject;
    // Without a shooter the shot counts as the player's own side.
    shooterSide = shooterObject ? shooterObject->player : USER;
    player = shooterSide;
    speed = projectileSpeed;
    hitDamage = damageValue;
    timeAlive = lifeTime;
    alive = true;
    dynamic = true;
    return true;
}

bool Projectile::setSprite(const std::string& frame, float scale)
{
    RefPtr<engine::Sprite> picture = engine::Sprite::createWithSpriteFrameName(frame);
    if (!picture) return false;
    picture->setScale(scale * AppData::getInstance()->scale);
    addChild(picture);
    sprite = picture.get();
    return true;
}

void Projectile::hitTarget()
{
    alive = false;
    collidable = false;
}

void Projectile::update(float dt)
{
    // Movement and life both use game time, so fast mode leaves the range unchanged: at speed 300,
    // a dt of 0.02 doubled gives t = 0.04 and 12 units.
    const float t = float(dt * Playfield::GAME_SPEED_FAKTOR);
    setPosition(getPosition() + direction * (t * speed));
    updateRotation(dt);
    timeAlive -= t;
    if (timeAlive < 0) {
        // The layer lets go before the state is written, so this relies on another reference
        // keeping the shot alive.
        removeFromParent();
        state = STATE_REMOVE;
    }
}

void Projectile::willBeDeleted()
{
    removeFromParent();
}

void Projectile::rotate(float delta)
{
    angle = float(Geometrics::wrapAngle(angle + delta));
    // The angle is in radians, the sprite's rotation in degrees: PI / 2 becomes 90.
    if (sprite) sprite->setRotation(angle * 180 / Geometrics::PI);
}

RefPtr<Bullet> Bullet::createBullet(Vec2 position, float heading, GameObject* shooter, int damage,
                                    float lifeTime, float speed)
{
    return makeShot<Bullet>(OBJ_BULLET, "bullet", Collision(17, 0, 2), position, heading, shooter,
                            float(damage), lifeTime, speed);
}

void Bullet::hitTarget()
{
    // The node stays in its layer here; willBeDeleted() detaches it.
    state = STATE_REMOVE;
    Projectile::hitTarget();
}

RefPtr<Laser> Laser::createLaser(Vec2 position, float heading, GameObject* shooter, int damage,
                                 float lifeTime, float speed)
{
    return makeShot<Laser>(OBJ_LASER, "laser", Collision(17, 0, 2), position, heading, shooter, float(damage),
                           lifeTime, speed);
}

void Laser::hitTarget()
{
    state = STATE_REMOVE;
    Projectile::hitTarget();
}

RefPtr<Rocket> Rocket::createRocket(Vec2 position, float heading, GameObject* shooter, float damage,
                                    float lifeTime, float speed)
{
    return makeShot<Rocket>(OBJ_ROCKET, "rocket", Collision(13, 0, 4), position, heading, shooter, damage,
                            lifeTime, speed);
}

void Rocket::hitTarget()
{
    state = STATE_REMOVE;
    Projectile::hitTarget();
}
