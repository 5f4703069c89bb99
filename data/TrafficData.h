#pragma once

#include "data/CirclePlacement.h"
#include "data/NumberRange.h"
#include "engine/base/Math.h"

#include <cstddef>
#include <string>
#include <vector>

namespace engine {
class Files;
}

// The screen edge an aircraft enters through. The numbers are fixed: the playing scene and
// the auto-pilot aircraft carry them on as plain ints.
enum Axis : int {
    TOP = 0,
    BOTTOM = 1,
    LEFT = 2,
    RIGHT = 3,
};

// TOP for "TOP" or "T", LEFT for "LEFT" or "L", RIGHT for "RIGHT" or "R", BOTTOM for any
// other word.
Axis axisForWord(const std::string& word);

// The level's traffic files ("levels/" + folder + "/incomings.xml", "/friendly-incomings.xml"
// and the list form of "/enemy-incomings.xml") as records. Their values are comma-separated
// texts whose pieces do not count the blanks around them; every list in them is walked from
// its last element to its first, so the vectors hold the file's order reversed (the schedule
// starts with the file's last step). Positions along an edge are fractions of its length;
// route points fractions of the visible width (x) and height (y), y up.

// One step of the spawn schedule: "interval,stepDelay,count,specialInterval".
struct IncomingStepData {
    // Ranges of the pieces; the delays and the substitution interval are ranges::SECONDS.
    static constexpr NumberRange INTERVAL{0.1, 3600};
    static constexpr NumberRange COUNT{0, 10000};
    static constexpr std::size_t MAX_STEPS = 1000;

    float interval = 0;        // seconds between two aircraft of the step
    float stepDelay = 0;       // seconds before the step's first aircraft
    float specialInterval = 0; // seconds between two model substitutions
    int count = 0;             // the step lasts count + 1 aircraft
};

// One entry spot of the player's aircraft: "axis,model index,position", the index one of
// "planes", the position ranges::FRACTION.
struct IncomingPositionData {
    Axis axis = BOTTOM;
    int planeIndex = 0;
    float position = 0;
    std::string text;    // the file's text, for errors found later
    std::string keyPath; // "incomingPositions[i]"
};

// One route of an auto-pilot aircraft: "axis,steps,x0,y0,x1,y1,x2,y2,x3,y3[,runwayId]", a
// cubic Bézier curve laid in `steps` segments.
struct AutoPlaneRouteData {
    // The points are ranges::FRACTION; the turns of the file each within TURN.
    static constexpr NumberRange STEPS{1, 1000};
    static constexpr NumberRange TURN{0, 100000};

    Axis axis = BOTTOM;
    int steps = 1;
    engine::Vec2 start, control1, control2, end;
    int runwayId = -1; // runway it lands on at the end; -1 none (ten pieces)
};

// One friendly model and the runway it may land on.
struct FriendlyModelData {
    std::string planeId;
    int runwayId = -1;
};

// "incomings.xml": "planes", "runways" (one id per model), "incomingPositions" and
// "incomingSequences". Missing keys, empty lists, fewer runway ids than models and entries
// with too few pieces are fatal data errors.
struct IncomingsData {
    std::string file;
    std::vector<std::string> planeIds;
    std::vector<int> runwayIds;
    std::vector<IncomingPositionData> positions;
    std::vector<IncomingStepData> sequences;

    static std::string fileOf(const std::string& folder) { return "levels/" + folder + "/incomings.xml"; }
    static IncomingsData read(const engine::Files& files, const std::string& folder);
};

// "friendly-incomings.xml", an array of texts: with n of them, text n holds a runway id per
// model, text n − 1 the models, text n − 2 the turns, the others routes.
struct FriendlyIncomingsData {
    std::string file;
    std::vector<FriendlyModelData> models; // in the order of the models' text
    std::vector<int> turns;
    std::vector<AutoPlaneRouteData> routes; // reverse file order

    static std::string fileOf(const std::string& folder)
    {
        return "levels/" + folder + "/friendly-incomings.xml";
    }
    static FriendlyIncomingsData read(const engine::Files& files, const std::string& folder);
};

// The list form of "enemy-incomings.xml": the last text holds the models, the one before it
// the turns, the others routes.
struct EnemyIncomingsData {
    std::string file;
    std::vector<std::string> planeIds;
    std::vector<int> turns;
    std::vector<AutoPlaneRouteData> routes; // reverse file order

    static std::string fileOf(const std::string& folder)
    {
        return "levels/" + folder + "/enemy-incomings.xml";
    }
    static EnemyIncomingsData read(const engine::Files& files, const std::string& folder);
};

// The dictionary form of "enemy-incomings.xml", in the alien levels: the motherships'
// schedule. "maxMotherships" (int) at the top level; in the dictionary "mothership" the
// ranges "mothershipIncomingTime" and "launchFightersTime" ("min,max" in seconds), the
// fighter counts "launchFightersProbability" (one is drawn per launch; a piece that is no
// number counts 0) and "incomingPositions", the circles motherships appear in (texts of
// CirclePlacementData, walked from the last to the first). Every key is required; a range
// with fewer than two numbers, an empty count or position list and a malformed circle are
// fatal data errors.
struct AlienIncomingsData {
    std::string file;
    int maxMotherships = 0;
    float mothershipIncomingTimeMin = 0, mothershipIncomingTimeMax = 0;
    float launchFightersTimeMin = 0, launchFightersTimeMax = 0;
    std::vector<int> launchFightersProbability;         // file order
    std::vector<CirclePlacementData> incomingPositions; // reverse file order

    static std::string fileOf(const std::string& folder) { return EnemyIncomingsData::fileOf(folder); }
    static AlienIncomingsData read(const engine::Files& files, const std::string& folder);
};
