#pragma once

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/scene/Sprite.h"
#include "objects/GameObject.h"
#include "objects/Player.h"

#include <string>

// One shot of a weapon in flight: a playfield object that flies straight at a fixed speed,
// carries its damage and the side of the aircraft that fired it, and ends when it hits an
// aircraft of another side (the combat scene's hit test calls hitTarget()) or when its life
// runs out. Bullets, laser bolts and rockets are this straight kind; Missile (Missile.h)
// homes after its straight phase.
//
// Heading: the game's clockwise heading; the picture is the child `sprite`, turned by
// rotate(). Speed is design units per second of game time (dt × GAME_SPEED_FAKTOR); the
// life is counted down in `timeAlive`.
//
// Ownership: the combat scene's projectile list retains it and its layer holds it; the
// shooter is not owned and only read while the shot is fired.
class Projectile : public GameObject {
public:
    // The common set-up of every kind: position, heading, shooter and its side, speed,
    // damage and life time; alive and dynamic.
    bool setUpShot(engine::Vec2 position, float heading, GameObject* shooter, float damage, float lifeTime,
                   float projectileSpeed);
    // The picture: `frame` at `scale` times the asset scale at the node's origin; false
    // when the frame is not loaded.
    bool setSprite(const std::string& frame, float scale);

    // --- virtual operations, after GameObject's -----------------------------------------
    // The shot has struck an aircraft (after the damage): it takes no further part.
    virtual void hitTarget();

    void update(float dt) override;
    void willBeDeleted() override;
    void rotate(float delta) override;

    // --- state, in declaration order ----------------------------------------------------
    float hitDamage = 0;
    GameObject* shooter = nullptr; // not owned
    Player shooterSide = USER;
    engine::Sprite* sprite = nullptr; // child

    Projectile() = default;
};

// A machine-gun round: frame "bullet", circle r 2 at (17, 0).
class Bullet final : public Projectile {
public:
    static engine::RefPtr<Bullet> createBullet(engine::Vec2 position, float heading, GameObject* shooter,
                                               int damage, float lifeTime, float speed);
    void hitTarget() override;
};

// A laser bolt: frame "laser", circle r 2 at (17, 0).
class Laser final : public Projectile {
public:
    static engine::RefPtr<Laser> createLaser(engine::Vec2 position, float heading, GameObject* shooter,
                                             int damage, float lifeTime, float speed);
    void hitTarget() override;
};

// An unguided rocket: frame "rocket", circle r 4 at (13, 0).
class Rocket final : public Projectile {
public:
    static engine::RefPtr<Rocket> createRocket(engine::Vec2 position, float heading, GameObject* shooter,
                                               float damage, float lifeTime, float speed);
    void hitTarget() override;
};
