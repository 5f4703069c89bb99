/*
 * Makes the ring sprite, places it in the running game's layer and hands the rest of its life to
 * one action, so no other code has to update or remove it.
 */
#include "objects/CollisionWarningAnimation.h"

#include "app/AppData.h"
#include "engine/actions/Actions.h"
#include "game/Game.h"

using engine::RefPtr;

RefPtr<CollisionWarningAnimation>
CollisionWarningAnimation::createCollisionWarningAnimation(engine::Vec2 position)
{
    RefPtr<CollisionWarningAnimation> ring(new CollisionWarningAnimation());
    if (!ring->initWithSpriteFrameName("planeWarningAnimation")) return nullptr;
    ring->start(position);
    return ring;
}

void CollisionWarningAnimation::start(engine::Vec2 position)
{
    Game* game = AppData::getInstance()->currentGame;
    // Leaving here gives the caller a ring with no parent, colour or action.
    if (!game || !game->collisionWarningLayer) return;
    setColor({255, 0, 0});
    setPosition(position);
    setScale(AppData::getInstance()->scale);
    game->collisionWarningLayer->addChild(this);
    // Growth and fade run side by side for the same time; RemoveSelf waits in sequence behind the
    // fade, so the ring leaves only once it is invisible.
    runAction(engine::Spawn::create(
        {engine::ScaleTo::create(DURATION, END_SCALE),
         engine::Sequence::create({engine::FadeOut::create(DURATION), engine::RemoveSelf::create()})}));
}
