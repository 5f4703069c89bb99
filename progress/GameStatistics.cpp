/*
 * Keeps the running counts of one game and passes events on to an optional listener. start() must
 * come first for each game, or the counters carry over from the last one. During play the report
 * methods change counters, notify the listener, or do both; projectile reports only count. At the
 * end updateParametersOnGameEnd() adds nine of the counters to totals in the store, and the
 * landed, flying, fire and per-kind enemy counts are not among them.
 */
#include "progress/GameStatistics.h"

#include "app/StoredKeys.h"
#include "engine/io/Store.h"
#include "objects/GameObject.h"

#include <array>

GameStatistics::GameStatistics(Level gameLevel) : level(gameLevel) {}

// The level and the listener stay as they are, so a retry needs no new setup.
void GameStatistics::start(int number)
{
    levelNumber = number;
    planesFlying = planesLanded = 0;
    bulletsFired = rocketsFired = missilesFired = nukesFired = 0;
    bulletsHitTarget = rocketsHitTarget = missilesHitTarget = nukesHitTarget = 0;
    enemiesShutDown = enemyHelicoptersShutDown = enemyPlanesShutDown = alienMotherShipsShutDown = 0;
    firesDown = 0;
}

void GameStatistics::planeArrived(GameObject* aircraft, float time)
{
    ++planesFlying;
    if (listener) listener->updatePlanesInTheAir(planesFlying);
}

void GameStatistics::planeLanded(GameObject* aircraft, float time)
{
    ++planesLanded;
    --planesFlying;
    if (listener) listener->planeLanded(planesLanded, aircraft, time, level);
}

void GameStatistics::friendlyPlaneGone(GameObject* aircraft, float time)
{
    if (listener) listener->friendlyPlaneGone(aircraft, time);
}

void GameStatistics::enemyPlaneGone(GameObject* aircraft, float time)
{
    if (listener) listener->enemyPlaneGone(aircraft, time);
}

// Only an aircraft flagged as leaving is reported, by its side. planesFlying does not change here;
// it goes down in planeLanded().
void GameStatistics::aircraftRemoved(GameObject* aircraft, float time)
{
    if (!aircraft->leaving) return;
    if (aircraft->player == FRIENDLY)
        friendlyPlaneGone(aircraft, time);
    else if (aircraft->player == ENEMY)
        enemyPlaneGone(aircraft, time);
}

void GameStatistics::enemyPlaneShutDown(GameObject* object, float time, GameObject* projectile)
{
    // The achievements look at the kill before it is counted.
    if (listener) listener->enemyPlaneShutDown(object, time, projectile, level);
    // An object of another type still counts in the total: two planes and one such object give
    // enemiesShutDown 3 and enemyPlanesShutDown 2.
    ++enemiesShutDown;
    switch (object->type) {
    case OBJ_PLANE:
        ++enemyPlanesShutDown;
        break;
    case OBJ_HELICOPTER:
        ++enemyHelicoptersShutDown;
        break;
    case OBJ_ALIEN_MOTHERSHIP:
        ++alienMotherShipsShutDown;
        break;
    default:
        break;
    }
}

void GameStatistics::fireDown(float time, unsigned long objectId, long ranking)
{
    ++firesDown;
    if (listener) listener->fireDown(time, objectId, ranking);
}

// Hands out the address of the member so that the caller can raise it. A kind without a counter
// gives null, which callers must test for.
int* GameStatistics::firedCounter(GameObjType kind)
{
    switch (kind) {
    case OBJ_BULLET:
        return &bulletsFired;
    case OBJ_ROCKET:
        return &rocketsFired;
    case OBJ_MISSILE:
        return &missilesFired;
    case OBJ_NUKE:
        return &nukesFired;
    default:
        return nullptr;
    }
}

int* GameStatistics::hitCounter(GameObjType kind)
{
    switch (kind) {
    case OBJ_BULLET:
        return &bulletsHitTarget;
    case OBJ_ROCKET:
        return &rocketsHitTarget;
    case OBJ_MISSILE:
        return &missilesHitTarget;
    case OBJ_NUKE:
        return &nukesHitTarget;
    default:
        return nullptr;
    }
}

void GameStatistics::projectileFire(GameObject* shooter, GameObject* projectile)
{
    if (shooter->player == ENEMY) return;
    if (int* counter = firedCounter(projectile->type)) ++*counter;
}

void GameStatistics::projectileHitObject(GameObject* target, GameObject* projectile)
{
    // Goes by the target's side alone; who fired is not looked at.
    if (target->player != ENEMY) return;
    if (int* counter = hitCounter(projectile->type)) ++*counter;
}

void GameStatistics::updateParametersOnGameEnd()
{
    updateParametersOnGameEnd(engine::Store::getInstance());
}

// Call it once per game: the counters are not cleared, so a second call would add the same counts
// again.
void GameStatistics::updateParametersOnGameEnd(engine::Store& store)
{
    using namespace StoredKeys;
    const std::array<std::pair<const CounterKey*, int>, 9> totals{{
        {&TOTAL_BULLETS_FIRED, bulletsFired},
        {&TOTAL_ROCKETS_FIRED, rocketsFired},
        {&TOTAL_MISSILES_FIRED, missilesFired},
        {&TOTAL_NUKES_FIRED, nukesFired},
        {&TOTAL_BULLETS_HIT_TARGET, bulletsHitTarget},
        {&TOTAL_ROCKETS_HIT_TARGET, rocketsHitTarget},
        {&TOTAL_MISSILES_HIT_TARGET, missilesHitTarget},
        {&TOTAL_NUKES_HIT_TARGET, nukesHitTarget},
        {&TOTAL_ENEMIES_SHUT_DOWN, enemiesShutDown},
    }};
    std::array<long, 9> stored{};
    for (size_t i = 0; i < totals.size(); ++i)
        stored[i] = totals[i].first->get(store);
    // A stored total of 120 and 7 from this game become 127.
    for (size_t i = 0; i < totals.size(); ++i)
        totals[i].first->set(stored[i] + totals[i].second, store);
}
