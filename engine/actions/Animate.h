#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/actions/Animation.h"

namespace engine {

// Plays an Animation on a sprite: over frames × delay × loops seconds, frame k of a
// loop is shown from k × delay on. The first frame is shown as soon as the action
// runs, and the last one stays when it ends (unless the animation restores the
// original frame). Run forever by wrapping it in RepeatForever. A target that is not a
// sprite is left alone; an animation without frames finishes at once.
class Animate final : public ActionInterval {
public:
    static RefPtr<Animate> create(Animation* animation);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    RefPtr<Action> clone() const override;

    Animation* getAnimation() const { return animation_.get(); }

    explicit Animate(Animation* animation);

private:
    void show(size_t index);

    RefPtr<Animation> animation_;
    RefPtr<SpriteFrame> originalFrame_;
    long shown_ = -1;
};

} // namespace engine
