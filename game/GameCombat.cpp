/*
 * Adds shooting to the classic game: weapons look for targets, shots become projectiles, and hits
 * are tested per side and counted. Each frame the base update runs first, then checkFireSolution()
 * lets armed airplanes act, and their shots enter through addProjectile(). Hit tests read
 * projectilesQuadTree, which updateQuadTrees() rebuilds from the live projectiles. Objects that
 * are finished are marked STATE_REMOVE and stay in their lists until cleanObjectsArray() takes
 * them out. The index holds plain pointers, so it must be rebuilt after a clean-up before it is
 * queried again.
 */
#include "game/GameCombat.h"

#include "app/AppSound.h"
#include "app/FormatString.h"
#include "app/SoundNames.h"
#include "data/Collision.h"
#include "engine/scene/Director.h"
#include "interface/GameInterface.h"
#include "interface/GameScore.h"
#include "objects/Airplane.h"
#include "objects/AutoPilotPlane.h"
#include "objects/Missile.h"
#include "objects/Projectile.h"
#include "objects/QuadTree.h"
#include "progress/GameStatistics.h"

using engine::RefPtr;
using engine::Vec2;

namespace {

// The glyphs of the game's font before the colons stand for a plane and a helicopter.
const char* const EXTRA_COUNTER_FORMAT = "\xc2\xab:%l \xc2\xbb:%l";

// Drops the list's entries in STATE_REMOVE, last to first, after their willBeDeleted().
template <class T> void removeFinished(std::vector<RefPtr<T>>& list)
{
    // Going backwards keeps the indexes still to be visited valid after an erase.
    for (size_t i = list.size(); i-- > 0;) {
        // This handle keeps the object alive through willBeDeleted() and the erase, even if the
        // list held the last other reference.
        RefPtr<T> object = list[i];
        if (object->state != GameObject::STATE_REMOVE) continue;
        object->willBeDeleted();
        list.erase(list.begin() + long(i));
    }
}

} // namespace

RefPtr<GameCombat> GameCombat::create(const LevelRecord& data)
{
    RefPtr<GameCombat> game(new GameCombat());
    game->loadGameSprites();
    // On failure the local handle gives up its hold when the function returns, so the caller gets
    // no half-prepared game.
    if (!game->init(data)) return nullptr;
    return game;
}

// Defined here and not in the header, because the header only declares QuadTree and make_unique
// needs the full type; the destructor is out of line for the same reason.
GameCombat::GameCombat() : projectilesQuadTree(std::make_unique<QuadTree>()) {}

GameCombat::~GameCombat()
{
    // The index is emptied before the lists let go of the objects its plain pointers refer to.
    projectilesQuadTree->clear();
    projectiles.clear();
    enemyPlanes.clear();
}

bool GameCombat::init(const LevelRecord& data)
{
    if (!Game::init(data)) return false;
    weaponsEnabled = true;
    return true;
}

// --- the frame loop -------------------------------------------------------------------------

void GameCombat::update(float dt)
{
    Game::update(dt);
    // The status is read after the base frame, so a game that ended during that frame fires no
    // more shots.
    if (gameStatus == STATUS_PLAYING) checkFireSolution(float(dt * GAME_SPEED_FAKTOR));
}

void GameCombat::checkFireSolution(float dt)
{
    // Copies of the handles: a shot may end a life, never the list's hold on it.
    for (size_t i = 0; i < aircraft.size(); ++i) {
        RefPtr<GameObject> object = aircraft[i];
        if (!object->hasWeapons) continue;
        if (auto* plane = dynamic_cast<Airplane*>(object.get())) plane->checkFireSolution(dt);
    }
    // The size is read again on each round, so an enemy that joins the list during the loop
    // neither breaks the walk nor is passed over.
    for (size_t i = 0; i < enemyPlanes.size(); ++i) {
        RefPtr<GameObject> object = enemyPlanes[i];
        if (!object->hasWeapons) continue;
        if (auto* plane = dynamic_cast<Airplane*>(object.get())) plane->checkFireSolution(dt);
    }
}

void GameCombat::checkCollisions()
{
    checkProjectilesVsTeam(ENEMY);
    checkProjectilesVsTeam(USER);
    Game::checkCollisions();
}

// `side` names the targets, not the shooters: ENEMY tests enemyPlanes against shots from
// elsewhere. One aircraft can take several hits in a pass, as the inner loop goes on until it is
// dead or the candidates run out.
void GameCombat::checkProjectilesVsTeam(Player side)
{
    std::vector<RefPtr<GameObject>>& tested = side == ENEMY ? enemyPlanes : aircraft;
    for (size_t i = tested.size(); i-- > 0;) {
        RefPtr<GameObject> object = tested[i];
        if (!object || !object->alive || !object->collidable) continue;
        auto* plane = dynamic_cast<Airplane*>(object.get());
        const Vec2 p = object->getPosition();
        const Geometrics::Rectangle& box = object->quadTreeBoundingBox;
        projectileCandidates.clear();
        // The box is relative to the aircraft. At position (100, 50) with a box from (-10, -5) to
        // (10, 5), the query covers (90, 45) to (110, 55).
        projectilesQuadTree->retrieve({p.x + box.minX, p.y + box.minY, p.x + box.maxX, p.y + box.maxY},
                                      projectileCandidates);
        for (size_t j = projectileCandidates.size(); j-- > 0;) {
            // The cast holds because updateQuadTrees() puts nothing but projectiles into this
            // index; another kind of object inserted there would break it.
            auto* projectile = static_cast<Projectile*>(projectileCandidates[j]);
            // Tested again although the index took in live projectiles only, since one may have
            // ended its life after the index was filled, for instance on an aircraft tested
            // earlier.
            if (!projectile || !projectile->alive || !projectile->collidable) continue;
            if (projectile->shooterSide == side) continue;
            // A shot that just ended this aircraft's life does not strike the wreck again.
            if (!object->alive) break;
            if (!Collision::checkCollision(object.get(), projectile)) continue;
            // Only an Airplane takes the hit itself, but the statistics note the strike on any
            // object in the list.
            if (plane) plane->hitBy(projectile);
            statistics->projectileHitObject(object.get(), projectile);
        }
        projectileCandidates.clear();
    }
}

void GameCombat::updateQuadTrees()
{
    Game::updateQuadTrees();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // Rebuilt from nothing each time, so projectiles that have moved, died or been released leave
    // no old entry behind. The casts to int drop any fraction of the visible size.
    projectilesQuadTree->clear();
    projectilesQuadTree->init(0, 0, int(visible.width), int(visible.height), 0);
    for (size_t i = projectiles.size(); i-- > 0;) {
        Projectile* projectile = projectiles[i].get();
        if (projectile && projectile->alive && projectile->collidable)
            projectilesQuadTree->insert(projectile);
    }
    for (size_t i = enemyPlanes.size(); i-- > 0;) {
        GameObject* enemy = enemyPlanes[i].get();
        if (enemy && enemy->alive && enemy->collidable) quadTree->insert(enemy);
    }
}

void GameCombat::updateGameObjects(float dt)
{
    // The temporary handle keeps an object alive during its own update, even if the list changes
    // or moves its storage. Counting down also leaves newcomers for the next pass: if enemy 2 of 0
    // to 2 launches a fighter, it lands at index 3 and the loop goes on with 1.
    for (size_t i = projectiles.size(); i-- > 0;)
        RefPtr<Projectile>(projectiles[i])->update(dt);
    for (size_t i = enemyPlanes.size(); i-- > 0;)
        RefPtr<GameObject>(enemyPlanes[i])->update(dt);
    Game::updateGameObjects(dt);
}

void GameCombat::cleanObjectsArray()
{
    removeFinished(projectiles);
    // Enemies do not go through removeFinished(), because their departure must be noted and their
    // paths deleted while the object and its objectId are still at hand.
    for (size_t i = enemyPlanes.size(); i-- > 0;) {
        RefPtr<GameObject> enemy = enemyPlanes[i];
        if (enemy->state != GameObject::STATE_REMOVE) continue;
        if (enemy->leaving) statistics->enemyPlaneGone(enemy.get(), float(total));
        PathControl::Path::deletePathsWithObjectId(enemy->objectId);
        enemy->willBeDeleted();
        enemyPlanes.erase(enemyPlanes.begin() + long(i));
    }
    // The friendly traffic lives among the objects here, whose clean-up knows no paths.
    for (const RefPtr<GameObject>& object : objects)
        if (object->state == GameObject::STATE_REMOVE && dynamic_cast<Airplane*>(object.get()))
            PathControl::Path::deletePathsWithObjectId(object->objectId);
    // Comes last, since the loop above must find the finished airplanes still in `objects`.
    Game::cleanObjectsArray();
}

// Only marks the objects; cleanObjectsArray() erases them later. Enemies and projectiles that are
// not dynamic stay.
void GameCombat::removeDynamicObjects()
{
    Game::removeDynamicObjects();
    for (const RefPtr<GameObject>& enemy : enemyPlanes) {
        if (!enemy->dynamic) continue;
        enemy->state = GameObject::STATE_REMOVE;
        // Its announced exit goes now, not when the first frame of the next game clears it
        // away: the traffic that game starts from (and its replay or resumed copy starts
        // from) then holds no exit of an aircraft that game never had, which nothing of that
        // game could take back.
        removeInvalidIncomingPositionsWithObjectId(enemy->objectId);
    }
    for (const RefPtr<Projectile>& projectile : projectiles)
        if (projectile->dynamic) projectile->state = GameObject::STATE_REMOVE;
}

void GameCombat::stopGameObjects()
{
    for (const RefPtr<GameObject>& enemy : enemyPlanes)
        enemy->stop();
    Game::stopGameObjects();
}

// --- the objects' calls ---------------------------------------------------------------------

void GameCombat::addAutoPilotPlane(const GameObject::IncomingObjectData& data,
                                   const GameController::AutoPlaneIncomingPoints& points, Axis axis)
{
    RefPtr<AutoPilotPlane> plane = AutoPilotPlane::createAutoPilotPlane(data, points);
    if (!plane) return;
    // The side in the data picks the list, and with it whether the plane can be shot:
    // checkProjectilesVsTeam() never looks at `objects`.
    if (data.player == ENEMY)
        enemyPlanes.push_back(plane);
    else
        objects.push_back(plane);
    aircraftLayer->addChild(plane);
}

// Enemies are searched before the base lists, and projectiles are not searched here. The plain
// pointer passes no ownership, so it holds only while a list or another handle keeps the object.
GameObject* GameCombat::findObjectWithId(long objectId)
{
    for (const RefPtr<GameObject>& enemy : enemyPlanes)
        if (enemy->objectId == objectId) return enemy.get();
    return Game::findObjectWithId(objectId);
}

void GameCombat::addProjectile(WeaponType type, Vec2 position, float angle, GameObject* shooter,
                               GameObject* target, int damage, float lifeTime, float speed)
{
    RefPtr<Projectile> projectile;
    // Every type but MISSILE is drawn in this layer.
    engine::Node* layer = tornadoLayer;
    AppSound* sound = AppSound::getInstance();
    switch (type) {
    case GUN:
        projectile = Bullet::createBullet(position, angle, shooter, damage, lifeTime, speed);
        if (projectile) sound->playMachineGun(float(total));
        break;
    case ROCKET:
        projectile = Rocket::createRocket(position, angle, shooter, float(damage), lifeTime, speed);
        if (projectile) sound->playRocket(float(total));
        break;
    case MISSILE:
        projectile = Missile::createMissile(position, angle, shooter, target, float(damage), lifeTime, speed);
        layer = missileLayer;
        if (projectile) sound->playSound(Sound::MISSILE_LAUNCH);
        break;
    case NUKE:
        projectile = Nuke::createNuke(position, angle, shooter, target, float(damage), lifeTime, speed);
        if (projectile) sound->playSound(Sound::MISSILE_LAUNCH);
        break;
    case LASER:
        projectile = Laser::createLaser(position, angle, shooter, damage, lifeTime, speed);
        if (projectile) sound->playLaser(float(total));
        break;
    default:
        return;
    }
    // A shot that could not be created leaves no sound, no list entry and no count in the
    // statistics.
    if (!projectile) return;
    if (layer) layer->addChild(projectile);
    projectiles.push_back(projectile);
    statistics->projectileFire(shooter, projectile.get());
}

// Gives the opponents of `side`: ENEMY gets the player's aircraft, any other side the enemies. It
// is the live list, so adding to it during a range loop would invalidate the loop.
const std::vector<RefPtr<GameObject>>& GameCombat::getTargetsOf(Player side) const
{
    return side == ENEMY ? aircraft : enemyPlanes;
}

void GameCombat::addEnemyAircraft(const RefPtr<GameObject>& enemy)
{
    // Null is kept out because passes such as cleanObjectsArray() use each entry unchecked. The
    // enemy joins the list only; no layer is touched here.
    if (enemy) enemyPlanes.push_back(enemy);
}

void GameCombat::notifyPlaneShutDown(GameObject* shotDown, Projectile* projectile)
{
    // Counted before the display is refreshed, so the new total shows at once. A loss on another
    // side adds nothing but still refreshes the counter.
    if (shotDown->player == ENEMY) statistics->enemyPlaneShutDown(shotDown, float(total), projectile);
    if (gameInterface)
        gameInterface->updateExtraCounter(statistics->getEnemyPlanesShutDown(),
                                          statistics->getEnemyHelicoptersShutDown());
}

void GameCombat::setLevelExtras(const LevelFileData& levelFile)
{
    Game::setLevelExtras(levelFile);
    if (levelFile.loadEnemyIncomings) controller->loadEnemyIncomings();
}

// --- the end of a game ----------------------------------------------------------------------

bool GameCombat::displayExtraInformationOnGameOver()
{
    return true;
}

std::string GameCombat::getExtraCounter()
{
    return formatString(EXTRA_COUNTER_FORMAT, long(statistics->getEnemyPlanesShutDown()),
                        long(statistics->getEnemyHelicoptersShutDown()));
}

std::array<long, 3> GameCombat::resultCounters() const
{
    // The order must match the array in storeRecord(), where each place is compared with the same
    // place of the record.
    return {long(statistics->getPlanesLanded()), long(statistics->getEnemyPlanesShutDown()),
            long(statistics->getEnemyHelicoptersShutDown())};
}

bool GameCombat::displayNewRecordMessage()
{
    return storeRecord(long(statistics->getEnemyPlanesShutDown()),
                       long(statistics->getEnemyHelicoptersShutDown()));
}

bool GameCombat::storeRecord(long firstCount, long secondCount)
{
    const std::array<long, 3> now = {long(statistics->getPlanesLanded()), firstCount, secondCount};
    const std::vector<long> record = keepResult(now);
    bool beaten = false;
    for (size_t i = 0; i < 3; ++i) {
        const long before = i < record.size() ? record[i] : 0;
        // A place with no earlier value gives no message. Against a record of 10, 0, 5, a result
        // of 9, 4, 5 returns false, as the 4 only replaces a zero; 9, 4, 6 returns true through
        // the last place. A record shorter than three counts as 0 in the absent places.
        if (before > 0 && now[i] > before) beaten = true;
    }
    return beaten;
}
