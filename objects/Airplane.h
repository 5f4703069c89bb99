#pragma once

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/scene/Sprite.h"
#include "objects/AnimationBuilder.h"
#include "objects/GameController.h"
#include "objects/GameObject.h"
#include "objects/RunwaySymbol.h"
#include "objects/Weapon.h"

#include <memory>
#include <vector>

class EngineExhaust;
class PlaneLights;
class Projectile;
class Rotor;
class Runway;

// A flying aircraft: the player's planes and helicopters, friendly and enemy traffic, and
// the base of the fire-fighter, auto-pilot and alien aircraft. Built from its model's
// definition (AppData::getPlaneData), it shows a body sprite over a black shadow of the
// same frame, turns its picture towards the heading its path or its own logic sets, shows
// a marker when another aircraft comes too close, counts down its fuel in low-fuel levels,
// decides what a contact with another object means, and runs the two endings: landing on
// a runway and falling to the ground.
//
// Heading: the GameObject's clockwise heading (0 along +x, moving along (cos a, -sin a)).
// The aircraft node itself is never rotated: rotate() turns the body, the shadow, the
// night lights and the exhaust, so the rotors (which place themselves) and the selection
// flash stay upright. Sizes are design units; every sprite is scaled by the asset scale.
//
// Ownership: the scene's lists retain the aircraft and its layer holds it. Body, shadow,
// lights, exhaust and rotors are children of the aircraft node (the plain pointers here
// do not own them); the warning marker lives in the scene's collision-warning layer and
// is retained here while it is up. The running scene is reached through AppData's
// currentGame; without one, the aircraft flies but shows nothing in the scene's layers.
//
// Timing: fuel, the time report and the roll-out run on game time (dt × GAME_SPEED_FAKTOR);
// the landing and falling animations last 1.5 s ÷ PLANES_SPEED_FAKTOR each.
class Airplane : public GameObject {
public:
    // landingSequence once a runway has been assigned.
    static constexpr int LANDING_SEQUENCE_ASSIGNED = 6;
    // Seconds of flight between two flight-time reports.
    static constexpr float TIME_REPORT_INTERVAL = 15.0f;

    static constexpr engine::Color3B NIGHT_COLOR{160, 160, 160};
    static constexpr engine::Color3B DAY_COLOR{255, 255, 255};
    static constexpr engine::Color3B WARNING_COLOR{255, 100, 100};
    static constexpr engine::Color3B FUEL_LOW_COLOR{255, 100, 100};    // 4 s or less
    static constexpr engine::Color3B FUEL_MEDIUM_COLOR{255, 255, 100}; // 5 to 9 s
    static constexpr engine::Color3B FUEL_HIGH_COLOR{255, 255, 255};   // 10 s or more
    // The fuel symbol of the game's font.
    static constexpr const char* FUEL_SYMBOL = "\xe2\x88\x86";

    // A started aircraft set up from the entry; null when a sprite of its model cannot be
    // made. A model id without definition is a fatal data error.
    static engine::RefPtr<Airplane> createPlane(const IncomingObjectData& data);

    // Builds the aircraft from its model: numbers, circles, body and shadow, entry point
    // and heading, weapons, exhaust, rotors; false when a sprite frame is missing.
    bool setData(const IncomingObjectData& data);
    // USER shows and raises warnings, FRIENDLY only raises them, ENEMY does neither.
    void setPlayer(Player side);
    void setExtras(const GameController::IncomingExtras& incomingExtras);
    void setupNightPlane(const IncomingObjectData& data);
    void setEngineExhaust();
    // Only in a running game whose weaponsEnabled is set, for a model with weapons.
    void setWeapons();

    // Colours the body and the rotors.
    void tint(engine::Color3B colour);
    // The plain colour (night grey or white) once a runway is assigned; nothing without a
    // runway colour.
    void setDefaultColor();
    // The colour of the aircraft's runway (black when no runway declares it) with its
    // runway's symbol beside the aircraft; nothing without a runway colour.
    void setRunwayColor();
    // The symbol of its runway while the aircraft shows its runway colour; null otherwise.
    RunwaySymbol* getSymbolBadge() const
    {
        return symbolBadge && symbolBadge->isVisible() ? symbolBadge : nullptr;
    }
    static constexpr float BADGE_RADIUS = 9;
    // The badge's centre from the aircraft's, as a share of its size (upper right).
    static constexpr float BADGE_OFFSET = 0.8f;
    // Back to flying with the runway colour and no runway assigned.
    void reset();

    // The flash shown when the player picks the aircraft.
    void addSelectedEffect();
    // Puts up the proximity marker and bursts a warning ring; true when the marker was not
    // up before.
    bool addWarning();
    void removeWarning();

    void addLandingSequence(Runway* runway);
    // Inside the assigned runway's capture circle.
    bool isInAirportRange() const;
    // Heading within the assigned runway's tolerance of its landing direction.
    bool hasLandingVector() const;

    // What a contact with `other` means; true when the game is lost.
    bool planeCrashed(GameObject* other);
    // Removes the weapons' muzzle-flash holder from the body (the holder is kept).
    void resetWeaponsEffects();
    // A projectile of the other side struck: its damage first (which may shoot the aircraft
    // down), then the projectile ends.
    void hitBy(Projectile* projectile);
    // Each weapon, in definition order, looks for a target (dt already times
    // GAME_SPEED_FAKTOR).
    void checkFireSolution(float dt);
    // The low-fuel countdown: a label every second of game time, the fall when it runs out.
    void updateFuelLimit(float dt);
    // The end of the landing animation.
    void landed();

    // --- virtual operations, after GameObject's ------------------------------------
    // Starts the landing animation once the landing condition holds.
    virtual void land();
    // Starts the fall (out of fuel, or shot down).
    virtual void fallDown();
    // The end of the fall: an enemy is gone, any other aircraft ends the game; then the
    // crash animations play.
    virtual void crashedDown();
    // The crash blink: the aircraft node and, when shown, its marker blink 5 times in 3 s.
    // The mothership blinks its own pieces.
    virtual void blink();

    void damageDestroy(Projectile* projectile) override;
    void rotate(float delta) override;
    void stop() override;
    void willBeDeleted() override;
    void update(float dt) override;

    // --- state, in declaration order ------------------------------------------------
    float deceleration = 0.2f;       // roll-out rate of a landing aircraft, per second
    float shadowScale = 0.85f;       // of the body's scale
    int runwayId = -1;               // Playfield::RUNWAY_COLOR key; -1: none, never tinted
    float warningScale = 0;          // the model's warningScale × the asset scale
    Runway* landingRunway = nullptr; // assigned by the landing hand-over; not owned
    engine::Sprite* body = nullptr;
    engine::Sprite* shadow = nullptr;
    engine::RefPtr<engine::Sprite> weaponsEffects; // child of body while armed
    PlaneLights* lights = nullptr;
    EngineExhaust* exhaust = nullptr;
    engine::RefPtr<engine::Sprite> warningSprite; // in the collision-warning layer while up
    std::vector<engine::RefPtr<Rotor>> rotors;
    bool warningShown = false;
    int landingSequence = 0; // 0, or LANDING_SEQUENCE_ASSIGNED
    int tornadoHits = 0;
    bool inCloud = false; // has been inside a cloud
    GameController::IncomingExtras extras;
    float fuel = 0;           // seconds of game time left in low-fuel mode
    float fuelLabelTimer = 0; // seconds to the next fuel label
    float pathFrontalDistance = 0;
    float pathRearDistance = 0;
    bool timeReport = true;
    float timeReportAccumulator = 0; // game seconds since the last report
    bool night = false;
    RunwaySymbol* symbolBadge = nullptr; // child, made when the runway colour is first shown
    std::vector<AnimationBuilder::AnimationEffect> crashAnimations;
    std::vector<std::unique_ptr<Weapon>> weapons; // in definition order

    // Public only so the create helpers can reach it: use createPlane().
    Airplane() = default;

private:
    // Re-parents the aircraft into the layer below the flying ones, keeping its actions.
    void moveBelowAircraft();
    // The shadow sinks towards the body and shrinks, over b seconds each.
    void runShadowDescent(float b);
};
