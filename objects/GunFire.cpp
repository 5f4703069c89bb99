/*
 * Shows a brief muzzle flash that shrinks to nothing and then takes itself off its parent, running
 * without a picture if the sprite frame cannot be had.
 */
#include "objects/GunFire.h"

#include "engine/actions/Actions.h"

using engine::RefPtr;

RefPtr<GunFire> GunFire::createGunFire(engine::Vec2 position)
{
    RefPtr<GunFire> flash = createWith<GunFire>();
    if (!flash) return nullptr;
    flash->setPosition(position);
    if (RefPtr<engine::Sprite> picture = engine::Sprite::createWithSpriteFrameName("gun-fire"))
        flash->addChild(picture);
    // A RefPtr captured here would keep the flash retained for as long as its own action exists.
    GunFire* self = flash.get();
    flash->runAction(
        engine::Sequence::create({engine::EaseInOut::create(engine::ScaleBy::create(SECONDS, 0), 0.2f),
                                  engine::CallFunc::create([self] { self->removeGunFire(); })}));
    return flash;
}

void GunFire::removeGunFire()
{
    // Removal may release the last reference, so nothing may touch the object after it.
    if (getParent()) removeFromParent();
}
