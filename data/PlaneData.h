#pragma once

#include "data/Collision.h"
#include "data/ExhaustData.h"
#include "data/GameObjType.h"
#include "data/NumberRange.h"
#include "data/RotorData.h"
#include "data/WeaponData.h"
#include "engine/base/Math.h"
#include "engine/base/PropertyValue.h"

#include <optional>
#include <string>
#include <vector>

class DefinitionReader;

// One aircraft model of the definition file: the numbers every aircraft of that model copies
// when it enters a game. Sizes and positions are design units in the aircraft's own frame
// (nose along +x), speeds design units per second of game time. Every list holds the file's
// elements in reverse order, because the file's lists are walked from the last element to
// the first. A plain value: each aircraft takes its own copy.
struct PlaneData {
    // The file gives the turn spring per frame of a 60 Hz game; the turn works per second.
    static constexpr float FORWARD_ANGLE_SPRING_SCALE = 60.0f;
    static constexpr float DEFAULT_PATH_DISTANCE = 10.0f;
    static constexpr float DEFAULT_DAMAGE = 100.0f;
    // An aircraft that does not move never reaches a runway (a <real> that does not parse,
    // such as "nan", reads as 0).
    static constexpr NumberRange SPEED{0.01, 1e4};

    std::string id;
    GameObjType type = OBJ_PLANE;
    float rTouch = 0;
    float rWarning = 0;
    float rSize = 0;
    float speed = 0;
    float warningScale = 0;
    float forwardAngleDamping = 0;
    float forwardAngleSpring = 0;
    float pathFrontalDistance = DEFAULT_PATH_DISTANCE;
    float pathRearDistance = DEFAULT_PATH_DISTANCE;
    float damage = DEFAULT_DAMAGE;
    std::vector<Collision> collisions;
    std::vector<RotorData> rotors;
    std::vector<ExhaustData> exhaust;
    engine::Vec2 navigationLightsPosition;
    engine::Vec2 landingLightsPosition;
    float navigationLightsScale = 0;
    float landingLightsScale = 0;
    std::vector<WeaponData> weapons;
    // Free per-model values (the fire fighters' "dropTime", "dropInterval", "dropPower").
    engine::PropertyMap extras;

    // The water a fire-fighter model drops, from its "extras": seconds one release lays
    // water, seconds of pause after it, and the power each landing point of the water takes
    // from a fire.
    struct FireFighter {
        static constexpr NumberRange DROP_TIME{0.05, 60};
        static constexpr NumberRange DROP_INTERVAL{0, 600};
        static constexpr NumberRange DROP_POWER{0, 10000};
        float dropTime = 0;
        float dropInterval = 0;
        float dropPower = 0;
    };
    // Present when the extras hold any of the three keys (then all three are required and
    // range-checked); the fire levels take only models that have it.
    std::optional<FireFighter> fireFighter;

    // "PLANE", "HELICOPTER" or "ALIEN_MOTHERSHIP"; nothing for any other name.
    static std::optional<GameObjType> typeFromName(const std::string& name);

    // One dictionary of the file's "planes". A missing required key, a value of the wrong
    // kind, an unknown type and a short rotor, exhaust, light or circle text are fatal data
    // errors.
    static PlaneData read(const DefinitionReader& reader);
};
