#include "objects/Runway.h"

#include "app/AppData.h"
#include "app/TextFields.h"
#include "engine/actions/Actions.h"
#include "engine/io/FatalError.h"
#include "objects/Playfield.h"

#include <cmath>

using engine::PropertyMap;
using engine::PropertyValue;
using engine::RefPtr;
using engine::Vec2;

namespace {

const char* const LEVEL_FILE = "level file";

const PropertyValue& required(const PropertyMap& map, const std::string& key)
{
    const PropertyValue& value = engine::lookup(map, key);
    if (value.isNull()) engine::fatalDataError(LEVEL_FILE, "runways." + key, "missing");
    return value;
}

// Degrees of a level file to radians, in single precision as the game has always done.
float radians(float degrees)
{
    return degrees * Geometrics::PI / 180;
}

} // namespace

RefPtr<Runway> Runway::createRunway(const PropertyMap& map)
{
    RefPtr<Runway> runway(new Runway());
    // Sprite set-up only: a runway takes no objectId and never runs as an object.
    if (!runway->Sprite::init()) return nullptr;
    runway->setData(map);
    return runway;
}

engine::Color3B Runway::colorForName(const std::string& name)
{
    struct Named {
        const char* name;
        engine::Color3B color;
    };
    static const Named COLORS[] = {
        {"RED", {255, 120, 120}},     {"YELLOW", {255, 255, 100}},     {"TURQUOISE", {102, 181, 176}},
        {"RED_NIGHT", {155, 60, 60}}, {"YELLOW_NIGHT", {155, 155, 0}}, {"TURQUOISE_NIGHT", {76, 136, 132}},
        {"BLUE", {60, 160, 240}},     {"GREEN", {140, 255, 100}},      {"ORANGE", {225, 150, 100}},
    };
    for (const Named& entry : COLORS)
        if (name == entry.name) return entry.color;
    return engine::Color3B::WHITE;
}

void Runway::setData(const PropertyMap& map)
{
    lightsName.clear();
    open = true;
    relatedObjects = 0;
    id = required(map, "id").asInt();
    Playfield::RUNWAY_COLOR[id] = colorForName(required(map, "color").asString());

    const PropertyValue& tolerance = engine::lookup(map, "landingTolerance");
    landingTolerance = tolerance.isNull() ? defaultLandingTolerance : radians(tolerance.asFloat());

    std::vector<float> pos = readNumberList(required(map, "pos").asString());
    if (pos.size() < 3) engine::fatalDataError(LEVEL_FILE, "runways.pos", "needs x, y and a capture radius");
    captureRadius = pos[2];
    captureRadiusSquared = pos[2] * pos[2];
    landingPointDistance = std::sqrt(pos[0] * pos[0] + pos[1] * pos[1]);
    landingPointAngle = std::atan2(pos[1], pos[0]);

    // Read for the level file's sake only: the aircraft's own type decides how it lands.
    (void)required(map, "type");

    runwayDistance = engine::lookup(map, "runwayDistance").asFloat();
    runwayAngle = radians(engine::lookup(map, "runwayAngle").asFloat());
    currentAngle = runwayAngle;

    const PropertyValue& runwayLights = engine::lookup(map, "runwayLights");
    if (!runwayLights.isNull()) addRunwayLights(splitFields(runwayLights.asString()));
    const PropertyValue& lights = engine::lookup(map, "lights");
    if (!lights.isNull()) addLights(splitFields(lights.asString()));
}

engine::Sprite* Runway::addLightSprite(const std::string& frame, Vec2 p, float rotation, uint8_t opacity)
{
    RefPtr<engine::Sprite> sprite = engine::Sprite::createWithSpriteFrameName(frame);
    if (!sprite) return nullptr;
    sprite->setPosition(p);
    sprite->setRotation(rotation);
    sprite->setOpacity(opacity);
    addChild(sprite);
    return sprite.get();
}

void Runway::addRunwayLights(const std::vector<std::string>& pieces)
{
    if (pieces.size() < 3)
        engine::fatalDataError(LEVEL_FILE, "runways.runwayLights", "needs x, y and a name");
    lightsOn = false;
    lightsName = trimBlanks(pieces[2]);
    // The airport node is scaled by the asset scale; its children are placed before it.
    float s = AppData::getInstance()->scale;
    Vec2 p(readDecimal(pieces[0]) / s, readDecimal(pieces[1]) / s);
    // The light pictures are drawn for a runway whose direction is 180°.
    float rotation = 180 - currentAngle * 180 / Geometrics::PI;
    lightsSprite = addLightSprite(lightsName + "-on", p, rotation, 255);
    glowSprite = addLightSprite(lightsName + "-light", p, rotation, 0);
    flashSprite = addLightSprite(lightsName + "-light", p, rotation, 0);
}

void Runway::addLights(const std::vector<std::string>& pieces)
{
    if (pieces.size() < 3) engine::fatalDataError(LEVEL_FILE, "runways.lights", "needs x, y and a name");
    float s = AppData::getInstance()->scale;
    Vec2 p(readDecimal(pieces[0]) / s, readDecimal(pieces[1]) / s);
    float rotation = pieces.size() == 4 ? readDecimal(pieces[2]) : 0;
    std::string frame = trimBlanks(pieces.back());
    glowSprite = addLightSprite(frame, p, rotation, 0);
    flashSprite = addLightSprite(frame, p, rotation, 0);
}

Vec2 Runway::getAbsolutePosition() const
{
    const engine::Node* airport = getParent();
    Vec2 origin = airport ? airport->getPosition() : Vec2();
    float rotation = airport ? airport->getRotation() : 0;
    float a = landingPointAngle - rotation * Geometrics::PI / 180;
    return origin + Vec2(std::cos(a), std::sin(a)) * landingPointDistance;
}

void Runway::updateRunwayAngle(float airportAngle)
{
    currentAngle = runwayAngle - airportAngle;
}

void Runway::openRunway()
{
    if (open) return;
    open = true;
    relatedObjects = 0;
    if (lightsSprite) lightsSprite->setSpriteFrame(lightsName + "-on");
}

void Runway::closeRunway()
{
    if (!open) return;
    open = false;
    relatedObjects = 0;
    if (lightsSprite) lightsSprite->setSpriteFrame(lightsName + "-off");
    // A closed runway must not glow, whether or not it has a light picture.
    if (lightsOn && glowSprite) {
        lightsOn = false;
        glowSprite->stopAllActions();
        glowSprite->setOpacity(0);
    }
}

void Runway::switchLightsOn()
{
    if (!glowSprite || lightsOn || !open) return;
    lightsOn = true;
    glowSprite->stopAllActions();
    glowSprite->runAction(engine::FadeTo::create(GLOW_FADE_TIME, GLOW_OPACITY));
}

void Runway::switchLightsOff()
{
    if (!glowSprite || !lightsOn) return;
    lightsOn = false;
    glowSprite->stopAllActions();
    glowSprite->runAction(engine::FadeOut::create(GLOW_FADE_TIME));
}

void Runway::updateRelatedObjects(int delta)
{
    relatedObjects += delta;
    if (relatedObjects > 0) {
        switchLightsOn();
    } else {
        relatedObjects = 0;
        switchLightsOff();
    }
}

void Runway::resetRelatedObjects()
{
    relatedObjects = 0;
    switchLightsOff();
}

void Runway::addLandingLights()
{
    if (!flashSprite) return;
    flashSprite->stopAllActions();
    flashSprite->runAction(engine::Sequence::create(
        {engine::FadeIn::create(FLASH_IN_TIME), engine::FadeOut::create(FLASH_OUT_TIME)}));
}
