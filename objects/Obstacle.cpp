#include "objects/Obstacle.h"

#include "app/AppData.h"
#include "engine/io/FatalError.h"

using engine::PropertyMap;
using engine::PropertyValue;
using engine::RefPtr;

namespace {

// Level entries name no file of their own; the level loader reads them from its file.
const char* const LEVEL_FILE = "level file";

} // namespace

RefPtr<Obstacle> Obstacle::createObstacle(const PropertyMap& entry)
{
    RefPtr<Obstacle> obstacle(new Obstacle());
    if (!obstacle->start() || !obstacle->setData(entry)) return nullptr;
    return obstacle;
}

bool Obstacle::setData(const PropertyMap& entry)
{
    // Both keys are what makes an obstacle: a picture to avoid and a shape to hit.
    const PropertyValue& img = engine::lookup(entry, "img");
    if (img.getType() != PropertyValue::Type::String || img.asString().empty())
        engine::fatalDataError(LEVEL_FILE, "img", "an obstacle needs its sprite frame");
    const PropertyValue& circles = engine::lookup(entry, "collisions");
    if (circles.getType() != PropertyValue::Type::List || circles.asList().empty())
        engine::fatalDataError(LEVEL_FILE, "collisions", "an obstacle needs at least one collision circle");

    type = OBJ_OBSTACLE;
    alive = true;
    dynamic = false;
    if (!setSpriteFrame(img.asString())) return false;
    setScale(AppData::getInstance()->scale);
    GameObject::setInitialPosition(entry);
    setCollisions(entry);
    // Without a box of its own it is filed by the square round its circles, so that every
    // aircraft that can touch it finds it in the index.
    setQuadTreeBoundingBoxFromCollisions();
    setQuadTreeBoundinBox(entry);
    return true;
}
