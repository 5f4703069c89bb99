#pragma once

#include "engine/actions/ActionInterval.h"

#include <functional>

namespace engine {

// Runs a value from one number to another over the duration and hands each value to
// a function, for animating what no other action covers (a scroll offset, a custom
// shader parameter). The last value handed over is exactly `to`.
class ActionFloat final : public ActionInterval {
public:
    using Setter = std::function<void(float)>;

    static RefPtr<ActionFloat> create(float duration, float from, float to, Setter setter);
    void update(float t) override;
    RefPtr<Action> clone() const override;

    ActionFloat(float duration, float from, float to, Setter setter)
        : ActionInterval(duration), from_(from), to_(to), setter_(std::move(setter))
    {
    }

private:
    float from_, to_;
    Setter setter_;
};

} // namespace engine
