#include "engine/scene/Layer.h"

#include "engine/scene/Director.h"

namespace engine {

RefPtr<Layer> Layer::create() { return createWith<Layer>(); }

Layer::Layer()
{
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
}

bool Layer::init()
{
    setContentSize(Director::getInstance()->getVisibleSize());
    return true;
}

} // namespace engine
