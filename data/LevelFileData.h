#pragma once

#include "data/Collision.h"
#include "data/Geometrics.h"
#include "data/NumberRange.h"
#include "engine/base/Math.h"

#include <optional>
#include <string>
#include <vector>

class DefinitionReader;

namespace engine {
class Files;
}

// Where a level entry (airport, obstacle, decoration) stands: "x" is LEFT, CENTER, RIGHT or
// a design x, "y" TOP, MIDDLE, BOTTOM or a number, kept as the file's text because the words
// depend on the picture's size; "offsetX" and "offsetY" are added when present.
struct PlacementData {
    std::string x;
    std::string y;
    std::optional<float> offsetX;
    std::optional<float> offsetY;

    // "x" and "y" are required (text or number); the offsets are optional numbers.
    static PlacementData read(const DefinitionReader& reader);
};

// One runway or helipad of an airport entry. Angles are radians (the file gives degrees);
// the landing point (x, y) is relative to the airport's position, r is the capture radius.
struct RunwayData {
    static constexpr NumberRange TOLERANCE{0, 180}; // degrees either side

    // The runway lights: their pictures at (x, y), frames name + "-on", "-off", "-light".
    struct RunwayLights {
        float x = 0;
        float y = 0;
        std::string name;
    };
    // Glow and flash pictures only: frame name at (x, y), rotated by `rotation` degrees
    // (given only in the four-piece form "x,y,rotation,name").
    struct Lights {
        float x = 0;
        float y = 0;
        float rotation = 0;
        std::string name;
    };

    std::string keyPath; // "airports[i].runways[k]", for faults found later
    int id = 0;
    std::string color;
    std::optional<float> landingTolerance;
    engine::Vec2 position;
    float captureRadius = 0;
    std::string type; // "helipad" for a helipad; the aircraft's own type decides how it lands
    float runwayDistance = 0;
    float runwayAngle = 0;
    std::optional<RunwayLights> runwayLights;
    std::optional<Lights> lights;

    // "id", "color", "pos" (at least x, y, r) and "type" are required; "runwayLights" needs
    // three pieces and "lights" at least three.
    static RunwayData read(const DefinitionReader& reader);
};

// One airport entry of the level file. Angles are radians.
struct AirportData {
    std::string keyPath; // "airports[i]", for faults found later
    std::optional<std::string> img;
    PlacementData placement;
    std::vector<RunwayData> runways; // reverse file order
    std::optional<engine::Vec2> targetOffset;
    std::optional<float> rotationSpeed; // radians per second
    bool randomInitialRotation = false; // "initialRotation" is "RANDOM"
    std::optional<float> initialRotation;
    std::optional<engine::Vec2> anchorPoint;

    // "x", "y" and "runways" are required.
    static AirportData read(const DefinitionReader& reader);
};

// One entry of the level file's "objects": an obstacle, a decoration or a kind the game
// does not know (kept with its type only, and ignored).
struct LevelObjectData {
    enum class Kind { OTHER, OBSTACLE, DECORATION };

    Kind kind = Kind::OTHER;
    std::string keyPath; // "objects[i]", for faults found when the object is built
    std::string type;
    std::string img;
    PlacementData placement;
    std::vector<Collision> collisions; // obstacles: dictionaries x, y, r in reverse file order
    std::optional<Geometrics::Rectangle> quadTreeBoundingBox;

    // An obstacle needs a non-empty "img" and at least one circle in "collisions"; a
    // decoration needs "img"; both need "x" and "y".
    static LevelObjectData read(const DefinitionReader& reader);
};

// The level file "levels/" + folder + "/level.xml": scenery, airports and the hazards the
// level switches on. Every list holds the file's elements in reverse order, because the
// level's lists are walked from the last element to the first. Angles are radians.
struct LevelFileData {
    // The ranges of the level's own numbers; positions and offsets are ranges::ANY, angles
    // ranges::DEGREES, distances and radii ranges::NON_NEGATIVE.
    static constexpr NumberRange CLOUDS{0, 50};
    static constexpr NumberRange TORNADOES{0, 20};
    static constexpr NumberRange WIND_SPEED{0, 10000};
    static constexpr NumberRange SPEED_FACTOR{0.01, 100};
    static constexpr std::size_t MAX_OBJECTS = 10000;

    std::string file; // the path the record was read from, for errors found later
    std::vector<std::string> landingLabels;
    double levelSpeedFaktor = 1;
    std::string bgTexture;
    std::vector<LevelObjectData> objects;
    std::vector<AirportData> airports;
    std::vector<std::string> spriteSheets;
    bool night = false;
    std::string weather;
    std::optional<std::vector<int>> lowOnFuel; // countdown values, present when the key is
    bool friendlyPlanes = false;
    bool loadEnemyIncomings = false; // the key is present: enemies come by "enemy-incomings.xml"
    int clouds = 0;
    int tornadoes = 0;
    float windMinSpeed = 0;
    float windMaxSpeed = 0;
    float windDirection = 0;

    static std::string fileOf(const std::string& folder) { return "levels/" + folder + "/level.xml"; }

    // "landingLabels" (at least one text), "levelSpeedFaktor", "bgTexture" and "airports"
    // are required; everything else has its default.
    static LevelFileData read(const DefinitionReader& reader);
    // The level file of that folder, read through `files`; a missing file is a fatal data
    // error like any other fault of it.
    static LevelFileData read(const engine::Files& files, const std::string& folder);
};
