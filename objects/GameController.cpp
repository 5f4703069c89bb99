/*
 * Decides when the next aircraft comes and what it is, then hands it to the running game.
 * setLevelData() fills the models, spots and schedule; enemy and friendly data are optional and
 * belong before start(), whose resetCounters() draws their first turns. From then on update() runs
 * the timers, and a decision that falls due picks the aircraft and sets the next wait. Announced
 * exits influence the picks through the valid flag of each spot.
 */
#include "objects/GameController.h"

#include "engine/base/Random.h"
#include "engine/io/FatalError.h"
#include "engine/io/Files.h"
#include "objects/IncomingTraffic.h"
#include "objects/Playfield.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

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

} // namespace

Axis GameController::getAxis(const std::string& word)
{
    return axisForWord(word);
}

GameController::GameController(const LevelRecord& data) : GameController(data, engine::Files::getInstance())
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

void GameController::readLevelData()
{
    setLevelData(IncomingsData::read(files_, levelFolder));
}

void GameController::setLevelData(const IncomingsData& data)
{
    planeIds = data.planeIds;
    runwayIds = data.runwayIds;

    // An index is usable when it names a model with a runway; a spot's index must be, and
    // so must whatever the level's substitution may turn it into.
    auto checkIndex = [&](int index, const IncomingPositionData& spot) {
        if (index < 0 || size_t(index) >= planeIds.size())
            engine::fatalDataError(data.file, spot.keyPath,
                                   "model index " + std::to_string(index) + " outside \"planes\" in \"" +
                                       spot.text + "\"");
    };

    positions.clear();
    for (const IncomingPositionData& entry : data.positions) {
        IncomingData spot;
        spot.axis = entry.axis;
        spot.planeIndex = entry.planeIndex;
        checkIndex(spot.planeIndex, entry);
        // Whatever the level's substitution may turn the index into is checked up front, so
        // no bad file stops a game half-way; level 0's substitution changes after the 6th
        // and the 12th aircraft, the others never.
        for (int spawned : {0, 6, 12})
            checkIndex(substitutePlaneIndex(level, spot.planeIndex, spawned), entry);
        // The spot keeps the file's own model; addPlane() substitutes on a copy, aircraft by
        // aircraft.
        spot.planeId = planeIds[size_t(spot.planeIndex)];
        spot.position = entry.position;
        spot.inversePosition = 1 - spot.position;
        spot.valid = true;
        positions.push_back(spot);
    }
    schedule = data.sequences;

    // The new spots all start valid, so exits announced earlier must be applied to them again.
    resetValidIncomingPositions();
}

void GameController::loadFriendlyData()
{
    // The first turn is drawn in resetCounters(), not here. Without that call the countdown keeps
    // its initial 0, and the next decision would bring a friendly.
    friendliesEnabled = true;
    FriendlyIncomingsData data = FriendlyIncomingsData::read(files_, levelFolder);
    friendlyModels = std::move(data.models);
    friendlyTurns = std::move(data.turns);
    friendlyRoutes = std::move(data.routes);
}

void GameController::loadEnemyIncomings()
{
    enemiesEnabled = true;
    EnemyIncomingsData data = EnemyIncomingsData::read(files_, levelFolder);
    enemyPlaneIds = std::move(data.planeIds);
    enemyTurns = std::move(data.turns);
    enemyRoutes = std::move(data.routes);
}

void GameController::setLowOnFuel(const LevelFileData& levelFile)
{
    lowOnFuelTurns.clear();
    if (!levelFile.lowOnFuel) {
        lowOnFuelEnabled = false;
        return;
    }
    lowOnFuelEnabled = true;
    lowOnFuelTurns = *levelFile.lowOnFuel;
    // Drawn here because resetCounters() leaves this countdown alone, so that it carries over a
    // restart.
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
    // The schedule must hold at least one step, as front() of an empty vector is undefined.
    const IncomingTime& first = schedule.front();
    // A game that opens on an empty map loses the player's attention before it starts.
    nextSpawnTimer = std::min(first.interval, FIRST_SPAWN_SECONDS);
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
    // A timer at exactly zero is not due yet. The next wait is assigned, not added, so a frame's
    // overshoot is dropped.
    if (nextSpawnTimer >= 0) return;

    // An enemy or a friendly takes the place of the player's aircraft in this decision;
    // an enemy and a friendly may both come in one.
    bool enemySpawned = false;
    if (enemiesEnabled) {
        // Counts decisions, not seconds: a turn of 3 goes to 2, 1, 0 and then −1, so three
        // decisions pass and the fourth brings the enemy.
        --enemyTurnCountdown;
        if (enemyTurnCountdown < 0) {
            enemyTurnCountdown = getEnemyPlaneTurn();
            addEnemyPlane();
            nextSpawnTimer = schedule[size_t(stepIndex)].interval;
            enemySpawned = true;
        }
    }
    if (friendliesEnabled) {
        // Runs down also on a decision that an enemy has taken, which is how both can come at
        // once.
        --friendlyTurnCountdown;
        if (friendlyTurnCountdown < 0) {
            friendlyTurnCountdown = getFriendlyPlaneTurn();
            addFriendlyPlane();
            nextSpawnTimer = schedule[size_t(stepIndex)].interval;
            return;
        }
    }
    if (!enemySpawned) {
        // Must come before updateCounters(), which raises planesSpawned and may move stepIndex;
        // addPlane() reads both.
        addPlane();
        updateCounters();
    }
}

void GameController::updateCounters()
{
    ++planesSpawned;
    --remainingInStep;
    // A step brings one aircraft more than its count: from 2 the counter goes 1, 0, −1, and the
    // third aircraft moves the schedule on. The new step's stepDelay then replaces the interval
    // once, and after the last step the first one returns.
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
    // The limit matters because announced exits can close every spot at once; an open loop would
    // then never end.
    for (int attempt = 0; attempt < POSITION_ATTEMPTS; ++attempt) {
        index = pickIndex(positions.size());
        if (!positions[size_t(index)].valid) continue;
        if (avoidRepeat && index == lastPositionIndex) continue;
        return index;
    }
    return index;
}

// Depends on its arguments alone, so setLevelData() can try it in advance. On level 0, model 3
// becomes 1 up to 5 spawned and stays 3 from 6; model 0 becomes 1 up to 11 and stays 0 from 12.
// The probes 0, 6 and 12 meet each of these ranges, so a new threshold here needs its own probe
// there.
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
            // Index and id must change together: the runway below is looked up by the index, and a
            // stale one would give the new model the old runway.
            data.planeIndex = substitute;
            data.planeId = planeIds[size_t(substitute)];
        }
    }

    // Taken before the running game is looked up, so the low-fuel countdown moves on even when
    // there is none.
    const IncomingExtras extras = getPlaneExtras();
    const int runwayId = runwayIds[size_t(data.planeIndex)];
    if (IncomingTraffic* game = IncomingTraffic::running()) game->addIncomingPlane(data, runwayId, extras);
}

GameController::IncomingExtras GameController::getPlaneExtras()
{
    IncomingExtras extras;
    if (lowOnFuelEnabled) {
        --lowOnFuelCountdown;
        // Unlike the enemy turns, this fires at 0: a value of 3 makes the third aircraft low on
        // fuel.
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
    // With a single route a redraw could never differ, so the size check allows the repeat and
    // ends the loop.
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
        // Random draws, not a walk through the list, give models of the same runway equal chances.
        // The limit ends the search when none matches.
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
    // The list must not be empty, since pick() takes a remainder by its size. Repeated values
    // weigh more: of 2, 2, 5 the turn 2 comes in about two draws out of three.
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
    // Worked out again from the exits that remain, because another object may still close the same
    // spot.
    resetValidIncomingPositions();
}

void GameController::setCarriedState(const CarriedState& state)
{
    invalidPositions = state.invalidPositions;
    // Call this after setLowOnFuel(), which would draw a new countdown over the carried one;
    // start() leaves it alone.
    lowOnFuelCountdown = state.lowOnFuelCountdown;
    resetValidIncomingPositions();
}

void GameController::resetValidIncomingPositions()
{
    for (IncomingData& spot : positions)
        spot.valid = true;
    // Only exits on the spot's own edge count: positions 0.1 and 0.9 are 0.8 apart, below 1.2, so
    // that spot closes.
    for (IncomingData& spot : positions)
        for (const InvalidIncomingPosition& exit : invalidPositions)
            if (exit.axis == spot.axis && std::abs(spot.position - exit.position) < INVALID_POSITION_RANGE) {
                spot.valid = false;
                break;
            }
}
