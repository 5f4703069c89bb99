#pragma once

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "objects/GameObject.h"
#include "objects/IncomingArea.h"

#include <vector>

namespace engine {
class Animation;
class Sprite;
} // namespace engine

// A forest fire: a burning patch on the ground of a fire-fighting level. It grows from
// nothing to full size (phase 0), burns with an endless flame animation (phase 1) and holds
// a stock of power. Water landing inside its circle takes power away; once the power falls
// below zero the fire is put out (phase 2), the scene hears of it, and the flames fade until
// the fire goes to STATE_REMOVE. A fire never spreads, moves or splits: new fires come only
// from the scene's outbreak timer, which draws its times and places from the statics below.
//
// The collision circle (radius 20, 15 units above the position) is where water counts and
// what the fire-fighters touch to release their water; fires never turn. Growth, fading and
// everything else run on game time (dt × GAME_SPEED_FAKTOR). Units are design units, y up.
//
// Ownership: the scene's fire list retains it and its fire layer holds it; the flame sprite
// is its child.
class ForestFire : public GameObject {
public:
    static constexpr int PHASE_GROWING = 0;
    static constexpr int PHASE_BURNING = 1;
    static constexpr int PHASE_PUT_OUT = 2;

    static constexpr float START_POWER = 300.0f;
    static constexpr float MAX_GROWTH = 1.2f;
    static constexpr float GROWTH_PER_SECOND = 0.1f;
    // Flame opacity steps lost per second while put out.
    static constexpr float FADE_PER_SECOND = 50.0f;
    static constexpr float CIRCLE_RADIUS = 20.0f;
    static constexpr float CIRCLE_Y = 15.0f;
    // Fires stay this far inside the visible area.
    static constexpr float EDGE_MARGIN = 20.0f;
    static constexpr int FLAME_FRAMES = 32;
    static constexpr float FLAME_FRAME_DELAY = 0.03f;

    // The level's outbreak timing (seconds) and fire areas, set when the level is read.
    static inline float incomingTime = 0;
    static inline float incomingTimeDelta = 0;
    static inline std::vector<IncomingArea::Circle> incomingAreas;

    // A started fire of size 0; null when a sprite cannot be made (the flame frames are
    // not loaded).
    static engine::RefPtr<ForestFire> createForestFire();

    // Places the fire at `position`, first pulled inside the visible area by EDGE_MARGIN
    // (the position is changed in place).
    void setClampedPosition(engine::Vec2& position);

    // incomingTime ± up to incomingTimeDelta, the sign by a fair coin.
    static float getRandomTime();
    // A random point of a random fire area; without areas a point of the central three
    // quarters of the screen.
    static engine::Vec2 getRandomPosition();

    // A point of water of `dropPower` landed at `point`: it counts when it lies strictly
    // inside the circle.
    void checkDropOverFire(engine::Vec2 point, float dropPower, unsigned long aircraftId);
    // Only while alive; a power below zero puts the fire out.
    void removePower(float amount, unsigned long aircraftId);
    // Put out by the aircraft's water: no longer alive, fading, and the scene told.
    void fireDown(unsigned long aircraftId);
    // Off the playfield at once (a new game): removed from its parent, STATE_REMOVE.
    void removeFromGame();

    void update(float dt) override;
    void willBeDeleted() override;
    void stop() override;

    // --- state ------------------------------------------------------------------------
    int phase = PHASE_GROWING;
    float power = START_POWER;
    float growth = 0;
    engine::RefPtr<engine::Animation> flameAnimation;
    engine::Sprite* flame = nullptr; // child

    // Public only so the create helper can reach it: use createForestFire().
    ForestFire() = default;

private:
    bool setup();
};
