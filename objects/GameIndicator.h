#pragma once

#include "engine/scene/Sprite.h"

// A small self-updating node of the playfield: started with play(), held with pause(),
// taken off the playfield with stop(). Subclasses animate themselves in update(dt), which
// runs once per director step while playing and while the node is on stage; the base
// does nothing there. Owned by the layer it is added to.
class GameIndicator : public engine::Sprite {
public:
    // Starts the per-frame update.
    void play();
    // Stops the per-frame update (the node stays where it is).
    virtual void pause();
    void update(float dt) override {}
    // pause(), then off its parent.
    void stop();
};
