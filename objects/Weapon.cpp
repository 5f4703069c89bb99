/*
 * Decides when a mounted weapon fires, and turns each shot into projectiles and muzzle flashes.
 * checkFireSolution() runs the reload and lock timer, tests the other side's collision circles
 * against the sensor triangle and passes the first match to fireWeapon(). That picks the direction
 * and the muzzles, and fireFrom() places each projectile in the world. The timer and the shot
 * count link one frame to the next.
 */
#include "objects/Weapon.h"

#include "app/AppData.h"
#include "data/Geometrics.h"
#include "engine/base/Random.h"
#include "objects/Airplane.h"
#include "objects/GameObject.h"
#include "objects/GunFire.h"
#include "objects/Playfield.h"

#include <cmath>

using engine::Vec2;

namespace {

float wrap(float a)
{
    return float(Geometrics::wrapAngle(a));
}

float dot(Vec2 a, Vec2 b)
{
    return a.x * b.x + a.y * b.y;
}

// A uniform number in [0, 1) from the 31-bit draw.
float uniform31()
{
    return float(double(engine::Random::next31()) * (1.0 / 2147483648.0));
}

} // namespace

Weapon::Weapon(const WeaponData& data)
    : type(data.type), fireMode(data.fireMode), dispersion(data.dispersion), sensorAngle(data.sensorAngle),
      sensorAngleVariation(data.sensorAngleVariation), range(data.range), lockTime(data.lockTime),
      reloadTime(data.reloadTime), stopAndLock(data.stopAndLock), projectileLifeTime(data.projectileLifeTime),
      projectileDamage(data.projectileDamage), projectileSpeed(data.projectileSpeed), canAim(data.canAim)
{
    const float inverseScale = 1.0f / AppData::getInstance()->scale;
    for (const Vec2& offset : data.firePositions) {
        FirePosition muzzle;
        muzzle.x = offset.x * inverseScale;
        muzzle.y = offset.y * inverseScale;
        muzzle.distance = std::sqrt(muzzle.x * muzzle.x + muzzle.y * muzzle.y);
        // y points up while headings run clockwise, hence the minus sign. The polar form lets
        // fireFrom() turn a muzzle by adding the aircraft's heading to this angle.
        muzzle.angle = std::atan2(-muzzle.y, muzzle.x);
        firePositions.push_back(muzzle);
    }
    firePositionCount = int(firePositions.size());
}

void Weapon::sensorTriangle(Vec2 apex, float heading, Vec2& p1, Vec2& p2) const
{
    const float beta = wrap(sensorAngle + heading);
    const float delta = sensorAngleVariation;
    // Both far corners lie at distance `range`, so the far side is a straight line and the reach
    // along the middle is shorter. With range 200, a half-angle of 30° and heading 0 the corners
    // are (173, 100) and (173, −100) from the apex, and the reach straight ahead is 173.
    p1 = apex + Vec2(range * std::cos(beta - delta), -range * std::sin(beta - delta));
    p2 = apex + Vec2(range * std::cos(beta + delta), -range * std::sin(beta + delta));
}

Vec2 Weapon::closestPointOnTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c)
{
    // Finds which part of the triangle p is nearest to: a corner, an edge or the inside. The order
    // matters, as the final division is reached only once the corners and edges are ruled out. A
    // point inside comes back as itself, and a triangle shrunk to one point returns a at the first
    // test.
    const Vec2 ab = b - a, ac = c - a, ap = p - a;
    const float d1 = dot(ab, ap), d2 = dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) return a;

    const Vec2 bp = p - b;
    const float d3 = dot(ab, bp), d4 = dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return b;

    const float vc = d1 * d4 - d3 * d2;
    // The fraction along ab: for a (0, 0), b (10, 0), c (0, 10) and p (4, −3), d1 is 40 and d3 is
    // −60, so the result is 0.4 of the way, (4, 0).
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));

    const Vec2 cp = p - c;
    const float d5 = dot(ab, cp), d6 = dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return c;

    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));

    const float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));

    const float denominator = 1.0f / (va + vb + vc);
    return a + ab * (vb * denominator) + ac * (vc * denominator);
}

bool Weapon::circleInTriangle(const GameObject* candidate, Vec2 p0, Vec2 p1, Vec2 p2)
{
    const std::vector<Collision>& circles = candidate->getCollisions();
    const Vec2* centres = candidate->getPlacedCircles();
    for (size_t i = circles.size(); i-- > 0;) {
        // A centre inside the triangle gives distance 0, so the circle counts whatever its radius.
        // The placed centres must be in the same order as the circles.
        const Vec2 q = closestPointOnTriangle(centres[i], p0, p1, p2);
        const Vec2 d = q - centres[i];
        if (dot(d, d) <= circles[i].radiusSquared) return true;
    }
    return false;
}

void Weapon::checkFireSolution(GameObject* aircraft, float dt)
{
    timer += dt;
    // The timer keeps running while nothing is in the sensor, so a loaded weapon fires in the
    // first frame that a target enters.
    if (timer < reloadTime) return;
    // With stopAndLock 3, three shots come at reload intervals and the fourth needs more than
    // lockTime since the third. The count is cleared only here, so a long pause in the middle of a
    // burst does not start a new one.
    if (shotsFired >= stopAndLock) {
        if (timer <= lockTime) return;
        shotsFired = 0;
    }
    Playfield* game = Playfield::running();
    if (!game) return;

    const Vec2 p0 = aircraft->getPosition();
    Vec2 p1, p2;
    sensorTriangle(p0, aircraft->angle, p1, p2);
    // A hit may end a candidate's life and so change the list: the shot comes after the walk.
    GameObject* target = nullptr;
    // The first match in list order is taken, not the nearest.
    for (const engine::RefPtr<GameObject>& candidate : game->getTargetsOf(aircraft->player)) {
        if (!candidate || !candidate->alive || !candidate->collidable) continue;
        if (circleInTriangle(candidate.get(), p0, p1, p2)) {
            target = candidate.get();
            break;
        }
    }
    if (target) fireWeapon(aircraft, target);
}

void Weapon::fireWeapon(GameObject* aircraft, GameObject* target)
{
    ++shotsFired;
    timer = 0;
    // The spread is centred on the heading: with dispersion 0.2 a draw of 0.75 turns the shot by
    // 0.05.
    float a = wrap(aircraft->angle + uniform31() * dispersion - dispersion / 2);
    a = wrap(a + sensorAngle);

    if (fireMode == WeaponData::FIRE_SIMULTANEOUS) {
        for (size_t i = firePositions.size(); i-- > 0;)
            fireFrom(aircraft, target, firePositions[i], a);
        return;
    }
    if (firePositionCount == 0) return;
    // The index moves on before the shot, so three muzzles fire in the order 1, 2, 0, and a single
    // one wraps back to 0 each time.
    ++sequenceIndex;
    if (sequenceIndex >= firePositionCount) sequenceIndex = 0;
    // Aiming replaces both the spread and the sensor angle, and applies only to muzzles fired in
    // turn. The direction is taken between the two aircraft positions, not from the muzzle.
    if (canAim) {
        const Vec2 d = target->getPosition() - aircraft->getPosition();
        a = std::atan2(-d.y, d.x);
    }
    fireFrom(aircraft, target, firePositions[size_t(sequenceIndex)], a);
}

void Weapon::fireFrom(GameObject* aircraft, GameObject* target, const FirePosition& muzzle, float a)
{
    const float turned = muzzle.angle + aircraft->angle;
    // A muzzle at (10, 5) on an aircraft heading π/2, nose down, lands at (5, −10) from the
    // aircraft's position.
    const Vec2 start = aircraft->getPosition() +
                       Vec2(muzzle.distance * std::cos(turned), -muzzle.distance * std::sin(turned));
    if (Playfield* game = Playfield::running())
        game->addProjectile(type, start, a, aircraft, target, projectileDamage, projectileLifeTime,
                            projectileSpeed);
    if (type == GUN) addWeaponFire(aircraft, muzzle, a);
}

void Weapon::addWeaponFire(GameObject* aircraft, const FirePosition& firePosition, float a)
{
    auto* plane = dynamic_cast<Airplane*>(aircraft);
    if (!plane || !plane->body || !plane->weaponsEffects) return;
    const engine::Size size = plane->body->getContentSize();
    // Half the body's size is added to move the offset's origin from the picture's centre to its
    // lower left corner.
    engine::RefPtr<GunFire> flash =
        GunFire::createGunFire(Vec2(firePosition.x + size.width / 2, firePosition.y + size.height / 2));
    if (!flash) return;
    flash->setRotation(wrap(a - aircraft->angle) * 180 / Geometrics::PI);
    plane->weaponsEffects->addChild(flash);
}
