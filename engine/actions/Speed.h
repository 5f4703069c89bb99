#pragma once

#include "engine/actions/Action.h"

namespace engine {

// Runs an action faster or slower: each step passes dt × speed on. The speed may be
// changed while it runs (2 = twice as fast, 0 = frozen); done when the action is.
class Speed final : public Action {
public:
    static RefPtr<Speed> create(RefPtr<Action> action, float speed);
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void stop() override;
    bool isDone() const override { return inner_->isDone(); }
    RefPtr<Action> clone() const override;

    Speed(RefPtr<Action> action, float speed) : inner_(std::move(action)), speed_(speed) {}

    float getSpeed() const { return speed_; }
    void setSpeed(float speed) { speed_ = speed; }
    Action* getInnerAction() const { return inner_.get(); }

private:
    RefPtr<Action> inner_;
    float speed_;
};

} // namespace engine
