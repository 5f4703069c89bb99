/*
 * Matches names exactly, including case, so "rocket" falls through to GUN.
 */
#include "data/WeaponType.h"

WeaponType weaponTypeFromName(const std::string& name)
{
    if (name == "ROCKET") return ROCKET;
    if (name == "MISSILE") return MISSILE;
    if (name == "NUKE") return NUKE;
    if (name == "LASER") return LASER;
    return GUN;
}
