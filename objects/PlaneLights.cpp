/*
 * Builds an aircraft's three light sprites from its model data and flashes the strobe on a
 * game-time countdown. The factory runs init and then start, which must succeed before the first
 * update, because update uses the strobe sprite and the action made there.
 */
#include "objects/PlaneLights.h"

#include "app/AppData.h"
#include "engine/actions/Actions.h"
#include "objects/Playfield.h"

using engine::RefPtr;
using engine::Sprite;

RefPtr<PlaneLights> PlaneLights::createPlaneLights(const GameObject::IncomingObjectData& data,
                                                   GameObjType type)
{
    RefPtr<PlaneLights> lights(new PlaneLights());
    if (!lights->init() || !lights->start(data, type)) return nullptr;
    return lights;
}

std::string PlaneLights::framePrefix(GameObjType type)
{
    return type == OBJ_HELICOPTER ? HELICOPTER_PREFIX : "";
}

bool PlaneLights::start(const GameObject::IncomingObjectData& data, GameObjType type)
{
    float s = AppData::getInstance()->scale;
    PlaneData model = AppData::getInstance()->getPlaneData(data.planeId);
    blinkTimer = blinkInterval;

    std::string prefix = framePrefix(type);
    RefPtr<Sprite> navigation = Sprite::createWithSpriteFrameName(prefix + "navigation-lights");
    RefPtr<Sprite> strobe = Sprite::createWithSpriteFrameName(prefix + "strobe-lights");
    RefPtr<Sprite> landing = Sprite::createWithSpriteFrameName(prefix + "landing-lights");
    // Checked before the first addChild, so a missing frame leaves no half-built set of children.
    if (!navigation || !strobe || !landing) return false;
    // The action begins with a fade in and ends with a fade out, so the strobe has to be
    // transparent before the first flash as it is after each one.
    strobe->setOpacity(0);

    navigation->setScale(s * model.navigationLightsScale);
    navigation->setPosition(model.navigationLightsPosition);
    strobe->setScale(s * model.navigationLightsScale);
    strobe->setPosition(model.navigationLightsPosition);
    landing->setScale(s * model.landingLightsScale);
    landing->setPosition(model.landingLightsPosition);

    addChild(landing);
    addChild(navigation);
    addChild(strobe);
    // Plain pointers that own nothing: they rely on the sprites staying children of this node.
    navigationLights = navigation.get();
    strobeLights = strobe.get();
    landingLights = landing.get();

    strobeAction =
        engine::Sequence::create({engine::FadeIn::create(0.125f), engine::FadeOut::create(0.125f),
                                  engine::FadeIn::create(0.125f), engine::FadeOut::create(0.125f)});
    return true;
}

void PlaneLights::update(float dt)
{
    blinkTimer -= float(dt * Playfield::GAME_SPEED_FAKTOR);
    if (blinkTimer < 0) {
        strobeLights->runAction(strobeAction);
        // Reset rather than added to, so the overshoot is dropped: a timer at -0.04 goes back to
        // 3, not 2.96.
        blinkTimer = blinkInterval;
    }
}
