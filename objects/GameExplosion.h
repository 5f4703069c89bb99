#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Sprite.h"
#include "objects/AnimationBuilder.h"

// A one-shot explosion on the playfield: one of the frame animations of AnimationBuilder,
// played once from the moment it is made. When it has played (or is stopped) it is
// finished; the scene's clean-up then takes it off the playfield and drops it.
//
// Units: design units; the scene places and scales it. Ownership: the scene retains it in
// its explosion list and holds it in one of its drawing layers.
class GameExplosion : public engine::Sprite {
public:
    static constexpr int STATE_RUNNING = 0;
    static constexpr int STATE_FINISHED = 9;

    // An explosion that starts playing at once; null when the sprite set-up fails.
    static engine::RefPtr<GameExplosion> createGameExplosion(AnimationBuilder::Animations animation);

    // Stops the animation where it is; the explosion is finished.
    void stop();
    bool isFinished() const { return state == STATE_FINISHED; }

    int state = STATE_RUNNING;

    // Public only for the create helper: use createGameExplosion().
    GameExplosion() = default;

private:
    void start(AnimationBuilder::Animations animation);
};
