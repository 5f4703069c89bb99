#pragma once

#include "data/WeaponData.h"
#include "data/WeaponType.h"
#include "engine/base/Math.h"

#include <vector>

class GameObject;

// One gun, launcher or laser mounted on an aircraft, built from one weapon of the model's
// definition. It never waits for the player: each frame of a combat game it looks through a
// triangular sensor ahead of its aircraft and fires as soon as a collision circle of an
// aircraft of the other side lies in it, at most once per reload time, and after a burst of
// `stopAndLock` shots it stays silent until `lockTime` has passed since the last shot. Each
// shot asks the running playfield for its projectiles (Playfield::addProjectile); a gun also
// shows a muzzle flash on the aircraft.
//
// Angles are the game's clockwise headings in radians, relative to the aircraft's heading
// where so named; times are seconds of game time; muzzle offsets design units in the
// aircraft's own frame (nose along +x, y up), placed in the world by turning them clockwise
// by the heading.
//
// Random draws: one 31-bit draw per shot (the spread), none while nothing is in the sensor.
//
// A plain class owned by its aircraft, which keeps its weapons in definition order.
class Weapon {
public:
    // One muzzle: its offset in the aircraft's own frame, in polar form too.
    struct FirePosition {
        float x = 0;
        float y = 0;
        float distance = 0;
        float angle = 0; // atan2(-y, x)
    };

    // Copies the definition; muzzle offsets are divided by the asset scale.
    explicit Weapon(const WeaponData& data);

    // The frame's look through the sensor (dt already times GAME_SPEED_FAKTOR); fires at the
    // first aircraft of the other side found in it.
    void checkFireSolution(GameObject* aircraft, float dt);
    // One shot at `target`: every muzzle at once, or the next muzzle in turn.
    void fireWeapon(GameObject* aircraft, GameObject* target);
    // The muzzle flash of a gun on the aircraft's picture.
    void addWeaponFire(GameObject* aircraft, const FirePosition& firePosition, float a);

    // The sensor's corners for an aircraft at `apex` with heading `heading`.
    void sensorTriangle(engine::Vec2 apex, float heading, engine::Vec2& p1, engine::Vec2& p2) const;
    // Whether any collision circle of `candidate` lies in the triangle (a circle that just
    // touches it counts).
    static bool circleInTriangle(const GameObject* candidate, engine::Vec2 p0, engine::Vec2 p1,
                                 engine::Vec2 p2);
    // The point of triangle abc closest to p.
    static engine::Vec2 closestPointOnTriangle(engine::Vec2 p, engine::Vec2 a, engine::Vec2 b,
                                               engine::Vec2 c);

    // --- state, in declaration order ----------------------------------------------------
    WeaponType type = GUN;
    int fireMode = WeaponData::FIRE_SEQUENCE;
    float dispersion = 0;
    float sensorAngle = 0;
    float sensorAngleVariation = 0;
    float range = 0;
    float lockTime = 0;
    float reloadTime = 0;
    int stopAndLock = 0;
    int shotsFired = 0; // since the last lock
    float projectileLifeTime = 0;
    int projectileDamage = 0;
    float projectileSpeed = 0;
    bool canAim = false;
    std::vector<FirePosition> firePositions;
    float timer = 0; // since the last shot
    int sequenceIndex = 0;
    int firePositionCount = 0;

private:
    void fireFrom(GameObject* aircraft, GameObject* target, const FirePosition& muzzle, float a);
};
