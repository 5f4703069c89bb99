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

#include <cstdlib>

using engine::PropertyMap;
using engine::PropertyValue;
using engine::RefPtr;

namespace {

// Degrees of the level file to radians, with the game's single-precision π.
constexpr float DEGREES_TO_RADIANS = 3.1415927f / 180.0f;

std::string levelFile(const std::string& folder)
{
    return "levels/" + folder + "/level.xml";
}

// Only absence is caught here: a value of the wrong type passes through, so createLevel tests the
// types itself. The code that uses the result relies on fatalDataError not returning.
const PropertyValue& required(const PropertyMap& map, const std::string& file, const char* key)
{
    const PropertyValue& value = engine::lookup(map, key);
    if (value.isNull()) engine::fatalDataError(file, key, "is missing");
    return value;
}

// The pieces of a comma-separated text, each read with the C library's decimal conversion
// (so a piece that holds no number reads as 0).
std::vector<float> numbers(const std::string& text)
{
    // The test is `<=`, not `<`, so that a piece after a trailing comma still counts: "4,9" gives
    // 4 and 9, while "4," gives 4 and 0. The last piece moves `start` to one past the text's size,
    // which ends the loop.
    std::vector<float> out;
    size_t start = 0;
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        if (comma == std::string::npos) comma = text.size();
        out.push_back(std::strtof(text.substr(start, comma - start).c_str(), nullptr));
        start = comma + 1;
    }
    return out;
}

} // namespace

// The order of the steps matters. setLevelExtras fills the flags tested just after it and makes
// the weather that is added at the end. The level's own sheet and the extra sheets are loaded
// before addGameObj looks up frames in them. The background is added before everything else so
// that the scenery, the airports and the layers draw over it.
void Game::createLevel()
{
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    SceneControl::loadSprites("levels/" + levelFolder + ".plist");
    std::string file = levelFile(levelFolder);
    PropertyMap map = engine::Files::getInstance().requireMap(file);

    setLevelExtras(map);
    loadLevelExtraSpriteSheets(map);
    if (friendlyPlanes) controller->loadFriendlyData();
    if (lowOnFuel) controller->setLowOnFuel(map);

    const PropertyValue& labels = required(map, file, "landingLabels");
    if (labels.getType() != PropertyValue::Type::String)
        engine::fatalDataError(file, "landingLabels", "is not a string");
    LandingLabel::setLandingLabels(labels.asString());

    const PropertyValue& speed = required(map, file, "levelSpeedFaktor");
    if (!speed.isNumber()) engine::fatalDataError(file, "levelSpeedFaktor", "is not a number");
    LEVEL_SPEED_FAKTOR = speed.asDouble();

    const PropertyValue& texture = required(map, file, "bgTexture");
    if (texture.getType() != PropertyValue::Type::String)
        engine::fatalDataError(file, "bgTexture", "is not a string");
    addChild(InterfaceUtils::getBackgroundWithTexture(texture.asString()));

    // Scenery may be left out of a level, while a level without airports is a data error.
    const PropertyValue& scenery = engine::lookup(map, "objects");
    if (!scenery.isNull()) {
        if (scenery.getType() != PropertyValue::Type::List)
            engine::fatalDataError(file, "objects", "is not an array");
        const engine::PropertyList& entries = scenery.asList();
        // Walks from the last entry to the first, so of entries 0, 1 and 2, entry 2 is added first
        // and entry 0 draws on top at equal depth. The index is tested before it is lowered, so an
        // empty list makes no pass.
        for (size_t i = entries.size(); i-- > 0;) {
            if (entries[i].getType() != PropertyValue::Type::Map)
                engine::fatalDataError(file, "objects", "holds an entry that is not a dict");
            addGameObj(entries[i].asMap());
        }
    }

    const PropertyValue& airportList = required(map, file, "airports");
    if (airportList.getType() != PropertyValue::Type::List)
        engine::fatalDataError(file, "airports", "is not an array");
    const engine::PropertyList& airportEntries = airportList.asList();
    // The same backward walk fills `airports` from the last entry to the first, and
    // checkLandingSequence later asks the airports in that order.
    for (size_t i = airportEntries.size(); i-- > 0;) {
        if (airportEntries[i].getType() != PropertyValue::Type::Map)
            engine::fatalDataError(file, "airports", "holds an entry that is not a dict");
        addAirport(airportEntries[i].asMap());
    }

    // onTouchesBegan hands these limits to each path it creates, so they have to be set before the
    // game takes touches.
    pathLimits = {PATH_MARGIN, PATH_MARGIN, visible.width - PATH_MARGIN, visible.height - PATH_MARGIN};

    // Children of equal depth draw in the order they were added: this is the playfield's
    // drawing order, bottom to top.
    auto layer = [this]() {
        // The local reference ends with the lambda. The raw pointer it returns stays valid only as
        // long as the scene keeps the node as its child.
        RefPtr<engine::Node> node = engine::Node::create();
        addChild(node);
        return node.get();
    };
    fireLayer = layer();
    RefPtr<GameDraw> draw = GameDraw::createGameDraw();
    if (!draw) engine::fatalDataError("textures-trails", "", "the path drawing cannot be made");
    // The path drawing takes its place between fireLayer and collisionWarningLayer; moving this
    // call changes what the paths cover.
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
    if (!interface) engine::fatalDataError(file, "", "the in-game interface cannot be made");
    addChild(interface);
    gameInterface = interface.get();
    // The weather was made by setLevelExtras and may be null. Being added last, it draws over the
    // interface too if their depths are equal.
    if (weather) addChild(weather);
}

void Game::setLevelExtras(const PropertyMap& level)
{
    // For `night` and `lowOnFuel` the key's presence decides, so an entry that holds false still
    // switches them on. `friendlyPlanes` goes by its value instead.
    night = !engine::lookup(level, "night").isNull();
    weather = Weather::createForLevel(level);
    lowOnFuel = !engine::lookup(level, "lowOnFuel").isNull();
    friendlyPlanes = engine::lookup(level, "friendlyPlanes").asBool();
    cloudCount = engine::lookup(level, "clouds").asInt();
    tornadoCount = engine::lookup(level, "tornadoes").asInt();

    // Cleared first, so that a level without a wind entry ends up with zero speeds and direction.
    windMinSpeed = windMaxSpeed = windDirection = 0;
    const PropertyValue& wind = engine::lookup(level, "wind");
    if (!wind.isNull()) {
        std::vector<float> pieces = numbers(wind.asString());
        // Forces exactly three pieces: "5,10" becomes 5, 10 and 0, and a fourth piece is dropped.
        // From "5,10,90" come the speeds 5 and 10 and a direction of 90 degrees, kept as about
        // 1.571 radians.
        pieces.resize(3, 0.0f);
        windMinSpeed = pieces[0];
        windMaxSpeed = pieces[1];
        windDirection = pieces[2] * DEGREES_TO_RADIANS;
    }
}

// The names are listed without their extension and, unlike the level's own sheet, get no "levels/"
// in front: "hills" loads "hills.plist". Each file name is also kept in `extraSpriteSheets`.
void Game::loadLevelExtraSpriteSheets(const PropertyMap& level)
{
    const PropertyValue& sheets = engine::lookup(level, "spriteSheets");
    if (sheets.isNull()) return;
    const engine::PropertyList& names = sheets.asList();
    for (size_t i = names.size(); i-- > 0;) {
        std::string sheet = names[i].asString() + ".plist";
        extraSpriteSheets.push_back(sheet);
        SceneControl::loadSprites(sheet);
    }
}

// An obstacle joins `objects`, the list that also takes the clouds and tornadoes, while a
// decoration goes to `decorations`. An entry of another type is passed over without an error.
void Game::addGameObj(const PropertyMap& entry)
{
    std::string type = engine::lookup(entry, "type").asString();
    std::string file = levelFile(levelFolder);
    if (type == "OBSTACLE") {
        RefPtr<Obstacle> obstacle = Obstacle::createObstacle(entry);
        if (!obstacle)
            engine::fatalDataError(file, "objects.img",
                                   "names no frame of the level's sheets: " +
                                       engine::lookup(entry, "img").asString());
        objects.push_back(obstacle);
        addChild(obstacle);
        return;
    }
    if (type != "DECORATION") return;

    const PropertyValue& image = required(entry, file, "img");
    RefPtr<GameObject> decoration = GameObject::createGameObject();
    // A decoration that cannot be created is left out quietly, whereas an image that names no
    // loaded frame is a data error.
    if (!decoration) return;
    decoration->type = OBJ_DECORATION;
    if (!decoration->setSpriteFrame(image.asString()))
        engine::fatalDataError(file, "objects.img",
                               "names no frame of the level's sheets: " + image.asString());
    decoration->setScale(AppData::getInstance()->scale);
    decoration->setInitialPosition(entry);
    decorations.push_back(decoration);
    addChild(decoration);
}

void Game::addAirport(const PropertyMap& entry)
{
    RefPtr<Airport> airport = Airport::createAirport(entry);
    // Keeps null out of `airports`, whose entries the touch code calls without a check.
    if (!airport) return;
    airports.push_back(airport);
    addChild(airport);
}

// --- hazards --------------------------------------------------------------------------------

void Game::addCloud(float x, float y)
{
    // For the speed set below, winds of 5 and 10 and a random draw of 0.5 give 5 + 0.5 × (10 + 1 -
    // 5) = 8.
    RefPtr<Cloud> cloud = Cloud::createCloud(AppData::RANDOM_CLOUD);
    if (!cloud) return;
    if (night) cloud->setNightMode();
    cloud->setInitialPosition(x, y);
    // At least 0 and below windMaxSpeed + 1: a level without wind still has clouds that drift.
    cloud->speed = float(windMinSpeed + engine::Random::uniform() * (windMaxSpeed + 1 - windMinSpeed));
    cloud->setInitialDirection(windDirection);
    cloudLayer->addChild(cloud);
    objects.push_back(cloud);
}

void Game::addTornadoWarningWithDelay(float delay)
{
    Warning::Data data;
    data.type = OBJ_TORNADO;
    // The place is drawn when the warning is made and travels in its data, so it is already
    // settled while the delay runs.
    data.position = Tornado::getRandomPosition();
    data.delay = delay;
    addWarning(data);
}

void Game::addWarning(const Warning::Data& data)
{
    RefPtr<Warning> warning = Warning::createWarning(data);
    // When no warning can be made, the call ends quietly and nothing is announced.
    if (warning) warningLayer->addChild(warning);
}

void Game::addTornado(engine::Vec2 p)
{
    RefPtr<Tornado> tornado = Tornado::createTornado();
    if (!tornado) return;
    tornado->setPosition(p);
    // The tornado is held by its layer and by `objects`; tornadoGone has to undo both.
    tornadoLayer->addChild(tornado);
    objects.push_back(tornado);
}

void Game::tornadoGone(Tornado* tornado)
{
    RefPtr<Tornado> keep(tornado); // the list may hold the last reference
    for (auto it = objects.begin(); it != objects.end(); ++it) {
        if (it->get() == tornado) {
            // Erasing invalidates `it`, so the loop must stop here. For the same reason a caller
            // must not carry on an iterator walk over `objects` as if nothing had changed. A
            // tornado that is not in the list is still taken off its layer below.
            objects.erase(it);
            break;
        }
    }
    tornado->removeFromParent();
    // Keeps the tornadoes coming: one that goes leads to a new warning, at a newly drawn place.
    addTornadoWarningWithDelay(Tornado::getNextWarningDelay());
}
