/*
 * Reads a level's file into a plain record from the top down: the level takes its own keys, then
 * hands each object and airport to that type's read, and an airport does the same with its
 * runways. Nested readers are made with the element's index in the file, so a fault names its
 * place there although the lists are stored backwards. Broken required keys and range checks fail
 * through the reader, while absent optional keys keep the record's defaults. Placement words stay
 * text, and angles become radians except the rotation of a runway's lights.
 */
#include "data/LevelFileData.h"

#include "data/DefinitionReader.h"
#include "data/TextFields.h"
#include "engine/io/Files.h"

#include <cstddef>

using engine::PropertyList;
using engine::PropertyValue;

namespace {

// "x,y" of a level entry; missing numbers read as 0.
engine::Vec2 readPair(const DefinitionReader& reader, const std::string& key)
{
    std::vector<float> numbers = readNumberList(reader.requireTextOrNumber(key));
    // Sets the length to exactly two: a lone 5 becomes (5, 0), and numbers after the second are
    // dropped.
    numbers.resize(2, 0);
    return {numbers[0], numbers[1]};
}

// The comma-separated fields of a text value, at least `minimum` of them.
std::vector<std::string> requireFields(const DefinitionReader& reader, const std::string& key,
                                       std::size_t minimum)
{
    std::string text = reader.requireText(key);
    std::vector<std::string> fields = splitFields(text);
    // Checked here so that callers can index up to the minimum without a test of their own. Extra
    // fields are let through, which the optional rotation of "lights" relies on.
    if (fields.size() < minimum)
        reader.fail(key, "\"" + text + "\" has " + std::to_string(fields.size()) + " fields, " +
                             std::to_string(minimum) + " are needed");
    return fields;
}

} // namespace

PlacementData PlacementData::read(const DefinitionReader& reader)
{
    PlacementData placement;
    placement.x = reader.requireTextOrNumber("x");
    placement.y = reader.requireTextOrNumber("y");
    // An absent offset stays empty rather than 0, so the user of the record can tell the two
    // apart.
    if (reader.has("offsetX")) placement.offsetX = reader.requireFloat("offsetX");
    if (reader.has("offsetY")) placement.offsetY = reader.requireFloat("offsetY");
    return placement;
}

RunwayData RunwayData::read(const DefinitionReader& reader)
{
    RunwayData runway;
    // The empty key gives the path of the entry itself, kept because the reader is gone when later
    // checks need to name this runway.
    runway.keyPath = reader.keyPath("");
    runway.id = reader.requireInt("id");
    runway.color = reader.requireText("color");
    // The range is tested in degrees, before the conversion, so 180 passes and is stored as π.
    // Without the key the tolerance stays empty.
    if (reader.has("landingTolerance"))
        runway.landingTolerance =
            degreesToRadians(reader.requireFloat("landingTolerance", RunwayData::TOLERANCE));
    std::vector<float> pos = reader.requireNumbers("pos", 3);
    runway.position = {pos[0], pos[1]};
    // The third number has a rule of its own: a radius below 0 is refused, while the coordinates
    // before it may be negative.
    runway.captureRadius = reader.inRange("pos", pos[2], ranges::NON_NEGATIVE);
    runway.type = reader.requireText("type");
    runway.runwayDistance = reader.floatOr("runwayDistance", 0, ranges::NON_NEGATIVE);
    runway.runwayAngle = degreesToRadians(reader.floatOr("runwayAngle", 0, ranges::DEGREES));
    if (reader.has("runwayLights")) {
        std::vector<std::string> pieces = requireFields(reader, "runwayLights", 3);
        runway.runwayLights = RunwayLights{
            reader.inRange("runwayLights", readDecimal(pieces[0]), ranges::ANY),
            reader.inRange("runwayLights", readDecimal(pieces[1]), ranges::ANY), trimBlanks(pieces[2])};
    }
    if (reader.has("lights")) {
        // "10,20,90,glow" gives rotation 90 and "10,20,glow" gives 0, both with the name glow. The
        // rotation stays in degrees, unlike runwayAngle.
        std::vector<std::string> pieces = requireFields(reader, "lights", 3);
        // The rotation only in the four-piece form; the name is always the last piece.
        float rotation =
            pieces.size() == 4 ? reader.inRange("lights", readDecimal(pieces[2]), ranges::DEGREES) : 0;
        runway.lights = Lights{reader.inRange("lights", readDecimal(pieces[0]), ranges::ANY),
                               reader.inRange("lights", readDecimal(pieces[1]), ranges::ANY), rotation,
                               trimBlanks(pieces.back())};
    }
    return runway;
}

AirportData AirportData::read(const DefinitionReader& reader)
{
    AirportData airport;
    airport.keyPath = reader.keyPath("");
    if (reader.has("img")) airport.img = reader.requireText("img");
    airport.placement = PlacementData::read(reader);
    const PropertyList& runways = reader.requireList("runways");
    if (runways.empty()) reader.fail("runways", "an airport needs at least one runway");
    // The test compares before it decrements, so three runways are visited as 2, 1, 0 and the
    // unsigned index is never used after wrapping. The other backward loops work the same way.
    for (std::size_t i = runways.size(); i-- > 0;)
        airport.runways.push_back(RunwayData::read(reader.mapElement("runways", runways, i)));
    if (reader.has("targetOffset")) airport.targetOffset = readPair(reader, "targetOffset");
    if (reader.has("rotationSpeed"))
        airport.rotationSpeed = degreesToRadians(reader.requireFloat("rotationSpeed", ranges::DEGREES));
    if (reader.has("initialRotation")) {
        // The word has to be ruled out before the value is read as a number. It must match
        // exactly, and it leaves initialRotation empty, so at most one of the two fields is set.
        if (reader.requireTextOrNumber("initialRotation") == "RANDOM")
            airport.randomInitialRotation = true;
        else
            airport.initialRotation =
                degreesToRadians(reader.requireFloat("initialRotation", ranges::DEGREES));
    }
    if (reader.has("anchorPoint")) airport.anchorPoint = readPair(reader, "anchorPoint");
    return airport;
}

LevelObjectData LevelObjectData::read(const DefinitionReader& reader)
{
    LevelObjectData object;
    object.keyPath = reader.keyPath("");
    // A missing type reads as an empty text and matches neither branch below. Such an entry, like
    // one of an unknown type, keeps kind OTHER and none of its other keys is read, so they cannot
    // cause a fault.
    object.type = reader.textOr("type", "");
    if (object.type == "OBSTACLE") {
        object.kind = Kind::OBSTACLE;
        // Both keys are what makes an obstacle: a picture to avoid and a shape to hit.
        object.img = reader.requireText("img");
        if (object.img.empty()) reader.fail("img", "an obstacle needs its sprite frame");
        const PropertyList& circles = reader.requireList("collisions");
        // An empty list would pass requireList and give an obstacle that nothing can hit.
        if (circles.empty()) reader.fail("collisions", "an obstacle needs at least one collision circle");
        for (std::size_t i = circles.size(); i-- > 0;) {
            // Circles are dictionaries with "x", "y" and "r" (unlike the definition file's
            // "x,y,r" texts): mapElement refuses any other kind, naming the element, rather
            // than let an obstacle lose its shape.
            DefinitionReader circle = reader.mapElement("collisions", circles, i);
            // A coordinate left out counts as 0, so a circle with only "r" sits at the obstacle's
            // own origin.
            object.collisions.emplace_back(circle.floatOr("x", 0), circle.floatOr("y", 0),
                                           circle.floatOr("r", 0, ranges::NON_NEGATIVE));
        }
        object.placement = PlacementData::read(reader);
        // The box is a list of numbers or a number-list text.
        if (reader.has("quadTreeBoundingBox") &&
            reader.map().at("quadTreeBoundingBox").getType() == PropertyValue::Type::List) {
            std::vector<float> numbers;
            const PropertyList& box = reader.requireList("quadTreeBoundingBox");
            // Walked forwards, unlike the element lists, because the position of each number says
            // which side of the box it is: min x, min y, max x, max y.
            for (std::size_t i = 0; i < box.size(); ++i)
                numbers.push_back(
                    reader.elementInRange("quadTreeBoundingBox", i, box[i].asDouble(), ranges::ANY));
            // Numbers after the fourth are ignored.
            if (numbers.size() < 4) reader.fail("quadTreeBoundingBox", "fewer than four numbers");
            object.quadTreeBoundingBox =
                Geometrics::Rectangle{numbers[0], numbers[1], numbers[2], numbers[3]};
        } else if (reader.has("quadTreeBoundingBox")) {
            std::vector<float> box = reader.requireNumbers("quadTreeBoundingBox", 4);
            object.quadTreeBoundingBox = Geometrics::Rectangle{box[0], box[1], box[2], box[3]};
        }
    } else if (object.type == "DECORATION") {
        object.kind = Kind::DECORATION;
        // Accepts a number as well as text for the picture, where an obstacle takes text only.
        object.img = reader.requireTextOrNumber("img");
        object.placement = PlacementData::read(reader);
    }
    return object;
}

LevelFileData LevelFileData::read(const DefinitionReader& reader)
{
    LevelFileData level;
    level.file = reader.file();

    // The order of the reads decides which fault a broken file reports first.
    level.night = reader.has("night");
    // A weather value that is not a string is passed over and leaves the field empty, instead of
    // ending in a data error.
    if (reader.has("weather") && reader.map().at("weather").getType() == PropertyValue::Type::String)
        level.weather = reader.requireText("weather");
    if (reader.has("lowOnFuel")) {
        // Reading text or number lets a single countdown value be written as a plain number.
        level.lowOnFuel = readIntegerList(reader.requireTextOrNumber("lowOnFuel"));
        if (level.lowOnFuel->empty()) reader.fail("lowOnFuel", "no countdown values");
        // Called only for its check: the returned value is not needed, as the list already holds
        // it.
        for (int value : *level.lowOnFuel)
            reader.inRange("lowOnFuel", value, ranges::NON_NEGATIVE);
    }
    level.friendlyPlanes = reader.boolOr("friendlyPlanes", false);
    // As with "night", the presence of the key counts and not its value, so even a false switches
    // it on. The value of "friendlyPlanes" is what counts there.
    level.loadEnemyIncomings = reader.has("loadEnemyIncomings");
    level.clouds = reader.intOr("clouds", 0, LevelFileData::CLOUDS);
    level.tornadoes = reader.intOr("tornadoes", 0, LevelFileData::TORNADOES);
    if (reader.has("wind")) {
        std::vector<float> wind = readNumberList(reader.requireTextOrNumber("wind"));
        // Missing numbers become 0: "5,10" gives speeds from 5 to 10 and direction 0. The padding
        // also makes the three indexed reads below valid.
        wind.resize(3, 0.0f);
        level.windMinSpeed = reader.inRange("wind", wind[0], LevelFileData::WIND_SPEED);
        level.windMaxSpeed = reader.inRange("wind", wind[1], LevelFileData::WIND_SPEED);
        level.windDirection = degreesToRadians(reader.inRange("wind", wind[2], ranges::DEGREES));
    }

    if (const PropertyList* sheets = reader.findList("spriteSheets")) {
        for (std::size_t i = sheets->size(); i-- > 0;)
            level.spriteSheets.push_back(reader.textElement("spriteSheets", *sheets, i));
    }

    std::string labels = reader.requireText("landingLabels");
    // The labels are one text split into fields and are not turned round, unlike the lists of
    // elements.
    level.landingLabels = splitFields(labels);
    if (level.landingLabels.empty()) reader.fail("landingLabels", "no text");
    level.levelSpeedFaktor = reader.requireDouble("levelSpeedFaktor", LevelFileData::SPEED_FACTOR);
    level.bgTexture = reader.requireText("bgTexture");

    if (const PropertyList* objects = reader.findList("objects")) {
        // Tested before any object is read, so an oversized list costs no work. Exactly 10000
        // objects still pass.
        if (objects->size() > LevelFileData::MAX_OBJECTS)
            reader.fail("objects", "more than " + std::to_string(LevelFileData::MAX_OBJECTS) + " objects");
        for (std::size_t i = objects->size(); i-- > 0;)
            level.objects.push_back(LevelObjectData::read(reader.mapElement("objects", *objects, i)));
    }
    const PropertyList& airports = reader.requireList("airports");
    // An empty list passes requireList, so it needs its own refusal.
    if (airports.empty()) reader.fail("airports", "the level has no airport");
    for (std::size_t i = airports.size(); i-- > 0;)
        level.airports.push_back(AirportData::read(reader.mapElement("airports", airports, i)));
    return level;
}

LevelFileData LevelFileData::read(const engine::Files& files, const std::string& folder)
{
    const std::string file = fileOf(folder);
    // The map has to outlive the reader's work, and may go on return because the record holds its
    // own values.
    engine::PropertyMap map = files.requireMap(file);
    return read(DefinitionReader(file, map));
}
