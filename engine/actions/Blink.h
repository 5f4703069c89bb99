#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Blinks the node a number of times over the duration: each blink takes
// duration ÷ times, hidden for its first half and shown for its second. When the blink
// ends, or is stopped early, the node's visibility is what it was when the blink
// started (a hidden node blinks and ends hidden).
class Blink final : public ActionInterval {
public:
    static RefPtr<Blink> create(float duration, int times);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    RefPtr<Action> clone() const override;

    Blink(float duration, int times) : ActionInterval(duration), times_(times > 0 ? times : 1) {}

private:
    int times_;
    bool originalVisible_ = true;
};

} // namespace engine
