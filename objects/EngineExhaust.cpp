/*
 * Turns a list of nozzles into child flame sprites and rescales them together on each update.
 */
#include "objects/EngineExhaust.h"

#include "app/AppData.h"
#include "engine/base/Random.h"

using engine::RefPtr;
using engine::Sprite;

RefPtr<EngineExhaust> EngineExhaust::createEngineExhaust(const std::vector<ExhaustData>& emitters)
{
    RefPtr<EngineExhaust> exhaust(new EngineExhaust());
    exhaust->flicker = 0.2f;
    if (!exhaust->init() || !exhaust->start(emitters)) return nullptr;
    return exhaust;
}

bool EngineExhaust::start(const std::vector<ExhaustData>& emitters)
{
    baseScale = AppData::getInstance()->scale;
    setAnchorPoint({0, 0.5f});
    // Going backwards adds the first emitter's flame last, so it lies over the others.
    for (auto it = emitters.rbegin(); it != emitters.rend(); ++it) {
        RefPtr<Sprite> flame = Sprite::createWithSpriteFrameName(it->name);
        if (!flame) return false;
        flame->setPosition(it->position);
        flame->setAnchorPoint({1, 0.5f});
        flame->setScale(baseScale);
        addChild(flame);
    }
    return true;
}

void EngineExhaust::update(float)
{
    float u = float(engine::Random::uniform());
    // Worked out from baseScale, not from the flame's current scale, so the shrinking never builds
    // up: u = 0.5 with flicker 0.2 gives 0.9 of baseScale.
    float scale = (1 - u * flicker) * baseScale;
    for (const RefPtr<engine::Node>& flame : getChildren())
        flame->setScale(scale);
}
