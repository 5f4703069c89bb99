/*
 * Runs one level from the making of its scene to its exit. It owns the lists of aircraft, objects,
 * airports and explosions and steps them each frame, while helpers bound to this game handle
 * building, hazards, touches, the course of the game and replays. createScene picks the class,
 * prepares any playback and then builds the level, which ends in the first-time tutorial or in
 * setupGame. Objects leave the lists by being marked for removal and swept at the start of a later
 * frame. The pointers to the running game are shared by the process, so a game clears them only
 * while they still name it.
 */
#include "game/Game.h"

#include "app/AppData.h"
#include "app/AppSound.h"
#include "app/GoogleAnalyticsTracker.h"
#include "app/InterfaceUtils.h"
#include "app/SceneControl.h"
#include "data/Collision.h"
#include "data/LevelCatalogue.h"
#include "engine/base/Diagnostics.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchAllAtOnce.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/BestGames.h"
#include "game/DailyChallenge.h"
#include "game/GameAliens.h"
#include "game/GameCombat.h"
#include "game/GameFires.h"
#include "game/GameFlow.h"
#include "game/GameResume.h"
#include "game/HazardSpawner.h"
#include "game/InstantReplayDirector.h"
#include "game/LevelBuilder.h"
#include "game/TouchRouter.h"
#include "interface/FirstTimeTutorial.h"
#include "interface/GameInterface.h"
#include "interface/GameScore.h"
#include "objects/Airplane.h"
#include "objects/Airport.h"
#include "objects/AutoPilotPlane.h"
#include "objects/GameExplosion.h"
#include "objects/IncomingWarning.h"
#include "objects/QuadTree.h"
#include "objects/Runway.h"
#include "objects/Warning.h"
#include "objects/Weather.h"
#include "progress/Achievements.h"
#include "progress/GameStatistics.h"

#include <cstdio>
#include <optional>

using engine::Director;
using engine::RefPtr;
using engine::Vec2;

namespace {

// The sheets every game needs, whatever the level. "appMessage.plist" is loaded by every page
// and never released.
const char* const GAME_SHEETS[] = {"sprites.plist", "speed-interface.plist",
                                   "achievements/achievements.plist", "game-interface/game-interface.plist"};
const char* const MESSAGE_SHEET = "appMessage.plist";
const char* const FOREST_FIRE_SHEET = "animations/forest-fire.plist";
const char* const START_NOTICE_KEY = "achievementsStartGame";

// Goes by the type value and not by the class, so resolveContact still casts to Airplane and gives
// up when the cast fails.
bool isAircraftType(const GameObject* object)
{
    return object->type == OBJ_PLANE || object->type == OBJ_HELICOPTER;
}

// The analytics name of a level: its folder with the ASCII letters in upper case.
std::string upperAscii(std::string text)
{
    // Only a to z change, independent of the locale, so the bytes of a multi-byte character pass
    // through untouched.
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return text;
}

} // namespace

// --- creation -------------------------------------------------------------------------------

RefPtr<engine::Scene> Game::createScene(const LevelRecord& data)
{
    return createScene(data, "", nullptr, Playback::NONE);
}

// The combat, alien and fire levels get their own class and every other level the plain Game. The
// result is null when the scene or the game cannot be made, and the open methods turn that into
// false.
RefPtr<engine::Scene> Game::createScene(const LevelRecord& data, const std::string& day,
                                        const GameRecording* recording, Playback playback)
{
    // A game opened after a live resize is laid out for the window it opens in.
    Director::getInstance()->adoptViewWidth();
    RefPtr<engine::Scene> scene = engine::Scene::create();
    if (!scene) return nullptr;
    RefPtr<Game> game;
    if (data.level == LEVEL_COMBAT)
        game = GameCombat::create(data);
    else if (data.level == LEVEL_ALIENS)
        game = GameAliens::create(data);
    else if (data.level == LEVEL_FIRES)
        game = GameFires::create(data);
    else
        game = Game::create(data);
    if (!game) return nullptr;
    // A recording brings its own day, so the day argument counts only for a live game. recordKey
    // later chooses the record from this value.
    game->dailyDate = recording ? recording->daily : day;
    // Must come before buildLevel, which asks the director for the playback mode: without it a
    // recorded game could stop at the first-time tutorial.
    if (recording) game->replayDirector->preparePlayback(*recording, playback);
    scene->addChild(game);
    game->buildLevel();
    return scene;
}

void Game::onViewResized()
{
    if (background) InterfaceUtils::coverView(background);
    // Not AppLayer's: the page rebuild would throw the game away.
    Layer::onViewResized(); // NOLINT(bugprone-parent-virtual-call)
}

bool Game::openLevel(int levelNumber)
{
    return openLevel(levelNumber, "");
}

bool Game::openRecording(const GameRecording& recording, Playback playback, std::function<void()> watchEnd)
{
    std::string misfit = recording.checkFits();
    if (!misfit.empty()) {
        engine::diagnostic("the recorded game of level %d cannot be played: %s", recording.levelNumber,
                           misfit.c_str());
        return false;
    }
    std::optional<LevelRecord> data = LevelCatalogue::findLevel(recording.levelNumber);
    RefPtr<engine::Scene> scene = createScene(*data, recording.daily, &recording, playback);
    if (!scene) return false;
    // init tagged the game with GAME_TAG and createScene made it a child of the scene, so it can
    // be found again here.
    auto* game = dynamic_cast<Game*>(scene->getChildByTag(GAME_TAG));
    if (!game) return false;
    game->replayDirector->watchEnd = std::move(watchEnd);
    engine::Director* director = engine::Director::getInstance();
    if (playback == Playback::RESUME) {
        // Straight onto the stage, no fade: the recorded steps run at once.
        if (!director->getRunningScene())
            director->runWithScene(scene.get());
        else
            director->replaceScene(scene.get());
        director->resume();
        game->replayDirector->fastForward();
        return true;
    }
    SceneControl::gotoScene(scene.get());
    return true;
}

// An empty day means an ordinary game. A level that is not in the catalogue or not active is
// refused with a diagnostic line; a scene that cannot be made gives false without one from here.
bool Game::openLevel(int levelNumber, const std::string& day)
{
    std::optional<LevelRecord> data = LevelCatalogue::findLevel(levelNumber);
    if (!data) {
        engine::diagnostic("%s has no level %d", LevelCatalogue::FILE, levelNumber);
        return false;
    }
    if (!data->active) {
        engine::diagnostic("level %d (%s) cannot be played yet", levelNumber, data->folder.c_str());
        return false;
    }
    RefPtr<engine::Scene> scene = createScene(*data, day, nullptr, Playback::NONE);
    if (!scene) return false;
    SceneControl::gotoScene(scene.get());
    return true;
}

RefPtr<Game> Game::create(const LevelRecord& data)
{
    RefPtr<Game> game(new Game());
    // Loaded before init. When init fails, dropping the handle destroys the game, and its
    // destructor releases the sheets again because gameSpritesLoaded is set.
    game->loadGameSprites();
    if (!game->init(data)) return nullptr;
    return game;
}

// Members are built in the order the class declares them, not in the order written here. The flow
// binds the replay director by dereferencing its pointer, so replayDirector has to be declared
// before flow.
Game::Game()
    : quadTree(std::make_unique<QuadTree>()), replayDirector(std::make_unique<InstantReplayDirector>(*this)),
      flow(std::make_unique<GameFlow>(*this, *replayDirector)),
      levelBuilder(std::make_unique<LevelBuilder>(*this)), hazards(std::make_unique<HazardSpawner>(*this)),
      touchRouter(std::make_unique<TouchRouter>(*this))
{
}

Game::~Game()
{
    if (gameSpritesLoaded)
        for (const char* sheet : GAME_SHEETS)
            SceneControl::unloadSprites(sheet);
    // The tree was filled with bare pointers, so it is emptied before the lists below let go of
    // their objects.
    quadTree->clear();
    // The listener's handlers hold a bare pointer to this game, so the dispatcher must drop it
    // first. It is null when setupGame never ran, as when the tutorial was still up.
    if (touchListener) getEventDispatcher()->removeEventListener(touchListener.get());
    aircraft.clear();
    objects.clear();
    decorations.clear();
    airports.clear();
    explosions.clear();
    userAircraft.clear();
    // A game that never reached the stage gets no onExit, so the shared pointers are given up here
    // as well. After an onExit this changes nothing.
    forgetRunning();
}

void Game::loadGameSprites()
{
    SceneControl::loadSprites(GAME_SHEETS[0]);
    SceneControl::loadSprites(GAME_SHEETS[1]);
    SceneControl::loadSprites(MESSAGE_SHEET);
    SceneControl::loadSprites(GAME_SHEETS[2]);
    SceneControl::loadSprites(GAME_SHEETS[3]);
    gameSpritesLoaded = true;
}

bool Game::init(const LevelRecord& data)
{
    if (!AppLayer::init()) return false;
    setKeyboardEnabled(true);
    // Comes before the achievements and analytics calls, which read the level and the folder it
    // sets.
    setLevelData(data);
    // No game of this scene has started yet: a status left by the last scene's game must not
    // steer the keys while the first-time tutorial is up.
    gameStatus = STATUS_IDLE;
    Achievements::getInstance()->setLevel(level);
    GoogleAnalyticsTracker::trackScene(("GAME-" + upperAscii(levelFolder)).c_str());
    GoogleAnalyticsTracker::trackEvent("GAME", "START", levelFolder.c_str(), 0);
    setTag(GAME_TAG);
    makeRunning();
    return true;
}

// Called from init, so a new game takes over all three pointers as soon as it is made, even while
// the previous game is still on the stage.
void Game::makeRunning()
{
    AppData::getInstance()->currentGame = this;
    Playfield::setRunning(this);
    GameSession::setRunning(this);
}

// Each pointer is tested by itself before it is cleared. If game B is made while game A is still
// on the stage, the pointers name B, and A's exit leaves them alone.
void Game::forgetRunning()
{
    if (AppData::getInstance()->currentGame == this) AppData::getInstance()->currentGame = nullptr;
    if (Playfield::running() == this) Playfield::setRunning(nullptr);
    if (GameSession::running() == this) GameSession::setRunning(nullptr);
}

engine::Node* Game::getLayer(LayerRole role) const
{
    // There is no default case, so a compiler can warn when a new role is left out; the null below
    // answers a value outside the enumeration.
    switch (role) {
    case LayerRole::TORNADOES:
        return tornadoLayer;
    case LayerRole::COLLISION_WARNINGS:
        return collisionWarningLayer;
    case LayerRole::AIRCRAFT:
        return aircraftLayer;
    case LayerRole::MISSILES:
        return missileLayer;
    case LayerRole::FIRES:
        return fireLayer;
    case LayerRole::CLOUDS:
        return cloudLayer;
    case LayerRole::UPPER_EXPLOSIONS:
        return upperExplosionLayer;
    case LayerRole::WARNINGS:
        return warningLayer;
    case LayerRole::LANDING_LABELS:
        return landingLabelLayer;
    }
    return nullptr;
}

void Game::aircraftTimeReport(GameObject* plane)
{
    // Nothing of a watched game counts, not even the time aircraft spent in the air.
    if (!isWatching()) Achievements::getInstance()->objTimeReport(plane);
}

void Game::setLevelData(const LevelRecord& data)
{
    // Keeps a copy, because the record that openLevel looked up is a local variable there and ends
    // with that call.
    levelData = data;
    level = data.level;
    levelNumber = data.levelNumber;
    levelFolder = data.folder;
}

// --- lifecycle ------------------------------------------------------------------------------

void Game::buildLevel()
{
    // The statistics and the controller are made before the level and before play starts, since
    // methods such as addPlane and addInvalidIncomingPosition use them without a null test.
    statistics = std::make_unique<GameStatistics>(level);
    statistics->setListener(Achievements::getInstance());
    controller = std::make_unique<GameController>(levelData);
    createLevel();
    // The first-time tutorial starts the game when it is dismissed; a recorded game was
    // started once already.
    if (replayDirector->getPlayback() == Playback::NONE && FirstTimeTutorial::isDue()) {
        // If the tutorial cannot be made, control falls through to setupGame, so the level still
        // starts.
        if (RefPtr<FirstTimeTutorial> tutorial = FirstTimeTutorial::createFirstTimeTutorial()) {
            addChild(tutorial);
            return;
        }
    }
    setupGame();
}

void Game::setupGame()
{
    total = 0;
    setTouchMode(TouchMode::ALL_AT_ONCE);
    touchListener = engine::EventListenerTouchAllAtOnce::create();
    using Phase = InstantReplay::Phase;
    // In all four phases the replay director is asked first, and a touch it does not accept never
    // reaches the game's own handler. A new touch path has to keep this test, or touches could
    // steer a game that is being played back.
    touchListener->onTouchesBegan = [this](const std::vector<engine::Touch*>& t, engine::Event* e) {
        if (replayDirector->acceptTouches(Phase::BEGAN, t)) onTouchesBegan(t, e);
    };
    touchListener->onTouchesMoved = [this](const std::vector<engine::Touch*>& t, engine::Event* e) {
        if (replayDirector->acceptTouches(Phase::MOVED, t)) onTouchesMoved(t, e);
    };
    touchListener->onTouchesEnded = [this](const std::vector<engine::Touch*>& t, engine::Event* e) {
        if (replayDirector->acceptTouches(Phase::ENDED, t)) onTouchesEnded(t, e);
    };
    touchListener->onTouchesCancelled = [this](const std::vector<engine::Touch*>& t, engine::Event* e) {
        if (replayDirector->acceptTouches(Phase::CANCELLED, t)) onTouchesCancelled(t, e);
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener.get(), this);
    scheduleUpdate();
    startGame();
}

void Game::onEnterTransitionDidFinish()
{
    AppLayer::onEnterTransitionDidFinish();
    // Whether the game is being watched is asked when the delay is over, not when the notice is
    // scheduled.
    scheduleOnce(
        [this](float) {
            // A watched game is no game the player played.
            if (!isWatching()) Achievements::getInstance()->starGame(levelNumber);
        },
        START_NOTICE_DELAY, START_NOTICE_KEY);
}

void Game::onExit()
{
    AppLayer::onExit();
    SceneControl::unloadSprites("levels/" + levelFolder + ".plist");
    SceneControl::unloadSprites(FOREST_FIRE_SHEET);
    // The extra sheets are released last one first, and the list is then emptied so that a second
    // exit cannot release them twice.
    for (auto it = extraSpriteSheets.rbegin(); it != extraSpriteSheets.rend(); ++it)
        SceneControl::unloadSprites(*it);
    extraSpriteSheets.clear();
    // The level's speed and the speed button end with the game: the pages shown after it (the
    // start page's aircraft among them) run at the normal speed. A game that took over from
    // this one (built before this one leaves the stage) keeps its own.
    if (AppData::getInstance()->currentGame == this) {
        GAME_SPEED_FAKTOR = 1.0;
        LEVEL_SPEED_FAKTOR = 1.0;
        PLANES_SPEED_FAKTOR = 1.0;
    }
    // Has to follow the speed reset, whose test reads the currentGame pointer that this call
    // clears.
    forgetRunning();
}

// --- the frame loop -------------------------------------------------------------------------

void Game::update(float dt)
{
    // In any status but playing the frame does nothing: objects, the controller and the game's
    // time all stand still.
    if (gameStatus != STATUS_PLAYING) return;
    replayDirector->stepInstantReplay();
    // The sweep comes before the tree is rebuilt, so objects marked for removal during the last
    // frame can no longer be hit. Collisions are then tested at the positions the last frame left.
    cleanObjectsArray();
    updateQuadTrees();
    checkCollisions();
    // A crash ends the frame before anything moves.
    if (gameStatus != STATUS_PLAYING) return;
    updateGameObjects(dt);
    updatePathObjects(dt);
    checkProximityWarnings();
    // Put back after the aircraft have moved, so a changed factor lasts one frame at most.
    // Whatever slows or speeds a plane has to set it again for each frame.
    for (const RefPtr<GameObject>& plane : aircraft)
        plane->speedFactor = 1.0f;
    controller->update(dt);
    AppSound::getInstance()->update(float(total), dt);
    // Added after the sound and before the achievements: with total at 10 and dt at 0.02, the
    // sound is given 10 and the achievements 10.02.
    total += dt;
    if (!isWatching()) Achievements::getInstance()->updateTime(float(total));
}

void Game::cleanObjectsArray()
{
    // Reports only aircraft that were leaving when they were marked, and only friendly and enemy
    // ones. Aircraft of the user, and those removed for another reason, pass without a report
    // here.
    auto reportGone = [this](GameObject* object) {
        if (!isAircraftType(object) || !object->leaving) return;
        if (object->player == FRIENDLY)
            statistics->friendlyPlaneGone(object, float(total));
        else if (object->player == ENEMY)
            statistics->enemyPlaneGone(object, float(total));
    };

    // Runs from the back, so erasing entry i moves only entries that were already visited.
    for (size_t i = objects.size(); i-- > 0;) {
        // The copied handle keeps the object alive until the end of this pass, through
        // willBeDeleted and its erasure from the list.
        RefPtr<GameObject> object = objects[i];
        if (object->state != GameObject::STATE_REMOVE) continue;
        reportGone(object.get());
        object->willBeDeleted();
        objects.erase(objects.begin() + long(i));
    }

    for (size_t i = aircraft.size(); i-- > 0;) {
        RefPtr<GameObject> plane = aircraft[i];
        if (plane->state != GameObject::STATE_REMOVE) continue;
        reportGone(plane.get());
        // A plane added by addPlane is in this second list too and must leave both, or the handle
        // here would keep it alive. An autopilot plane is not in it, and the search then finds
        // nothing.
        for (auto it = userAircraft.begin(); it != userAircraft.end(); ++it) {
            if (*it == plane) {
                userAircraft.erase(it);
                break;
            }
        }
        // Paths are tied to a plane by its id, not by a handle, so they are deleted with it;
        // otherwise a path would be left for a plane that is gone.
        PathControl::Path::deletePathsWithObjectId(plane->objectId);
        plane->willBeDeleted();
        aircraft.erase(aircraft.begin() + long(i));
    }

    for (size_t i = explosions.size(); i-- > 0;) {
        if (!explosions[i]->isFinished()) continue;
        explosions[i]->removeFromParent();
        explosions.erase(explosions.begin() + long(i));
    }
}

// Builds the tree anew from this frame's lists, over the visible area. It takes bare pointers,
// which is why it must run after the sweep that may have released some of the objects it held.
void Game::updateQuadTrees()
{
    engine::Size visible = Director::getInstance()->getVisibleSize();
    quadTree->clear();
    quadTree->init(0, 0, int(visible.width), int(visible.height), 0);
    auto insertAll = [this](const std::vector<RefPtr<GameObject>>& list) {
        // Objects that are dead or cannot collide stay out, so they never turn up as candidates in
        // checkCollisions.
        for (size_t i = list.size(); i-- > 0;)
            if (list[i]->alive && list[i]->collidable) quadTree->insert(list[i].get());
    };
    insertAll(objects);
    insertAll(aircraft);
}

void Game::checkCollisions()
{
    for (size_t i = aircraft.size(); i-- > 0;) {
        GameObject* a = aircraft[i].get();
        if (!a->alive || !a->collidable) continue;
        Vec2 p = a->getPosition();
        const Geometrics::Rectangle& box = a->quadTreeBoundingBox;
        candidates.clear();
        // The box is relative to the plane's position and is shifted to it for the query: a plane
        // at (100, 50) with a box from -20 to 20 both ways asks for (80, 30) to (120, 70).
        quadTree->retrieve({p.x + box.minX, p.y + box.minY, p.x + box.maxX, p.y + box.maxY}, candidates);
        // The tree only narrows the choice; resolveContact makes the exact test. The first crash
        // stops the whole search, because endGame has already been called by then, so a frame ends
        // the game once at most.
        for (size_t j = candidates.size(); j-- > 0;)
            if (resolveContact(a, candidates[j])) return;
    }
}

bool Game::resolveContact(GameObject* a, GameObject* b)
{
    if (!Collision::checkCollision(a, b)) return false;
    // Contacts in which neither side belongs to the user are ignored, so a friendly and an enemy
    // plane can cross without ending the game.
    if (a->player != USER && b->player != USER) return false;
    // With two aircraft in contact, the first one is asked whether it crashed and is given the
    // other as the cause.
    GameObject* hit = isAircraftType(a) ? a : isAircraftType(b) ? b : nullptr;
    auto* plane = dynamic_cast<Airplane*>(hit);
    // The plane itself may refuse the crash; the contact then counts as none and the search goes
    // on with the next candidate.
    if (!plane || !plane->planeCrashed(hit == a ? b : a)) return false;
    // The midpoint between the two: (100, 40) and (120, 60) give (110, 50). It is taken before
    // endGame, as it is kept only while the status is still playing.
    if (gameStatus == STATUS_PLAYING) crashPoint = (a->getPosition() + b->getPosition()) * 0.5f;
    endGame();
    return true;
}

void Game::updateGameObjects(float dt)
{
    // Copies of the handles: an update may end another object's life, never the list's.
    for (size_t i = objects.size(); i-- > 0;)
        RefPtr<GameObject>(objects[i])->update(dt);
    for (size_t i = aircraft.size(); i-- > 0;)
        RefPtr<GameObject>(aircraft[i])->update(dt);
    for (size_t i = airports.size(); i-- > 0;)
        airports[i]->update(dt);
}

// Compares squares, which saves the root. With two radii of 30 the reach is 60; an offset of (36,
// 48) gives 1296 + 2304 = 3600, which is not below 3600, so exactly at the limit there is no
// warning.
bool Game::checkProximityWarning(const GameObject* a, const GameObject* b)
{
    float reach = a->rWarning + b->rWarning;
    Vec2 d = a->getPosition() - b->getPosition();
    return d.x * d.x + d.y * d.y < reach * reach;
}

void Game::checkProximityWarnings()
{
    // Set when a plane reports a warning as added, so one sound and one trigger serve all the
    // warnings added in this frame.
    bool newWarning = false;
    for (const RefPtr<GameObject>& a : aircraft) {
        if (!a->showsWarning) continue;
        auto* plane = dynamic_cast<Airplane*>(a.get());
        if (!plane) continue;
        bool found = false;
        for (const RefPtr<GameObject>& b : aircraft) {
            // The two flags are separate: a plane may raise a warning in others without showing
            // one itself. Each pair is looked at from both sides, since each plane shows its own
            // warning.
            if (b == a || !b->raisesWarning) continue;
            if (a->player != USER && b->player != USER) continue;
            if (checkProximityWarning(a.get(), b.get())) {
                found = true;
                break;
            }
        }
        if (found) {
            if (plane->addWarning()) newWarning = true;
        } else {
            // Runs in every frame in which nothing is near, so a warning ends as soon as the last
            // close plane has moved off.
            plane->removeWarning();
        }
    }
    if (!newWarning) return;
    AppSound::getInstance()->playCollisionWarning(float(total));
    gameInterface->warningTrigger();
    if (!isWatching()) Achievements::getInstance()->collisionWarningTrigger();
}

// --- the objects' calls ---------------------------------------------------------------------

GameObject* Game::findObjectWithId(long objectId)
{
    // Aircraft are searched before the other objects. An object marked for removal is still found
    // until the sweep takes it out, and the result is null when the id is unknown.
    for (const RefPtr<GameObject>& plane : aircraft)
        if (plane->objectId == objectId) return plane.get();
    for (const RefPtr<GameObject>& object : objects)
        if (object->objectId == objectId) return object.get();
    return nullptr;
}

// The pointer returned is still owned by the airport's list; it is null when no runway has this
// id.
Runway* Game::getRunwayWithId(int id)
{
    Runway* found = nullptr;
    for (const RefPtr<Airport>& airport : airports) {
        for (const RefPtr<Runway>& runway : airport->runways) {
            if (runway->id == id) {
                found = runway.get();
                break;
            }
        }
    }
    return found;
}

void Game::addInvalidIncomingPosition(const GameController::InvalidIncomingPosition& position)
{
    controller->addInvalidIncomingPosition(position);
}

void Game::removeInvalidIncomingPositionsWithObjectId(long objectId)
{
    controller->removeInvalidIncomingPositionsWithObjectId(objectId);
}

// Puts up only the warning, which takes the runway id and the extras with it. The plane itself
// enters the lists in addPlane.
void Game::addIncomingPlane(const GameController::IncomingData& data, int runwayId,
                            const GameController::IncomingExtras& extras)
{
    RefPtr<IncomingWarning> warning = IncomingWarning::createIncomingPlaneWarning(data.planeId, USER);
    if (!warning) return;
    warning->setRunwayId(runwayId);
    warning->calculateWarningPosition(data);
    warning->startIncomingWarning();
    warning->setExtras(extras);
    warningLayer->addChild(warning);
}

void Game::addIncomingAutoPilotPlane(const std::string& planeId,
                                     const GameController::AutoPlaneIncomingPoints& points, Player player)
{
    RefPtr<IncomingWarning> warning = IncomingWarning::createIncomingPlaneWarning(planeId, player);
    if (!warning) return;
    // An autopilot plane is given -1 in place of a runway id, and it gets no extras.
    warning->setRunwayId(-1);
    warning->calculateWarningPosition(points);
    warning->startIncomingWarning();
    warningLayer->addChild(warning);
}

void Game::addPlane(const GameObject::IncomingObjectData& data, const GameController::IncomingExtras& extras)
{
    RefPtr<Airplane> plane = makePlane(data);
    if (plane) {
        plane->setExtras(extras);
        if (night) plane->setupNightPlane(data);
        // The plane goes into both lists: aircraft is the one that is moved and tested for
        // collisions, userAircraft a second one without the autopilot planes. cleanObjectsArray
        // has to take it out of both.
        aircraft.push_back(plane);
        userAircraft.push_back(plane);
        aircraftLayer->addChild(plane);
    }
    statistics->planeArrived(plane.get(), float(total));
}

RefPtr<Airplane> Game::makePlane(const GameObject::IncomingObjectData& data)
{
    return Airplane::createPlane(data);
}

void Game::addAutoPilotPlane(const GameObject::IncomingObjectData& data,
                             const GameController::AutoPlaneIncomingPoints& points, Axis axis)
{
    RefPtr<AutoPilotPlane> plane = AutoPilotPlane::createAutoPilotPlane(data, points);
    if (!plane) return;
    aircraft.push_back(plane);
    aircraftLayer->addChild(plane);
}

void Game::addExplosion(AnimationBuilder::Animations animation, Vec2 position, int layer, float scale)
{
    RefPtr<GameExplosion> explosion = GameExplosion::createGameExplosion(animation);
    if (!explosion) return;
    explosion->setPosition(position);
    explosion->setScale(scale * AppData::getInstance()->scale);
    // 0 is the aircraft layer, 1 the upper explosion layer and any other number the tornado layer.
    // stopExplosions searches these same three, so a new target layer has to be added there too.
    engine::Node* parent = layer == 0 ? aircraftLayer : layer == 1 ? upperExplosionLayer : tornadoLayer;
    if (parent) parent->addChild(explosion);
    explosions.push_back(explosion);
}

void Game::notifyPlaneShutDown(GameObject* plane, Projectile* projectile) {}

// --- the end of a game ----------------------------------------------------------------------

void Game::removeDynamicObjects()
{
    // Objects are only marked here and stay in the lists until cleanObjectsArray sweeps them, so
    // handles and loops over the lists remain valid. Those that are not dynamic stay in the level.
    for (const RefPtr<GameObject>& plane : aircraft)
        if (plane->dynamic) plane->state = GameObject::STATE_REMOVE;
    for (const RefPtr<GameObject>& object : objects)
        if (object->dynamic) object->state = GameObject::STATE_REMOVE;
    for (const RefPtr<GameExplosion>& explosion : explosions)
        explosion->stop();
}

void Game::stopGameObjects()
{
    for (const RefPtr<GameObject>& plane : aircraft)
        plane->stop();
    for (const RefPtr<GameObject>& object : objects)
        object->stop();
}

void Game::removeExplosions()
{
    stopExplosions();
}

void Game::stopExplosions()
{
    // Searches the layers and not the explosions list, so it also stops explosions that were added
    // to a layer without going through addExplosion. A layer that does not exist yet is skipped.
    for (engine::Node* layer : {tornadoLayer, aircraftLayer, upperExplosionLayer}) {
        if (!layer) continue;
        for (const RefPtr<engine::Node>& child : layer->getChildren())
            if (auto* explosion = dynamic_cast<GameExplosion*>(child.get())) explosion->stop();
    }
}

bool Game::displayExtraInformationOnGameOver()
{
    return false;
}

std::string Game::getExtraCounter()
{
    return "";
}

void Game::displayGameIcons(bool show)
{
    if (gameInterface) gameInterface->displayGameIcons(show);
}

// --- the level and its hazards (LevelBuilder, HazardSpawner) ---------------------------------

void Game::createLevel()
{
    levelBuilder->createLevel();
}

void Game::setLevelExtras(const LevelFileData& levelFile)
{
    levelBuilder->setLevelExtras(levelFile);
}

void Game::loadLevelExtraSpriteSheets(const LevelFileData& levelFile)
{
    levelBuilder->loadLevelExtraSpriteSheets(levelFile);
}

void Game::addGameObj(const LevelObjectData& entry)
{
    levelBuilder->addGameObj(entry);
}

void Game::addAirport(const AirportData& entry)
{
    levelBuilder->addAirport(entry);
}

void Game::addCloud(float x, float y)
{
    hazards->addCloud(x, y);
}

void Game::addObject(const Warning::Data& data)
{
    hazards->addObject(data);
}

void Game::addTornadoWarningWithDelay(float delay)
{
    hazards->addTornadoWarningWithDelay(delay);
}

void Game::addWarning(const Warning::Data& data)
{
    hazards->addWarning(data);
}

void Game::addTornado(Vec2 p)
{
    hazards->addTornado(p);
}

void Game::tornadoGone(Tornado* tornado)
{
    hazards->tornadoGone(tornado);
}

// --- touches and paths (TouchRouter) ---------------------------------------------------------

void Game::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event)
{
    touchRouter->touchesBegan(touches);
}

void Game::onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event)
{
    touchRouter->touchesMoved(touches);
}

void Game::onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event)
{
    touchRouter->touchesEnded(touches);
}

void Game::onTouchesCancelled(const std::vector<engine::Touch*>& touches, engine::Event* event)
{
    // A touch the system takes away ends like a lifted finger, so the router has no separate case
    // for it and no touch stays open.
    onTouchesEnded(touches, event);
}

bool Game::checkLandingSequence(Airplane* plane, PathControl::Path* path, PathControl::Point point)
{
    return touchRouter->checkLandingSequence(plane, path, point);
}

void Game::updatePathObjects(float dt)
{
    touchRouter->updatePathObjects(dt);
}

void Game::checkLand(Airplane* plane, PathControl::Path* path)
{
    touchRouter->checkLand(plane, path);
}

// --- the course of the games (GameFlow) ------------------------------------------------------

void Game::startGame()
{
    flow->startGame();
}

void Game::retryGame()
{
    flow->retryGame();
}

void Game::pauseGame()
{
    flow->pauseGame();
}

void Game::resumeGame()
{
    flow->resumeGame();
}

void Game::stopGameActions()
{
    flow->stopGameActions();
}

void Game::endGame()
{
    flow->endGame();
}

void Game::showEndGameInterface()
{
    flow->showEndGameInterface();
}

bool Game::displayGameRateInterface() const
{
    return flow->displayGameRateInterface();
}

void Game::showGameRateInterface()
{
    flow->showGameRateInterface();
}

void Game::showGameOverInterface()
{
    flow->showGameOverInterface();
}

bool Game::displayNewRecordMessage()
{
    return flow->displayNewRecordMessage();
}

void Game::leaveGame()
{
    flow->leaveGame();
}

void Game::sceneGone(SceneName name)
{
    flow->sceneGone(name);
}

void Game::clearGame()
{
    flow->clearGame();
}

void Game::onKeyReleased(engine::KeyCode key, engine::Event* event)
{
    // The key code is not passed on, so the flow treats every released key alike.
    flow->keyReleased();
}

// --- the result, resuming and watching -------------------------------------------------------

std::array<long, 3> Game::resultCounters() const
{
    // The statistics exist only once buildLevel has run, so a result asked for earlier reads 0.
    // The other two counters stay 0 in this class.
    return {statistics ? long(statistics->getPlanesLanded()) : 0, 0, 0};
}

TextKey Game::recordKey() const
{
    // An empty day chooses the level's own record; any other gives a key with the day in it, so
    // the two never overwrite each other.
    return dailyDate.empty() ? StoredKeys::highScore(levelNumber)
                             : DailyChallenge::recordKey(dailyDate, levelNumber);
}

std::vector<long> Game::keepResult(const std::array<long, 3>& counters)
{
    const TextKey key = recordKey();
    // Read before the merge, which may change the stored record: the caller gets the values from
    // before this game.
    std::vector<long> before = GameScore::getRecord(key);
    GameScore::mergeRecord(key, counters[0], counters[1], counters[2]);
    // Only a game really played is offered as the best one and clears the game kept for resuming,
    // which is over now. A watched game or an instant replay must not throw away a game the player
    // may still resume.
    if (!isWatching() && !isShowingInstantReplay()) {
        BestGames::offer(replayDirector->recording());
        GameResume::forget();
    }
    return before;
}

void Game::keepForResume()
{
    // While recorded steps drive the game there is nothing new to keep, and saving then could
    // replace the player's own unfinished game.
    if (isWatching() || isShowingInstantReplay() || replayDirector->getPlayback() != Playback::NONE) return;
    // Only a game that has begun is kept: playing, paused or crashed. The idle status set in init,
    // as while the tutorial is up, keeps nothing.
    if (gameStatus != STATUS_PLAYING && gameStatus != STATUS_PAUSED && gameStatus != STATUS_CRASHED) return;
    replayDirector->keepForResume();
}

bool Game::isWatching() const
{
    return replayDirector->isWatching();
}

// --- the instant replay (InstantReplayDirector) ----------------------------------------------

bool Game::canShowInstantReplay() const
{
    return replayDirector->canShowInstantReplay();
}

void Game::showInstantReplay(engine::Node* overlay)
{
    replayDirector->showInstantReplay(overlay);
}

bool Game::isShowingInstantReplay() const
{
    return replayDirector->isShowingInstantReplay();
}

uint64_t Game::getPlaySteps() const
{
    return replayDirector->getPlaySteps();
}

uint64_t Game::getReplayCrashStep() const
{
    return replayDirector->getReplayCrashStep();
}

// Gives a reference into the replay director, which this game owns, so it must not be held longer
// than the game lives.
const InstantReplay& Game::getInstantReplay() const
{
    return replayDirector->getInstantReplay();
}
