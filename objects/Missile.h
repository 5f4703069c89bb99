#pragma once

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/render/MotionStreak.h"
#include "objects/Projectile.h"

// A guided missile: it flies straight for its life time, then homes on its target, turning
// towards it at most by its turn rate, and loses the lock for good when the target turns
// more than 75° away from its nose or is no longer alive; it never expires by time and ends
// by a hit (a small explosion) or by leaving the screen. A smoke trail follows it and fades
// out for 5 s after the hit, during which the spent missile stays listed, invisible and not
// collidable.
//
// Movement: speed × PLANES_SPEED_FAKTOR per game second (dt × GAME_SPEED_FAKTOR), so at
// double speed it covers four times the distance per real second; the trail is driven with
// the game time times GAME_SPEED_FAKTOR.
//
// Random draws: two per live frame (the flare's flicker), only in the combat modes.
//
// Ownership: the target is retained while it is held, so a target dropped from the scene
// cannot leave a dangling lock; the trail is a child of the scene's missile layer (the
// nuke's of the layer below the aircraft) and is removed with the missile.
class Missile : public Projectile {
public:
    static constexpr float TURN_RATE = 0.9f;
    // The lock is lost beyond this angle between the nose and the target.
    static constexpr float LOCK_ANGLE = 1.308997f;
    // Seconds the trail fades after the hit.
    static constexpr float AFTER_HIT_SECONDS = 5.0f;
    // How far past an edge it leaves.
    static constexpr float SCREEN_MARGIN = 150;

    static engine::RefPtr<Missile> createMissile(engine::Vec2 position, float heading, GameObject* shooter,
                                                 GameObject* target, float damage, float lifeTime,
                                                 float speed);

    // The missile's picture, flare and trail; the nuke's are larger.
    bool setUpMissile(GameObject* lockedTarget, float bodyScale, float flareX, float trailFade,
                      bool lowTrail);

    // --- virtual operations, after Projectile's ------------------------------------------
    virtual void addExplosion();

    void hitTarget() override;
    void update(float dt) override;
    void willBeDeleted() override;

    // --- state, in declaration order ----------------------------------------------------
    engine::RefPtr<GameObject> target; // null once the lock is lost
    engine::Sprite* flare = nullptr;   // child
    engine::RefPtr<engine::MotionStreak> trail;

private:
    void liveStep(float t);
    void afterHitStep(float t);
};

// The heavy missile: a larger body and flare, a longer trail below the aircraft, and a
// large explosion.
class Nuke final : public Missile {
public:
    static engine::RefPtr<Nuke> createNuke(engine::Vec2 position, float heading, GameObject* shooter,
                                           GameObject* target, float damage, float lifeTime, float speed);
    void addExplosion() override;
};
