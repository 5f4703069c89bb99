/*
 * Puts clouds, tornado warnings and tornadoes into the game. Tornadoes run in a cycle: addObject
 * turns a warning's data into a tornado at the announced position, and tornadoGone removes it and
 * adds the next warning. Clouds and tornadoes join both the object list and a layer, while
 * warnings join a layer only.
 */
#include "game/HazardSpawner.h"

#include "app/AppData.h"
#include "engine/base/Random.h"
#include "game/Game.h"
#include "objects/Cloud.h"
#include "objects/Tornado.h"
#include "objects/Warning.h"

using engine::RefPtr;

// With wind speeds from 10 to 30, a draw of 0.5 gives 10 + 0.5 * 21 = 20.5.
void HazardSpawner::addCloud(float x, float y)
{
    RefPtr<Cloud> cloud = Cloud::createCloud(AppData::RANDOM_CLOUD);
    if (!cloud) return;
    if (game.night) cloud->setNightMode();
    cloud->setInitialPosition(x, y);
    // At least 0 and below windMaxSpeed + 1: a level without wind still has clouds that drift.
    cloud->speed =
        float(game.windMinSpeed + engine::Random::uniform() * (game.windMaxSpeed + 1 - game.windMinSpeed));
    cloud->setInitialDirection(game.windDirection);
    game.cloudLayer->addChild(cloud);
    game.objects.push_back(cloud);
}

void HazardSpawner::addObject(const Warning::Data& data)
{
    if (data.type == OBJ_TORNADO) addTornado(data.position);
}

void HazardSpawner::addTornadoWarningWithDelay(float delay)
{
    Warning::Data data;
    data.type = OBJ_TORNADO;
    data.position = Tornado::getRandomPosition();
    data.delay = delay;
    addWarning(data);
}

void HazardSpawner::addWarning(const Warning::Data& data)
{
    RefPtr<Warning> warning = Warning::createWarning(data);
    if (warning) game.warningLayer->addChild(warning);
}

void HazardSpawner::addTornado(engine::Vec2 p)
{
    RefPtr<Tornado> tornado = Tornado::createTornado();
    if (!tornado) return;
    tornado->setPosition(p);
    game.tornadoLayer->addChild(tornado);
    game.objects.push_back(tornado);
}

void HazardSpawner::tornadoGone(Tornado* tornado)
{
    RefPtr<Tornado> keep(tornado); // the list may hold the last reference
    for (auto it = game.objects.begin(); it != game.objects.end(); ++it) {
        if (it->get() == tornado) {
            // Erasing invalidates the iterator, so the loop must end here.
            game.objects.erase(it);
            break;
        }
    }
    tornado->removeFromParent();
    addTornadoWarningWithDelay(Tornado::getNextWarningDelay());
}
