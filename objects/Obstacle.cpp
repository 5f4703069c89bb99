#include "objects/Obstacle.h"

#include "app/AppData.h"

using engine::RefPtr;

RefPtr<Obstacle> Obstacle::createObstacle(const LevelObjectData& entry)
{
    RefPtr<Obstacle> obstacle(new Obstacle());
    if (!obstacle->start() || !obstacle->setData(entry)) return nullptr;
    return obstacle;
}

bool Obstacle::setData(const LevelObjectData& entry)
{
    type = OBJ_OBSTACLE;
    alive = true;
    dynamic = false;
    if (!setSpriteFrame(entry.img)) return false;
    setScale(AppData::getInstance()->scale);
    GameObject::setInitialPosition(entry.placement);
    setCollisions(entry.collisions);
    // Without a box of its own it is filed by the square round its circles, so that every
    // aircraft that can touch it finds it in the index.
    setQuadTreeBoundingBoxFromCollisions();
    if (entry.quadTreeBoundingBox) setQuadTreeBoundinBox(*entry.quadTreeBoundingBox);
    return true;
}
