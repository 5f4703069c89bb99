#include "objects/GameController.h"

#include "engine/base/Random.h"
#include "engine/io/FatalError.h"
#include "engine/io/Files.h"
#include "objects/Playfield.h"
#include "objects/IncomingTraffic.h"

#include <cmath>
#include <cstddef>

using engine::PropertyList;
using engine::PropertyMap;
using engine::PropertyValue;

namespace {

constexpr const char* INCOMINGS_FILE = "incomings.xml";
constexpr const char* FRIENDLY_FILE = "friendly-incomings.xml";
constexpr const char* ENEMY_FILE = "enemy-incomings.xml";

// The pieces of a comma-separated text, each without the blanks around it. An empty text
// has no pieces; an empty piece between two commas is kept.
std::vector<std::string> splitPieces(const std::string& text)
{
    std::vector<std::string> pieces;
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) return pieces;
    size_t begin = 0;
    while (true) {
        size_t end = text.find(',', begin);
        std::string piece = text.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
        size_t first = piece.find_first_not_of(" \t\r\n");
        size_t last = piece.find_last_not_of(" \t\r\n");
        pieces.push_back(first == std::string::npos ? std::string() : piece.substr(first, last - first + 1));
        if (end == std::string::npos) break;
        begin = end + 1;
    }
    return pieces;
}

// Numbers are read with the C library's decimal conversion: one that does not parse is 0.
int toInt(const std::string& piece)
{
    return PropertyValue(piece).asInt();
}
float toFloat(const std::string& piece)
{
    return PropertyValue(piece).asFloat();
}

std::vector<int> toInts(const std::string& text)
{
    std::vector<int> values;
    for (const std::string& piece : splitPieces(text))
        values.push_back(toInt(piece));
    return values;
}

uint32_t draw()
{
    return engine::Random::next32();
}

// The element at (draw mod size); the caller has made sure the list is not empty.
template <class T> const T& pick(const std::vector<T>& list)
{
    return list[draw() % list.size()];
}

int pickIndex(size_t size)
{
    return int(draw() % size);
}

// A string element of a traffic list; anything else is a data error of the file.
std::string stringElement(const PropertyValue& value, const std::string& file, const char* what)
{
    if (value.getType() != PropertyValue::Type::String)
        engine::fatalDataError(file, what, "expected a string of comma-separated pieces");
    return value.asString();
}

} // namespace

Axis GameController::getAxis(const std::string& word)
{
    if (word == "TOP" || word == "T") return TOP;
    if (word == "LEFT" || word == "L") return LEFT;
    if (word == "RIGHT" || word == "R") return RIGHT;
    return BOTTOM;
}

GameController::GameController(const LevelRecord& data)
    : GameController(data, engine::Files::getInstance())
{
}

GameController::GameController(const LevelRecord& data, const engine::Files& files)
    : level(data.level), levelNumber(data.levelNumber), difficulty(data.difficulty), levelName(data.name),
      levelFolder(data.folder), levelActive(data.active), files_(files)
{
    enemiesEnabled = false;
    friendliesEnabled = false;
    lowOnFuelEnabled = false;
    readLevelData();
}

std::string GameController::levelFile(const char* name) const
{
    return "levels/" + levelFolder + "/" + name;
}

void GameController::readLevelData()
{
    const std::string file = levelFile(INCOMINGS_FILE);
    PropertyMap map = files_.requireMap(file);

    planeIds = splitPieces(engine::lookup(map, "planes").asString());
    if (planeIds.empty()) engine::fatalDataError(file, "planes", "no aircraft models");
    runwayIds = toInts(engine::lookup(map, "runways").asString());
    if (runwayIds.size() < planeIds.size())
        engine::fatalDataError(file, "runways", "fewer runway ids than models in \"planes\"");

    // An index is usable when it names a model with a runway; a spot's index must be, and
    // so must whatever the level's substitution may turn it into.
    auto checkIndex = [&](int index, const std::string& piece) {
        if (index < 0 || size_t(index) >= planeIds.size())
            engine::fatalDataError(file, "incomingPositions",
                                   "model index " + std::to_string(index) + " outside \"planes\" in \"" +
                                       piece + "\"");
    };

    positions.clear();
    const PropertyList& spots = engine::lookup(map, "incomingPositions").asList();
    for (auto it = spots.rbegin(); it != spots.rend(); ++it) {
        const std::string text = stringElement(*it, file, "incomingPositions");
        std::vector<std::string> pieces = splitPieces(text);
        if (pieces.size() < 3)
            engine::fatalDataError(file, "incomingPositions", "\"" + text + "\" is not axis,model,position");
        IncomingData spot;
        spot.axis = getAxis(pieces[0]);
        spot.planeIndex = toInt(pieces[1]);
        checkIndex(spot.planeIndex, text);
        // Whatever the level's substitution may turn the index into is checked up front, so
        // no bad file stops a game half-way; level 0's substitution changes after the 6th
        // and the 12th aircraft, the others never.
        for (int spawned : {0, 6, 12})
            checkIndex(substitutePlaneIndex(level, spot.planeIndex, spawned), text);
        spot.planeId = planeIds[size_t(spot.planeIndex)];
        spot.position = toFloat(pieces[2]);
        spot.inversePosition = 1 - spot.position;
        spot.valid = true;
        positions.push_back(spot);
    }
    if (positions.empty()) engine::fatalDataError(file, "incomingPositions", "no entry positions");

    schedule.clear();
    const PropertyList& steps = engine::lookup(map, "incomingSequences").asList();
    for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
        const std::string text = stringElement(*it, file, "incomingSequences");
        std::vector<std::string> pieces = splitPieces(text);
        if (pieces.size() < 4)
            engine::fatalDataError(file, "incomingSequences",
                                   "\"" + text + "\" is not interval,stepDelay,count,specialInterval");
        IncomingTime step;
        step.interval = toFloat(pieces[0]);
        step.stepDelay = toFloat(pieces[1]);
        step.count = toInt(pieces[2]);
        step.specialInterval = toFloat(pieces[3]);
        schedule.push_back(step);
    }
    if (schedule.empty()) engine::fatalDataError(file, "incomingSequences", "no schedule steps");

    resetValidIncomingPositions();
}

GameController::AutoPlaneIncomingPoints GameController::readRoute(const std::string& text,
                                                                  const std::string& file)
{
    std::vector<std::string> pieces = splitPieces(text);
    if (pieces.size() < 10)
        engine::fatalDataError(file, "", "route \"" + text + "\" has fewer than ten pieces");
    AutoPlaneIncomingPoints route;
    route.axis = getAxis(pieces[0]);
    route.steps = toInt(pieces[1]);
    // The entry heading looks one segment ahead along the curve: no segment, no heading.
    if (route.steps < 1) engine::fatalDataError(file, "", "route \"" + text + "\" has no segments");
    route.start = {toFloat(pieces[2]), toFloat(pieces[3])};
    route.control1 = {toFloat(pieces[4]), toFloat(pieces[5])};
    route.control2 = {toFloat(pieces[6]), toFloat(pieces[7])};
    route.end = {toFloat(pieces[8]), toFloat(pieces[9])};
    route.runwayId = pieces.size() == 11 ? toInt(pieces[10]) : -1;
    return route;
}

void GameController::loadFriendlyData()
{
    friendliesEnabled = true;
    const std::string file = levelFile(FRIENDLY_FILE);
    PropertyList list = files_.requireList(file);
    const size_t n = list.size();
    if (n < 4)
        engine::fatalDataError(file, "", "expected routes, then the turns, the models and their runway ids");

    std::vector<int> runways = toInts(stringElement(list[n - 1], file, "runway ids"));
    std::vector<std::string> models = splitPieces(stringElement(list[n - 2], file, "models"));
    if (models.empty()) engine::fatalDataError(file, "", "no friendly models");
    if (runways.size() < models.size())
        engine::fatalDataError(file, "", "fewer runway ids than friendly models");
    friendlyModels.clear();
    for (size_t i = 0; i < models.size(); ++i)
        friendlyModels.push_back({models[i], runways[i]});

    friendlyTurns = toInts(stringElement(list[n - 3], file, "turns"));
    if (friendlyTurns.empty()) engine::fatalDataError(file, "", "no friendly turns");

    friendlyRoutes.clear();
    for (size_t i = n - 3; i-- > 0;)
        friendlyRoutes.push_back(readRoute(stringElement(list[i], file, "route"), file));
}

void GameController::loadEnemyIncomings()
{
    enemiesEnabled = true;
    const std::string file = levelFile(ENEMY_FILE);
    PropertyList list = files_.requireList(file);
    const size_t n = list.size();
    if (n < 3) engine::fatalDataError(file, "", "expected routes, then the turns and the models");

    enemyPlaneIds = splitPieces(stringElement(list[n - 1], file, "models"));
    if (enemyPlaneIds.empty()) engine::fatalDataError(file, "", "no enemy models");
    enemyTurns = toInts(stringElement(list[n - 2], file, "turns"));
    if (enemyTurns.empty()) engine::fatalDataError(file, "", "no enemy turns");

    enemyRoutes.clear();
    for (size_t i = n - 2; i-- > 0;)
        enemyRoutes.push_back(readRoute(stringElement(list[i], file, "route"), file));
}

void GameController::setLowOnFuel(const PropertyMap& levelMap)
{
    lowOnFuelTurns.clear();
    const PropertyValue& value = engine::lookup(levelMap, "lowOnFuel");
    if (value.isNull()) {
        lowOnFuelEnabled = false;
        return;
    }
    lowOnFuelEnabled = true;
    lowOnFuelTurns = toInts(value.asString());
    if (lowOnFuelTurns.empty())
        engine::fatalDataError(levelFile("level.xml"), "lowOnFuel", "no countdown values");
    lowOnFuelCountdown = getNextLowOnFuelPlane();
}

void GameController::start()
{
    resetCounters();
}

void GameController::resetCounters()
{
    lastPositionIndex = -1;
    lastFriendlyRouteIndex = -1;
    lastEnemyRouteIndex = -1;
    planesSpawned = 0;
    stepIndex = 0;
    const IncomingTime& first = schedule.front();
    nextSpawnTimer = first.interval;
    remainingInStep = first.count;
    specialTimer = first.specialInterval;
    if (enemiesEnabled) enemyTurnCountdown = getEnemyPlaneTurn();
    if (friendliesEnabled) friendlyTurnCountdown = getFriendlyPlaneTurn();
}

void GameController::update(float dt)
{
    const float t = float(dt * Playfield::GAME_SPEED_FAKTOR);
    specialTimer -= t;
    nextSpawnTimer -= t;
    if (nextSpawnTimer >= 0) return;

    // An enemy or a friendly takes the place of the player's aircraft in this decision;
    // an enemy and a friendly may both come in one.
    bool enemySpawned = false;
    if (enemiesEnabled) {
        --enemyTurnCountdown;
        if (enemyTurnCountdown < 0) {
            enemyTurnCountdown = getEnemyPlaneTurn();
            addEnemyPlane();
            nextSpawnTimer = schedule[size_t(stepIndex)].interval;
            enemySpawned = true;
        }
    }
    if (friendliesEnabled) {
        --friendlyTurnCountdown;
        if (friendlyTurnCountdown < 0) {
            friendlyTurnCountdown = getFriendlyPlaneTurn();
            addFriendlyPlane();
            nextSpawnTimer = schedule[size_t(stepIndex)].interval;
            return;
        }
    }
    if (!enemySpawned) {
        addPlane();
        updateCounters();
    }
}

void GameController::updateCounters()
{
    ++planesSpawned;
    --remainingInStep;
    if (remainingInStep < 0) {
        stepIndex = (size_t(stepIndex) + 1 < schedule.size()) ? stepIndex + 1 : 0;
        const IncomingTime& step = schedule[size_t(stepIndex)];
        remainingInStep = step.count;
        nextSpawnTimer = step.stepDelay;
    } else {
        nextSpawnTimer = schedule[size_t(stepIndex)].interval;
    }
}

int GameController::getValidIncomingPosition()
{
    // On these levels two aircraft in a row never enter through the same spot, unless the
    // draws find no other.
    const bool avoidRepeat = level == 3 || level == 4 || level == 5 || level == 8 || level == 9;
    int index = 0;
    for (int attempt = 0; attempt < POSITION_ATTEMPTS; ++attempt) {
        index = pickIndex(positions.size());
        if (!positions[size_t(index)].valid) continue;
        if (avoidRepeat && index == lastPositionIndex) continue;
        return index;
    }
    return index;
}

int GameController::substitutePlaneIndex(Level level, int i, int spawned)
{
    switch (level) {
    case 0:
        // The first level eases in: models 0 and 3 come as model 1 for the first six
        // aircraft, model 0 for six more.
        if (spawned < 6) return (i == 0 || i == 3) ? 1 : i;
        if (spawned < 12) return i == 0 ? 1 : i;
        return i;
    case 1:
    case 2:
    case 10:
        return i == 1 ? 4 : i;
    case 3:
        return i == 3 ? 4 : i;
    case 4:
    case 5:
    case 6:
    case 7:
        return i == 0 ? 4 : i;
    case 8:
        return i == 2 ? 5 : i;
    case 9:
        return i == 0 ? 4 : (i == 1 ? 5 : i);
    default:
        return i;
    }
}

void GameController::addPlane()
{
    const int index = getValidIncomingPosition();
    lastPositionIndex = index;
    IncomingData data = positions[size_t(index)];

    // The timer is consumed whether or not the level substitutes this model.
    if (specialTimer < 0) {
        specialTimer = schedule[size_t(stepIndex)].specialInterval;
        const int substitute = substitutePlaneIndex(level, data.planeIndex, planesSpawned);
        if (substitute != data.planeIndex) {
            data.planeIndex = substitute;
            data.planeId = planeIds[size_t(substitute)];
        }
    }

    const IncomingExtras extras = getPlaneExtras();
    const int runwayId = runwayIds[size_t(data.planeIndex)];
    if (IncomingTraffic* game = IncomingTraffic::running()) game->addIncomingPlane(data, runwayId, extras);
}

GameController::IncomingExtras GameController::getPlaneExtras()
{
    IncomingExtras extras;
    if (lowOnFuelEnabled) {
        --lowOnFuelCountdown;
        if (lowOnFuelCountdown < 1) {
            extras.lowOnFuel = true;
            lowOnFuelCountdown = getNextLowOnFuelPlane();
        }
    }
    return extras;
}

void GameController::addEnemyPlane()
{
    int route = pickIndex(enemyRoutes.size());
    while (route == lastEnemyRouteIndex && enemyRoutes.size() > 1)
        route = pickIndex(enemyRoutes.size());
    lastEnemyRouteIndex = route;
    const std::string& model = pick(enemyPlaneIds);
    if (IncomingTraffic* game = IncomingTraffic::running())
        game->addIncomingAutoPilotPlane(model, enemyRoutes[size_t(route)], ENEMY);
}

void GameController::addFriendlyPlane()
{
    int routeIndex = pickIndex(friendlyRoutes.size());
    while (routeIndex == lastFriendlyRouteIndex && friendlyRoutes.size() > 1)
        routeIndex = pickIndex(friendlyRoutes.size());
    lastFriendlyRouteIndex = routeIndex;
    const AutoPlaneIncomingPoints& route = friendlyRoutes[size_t(routeIndex)];

    const FriendlyIncomingPlane* model = nullptr;
    if (route.runwayId == -1) {
        model = &pick(friendlyModels);
    } else {
        for (int attempt = 0; attempt < FRIENDLY_MODEL_ATTEMPTS && !model; ++attempt) {
            const FriendlyIncomingPlane& candidate = pick(friendlyModels);
            if (candidate.runwayId == route.runwayId) model = &candidate;
        }
        // No model lands there: the turn passes without an aircraft.
        if (!model) return;
    }
    if (IncomingTraffic* game = IncomingTraffic::running())
        game->addIncomingAutoPilotPlane(model->planeId, route, FRIENDLY);
}

int GameController::getEnemyPlaneTurn()
{
    return pick(enemyTurns);
}

int GameController::getFriendlyPlaneTurn()
{
    return pick(friendlyTurns);
}

int GameController::getNextLowOnFuelPlane()
{
    return pick(lowOnFuelTurns);
}

void GameController::addInvalidIncomingPosition(const InvalidIncomingPosition& position)
{
    invalidPositions.push_back(position);
    resetValidIncomingPositions();
}

void GameController::removeInvalidIncomingPositionsWithObjectId(long objectId)
{
    std::erase_if(invalidPositions,
                  [objectId](const InvalidIncomingPosition& exit) { return exit.objectId == objectId; });
    resetValidIncomingPositions();
}

void GameController::setCarriedState(const CarriedState& state)
{
    invalidPositions = state.invalidPositions;
    lowOnFuelCountdown = state.lowOnFuelCountdown;
    resetValidIncomingPositions();
}

void GameController::resetValidIncomingPositions()
{
    for (IncomingData& spot : positions)
        spot.valid = true;
    for (IncomingData& spot : positions)
        for (const InvalidIncomingPosition& exit : invalidPositions)
            if (exit.axis == spot.axis && std::abs(spot.position - exit.position) < INVALID_POSITION_RANGE) {
                spot.valid = false;
                break;
            }
}
