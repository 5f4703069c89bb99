#pragma once

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/scene/Sprite.h"

// The red ring that bursts from an aircraft when its proximity warning starts: it grows
// to three times its size and fades out in 0.55 s, then takes itself off the playfield.
// It puts itself into the running game's collision-warning layer, which owns it; with no
// game running it is made but shown nowhere.
class CollisionWarningAnimation : public engine::Sprite {
public:
    static constexpr float DURATION = 0.55f; // seconds of game actions
    static constexpr float END_SCALE = 3.0f;

    // A ring at the position (the playfield's coordinates), started at once; null when
    // the frame "planeWarningAnimation" is not loaded.
    static engine::RefPtr<CollisionWarningAnimation> createCollisionWarningAnimation(engine::Vec2 position);

    // Public only for the create helper: use createCollisionWarningAnimation().
    CollisionWarningAnimation() = default;

private:
    void start(engine::Vec2 position);
};
