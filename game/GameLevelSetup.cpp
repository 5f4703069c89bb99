// The playing scene's level set-up: the level's sheet and file, its hazards, the background,
// the scenery, the airports and the drawing layers in their fixed order; and the helpers that
// bring the hazards (clouds, tornadoes and their warnings) onto the playfield.

#include "game/Game.h"

#include "app/AppData.h"
#include "app/InterfaceUtils.h"
#include "app/SceneControl.h"
#include "app/StoredKeys.h"
#include "engine/base/Random.h"
#include "engine/io/FatalError.h"
#include "engine/io/Files.h"
#include "engine/scene/Director.h"
#include "interface/GameInterface.h"
#include "objects/Airport.h"
#include "objects/Cloud.h"
#include "objects/GameDraw.h"
#include "objects/LandingLabel.h"
#include "objects/Obstacle.h"
#include "objects/Tornado.h"
#include "objects/Warning.h"
#include "objects/Weather.h"

using engine::RefPtr;

// The order of these steps matters. The level's sheet is loaded before the objects ask for frames
// by name, and the extra sheets follow before the first object is made. The background, the
// scenery and the airports are added before the layers, so at equal depth they lie beneath them.
void Game::createLevel()
{
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    SceneControl::loadSprites("levels/" + levelFolder + ".plist");
    const LevelFileData levelFile = LevelFileData::read(engine::Files::getInstance(), levelFolder);

    setLevelExtras(levelFile);
    loadLevelExtraSpriteSheets(levelFile);
    // This test and the next read members that setLevelExtras has just set from the same file, so
    // it has to run first.
    if (friendlyPlanes) controller->loadFriendlyData();
    if (lowOnFuel) controller->setLowOnFuel(levelFile);

    LandingLabel::setLandingLabels(levelFile.landingLabels);
    LEVEL_SPEED_FAKTOR = levelFile.levelSpeedFaktor;
    addChild(InterfaceUtils::getBackgroundWithTexture(levelFile.bgTexture));

    for (const LevelObjectData& entry : levelFile.objects)
        addGameObj(entry);
    for (const AirportData& entry : levelFile.airports)
        addAirport(entry);

    // The area is inset by the same margin on each side: with a margin of 20 and a view of 960 x
    // 640 the four values are 20, 20, 940 and 620.
    pathLimits = {PATH_MARGIN, PATH_MARGIN, visible.width - PATH_MARGIN, visible.height - PATH_MARGIN};

    // Children of equal depth draw in the order they were added: this is the playfield's
    // drawing order, bottom to top.
    auto layer = [this]() {
        // The local reference ends when the lambda returns, so the raw pointer handed out relies
        // on the node staying a child of the scene.
        RefPtr<engine::Node> node = engine::Node::create();
        addChild(node);
        return node.get();
    };
    fireLayer = layer();
    RefPtr<GameDraw> draw = GameDraw::createGameDraw();
    if (!draw) engine::fatalDataError("textures-trails", "", "the path drawing cannot be made");
    addChild(draw);
    gameDraw = draw.get();
    collisionWarningLayer = layer();
    tornadoLayer = layer();
    missileLayer = layer();
    aircraftLayer = layer();
    upperExplosionLayer = layer();
    cloudLayer = layer();
    warningLayer = layer();
    landingLabelLayer = layer();

    RefPtr<GameInterface> interface = GameInterface::createGameInterface();
    if (!interface) engine::fatalDataError(levelFile.file, "", "the in-game interface cannot be made");
    addChild(interface);
    gameInterface = interface.get();
    // Added last, so at equal depth the weather draws over the interface too. The pointer is null
    // when createForLevel gave no weather.
    if (weather) addChild(weather);
}

void Game::setLevelExtras(const LevelFileData& levelFile)
{
    night = levelFile.night;
    weather = Weather::createForLevel(levelFile);
    // Only the presence of the setting is kept here; createLevel hands the whole file to
    // setLowOnFuel for the details.
    lowOnFuel = levelFile.lowOnFuel.has_value();
    friendlyPlanes = levelFile.friendlyPlanes;
    cloudCount = levelFile.clouds;
    tornadoCount = levelFile.tornadoes;
    windMinSpeed = levelFile.windMinSpeed;
    windMaxSpeed = levelFile.windMaxSpeed;
    windDirection = levelFile.windDirection;
}

// Each name comes without its ending and is kept with it in extraSpriteSheets, in loading order.
// Obstacles and decorations may use frames of these sheets, so this runs before addGameObj.
void Game::loadLevelExtraSpriteSheets(const LevelFileData& levelFile)
{
    for (const std::string& name : levelFile.spriteSheets) {
        std::string sheet = name + ".plist";
        extraSpriteSheets.push_back(sheet);
        SceneControl::loadSprites(sheet);
    }
}

// Obstacles go into `objects`, the list that clouds and tornadoes share, while decorations have a
// list of their own. An image name without a frame ends in a fatal error that names the level's
// file and the key path of the entry.
void Game::addGameObj(const LevelObjectData& entry)
{
    const std::string file = LevelFileData::fileOf(levelFolder);
    if (entry.kind == LevelObjectData::Kind::OBSTACLE) {
        RefPtr<Obstacle> obstacle = Obstacle::createObstacle(entry);
        if (!obstacle)
            engine::fatalDataError(file, entry.keyPath + ".img",
                                   "names no frame of the level's sheets: " + entry.img);
        objects.push_back(obstacle);
        addChild(obstacle);
        return;
    }
    // A kind that is neither obstacle nor decoration is passed over without an error.
    if (entry.kind != LevelObjectData::Kind::DECORATION) return;

    RefPtr<GameObject> decoration = GameObject::createGameObject();
    if (!decoration) return;
    decoration->type = OBJ_DECORATION;
    if (!decoration->setSpriteFrame(entry.img))
        engine::fatalDataError(file, entry.keyPath + ".img",
                               "names no frame of the level's sheets: " + entry.img);
    decoration->setScale(AppData::getInstance()->scale);
    decoration->setInitialPosition(entry.placement);
    decorations.push_back(decoration);
    addChild(decoration);
}

void Game::addAirport(const AirportData& entry)
{
    RefPtr<Airport> airport = Airport::createAirport(entry);
    if (!airport) return;
    airports.push_back(airport);
    addChild(airport);
}

// --- hazards --------------------------------------------------------------------------------

void Game::addCloud(float x, float y)
{
    RefPtr<Cloud> cloud = Cloud::createCloud(AppData::RANDOM_CLOUD);
    if (!cloud) return;
    if (night) cloud->setNightMode();
    // The speed below takes a number from engine::Random. Recorded games store that source's state
    // and depend on the draws coming in the same order, so a draw added or moved here changes how
    // they play.
    cloud->setInitialPosition(x, y);
    // At least 0 and below windMaxSpeed + 1: a level without wind still has clouds that drift.
    cloud->speed = float(windMinSpeed + engine::Random::uniform() * (windMaxSpeed + 1 - windMinSpeed));
    cloud->setInitialDirection(windDirection);
    cloudLayer->addChild(cloud);
    objects.push_back(cloud);
}

// The place is drawn now, before there is a tornado, and travels inside the warning's data.
void Game::addTornadoWarningWithDelay(float delay)
{
    Warning::Data data;
    data.type = OBJ_TORNADO;
    data.position = Tornado::getRandomPosition();
    data.delay = delay;
    addWarning(data);
}

// The warning enters no list here: its layer is the only holder this method gives it.
void Game::addWarning(const Warning::Data& data)
{
    RefPtr<Warning> warning = Warning::createWarning(data);
    if (warning) warningLayer->addChild(warning);
}

// The tornado is entered twice, in its layer and in `objects`; tornadoGone undoes both.
void Game::addTornado(engine::Vec2 p)
{
    RefPtr<Tornado> tornado = Tornado::createTornado();
    if (!tornado) return;
    tornado->setPosition(p);
    tornadoLayer->addChild(tornado);
    objects.push_back(tornado);
}

// Takes the tornado out of the list and its layer, then asks for the next warning with a new
// delay, so the cycle goes on. The pointer must not be null, since it is used without a test.
void Game::tornadoGone(Tornado* tornado)
{
    RefPtr<Tornado> keep(tornado); // the list may hold the last reference
    for (auto it = objects.begin(); it != objects.end(); ++it) {
        if (it->get() == tornado) {
            // Erasing makes `it` unusable, so the loop has to end at once.
            objects.erase(it);
            break;
        }
    }
    tornado->removeFromParent();
    addTornadoWarningWithDelay(Tornado::getNextWarningDelay());
}
