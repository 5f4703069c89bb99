#pragma once

#include "data/WeaponType.h"
#include "engine/base/Math.h"

#include <string>
#include <vector>

class DefinitionReader;

// One weapon of an aircraft definition, as read from the definition file: its sensor cone,
// its projectiles and how it fires. Positions are design units in the aircraft's own frame
// (nose along +x); angles are radians (degrees in the file), counted from the aircraft's
// heading; times are seconds of game time.
struct WeaponData {
    // Fire modes: every muzzle at once, or one muzzle per shot in turn.
    static constexpr int FIRE_SIMULTANEOUS = 0;
    static constexpr int FIRE_SEQUENCE = 1;

    engine::Vec2 sensorPosition;
    float sensorAngle = 0;
    float sensorAngleVariation = 0;
    float range = 0;
    float dispersion = 0;
    WeaponType type = GUN;
    int fireMode = FIRE_SEQUENCE;
    float lockTime = 0;
    float reloadTime = 0;
    int stopAndLock = 0;
    // Muzzles in reverse file order.
    std::vector<engine::Vec2> firePositions;
    float projectileLifeTime = 0;
    int projectileDamage = 0;
    float projectileSpeed = 0;
    bool canAim = false;

    // "SIMULTANEOUS" is 0; every other name, the file's "SEQUENCE" among them, is 1.
    static int fireModeFromName(const std::string& name);

    // Every key but "canAim" is required; "sensorPosition" and each fire position need at
    // least two numbers. Failures are fatal data errors.
    static WeaponData read(const DefinitionReader& reader);
};
