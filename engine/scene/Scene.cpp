/*
 * Creates a scene whose position places its corner, and copies the Director's visible size once,
 * in init.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Director.h"

namespace engine {

RefPtr<Scene> Scene::create()
{
    return createWith<Scene>();
}

Scene::Scene()
{
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
}

bool Scene::init()
{
    setContentSize(Director::getInstance()->getVisibleSize());
    return true;
}

} // namespace engine
