/*
 * Reads one aircraft model of the definition file into a plain value. The id comes first because
 * every later error message carries it; then come the required numbers, the defaults, the type,
 * and the optional parts, whose lists are stored last element first. Rotors, exhausts and weapons
 * are built by their own types, and the fire-fighting values are taken from the extras.
 */
#include "data/PlaneData.h"

#include "data/DefinitionReader.h"

#include <cstddef>

// Names are compared exactly, including case. An unknown one gives nothing instead of failing, so
// the caller can report it with the key's place.
std::optional<GameObjType> PlaneData::typeFromName(const std::string& name)
{
    if (name == "HELICOPTER") return OBJ_HELICOPTER;
    if (name == "PLANE") return OBJ_PLANE;
    if (name == "ALIEN_MOTHERSHIP") return OBJ_ALIEN_MOTHERSHIP;
    return std::nullopt;
}

PlaneData PlaneData::read(const DefinitionReader& entry)
{
    PlaneData plane;
    plane.id = entry.requireText("id");
    // From here on errors name the model as well as the entry's place in the list.
    DefinitionReader reader = entry.renamed(entry.keyPath("") + "(" + plane.id + ")");

    plane.speed = reader.requireFloat("speed", SPEED);
    plane.forwardAngleDamping = reader.requireFloat("forwardAngleDamping");
    // Converts per frame to per second: 0.5 in the file is stored as 30.
    plane.forwardAngleSpring = reader.requireFloat("forwardAngleSpring") * FORWARD_ANGLE_SPRING_SCALE;
    plane.rTouch = reader.requireFloat("rTouch", ranges::NON_NEGATIVE);
    plane.rWarning = reader.requireFloat("rWarning", ranges::NON_NEGATIVE);
    plane.rSize = reader.requireFloat("rSize", ranges::NON_NEGATIVE);
    plane.warningScale = reader.requireFloat("warningScale", ranges::NON_NEGATIVE);

    plane.pathRearDistance = reader.floatOr("pathRearDistance", DEFAULT_PATH_DISTANCE);
    plane.pathFrontalDistance = reader.floatOr("pathFrontalDistance", DEFAULT_PATH_DISTANCE);
    plane.damage = reader.floatOr("damage", DEFAULT_DAMAGE);

    std::string typeName = reader.requireText("type");
    std::optional<GameObjType> type = typeFromName(typeName);
    // Must come before the dereference below, which needs a value to be there.
    if (!type) reader.fail("type", "\"" + typeName + "\" is not PLANE, HELICOPTER or ALIEN_MOTHERSHIP");
    plane.type = *type;

    plane.collisions = reader.requireCircles("collisions");

    if (const engine::PropertyList* rotors = reader.findList("rotors")) {
        // Asks for four fields because fromFields indexes that many; the exhaust below needs
        // three.
        for (std::size_t i = rotors->size(); i-- > 0;)
            plane.rotors.push_back(RotorData::fromFields(reader.fieldsElement("rotors", *rotors, i, 4)));
    }
    if (const engine::PropertyList* exhaust = reader.findList("exhaust")) {
        for (std::size_t i = exhaust->size(); i-- > 0;)
            plane.exhaust.push_back(ExhaustData::fromFields(reader.fieldsElement("exhaust", *exhaust, i, 3)));
    }
    if (reader.has("navigationLights")) {
        std::vector<float> lights = reader.requireNumbers("navigationLights", 3);
        // The scale comes first, then the position: "2,10,-5" is scale 2 at (10, -5). Without the
        // key the scale stays 0.
        plane.navigationLightsScale = lights[0];
        plane.navigationLightsPosition = {lights[1], lights[2]};
    }
    if (reader.has("landingLights")) {
        std::vector<float> lights = reader.requireNumbers("landingLights", 3);
        plane.landingLightsScale = lights[0];
        plane.landingLightsPosition = {lights[1], lights[2]};
    }
    if (const engine::PropertyList* weapons = reader.findList("weapons")) {
        for (std::size_t i = weapons->size(); i-- > 0;)
            plane.weapons.push_back(WeaponData::read(reader.mapElement("weapons", *weapons, i)));
    }
    if (const engine::PropertyMap* extras = reader.findMap("extras")) {
        plane.extras = *extras;
        // A reader of its own, rooted at "extras", so that faults name the full path of the key.
        DefinitionReader water(reader.file(), *extras, reader.keyPath("extras"));
        // Extras with none of these keys are still copied above, but leave fireFighter empty.
        if (water.has("dropTime") || water.has("dropInterval") || water.has("dropPower")) {
            FireFighter drops;
            drops.dropTime = water.requireFloat("dropTime", FireFighter::DROP_TIME);
            drops.dropInterval = water.requireFloat("dropInterval", FireFighter::DROP_INTERVAL);
            drops.dropPower = water.requireFloat("dropPower", FireFighter::DROP_POWER);
            plane.fireFighter = drops;
        }
    }
    return plane;
}
