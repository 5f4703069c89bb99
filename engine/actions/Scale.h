#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Scales the node to a scale (per axis) over the duration, from the scale it has when
// the action runs.
class ScaleTo final : public ActionInterval {
public:
    static RefPtr<ScaleTo> create(float duration, float scale);
    static RefPtr<ScaleTo> create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override;

    ScaleTo(float duration, float scaleX, float scaleY)
        : ActionInterval(duration), endX_(scaleX), endY_(scaleY)
    {
    }

private:
    float endX_, endY_;
    float startX_ = 1, startY_ = 1;
};

// Multiplies the node's scale by a factor (per axis) over the duration: from s to
// s × factor. A factor of 0 shrinks the node to nothing.
class ScaleBy final : public ActionInterval {
public:
    static RefPtr<ScaleBy> create(float duration, float factor);
    static RefPtr<ScaleBy> create(float duration, float factorX, float factorY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override;

    ScaleBy(float duration, float factorX, float factorY)
        : ActionInterval(duration), factorX_(factorX), factorY_(factorY)
    {
    }

private:
    float factorX_, factorY_;
    float startX_ = 1, startY_ = 1;
};

} // namespace engine
