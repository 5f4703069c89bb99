#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Math.h"

namespace engine {

// Changes the node's own colour to a colour over the duration, channel by channel
// from the colour it has when the action runs (in-between values rounded to the
// nearest step and kept within 0 … 255); the end colour is exact.
class TintTo final : public ActionInterval {
public:
    static RefPtr<TintTo> create(float duration, Color3B color);
    static RefPtr<TintTo> create(float duration, uint8_t r, uint8_t g, uint8_t b);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override;

    TintTo(float duration, Color3B color) : ActionInterval(duration), end_(color) {}

private:
    Color3B end_;
    Color3B start_;
};

} // namespace engine
