/*
 * Turns a level's traffic files into records, checking counts and ranges on the way so that the
 * first fault ends the reading with an error naming the file and the element. Each read method
 * loads its file as a dictionary or a list, wraps it in a DefinitionReader and copies the values
 * out. In the list files the closing texts have fixed places counted from the end, and whatever
 * stands before them is a route, read by readRoutes. The two readers of the enemy file expect
 * different forms of it, so the caller has to pick the one that fits the level.
 */
#include "data/TrafficData.h"

#include "data/DefinitionReader.h"
#include "data/TextFields.h"
#include "engine/io/FatalError.h"
#include "engine/io/Files.h"

#include <cstddef>

using engine::PropertyList;

namespace {

// The fields of element i of a list of texts, each without the blanks around it.
std::vector<std::string> pieces(const DefinitionReader& reader, const std::string& key,
                                const PropertyList& list, std::size_t i, std::size_t minimum)
{
    // The minimum is what lets callers index the pieces without looking at the size; pieces beyond
    // it are kept.
    std::vector<std::string> fields = reader.fieldsElement(key, list, i, minimum);
    // axisForWord compares whole words, so an untrimmed " LEFT" would end up as BOTTOM.
    for (std::string& field : fields)
        field = trimBlanks(field);
    return fields;
}

// Reports a fault under the element's index in the file, which stays right although the lists are
// walked backwards. It does not return, so the code after a failed test may rely on what was
// tested.
[[noreturn]] void failElement(const DefinitionReader& reader, const std::string& key, std::size_t i,
                              const std::string& reason)
{
    engine::fatalDataError(reader.file(), reader.elementPath(key, i), reason);
}

AutoPlaneRouteData readRoute(const DefinitionReader& reader, const PropertyList& list, std::size_t i)
{
    // The key is empty because the list is the file's root. Ten pieces are the axis, the step
    // count and four points of two coordinates each.
    std::vector<std::string> p = pieces(reader, "", list, i, 10);
    AutoPlaneRouteData route;
    route.axis = axisForWord(p[0]);
    route.steps = readInteger(p[1]);
    // The entry heading looks one segment ahead along the curve: no segment, no heading.
    if (route.steps < 1)
        failElement(reader, "", i, "route \"" + reader.textElement("", list, i) + "\" has no segments");
    // The lower end was tested above with a clearer message, so this call matters for counts over
    // 1000.
    reader.elementInRange("", i, route.steps, AutoPlaneRouteData::STEPS);
    auto point = [&](const std::string& x, const std::string& y) {
        return engine::Vec2(reader.elementInRange("", i, readDecimal(x), ranges::FRACTION),
                            reader.elementInRange("", i, readDecimal(y), ranges::FRACTION));
    };
    route.start = point(p[2], p[3]);
    route.control1 = point(p[4], p[5]);
    route.control2 = point(p[6], p[7]);
    route.end = point(p[8], p[9]);
    // Only a text of exactly eleven pieces names a runway; any other length leaves -1.
    route.runwayId = p.size() == 11 ? readInteger(p[10]) : -1;
    return route;
}

// The routes of a traffic array: elements 0 … count − 1, from the last to the first.
std::vector<AutoPlaneRouteData> readRoutes(const DefinitionReader& reader, const PropertyList& list,
                                           std::size_t count)
{
    std::vector<AutoPlaneRouteData> routes;
    // The test comes before the decrement, so a count of 3 visits 2, 1, 0 and a count of 0 visits
    // nothing. With an unsigned index a condition i >= 0 would hold forever.
    for (std::size_t i = count; i-- > 0;)
        routes.push_back(readRoute(reader, list, i));
    return routes;
}

} // namespace

// Compares exactly, upper case included: "top" is not TOP but falls through to BOTTOM, as does a
// misspelt word. No error is raised for either.
Axis axisForWord(const std::string& word)
{
    if (word == "TOP" || word == "T") return TOP;
    if (word == "LEFT" || word == "L") return LEFT;
    if (word == "RIGHT" || word == "R") return RIGHT;
    return BOTTOM;
}

IncomingsData IncomingsData::read(const engine::Files& files, const std::string& folder)
{
    IncomingsData data;
    // Set before anything is read, because the file name goes into the reader and its error
    // messages.
    data.file = fileOf(folder);
    engine::PropertyMap map = files.requireMap(data.file);
    DefinitionReader reader(data.file, map);

    data.planeIds = splitWords(reader.requireText("planes"));
    if (data.planeIds.empty()) reader.fail("planes", "no aircraft models");
    data.runwayIds = readIntegerList(reader.requireText("runways"));
    // Ids and models are paired by index, so each model needs an id; surplus ids are allowed and
    // stay in the vector.
    if (data.runwayIds.size() < data.planeIds.size())
        reader.fail("runways", "fewer runway ids than models in \"planes\"");

    const PropertyList& spots = reader.requireList("incomingPositions");
    if (spots.empty()) reader.fail("incomingPositions", "no entry positions");
    for (std::size_t i = spots.size(); i-- > 0;) {
        std::vector<std::string> p = pieces(reader, "incomingPositions", spots, i, 3);
        IncomingPositionData spot;
        spot.axis = axisForWord(p[0]);
        spot.planeIndex = readInteger(p[1]);
        spot.position = reader.elementInRange("incomingPositions", i, readDecimal(p[2]), ranges::FRACTION);
        // planeIndex is stored without comparing it with the number of models; the text and the
        // key path travel along so that a later error can still quote this entry.
        spot.text = reader.textElement("incomingPositions", spots, i);
        spot.keyPath = reader.elementPath("incomingPositions", i);
        data.positions.push_back(spot);
    }

    const PropertyList& steps = reader.requireList("incomingSequences");
    if (steps.empty()) reader.fail("incomingSequences", "no schedule steps");
    // Tested before the walk, so an overlong schedule is refused without reading its steps.
    if (steps.size() > IncomingStepData::MAX_STEPS)
        reader.fail("incomingSequences",
                    "more than " + std::to_string(IncomingStepData::MAX_STEPS) + " steps");
    for (std::size_t i = steps.size(); i-- > 0;) {
        std::vector<std::string> p = pieces(reader, "incomingSequences", steps, i, 4);
        IncomingStepData step;
        const char* key = "incomingSequences";
        // The pieces follow the file's order, not that of the struct's fields: "0.5,2,9,30" gives
        // interval 0.5, stepDelay 2, count 9 and specialInterval 30.
        step.interval = reader.elementInRange(key, i, readDecimal(p[0]), IncomingStepData::INTERVAL);
        step.stepDelay = reader.elementInRange(key, i, readDecimal(p[1]), ranges::SECONDS);
        step.count = int(reader.elementInRange(key, i, readInteger(p[2]), IncomingStepData::COUNT));
        step.specialInterval = reader.elementInRange(key, i, readDecimal(p[3]), ranges::SECONDS);
        data.sequences.push_back(step);
    }
    return data;
}

FriendlyIncomingsData FriendlyIncomingsData::read(const engine::Files& files, const std::string& folder)
{
    FriendlyIncomingsData data;
    data.file = fileOf(folder);
    engine::PropertyList list = files.requireList(data.file);
    DefinitionReader reader(data.file);
    const std::size_t n = list.size();
    // Four texts are the least that leave a route: index 0 is the route, 1 the turns, 2 the
    // models, 3 the runway ids. With three, n - 3 would be 0 routes, and with fewer the unsigned
    // subtraction would wrap round.
    if (n < 4)
        engine::fatalDataError(data.file, "",
                               "expected routes, then the turns, the models and their runway ids");

    std::vector<int> runways = readIntegerList(reader.textElement("", list, n - 1));
    std::vector<std::string> models = splitWords(reader.textElement("", list, n - 2));
    if (models.empty()) failElement(reader, "", n - 2, "no friendly models");
    if (runways.size() < models.size())
        failElement(reader, "", n - 1, "fewer runway ids than friendly models");
    // The size test above makes runways[i] valid for each model; ids beyond the last model are
    // dropped.
    for (std::size_t i = 0; i < models.size(); ++i)
        data.models.push_back({models[i], runways[i]});

    data.turns = readIntegerList(reader.textElement("", list, n - 3));
    if (data.turns.empty()) failElement(reader, "", n - 3, "no friendly turns");
    // Called for the check alone: the turns are already stored, and the result is not used.
    for (int turn : data.turns)
        reader.elementInRange("", n - 3, turn, AutoPlaneRouteData::TURN);

    // n - 3 is the index of the turns and therefore also the number of routes before them.
    data.routes = readRoutes(reader, list, n - 3);
    return data;
}

EnemyIncomingsData EnemyIncomingsData::read(const engine::Files& files, const std::string& folder)
{
    EnemyIncomingsData data;
    data.file = fileOf(folder);
    engine::PropertyList list = files.requireList(data.file);
    DefinitionReader reader(data.file);
    const std::size_t n = list.size();
    // There is no runway text here, so three texts suffice: route, turns, models. Offsets from the
    // end are one smaller than in the friendly file.
    if (n < 3) engine::fatalDataError(data.file, "", "expected routes, then the turns and the models");

    data.planeIds = splitWords(reader.textElement("", list, n - 1));
    if (data.planeIds.empty()) failElement(reader, "", n - 1, "no enemy models");
    data.turns = readIntegerList(reader.textElement("", list, n - 2));
    if (data.turns.empty()) failElement(reader, "", n - 2, "no enemy turns");
    for (int turn : data.turns)
        reader.elementInRange("", n - 2, turn, AutoPlaneRouteData::TURN);

    data.routes = readRoutes(reader, list, n - 2);
    return data;
}

AlienIncomingsData AlienIncomingsData::read(const engine::Files& files, const std::string& folder)
{
    AlienIncomingsData data;
    data.file = fileOf(folder);
    engine::PropertyMap map = files.requireMap(data.file);
    DefinitionReader top(data.file, map);
    data.maxMotherships = top.requireInt("maxMotherships");
    // Zero passes; only a negative count is refused.
    if (data.maxMotherships < 0) top.fail("maxMotherships", "a count cannot be negative");

    DefinitionReader mothership(data.file, top.requireMap("mothership"), "mothership");
    const std::vector<float> incoming = mothership.requireNumbers("mothershipIncomingTime", 2);
    data.mothershipIncomingTimeMin = incoming[0];
    data.mothershipIncomingTimeMax = incoming[1];
    const std::vector<float> launches = mothership.requireNumbers("launchFightersTime", 2);
    data.launchFightersTimeMin = launches[0];
    data.launchFightersTimeMax = launches[1];
    // Repeated counts are kept as separate entries: "1,1,3" gives three, not two.
    data.launchFightersProbability = readIntegerList(mothership.requireText("launchFightersProbability"));
    // One count is drawn from the list at every launch: an empty list has none to give.
    if (data.launchFightersProbability.empty())
        mothership.fail("launchFightersProbability", "no fighter counts");

    const PropertyList& positions = mothership.requireList("incomingPositions");
    if (positions.empty()) mothership.fail("incomingPositions", "no incoming positions");
    for (std::size_t i = positions.size(); i-- > 0;)
        data.incomingPositions.push_back(
            CirclePlacementData::readElement(mothership, "incomingPositions", positions, i));
    return data;
}
