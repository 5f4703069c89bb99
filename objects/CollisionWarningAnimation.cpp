/*
 * Creates a sprite, hands it to the running game's warning layer, and leaves the rest to an action
 * that ends by removing it.
 */
#include "objects/CollisionWarningAnimation.h"

#include "app/AppData.h"
#include "engine/actions/Actions.h"
#include "objects/Playfield.h"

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
    engine::Node* layer = Playfield::runningLayer(Playfield::LayerRole::COLLISION_WARNINGS);
    if (!layer) return;
    setColor({255, 0, 0});
    setPosition(position);
    setScale(AppData::getInstance()->scale);
    layer->addChild(this);
    // Growing and fading run side by side for the same time. RemoveSelf stands behind the fade in
    // the sequence, so the ring is detached only after it has become invisible.
    runAction(engine::Spawn::create(
        {engine::ScaleTo::create(DURATION, END_SCALE),
         engine::Sequence::create({engine::FadeOut::create(DURATION), engine::RemoveSelf::create()})}));
}
