/*
 * Adds water releases to an ordinary aircraft, timed by a single countdown. setup starts the
 * countdown, update lowers it, and dropOverFire tests it and starts it again when it hands a trail
 * to the running game.
 */
#include "objects/FireFighterPlane.h"

#include "app/AppData.h"
#include "objects/Playfield.h"
#include "objects/Rotor.h" // an aircraft holds its rotors by RefPtr

using engine::RefPtr;

RefPtr<FireFighterPlane> FireFighterPlane::createFireFighterPlane(const IncomingObjectData& data)
{
    RefPtr<FireFighterPlane> plane(new FireFighterPlane());
    if (!plane->start() || !plane->setup(data)) return nullptr;
    return plane;
}

bool FireFighterPlane::setup(const IncomingObjectData& data)
{
    if (!setData(data)) return false;
    const PlaneData model = AppData::getInstance()->getPlaneData(data.planeId);
    carriesWater = model.fireFighter.has_value();
    if (carriesWater) {
        dropTime = model.fireFighter->dropTime;
        dropInterval = model.fireFighter->dropInterval;
        dropPower = model.fireFighter->dropPower;
    }
    firesDown = 0;
    dropCooldown = dropInterval;
    return true;
}

void FireFighterPlane::dropOverFire(ForestFire*)
{
    if (!carriesWater || dropCooldown >= 0) return;
    // The release time is included, so the pause counts from the end of the trail: with dropTime 2
    // and dropInterval 5, the countdown restarts at 7 game seconds.
    dropCooldown = dropInterval + dropTime;
    if (Playfield* game = Playfield::running())
        game->addDrop((unsigned long)objectId, WATER_FADE_TIME, WATER_MIN_SEGMENT, WATER_STROKE_WIDTH,
                      engine::Color3B::WHITE, WATER_TEXTURE, dropTime, dropPower);
}

int FireFighterPlane::updateFiresDownRanking()
{
    return ++firesDown;
}

void FireFighterPlane::update(float dt)
{
    Airplane::update(dt);
    dropCooldown -= float(dt * Playfield::GAME_SPEED_FAKTOR);
}
