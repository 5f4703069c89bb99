#pragma once

#include "data/CirclePlacement.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/scene/Sprite.h"
#include "objects/Airplane.h"

#include <vector>

// An alien mothership: a spinning disc that opens a portal where it appears, takes shape
// out of it, flies straight for its target (the level's first airport), stops now and then
// to turn its hangar towards the screen and launch alien fighters, and blocks the airport
// once it sits on it. Projectiles of the player's wear it down; shot down, it sinks to the
// ground, the airport opens again and the scene schedules the next one.
//
// Built from the definition "alien-mothership" (speed, damage, circles, turn values). It
// never runs the aircraft's own movement: its flight step below moves it along its fixed
// heading at a speed ratio that brakes to a stop before each launch and accelerates after.
// The hangar's door and lights lie above the aircraft (in the scene's upper explosion
// layer, in a node that follows the disc) so that fighters leave from under the door.
//
// Phases: 0 portal opening, 1 taking shape, 2 flying to the target, 3 at the target. Bay:
// 0 idle (launch timer running), 1 braking, 2 doors opening, 3 launching, 4 doors closing.
// Movement: 0 accelerating, 1 braking, 2 constant. Until it has taken shape it is not
// `alive`: weapons do not aim at it and nothing collides with it.
//
// Units: design units, y up; rotations of the disc in degrees, clockwise; game seconds
// (dt × GAME_SPEED_FAKTOR). Ownership: the scene's enemy list retains it; the portal, disc,
// shadow and hangar are its children (or the disc's); the overlay is retained here and is a
// child of a scene layer until willBeDeleted(). The fighter leaving the bay is retained
// until it is clear.
class AlienMothership : public Airplane {
public:
    // A circle in which motherships appear: centre in screen coordinates, radius.
    struct IncomingArea {
        float x = 0;
        float y = 0;
        float radius = 0;
    };

    // What the scene hands each new mothership from the level's schedule.
    struct Data {
        float incomingTimeMin = 0;
        float incomingTimeMax = 0;
        float launchTimeMin = 0;
        float launchTimeMax = 0;
        std::vector<int> launchFightersProbability;
        std::vector<IncomingArea> incomingAreas;
    };

    static constexpr const char* DEFINITION_ID = "alien-mothership";
    static constexpr const char* FIGHTER_ID = "alien-viper";

    // The level's circle on a visible area of that size (the running screen's by default).
    static IncomingArea stringToIncomingArea(const CirclePlacementData& circle);
    static IncomingArea stringToIncomingArea(const CirclePlacementData& circle, engine::Size visible);

    // A mothership opening its portal at `position`; null when the sprite set-up fails.
    static engine::RefPtr<AlienMothership> createAlienMothership(engine::Vec2 position);

    // Aims the fixed heading straight at the target's aim point; null keeps it as it is.
    void setTarget(GameObject* target);
    GameObject* getTarget() const { return target.get(); }
    // The level's launch delays and fighter counts; the first launch keeps the timer drawn
    // at creation.
    void setExtraData(const Data& data);

    // A player's aircraft touched it: the disc, the overlay and the fighter in the bay blink.
    void blink() override;
    void update(float dt) override;
    void willBeDeleted() override;
    void stop() override;
    // Shot down: the airport is freed, the wreck sinks and shrinks, then crashedDown().
    void fallDown() override;
    // The wreck hit the ground: an explosion, and the scene schedules the next mothership.
    void crashedDown() override;

    // --- state, in declaration order ------------------------------------------------
    int phase = 0;
    int movementState = 0;
    int bayState = 0;
    float speedRatio = 1.0f;
    float minSpeedRatio = 0.0f;
    float maxSpeedRatio = 1.0f;
    float acceleration = 0.25f; // speedRatio per second
    float maxSpeed = 0;
    float diskSpeed = 2.0f; // degrees per frame at full speed
    float diskStep = 2.0f;
    float rotationStep = 72.0f; // degrees the hangar is turned by at a full stop
    float edgeMargin = 300;
    float portalMaxScale = 2.5f;
    float portalGrowth = 0.41666666f; // portal scale per second: 6 s to open
    float portalCloseTime = 1.0f;
    float fighterClearance = 40;
    float doorSpeed = 0.5f;
    float doorOpening = 0.0f; // 0 closed … 1 open
    float launchFightersTimeMin = 5.0f;
    float launchFightersTimeMax = 10.0f;
    std::vector<int> launchFightersProbability{1};
    float launchTimer = 0;
    int fightersToLaunch = 0;
    engine::RefPtr<GameObject> currentFighter;
    float fighterDistanceLeft = 0;
    bool targetReached = false;
    float hangarOffset = 0;
    float doorTravel = 0;

    engine::Sprite* portal = nullptr;
    engine::Sprite* base = nullptr;
    engine::Sprite* hangar = nullptr;
    engine::Sprite* hangarLight = nullptr;
    engine::RefPtr<engine::Node> overlay;
    engine::Sprite* doorLight = nullptr;
    engine::Sprite* door = nullptr;
    engine::Sprite* mask = nullptr;

    // Public only so the create helper can reach it: use createAlienMothership().
    AlienMothership() = default;

private:
    bool setData();
    bool buildShip();
    void openPortal(float t);
    void takeShape();
    void flightStep(float t);
    void moveTowardsTarget(float t);
    void reachTarget();
    void fullStop();
    void rotateDisk();
    void updateBay(float t);
    void launchFighters();
    void launchFighter();
    void finishLaunch();
    void resetLaunchTimer();
    void showHangar(bool shown);

    engine::RefPtr<GameObject> target;
};
