/*
 * Fills a weapon record from one definition entry, converting names to enum or mode numbers and
 * degrees to radians as it goes, so code using the record needs no further conversion. Distances,
 * times and speeds are read with a range; the angles have none.
 */
#include "data/WeaponData.h"

#include "data/DefinitionReader.h"
#include "data/TextFields.h"

#include <cstddef>

int WeaponData::fireModeFromName(const std::string& name)
{
    // An exact, case-sensitive comparison: "simultaneous" gives FIRE_SEQUENCE.
    return name == "SIMULTANEOUS" ? FIRE_SIMULTANEOUS : FIRE_SEQUENCE;
}

WeaponData WeaponData::read(const DefinitionReader& reader)
{
    WeaponData weapon;
    // The order of the reads decides which fault a broken entry reports first.
    std::vector<float> sensor = reader.requireNumbers("sensorPosition", 2);
    weapon.sensorPosition = {sensor[0], sensor[1]};

    const engine::PropertyList& positions = reader.requireList("firePositions");
    // Walking backwards gives the reversed order that the header promises. The fields are not
    // trimmed, since readDecimal skips leading blanks: "30, -12" becomes (30, -12).
    for (std::size_t i = positions.size(); i-- > 0;) {
        std::vector<std::string> fields = reader.fieldsElement("firePositions", positions, i, 2);
        weapon.firePositions.push_back({readDecimal(fields[0]), readDecimal(fields[1])});
    }

    weapon.sensorAngle = degreesToRadians(reader.requireFloat("sensorAngle"));
    weapon.sensorAngleVariation = degreesToRadians(reader.requireFloat("sensorAngleVariation"));
    weapon.range = reader.requireFloat("range", ranges::NON_NEGATIVE);
    weapon.dispersion = degreesToRadians(reader.requireFloat("dispersion"));
    weapon.type = weaponTypeFromName(reader.requireText("type"));
    weapon.fireMode = fireModeFromName(reader.requireText("fireMode"));
    weapon.lockTime = reader.requireFloat("lockTime", ranges::SECONDS);
    weapon.reloadTime = reader.requireFloat("reloadTime", ranges::SECONDS);
    weapon.stopAndLock = reader.requireInt("stopAndLock");
    weapon.projectileLifeTime = reader.requireFloat("projectileLifeTime", ranges::SECONDS);
    weapon.projectileDamage = reader.requireInt("projectileDamage");
    weapon.projectileSpeed = reader.requireFloat("projectileSpeed", ranges::NON_NEGATIVE);
    // The one optional key; without it the weapon has canAim false.
    weapon.canAim = reader.boolOr("canAim", false);
    return weapon;
}
