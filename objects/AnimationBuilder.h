#pragma once

#include "engine/actions/Animation.h"
#include "engine/base/Ref.h"

#include <string>

// Builds the game's one-shot frame animations (explosions, the alien portal, the forest
// fire) from numbered sprite frames "<base>-0000", "<base>-0001", … of the loaded sheets.
// Nothing is kept: each call makes a new animation that holds its frames.
class AnimationBuilder {
public:
    // The animations by number; crash records and the scene's addExplosion carry the number.
    enum Animations : int {
        SMOKE_PUFF_RING = 0,   // "toon-smoke-puff-ring", 40 frames
        HIT_GROUND = 1,        // "hit-ground-alpha", 48 frames
        MOTHERSHIP_PORTAL = 2, // "mothership-portal", 32 frames
        FOREST_FIRE = 3,       // "forest-fire", 32 frames
    };

    // One explosion to play later: which animation, the scene layer by number (0 the
    // aircraft's, 1 above the aircraft, -1 below them) and a scale before the asset scale.
    struct AnimationEffect {
        Animations animation = SMOKE_PUFF_RING;
        int layer = -1;
        float scale = 1.0f;
    };

    // Seconds each frame of the table's animations is shown.
    static constexpr float FRAME_DELAY = 0.03f;

    // Frames baseName-0000 … baseName-(count − 1), each shown for delayPerFrame, played
    // once. A frame that is not loaded is left out (with a line on stderr).
    static engine::RefPtr<engine::Animation> createAnimation(const std::string& baseName, int frameCount,
                                                             float delayPerFrame);
    // One of the table's animations; a number outside the table gives an animation
    // without frames (which finishes at once).
    static engine::RefPtr<engine::Animation> createAnimation(Animations animation);
};
