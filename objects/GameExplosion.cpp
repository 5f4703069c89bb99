/*
 * Plays a chosen frame animation once and records in state when it is over, leaving removal to the
 * owner.
 */
#include "objects/GameExplosion.h"

#include "engine/actions/Actions.h"

using engine::RefPtr;

RefPtr<GameExplosion> GameExplosion::createGameExplosion(AnimationBuilder::Animations animation)
{
    RefPtr<GameExplosion> explosion = createWith<GameExplosion>();
    if (!explosion) return nullptr;
    explosion->start(animation);
    return explosion;
}

void GameExplosion::start(AnimationBuilder::Animations animation)
{
    state = STATE_RUNNING;
    RefPtr<engine::Animation> frames = AnimationBuilder::createAnimation(animation);
    // The sequence ends by calling stop(), so a full run and an early stop finish the same way.
    runAction(engine::Sequence::create(
        {engine::Animate::create(frames.get()), engine::CallFunc::create([this] { stop(); })}));
}

void GameExplosion::stop()
{
    stopAllActions();
    state = STATE_FINISHED;
}
