#pragma once

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/scene/Sprite.h"

// The muzzle flash of one gun shot: the "gun-fire" frame, shrinking to nothing in 0.2 s, then
// gone. Placed in the armed aircraft's picture (its weapons-effects holder), so it turns
// with the aircraft; the holder owns it until it removes itself.
class GunFire : public engine::Sprite {
public:
    static constexpr float SECONDS = 0.2f;

    // A flash at `position` of the aircraft picture's own coordinates; null when the sprite
    // set-up fails.
    static engine::RefPtr<GunFire> createGunFire(engine::Vec2 position);
    void removeGunFire();

    // Public only for the create helper: use createGunFire().
    GunFire() = default;
};
