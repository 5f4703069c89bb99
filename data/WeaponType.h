#pragma once

#include <string>

// The kind of a weapon and of the projectiles it fires. The definition file names them
// "GUN", "ROCKET", "MISSILE", "NUKE" and "LASER"; any other name is a gun.
enum WeaponType : int {
    GUN = 0,
    ROCKET = 1,
    MISSILE = 2,
    NUKE = 3,
    LASER = 4,
};

WeaponType weaponTypeFromName(const std::string& name);
