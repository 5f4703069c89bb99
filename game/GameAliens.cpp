/*
 * Runs the alien mode on top of the combat game, with motherships that arrive on countdown timers
 * and are replaced after they are shot down. Set-up reads the level's limits and arrival areas,
 * and startGame() then fills mothershipTimers up to the cap. update() counts the timers down and
 * turns an expired one into a ship in enemyPlanes, where the inherited combat passes take over.
 * The ship keeps its place in mothershipCount until alienMothershipShutDown() frees it and
 * schedules a successor.
 */
#include "game/GameAliens.h"

#include "app/FormatString.h"
#include "data/TrafficData.h"
#include "engine/base/Random.h"
#include "engine/io/Files.h"
#include "engine/scene/Director.h"
#include "interface/GameInterface.h"
#include "objects/Airport.h"
#include "objects/Projectile.h"
#include "objects/Rotor.h" // an aircraft holds its rotors by RefPtr
#include "progress/GameStatistics.h"

#include <cmath>

using engine::RefPtr;
using engine::Vec2;

namespace {

// The glyphs of the game's font before the colons stand for a plane and a mothership.
const char* const EXTRA_COUNTER_FORMAT = "\xe2\x88\x91:%l \xe2\x88\x8f:%l";

} // namespace

RefPtr<GameAliens> GameAliens::create(const LevelRecord& data)
{
    RefPtr<GameAliens> game(new GameAliens());
    game->loadGameSprites();
    if (!game->init(data)) return nullptr;
    return game;
}

bool GameAliens::init(const LevelRecord& data)
{
    if (!GameCombat::init(data)) return false;
    // Comes after the base set-up because it reads levelFolder, which this class does not set
    // itself.
    loadLevelDataExtra();
    return true;
}

void GameAliens::loadLevelDataExtra()
{
    const AlienIncomingsData schedule = AlienIncomingsData::read(engine::Files::getInstance(), levelFolder);
    maxMotherships = schedule.maxMotherships;
    mothershipIncomingTimeMin = schedule.mothershipIncomingTimeMin;
    mothershipIncomingTimeMax = schedule.mothershipIncomingTimeMax;
    launchFightersTimeMin = schedule.launchFightersTimeMin;
    launchFightersTimeMax = schedule.launchFightersTimeMax;
    launchFightersProbability = schedule.launchFightersProbability;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // Emptied first so that a second load replaces the areas instead of adding to them.
    incomingPositions.clear();
    for (const CirclePlacementData& circle : schedule.incomingPositions)
        incomingPositions.push_back(AlienMothership::stringToIncomingArea(circle, visible));
}

// --- the schedule ---------------------------------------------------------------------------

void GameAliens::startGame()
{
    // Reset before anything is scheduled: a count left at the cap by the last game would keep the
    // loop in startTimers() from running, and no mothership would come.
    mothershipTimers.clear();
    mothershipCount = 0;
    GameCombat::startGame();
    // Drawn only once the game has noted its start (and the instant replay has kept the
    // random source there), so a replay draws the same timers as the game it plays again.
    startTimers();
}

void GameAliens::startTimers()
{
    while (mothershipCount < maxMotherships) {
        const float u = float(engine::Random::uniform());
        // With limits of 10 and 20 and u = 0.5 the timer is 10 + 0.5 × 11 = 15.5 game seconds. The
        // + 1 leaves a spread of one second even when both limits are equal.
        mothershipTimers.push_back(mothershipIncomingTimeMin +
                                   u * (mothershipIncomingTimeMax + 1 - mothershipIncomingTimeMin));
        ++mothershipCount;
    }
}

void GameAliens::alienMothershipShutDown()
{
    // Only a counted mothership lands: the count never drops below none, which would let
    // the schedule pass the cap.
    if (mothershipCount > 0) --mothershipCount;
    // With a cap of 3, two ships flying and one timer running, a crash takes the count from 3 to
    // 2, and this call adds one new timer.
    startTimers();
}

void GameAliens::update(float dt)
{
    if (gameStatus != STATUS_PLAYING) return;
    const float t = float(dt * GAME_SPEED_FAKTOR);
    // Walked from the back so that erasing entry i shifts no entry still to be visited. A timer of
    // 0.5 less a step of 0.6 gives -0.1 and fires; one at exactly 0 waits for the next frame.
    for (size_t i = mothershipTimers.size(); i-- > 0;) {
        mothershipTimers[i] -= t;
        if (mothershipTimers[i] < 0) {
            addIncomingAlienMothership();
            mothershipTimers.erase(mothershipTimers.begin() + long(i));
        }
    }
    GameCombat::update(dt);
}

void GameAliens::addIncomingAlienMothership()
{
    // Without areas the remainder below would divide by zero.
    if (incomingPositions.empty()) return;
    const AlienMothership::IncomingArea& area =
        incomingPositions[engine::Random::next32() % incomingPositions.size()];
    // The distance is drawn over the radius, not over the surface, so arrivals bunch towards the
    // centre: with a radius of 100, about half fall within 50, which is a quarter of the circle.
    const float distance = float(engine::Random::uniform()) * area.radius;
    const float angle = float(engine::Random::uniform() * Geometrics::TWO_PI);
    addAlienMothership(Vec2(area.x + distance * std::cos(angle), area.y + distance * std::sin(angle)));
}

// Leaves mothershipCount alone, because startTimers() counted the ship when it scheduled it; a
// direct call brings in a ship outside the count.
void GameAliens::addAlienMothership(Vec2 position)
{
    RefPtr<AlienMothership> ship = AlienMothership::createAlienMothership(position);
    if (!ship) return;
    ship->setTarget(airports.empty() ? nullptr : airports.front().get());
    AlienMothership::Data data;
    data.incomingTimeMin = mothershipIncomingTimeMin;
    data.incomingTimeMax = mothershipIncomingTimeMax;
    data.launchTimeMin = launchFightersTimeMin;
    data.launchTimeMax = launchFightersTimeMax;
    data.launchFightersProbability = launchFightersProbability;
    data.incomingAreas = incomingPositions;
    ship->setExtraData(data);
    enemyPlanes.push_back(ship);
    if (aircraftLayer) aircraftLayer->addChild(ship);
}

// --- the passes, as the combat runs them ------------------------------------------------------

void GameAliens::removeDynamicObjects()
{
    // Motherships sit in enemyPlanes, so the combat passes handle them with the other enemies and
    // need no extra steps here.
    GameCombat::removeDynamicObjects();
}

void GameAliens::checkCollisions()
{
    GameCombat::checkCollisions();
}

void GameAliens::cleanObjectsArray()
{
    GameCombat::cleanObjectsArray();
}

void GameAliens::setLevelExtras(const LevelFileData& levelFile)
{
    GameCombat::setLevelExtras(levelFile);
}

// Does not call the base version, which would count the same enemy twice and show helicopters in
// the counter's second place.
void GameAliens::notifyPlaneShutDown(GameObject* shotDown, Projectile* projectile)
{
    if (shotDown->player == ENEMY) statistics->enemyPlaneShutDown(shotDown, float(total), projectile);
    if (gameInterface)
        gameInterface->updateExtraCounter(statistics->getEnemyPlanesShutDown(),
                                          statistics->getAlienMotherShipsShutDown());
}

// --- the end of a game ----------------------------------------------------------------------

std::string GameAliens::getExtraCounter()
{
    return formatString(EXTRA_COUNTER_FORMAT, long(statistics->getEnemyPlanesShutDown()),
                        long(statistics->getAlienMotherShipsShutDown()));
}

std::array<long, 3> GameAliens::resultCounters() const
{
    return {long(statistics->getPlanesLanded()), long(statistics->getEnemyPlanesShutDown()),
            long(statistics->getAlienMotherShipsShutDown())};
}

bool GameAliens::displayNewRecordMessage()
{
    // The landed aircraft are not passed, since storeRecord() reads them itself. The two counts
    // must keep the order of resultCounters(), or the record's places would no longer match.
    return storeRecord(long(statistics->getEnemyPlanesShutDown()),
                       long(statistics->getAlienMotherShipsShutDown()));
}
