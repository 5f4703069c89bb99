#pragma once

#include "engine/actions/ActionInterval.h"

#include <cstdint>

namespace engine {

// Changes the node's own opacity (0 transparent … 255 opaque) to a value over the
// duration, from the opacity it has when the action runs. In-between values are
// rounded to the nearest step (and kept within 0 … 255 under an overshooting ease);
// the end value is exact.
class FadeTo : public ActionInterval {
public:
    static RefPtr<FadeTo> create(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override;

    FadeTo(float duration, uint8_t opacity) : ActionInterval(duration), end_(opacity) {}

private:
    uint8_t end_;
    uint8_t start_ = 255;
};

// Fades to fully opaque (255) from the current opacity.
class FadeIn final : public FadeTo {
public:
    static RefPtr<FadeIn> create(float duration);
    RefPtr<Action> clone() const override;

    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

// Fades to fully transparent (0) from the current opacity.
class FadeOut final : public FadeTo {
public:
    static RefPtr<FadeOut> create(float duration);
    RefPtr<Action> clone() const override;

    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

} // namespace engine
