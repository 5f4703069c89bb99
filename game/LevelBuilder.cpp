/*
 * Turns a level's data file into the children, lists and settings of one Game. createLevel drives
 * the rest, and its order matters: sprite sheets load before anything looks up a frame, the extras
 * are taken before the steps that read the flags they set, and the traffic's references are
 * checked before the first node is added. Results land in the Game given at construction, except
 * the landing labels and the level's speed factor, which are set on their classes.
 */
#include "game/LevelBuilder.h"

#include "app/AppData.h"
#include "app/InterfaceUtils.h"
#include "app/SceneControl.h"
#include "engine/io/FatalError.h"
#include "engine/io/Files.h"
#include "engine/scene/Director.h"
#include "game/Game.h"
#include "interface/GameInterface.h"
#include "objects/Airport.h"
#include "objects/GameController.h"
#include "objects/GameDraw.h"
#include "objects/LandingLabel.h"
#include "objects/Obstacle.h"
#include "objects/Weather.h"

#include <set>

using engine::RefPtr;

void LevelBuilder::checkTrafficReferences(const LevelFileData& level) const
{
    // Every model and runway the traffic names must exist before the first aircraft
    // comes, not fail when it spawns.
    std::set<int> runways;
    // Runway ids are pooled over all the airports, so traffic may name a runway of any of them.
    // They come from the level's data because createLevel runs this check before it builds the
    // airports.
    for (const AirportData& airport : level.airports)
        for (const RunwayData& runway : airport.runways)
            runways.insert(runway.id);
    const auto& planes = AppData::getInstance()->getPlanesData();
    const GameController& traffic = *game.controller;
    auto model = [&](const std::string& file, const char* key, const std::string& id) {
        if (!planes.count(id))
            engine::fatalDataError(file, key, "aircraft \"" + id + "\" is not in the definitions");
    };
    auto runway = [&](const std::string& file, const char* key, int id) {
        if (!runways.count(id))
            engine::fatalDataError(file, key, "runway " + std::to_string(id) + " is not in " + level.file);
    };
    const std::string incomings = IncomingsData::fileOf(game.levelFolder);
    for (const std::string& id : traffic.planeIds)
        model(incomings, "planes", id);
    for (int id : traffic.runwayIds)
        runway(incomings, "runways", id);
    // These lists are the controller's, so its friendly data has to be loaded by now; createLevel
    // does that first when the level has friendly planes.
    const std::string friendly = FriendlyIncomingsData::fileOf(game.levelFolder);
    for (const FriendlyModelData& entry : traffic.friendlyModels) {
        model(friendly, "models", entry.planeId);
        runway(friendly, "runway ids", entry.runwayId);
    }
    // A route with runwayId -1 passes unchecked; any other id, 0 included, must be one of the
    // level's.
    for (const AutoPlaneRouteData& route : traffic.friendlyRoutes)
        if (route.runwayId != -1) runway(friendly, "routes", route.runwayId);
    const std::string enemies = EnemyIncomingsData::fileOf(game.levelFolder);
    for (const std::string& id : traffic.enemyPlaneIds)
        model(enemies, "models", id);
}

void LevelBuilder::createLevel()
{
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    SceneControl::loadSprites("levels/" + game.levelFolder + ".plist");
    const LevelFileData level = LevelFileData::read(engine::Files::getInstance(), game.levelFolder);

    // Called on the game, not on this builder, so that a mode's extension takes part. It has to
    // come first: the lines below read friendlyPlanes and lowOnFuel, and the last line of this
    // method reads weather.
    game.setLevelExtras(level);
    loadLevelExtraSpriteSheets(level);
    if (game.friendlyPlanes) game.controller->loadFriendlyData();
    if (game.lowOnFuel) game.controller->setLowOnFuel(level);
    checkTrafficReferences(level);

    LandingLabel::setLandingLabels(level.landingLabels);
    Game::LEVEL_SPEED_FAKTOR = level.levelSpeedFaktor;
    RefPtr<engine::Sprite> ground = InterfaceUtils::getBackgroundWithTexture(level.bgTexture);
    game.addChild(ground);
    game.background = ground.get();

    // Scenery goes in before the airports and both before the layers below, so at equal depth the
    // airports cover the scenery and the layers cover both.
    for (const LevelObjectData& entry : level.objects)
        addGameObj(entry);
    for (const AirportData& entry : level.airports)
        addAirport(entry);

    // Left, bottom, right and top, each drawn in by the margin: with a margin of 10, a visible
    // size of 1024 by 768 gives {10, 10, 1014, 758}. New paths are created with these limits.
    game.pathLimits = {Game::PATH_MARGIN, Game::PATH_MARGIN, visible.width - Game::PATH_MARGIN,
                       visible.height - Game::PATH_MARGIN};

    // Children of equal depth draw in the order they were added: this is the playfield's
    // drawing order, bottom to top.
    auto layer = [this]() {
        // The local reference ends with the lambda; the raw pointer it returns stays valid because
        // the game holds the node as a child.
        RefPtr<engine::Node> node = engine::Node::create();
        game.addChild(node);
        return node.get();
    };
    // Moving one of these lines changes what covers what: the path drawing lies over the fire but
    // under the aircraft, and the landing labels lie over the clouds.
    game.fireLayer = layer();
    RefPtr<GameDraw> draw = GameDraw::createGameDraw();
    if (!draw) engine::fatalDataError("textures-trails", "", "the path drawing cannot be made");
    game.addChild(draw);
    game.gameDraw = draw.get();
    game.collisionWarningLayer = layer();
    game.tornadoLayer = layer();
    game.missileLayer = layer();
    game.aircraftLayer = layer();
    game.upperExplosionLayer = layer();
    game.cloudLayer = layer();
    game.warningLayer = layer();
    game.landingLabelLayer = layer();

    RefPtr<GameInterface> interface = GameInterface::createGameInterface();
    if (!interface) engine::fatalDataError(level.file, "", "the in-game interface cannot be made");
    game.addChild(interface);
    game.gameInterface = interface.get();
    // Null when the level is played without weather. Added last, it draws over the interface at
    // equal depth.
    if (game.weather) game.addChild(game.weather);
}

void LevelBuilder::setLevelExtras(const LevelFileData& level)
{
    game.night = level.night;
    // A recorded game had rain or not whatever the player's setting is now: the rain draws
    // from the random source, so it steers the traffic.
    if (const GameRecording* recorded = game.getReplayDirector().pendingRecording())
        game.weather = recorded->weather && level.weather == Weather::HEAVY_RAIN_LEVEL_VALUE
                           ? Weather::createWeather(Weather::HEAVY_RAIN)
                           : nullptr;
    else
        game.weather = Weather::createForLevel(level);
    // Only the flag is kept here; createLevel passes the level itself to the controller for the
    // figures.
    game.lowOnFuel = level.lowOnFuel.has_value();
    game.friendlyPlanes = level.friendlyPlanes;
    game.cloudCount = level.clouds;
    game.tornadoCount = level.tornadoes;
    game.windMinSpeed = level.windMinSpeed;
    game.windMaxSpeed = level.windMaxSpeed;
    game.windDirection = level.windDirection;
}

void LevelBuilder::loadLevelExtraSpriteSheets(const LevelFileData& level)
{
    for (const std::string& name : level.spriteSheets) {
        std::string sheet = name + ".plist";
        // The game keeps the full sheet name, so an entry "harbour" is stored as "harbour.plist".
        game.extraSpriteSheets.push_back(sheet);
        SceneControl::loadSprites(sheet);
    }
}

void LevelBuilder::addGameObj(const LevelObjectData& entry)
{
    const std::string file = LevelFileData::fileOf(game.levelFolder);
    // Obstacles go into game.objects and decorations into game.decorations; both also become
    // children of the game, which is what gets them drawn.
    if (entry.kind == LevelObjectData::Kind::OBSTACLE) {
        RefPtr<Obstacle> obstacle = Obstacle::createObstacle(entry);
        if (!obstacle)
            engine::fatalDataError(file, entry.keyPath + ".img",
                                   "names no frame of the level's sheets: " + entry.img);
        game.objects.push_back(obstacle);
        game.addChild(obstacle);
        return;
    }
    // An entry of a further kind is passed over without an error.
    if (entry.kind != LevelObjectData::Kind::DECORATION) return;

    RefPtr<GameObject> decoration = GameObject::createGameObject();
    if (!decoration) return;
    decoration->type = OBJ_DECORATION;
    // The frame comes from the sheets createLevel has already loaded, the level's own or an extra
    // one, so those loads must stay ahead of this call.
    if (!decoration->setSpriteFrame(entry.img))
        engine::fatalDataError(file, entry.keyPath + ".img",
                               "names no frame of the level's sheets: " + entry.img);
    decoration->setScale(AppData::getInstance()->scale);
    decoration->setInitialPosition(entry.placement);
    game.decorations.push_back(decoration);
    game.addChild(decoration);
}

void LevelBuilder::addAirport(const AirportData& entry)
{
    // An entry that yields no airport is left out, and the remaining ones are still added.
    RefPtr<Airport> airport = Airport::createAirport(entry);
    if (!airport) return;
    game.airports.push_back(airport);
    game.addChild(airport);
}
