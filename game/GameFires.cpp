#include "game/GameFires.h"

#include "app/AppData.h"
#include "app/AppLanguage.h"
#include "app/FormatString.h"
#include "app/SceneControl.h"
#include "app/TextKeys.h"
#include "data/Collision.h"
#include "data/FiresData.h"
#include "engine/io/FatalError.h"
#include "engine/io/Files.h"
#include "engine/scene/Director.h"
#include "interface/GameInterface.h"
#include "interface/GameScore.h"
#include "objects/FireFighterPlane.h"
#include "objects/FireFighterWaterDrop.h"
#include "objects/ForestFire.h"
#include "objects/QuadTree.h"
#include "objects/Rotor.h" // an aircraft holds its rotors by RefPtr
#include "progress/GameStatistics.h"

using engine::RefPtr;
using engine::Vec2;

namespace {

const char* const FOREST_FIRE_SHEET = "animations/forest-fire.plist";

} // namespace

RefPtr<GameFires> GameFires::create(const LevelRecord& data)
{
    RefPtr<GameFires> game(new GameFires());
    game->loadGameSprites();
    if (!game->init(data)) return nullptr;
    return game;
}

GameFires::GameFires() = default;

GameFires::~GameFires()
{
    fires.clear();
    waterDrops.clear();
}

bool GameFires::init(const LevelRecord& data)
{
    if (!Game::init(data)) return false;
    // Released with the level's sheet when the scene leaves the stage.
    SceneControl::loadSprites(FOREST_FIRE_SHEET);
    loadLevelDataExtra();
    return true;
}

void GameFires::loadLevelDataExtra()
{
    const FiresData data = FiresData::read(engine::Files::getInstance(), levelFolder);
    maxFires = data.maxFires;
    ForestFire::incomingTime = data.incomingTime;
    ForestFire::incomingTimeDelta = data.incomingTimeDelta;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    ForestFire::incomingAreas.clear();
    for (const CirclePlacementData& circle : data.incomingPositions)
        ForestFire::incomingAreas.emplace_back(circle, visible);
}

void GameFires::setLevelExtras(const LevelFileData& levelFile)
{
    Game::setLevelExtras(levelFile);
    // A model without water would fly over the fires for nothing: the level is broken.
    const std::string incomings = IncomingsData::fileOf(levelFolder);
    for (const std::string& id : controller->planeIds) {
        const auto& planes = AppData::getInstance()->getPlanesData();
        auto found = planes.find(id);
        if (found != planes.end() && !found->second.fireFighter)
            engine::fatalDataError(incomings, "planes",
                                   "aircraft \"" + id +
                                       "\" carries no fire-fighter extras (dropTime, "
                                       "dropInterval, dropPower) in " +
                                       AppData::DEFINITIONS_FILE);
    }
}

// --- the course of a game -------------------------------------------------------------------

void GameFires::startGame()
{
    // The instant replay starts the game again without a retry: the fires of the game it
    // shows again go as they do on a retry.
    removeFiresFromGame();
    for (const RefPtr<FireFighterWaterDrop>& drop : waterDrops)
        drop->dropEnded();
    Game::startGame();
    // Drawn only once the game has noted its start (and the instant replay has kept the
    // random source there), so a replay breaks out the same fires as the game it shows.
    fireTimer = ForestFire::getRandomTime();
    addForestFire(ForestFire::getRandomPosition());
}

void GameFires::retryGame()
{
    removeFiresFromGame();
    Game::retryGame();
}

void GameFires::removeFiresFromGame()
{
    for (const RefPtr<ForestFire>& fire : fires)
        fire->removeFromGame();
    fires.clear();
}

void GameFires::update(float dt)
{
    Game::update(dt);
    if (gameStatus != STATUS_PLAYING) return;
    const float t = float(dt * GAME_SPEED_FAKTOR);
    // Copies of the handles: water landing may end a fire, never the list's hold on a drop.
    for (size_t i = 0; i < waterDrops.size(); ++i)
        RefPtr<FireFighterWaterDrop>(waterDrops[i])->update(t);
    for (size_t i = waterDrops.size(); i-- > 0;) {
        if (waterDrops[i]->state != FireFighterWaterDrop::STATE_ENDED) continue;
        RefPtr<FireFighterWaterDrop> drop = waterDrops[i];
        waterDrops.erase(waterDrops.begin() + long(i));
        drop->willBeDeleted();
    }
    fireTimer -= t;
    if (fireTimer < 0) {
        fireTimer = ForestFire::getRandomTime();
        addForestFire(ForestFire::getRandomPosition());
    }
}

void GameFires::addForestFire(Vec2 position)
{
    if (int(fires.size()) >= maxFires) return;
    RefPtr<ForestFire> fire = ForestFire::createForestFire();
    if (!fire) return;
    fire->setClampedPosition(position);
    if (fireLayer) fireLayer->addChild(fire);
    fires.push_back(fire);
}

// --- the passes -----------------------------------------------------------------------------

void GameFires::updateGameObjects(float dt)
{
    for (size_t i = fires.size(); i-- > 0;)
        RefPtr<ForestFire>(fires[i])->update(dt);
    Game::updateGameObjects(dt);
}

void GameFires::checkCollisions()
{
    for (size_t i = fires.size(); i-- > 0;) {
        ForestFire* fire = fires[i].get();
        if (!fire->alive || !fire->collidable) continue;
        const Vec2 p = fire->getPosition();
        const Geometrics::Rectangle& box = fire->quadTreeBoundingBox;
        fireCandidates.clear();
        quadTree->retrieve({p.x + box.minX, p.y + box.minY, p.x + box.maxX, p.y + box.maxY}, fireCandidates);
        for (size_t j = fireCandidates.size(); j-- > 0;) {
            auto* plane = dynamic_cast<FireFighterPlane*>(fireCandidates[j]);
            if (plane && Collision::checkCollision(plane, fire)) plane->dropOverFire(fire);
        }
    }
    fireCandidates.clear();
    Game::checkCollisions();
}

void GameFires::cleanObjectsArray()
{
    for (size_t i = fires.size(); i-- > 0;) {
        if (fires[i]->state != GameObject::STATE_REMOVE) continue;
        RefPtr<ForestFire> fire = fires[i];
        fire->willBeDeleted();
        fires.erase(fires.begin() + long(i));
    }
    Game::cleanObjectsArray();
}

void GameFires::removeDynamicObjects()
{
    Game::removeDynamicObjects();
}

void GameFires::stopGameObjects()
{
    for (const RefPtr<ForestFire>& fire : fires)
        fire->stop();
}

// --- the objects' calls ---------------------------------------------------------------------

RefPtr<Airplane> GameFires::makePlane(const GameObject::IncomingObjectData& data)
{
    return FireFighterPlane::createFireFighterPlane(data);
}

void GameFires::addDrop(unsigned long aircraftId, float fadeTime, float minSegment, float strokeWidth,
                        engine::Color3B color, const std::string& textureFile, float dropTime,
                        float dropPower)
{
    RefPtr<FireFighterWaterDrop> drop = FireFighterWaterDrop::create(
        aircraftId, fadeTime, minSegment, strokeWidth, color, textureFile, dropTime, dropPower);
    if (!drop) return;
    waterDrops.push_back(drop);
    if (tornadoLayer) tornadoLayer->addChild(drop);
}

void GameFires::putFireDown(Vec2 point, float power, unsigned long aircraftId)
{
    // Copies of the handles: a fire put out tells the scene, which must not lose it then.
    for (size_t i = 0; i < fires.size(); ++i) {
        RefPtr<ForestFire> fire = fires[i];
        if (fire->alive) fire->checkDropOverFire(point, power, aircraftId);
    }
}

void GameFires::notifyFireDown(unsigned long aircraftId)
{
    long ranking = 0;
    if (auto* plane = dynamic_cast<FireFighterPlane*>(findObjectWithId(long(aircraftId))))
        ranking = plane->updateFiresDownRanking();
    statistics->fireDown(float(total), aircraftId, ranking);
    if (gameInterface) gameInterface->updateExtraCounter(statistics->getFiresDown(), 0);
}

ForestFire* GameFires::findFireWithId(long objectId)
{
    for (const RefPtr<ForestFire>& fire : fires)
        if (fire->objectId == objectId) return fire.get();
    return nullptr;
}

// --- the end of a game ----------------------------------------------------------------------

bool GameFires::displayExtraInformationOnGameOver()
{
    return true;
}

std::string GameFires::getExtraCounter()
{
    return formatString(AppLanguage::getInstance()->getString(Text::GameScore::FIRES_DOWN).c_str(),
                        statistics->getFiresDown());
}

std::array<long, 3> GameFires::resultCounters() const
{
    return {long(statistics->getPlanesLanded()), long(statistics->getFiresDown()), 0};
}

bool GameFires::displayNewRecordMessage()
{
    // Through keepResult, so the day's record, the best game and the kept game to resume
    // follow the fire level as they follow every other.
    const std::array<long, 3> now = resultCounters();
    const std::vector<long> record = keepResult(now);
    const long landedBefore = record.size() > 0 ? record[0] : 0;
    const long firesBefore = record.size() > 1 ? record[1] : 0;
    if (landedBefore > 0 && now[0] > landedBefore) return true;
    return firesBefore > 0 && now[1] > firesBefore;
}
