#include "objects/Runway.h"

#include "app/AppData.h"
#include "app/StoredKeys.h"
#include "engine/actions/Actions.h"
#include "engine/io/FatalError.h"
#include "objects/Playfield.h"

#include <cmath>

using engine::RefPtr;
using engine::Vec2;

RefPtr<Runway> Runway::createRunway(const RunwayData& data)
{
    RefPtr<Runway> runway(new Runway());
    // Sprite set-up only: a runway takes no objectId and never runs as an object.
    if (!runway->Sprite::init()) return nullptr;
    runway->setData(data);
    return runway;
}

engine::Color3B Runway::colorForName(const std::string& name)
{
    return RunwaySymbol::colourForName(name, StoredKeys::COLOUR_BLIND.get());
}

void Runway::addSymbol(engine::Size airportSize)
{
    const float s = AppData::getInstance()->scale;
    const auto found = Playfield::RUNWAY_COLOR.find(id);
    const engine::Color3B colour =
        found == Playfield::RUNWAY_COLOR.end() ? engine::Color3B::WHITE : found->second;
    RefPtr<RunwaySymbol> mark = RunwaySymbol::createRunwaySymbol(symbolShape, colour, SYMBOL_RADIUS);
    if (!mark) return;
    // In the airport picture's units, which the airport scales by s.
    Vec2 at = Vec2(airportSize.width / 2, airportSize.height / 2) + landingPoint / s;
    if (runwayDistance > 0)
        at = at - Vec2(std::cos(runwayAngle), std::sin(runwayAngle)) * (runwayDistance / 2 / s);
    else
        at = at + PAD_SYMBOL_OFFSET / s;
    mark->setPosition(at);
    mark->setScale(1 / s);
    addChild(mark);
    symbol = mark.get();
}

void Runway::setData(const RunwayData& data)
{
    lightsName.clear();
    open = true;
    relatedObjects = 0;
    id = data.id;
    Playfield::RUNWAY_COLOR[id] = colorForName(data.color);
    symbolShape = RunwaySymbol::shapeForName(data.color);
    Playfield::RUNWAY_SYMBOL[id] = symbolShape;
    landingPoint = data.position;

    landingTolerance = data.landingTolerance ? *data.landingTolerance : defaultLandingTolerance;

    const Vec2 pos = data.position;
    captureRadius = data.captureRadius;
    captureRadiusSquared = data.captureRadius * data.captureRadius;
    landingPointDistance = std::sqrt(pos.x * pos.x + pos.y * pos.y);
    landingPointAngle = std::atan2(pos.y, pos.x);

    runwayDistance = data.runwayDistance;
    runwayAngle = data.runwayAngle;
    currentAngle = runwayAngle;

    if (data.runwayLights) addRunwayLights(*data.runwayLights);
    if (data.lights) addLights(*data.lights);
}

engine::Sprite* Runway::addLightSprite(const std::string& frame, Vec2 p, float rotation, uint8_t opacity)
{
    RefPtr<engine::Sprite> sprite = engine::Sprite::createWithSpriteFrameName(frame);
    // Callers store the null as it is, and the switching methods test each sprite before use.
    if (!sprite) return nullptr;
    sprite->setPosition(p);
    sprite->setRotation(rotation);
    sprite->setOpacity(opacity);
    addChild(sprite);
    // The child list keeps the sprite alive after the local reference goes.
    return sprite.get();
}

void Runway::addRunwayLights(const RunwayData::RunwayLights& lights)
{
    lightsOn = false;
    lightsName = lights.name;
    // The airport node is scaled by the asset scale; its children are placed before it.
    float s = AppData::getInstance()->scale;
    Vec2 p(lights.x / s, lights.y / s);
    // The light pictures are drawn for a runway whose direction is 180°.
    float rotation = 180 - currentAngle * 180 / Geometrics::PI;
    lightsSprite = addLightSprite(lightsName + "-on", p, rotation, 255);
    glowSprite = addLightSprite(lightsName + "-light", p, rotation, 0);
    flashSprite = addLightSprite(lightsName + "-light", p, rotation, 0);
}

void Runway::addLights(const RunwayData::Lights& lights)
{
    float s = AppData::getInstance()->scale;
    Vec2 p(lights.x / s, lights.y / s);
    glowSprite = addLightSprite(lights.name, p, lights.rotation, 0);
    flashSprite = addLightSprite(lights.name, p, lights.rotation, 0);
}

Vec2 Runway::getAbsolutePosition() const
{
    const engine::Node* airport = getParent();
    Vec2 origin = airport ? airport->getPosition() : Vec2();
    float rotation = airport ? airport->getRotation() : 0;
    // With the airport at (100, 100) turned by 90 and a landing point 50 away at π/2, a is 0 and
    // the result is (150, 100).
    float a = landingPointAngle - rotation * Geometrics::PI / 180;
    return origin + Vec2(std::cos(a), std::sin(a)) * landingPointDistance;
}

void Runway::updateRunwayAngle(float airportAngle)
{
    currentAngle = runwayAngle - airportAngle;
}

void Runway::openRunway()
{
    // A repeated call must not wipe the count of a runway that is already open.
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
        // A fade still running could raise the opacity again after it is set to 0.
        glowSprite->stopAllActions();
        glowSprite->setOpacity(0);
    }
}

void Runway::switchLightsOn()
{
    // The lightsOn test keeps repeated calls from restarting the fade.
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
        // The count does not stay below zero: 1 with a delta of -2 becomes 0, so the next +1
        // lights the glow again.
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
    // A second assignment during a flash starts it over instead of running two fades on one
    // sprite.
    flashSprite->stopAllActions();
    flashSprite->runAction(engine::Sequence::create(
        {engine::FadeIn::create(FLASH_IN_TIME), engine::FadeOut::create(FLASH_OUT_TIME)}));
}

void Runway::flashRefused()
{
    if (!flashSprite) return;
    flashSprite->stopAllActions();
    flashSprite->setOpacity(0);
    flashSprite->runAction(
        engine::Repeat::create(engine::Sequence::create({engine::FadeIn::create(REFUSED_BLINK_TIME),
                                                         engine::FadeOut::create(REFUSED_BLINK_TIME)}),
                               REFUSED_BLINKS));
}
