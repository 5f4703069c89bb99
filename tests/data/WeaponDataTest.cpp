/*
 * Builds weapon definitions as XML text, reads them into WeaponData and checks conversions,
 * defaults and fatal errors. The cases share one complete set of keys; a case drops one of them
 * and may append its own version, so each failure comes from a single change. The name lookups for
 * weapon type and fire mode are also tested directly, without any XML.
 */
#include "data/WeaponData.h"

#include "data/DefinitionReader.h"
#include "data/DefinitionText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Every key but the one named, which the case supplies itself (or leaves out).
std::string weaponWithout(const std::string& skipped)
{
    // canAim is not listed, because it is optional: the field test reads the weapon once without
    // it and once with it.
    const std::pair<const char*, const char*> keys[] = {
        {"sensorPosition", "<string>10,0</string>"},
        {"firePositions", "<array><string>20,3</string><string>20,-3</string></array>"},
        {"sensorAngle", "<real>90</real>"},
        {"sensorAngleVariation", "<real>20</real>"},
        {"range", "<real>260</real>"},
        {"dispersion", "<real>4</real>"},
        {"type", "<string>ROCKET</string>"},
        {"fireMode", "<string>SIMULTANEOUS</string>"},
        {"lockTime", "<real>1.5</real>"},
        {"reloadTime", "<real>0.1</real>"},
        {"stopAndLock", "<integer>6</integer>"},
        {"projectileLifeTime", "<real>1.2</real>"},
        {"projectileDamage", "<integer>8</integer>"},
        {"projectileSpeed", "<real>420</real>"},
    };
    std::string body;
    for (auto& [key, value] : keys)
        if (skipped != key) body += std::string("<key>") + key + "</key>" + value;
    return body;
}

WeaponData readWeapon(const std::string& body)
{
    // The map is a named local so that it outlives the reader built on it; the path "weapons[0]"
    // is the prefix the error tests expect.
    engine::PropertyMap map = definitionMap(body);
    return WeaponData::read(DefinitionReader("game-objects-data.xml", map, "weapons[0]"));
}

TEST(WeaponDataTest, fields_angles_in_radians_and_muzzles_reversed)
{
    WeaponData w = readWeapon(weaponWithout(""));
    EXPECT_EQ(w.sensorPosition, engine::Vec2(10, 0));
    // Degrees in the text become radians in the struct: 90 * pi / 180 is 1.5707964. The comparison
    // is exact, so a change in the order or precision of the conversion can fail here.
    EXPECT_EQ(w.sensorAngle, 1.5707964f);
    EXPECT_EQ(w.sensorAngleVariation, 20.0f * 3.1415927f / 180.0f);
    EXPECT_EQ(w.dispersion, 4.0f * 3.1415927f / 180.0f);
    EXPECT_EQ(w.range, 260.0f);
    EXPECT_EQ(w.type, ROCKET);
    EXPECT_EQ(w.fireMode, WeaponData::FIRE_SIMULTANEOUS);
    EXPECT_EQ(w.lockTime, 1.5f);
    EXPECT_EQ(w.reloadTime, 0.1f);
    EXPECT_EQ(w.stopAndLock, 6);
    ASSERT_EQ(w.firePositions.size(), 2u);
    // The text lists 20,3 before 20,-3; reading reverses the array.
    EXPECT_EQ(w.firePositions[0], engine::Vec2(20, -3));
    EXPECT_EQ(w.firePositions[1], engine::Vec2(20, 3));
    EXPECT_EQ(w.projectileLifeTime, 1.2f);
    EXPECT_EQ(w.projectileDamage, 8);
    EXPECT_EQ(w.projectileSpeed, 420.0f);
    EXPECT_FALSE(w.canAim);
    EXPECT_TRUE(readWeapon(weaponWithout("") + "<key>canAim</key><true/>").canAim);
}

TEST(WeaponDataTest, type_names_fall_back_to_gun)
{
    // Matching is case-sensitive, so "rocket" gives GUN just as the unknown "PHASER" does.
    const std::pair<const char*, WeaponType> cases[] = {
        {"GUN", GUN},     {"ROCKET", ROCKET}, {"MISSILE", MISSILE}, {"NUKE", NUKE},
        {"LASER", LASER}, {"PHASER", GUN},    {"rocket", GUN},      {"", GUN},
    };
    for (auto& [name, type] : cases)
        EXPECT_EQ(weaponTypeFromName(name), type) << name;
}

TEST(WeaponDataTest, fire_modes_other_than_simultaneous_are_sequence)
{
    // Plain numbers are compared here, which pins the enum values as well as the choice: 0 for
    // simultaneous, 1 for anything else.
    EXPECT_EQ(WeaponData::fireModeFromName("SIMULTANEOUS"), 0);
    EXPECT_EQ(WeaponData::fireModeFromName("SEQUENCE"), 1);
    EXPECT_EQ(WeaponData::fireModeFromName("BURST"), 1);
    EXPECT_EQ(WeaponData::fireModeFromName("simultaneous"), 1);
}

TEST(WeaponDataTest, missing_keys_and_short_positions_are_fatal)
{
    // A bad definition ends the process, so each read runs in a death test that expects exit code
    // 2 and a message naming the full path of the key.
    EXPECT_EXIT(readWeapon(weaponWithout("lockTime")), testing::ExitedWithCode(2),
                definitionError("weapons[0].lockTime", "required key is missing"));
    EXPECT_EXIT(readWeapon(weaponWithout("sensorPosition") + "<key>sensorPosition</key><string>5</string>"),
                testing::ExitedWithCode(2),
                definitionError("weapons[0].sensorPosition", "\"5\" has 1 numbers, 2 are needed"));
    // The index in the message follows the order of the text: "3" is written second and reported
    // as [1], although reading reverses the positions.
    EXPECT_EXIT(readWeapon(weaponWithout("firePositions") +
                           "<key>firePositions</key><array><string>1,2</string><string>3</string></array>"),
                testing::ExitedWithCode(2),
                definitionError("weapons[0].firePositions[1]", "\"3\" has 1 fields, 2 are needed"));
    EXPECT_EXIT(readWeapon(weaponWithout("type") + "<key>type</key><integer>1</integer>"),
                testing::ExitedWithCode(2),
                definitionError("weapons[0].type", "expected text, found a number"));
}

} // namespace
