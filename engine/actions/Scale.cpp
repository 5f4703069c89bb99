/*
 * Scales each axis on its own from the values read in startWithTarget. ScaleTo heads for fixed end
 * scales; ScaleBy works its end out from the start scale, so the same action, run again,
 * multiplies again. Each update writes both axes and replaces a scale set elsewhere meanwhile.
 */
#include "engine/actions/Scale.h"

#include "engine/scene/Node.h"

namespace engine {

namespace {
float lerp(float a, float b, float t)
{
    // Returns b itself at the end, as a + (b - a) may be rounded. A t outside [0, 1], as from a
    // back easing, extrapolates past a or b.
    return t == 1 ? b : a + (b - a) * t;
}
} // namespace

RefPtr<ScaleTo> ScaleTo::create(float duration, float scale)
{
    return create(duration, scale, scale);
}

RefPtr<ScaleTo> ScaleTo::create(float duration, float scaleX, float scaleY)
{
    return makeRef<ScaleTo>(duration, scaleX, scaleY);
}

void ScaleTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t)
{
    target_->setScale(lerp(startX_, endX_, t), lerp(startY_, endY_, t));
}

RefPtr<Action> ScaleTo::clone() const
{
    return create(duration_, endX_, endY_);
}

RefPtr<ScaleBy> ScaleBy::create(float duration, float factor)
{
    return create(duration, factor, factor);
}

RefPtr<ScaleBy> ScaleBy::create(float duration, float factorX, float factorY)
{
    return makeRef<ScaleBy>(duration, factorX, factorY);
}

void ScaleBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleBy::update(float t)
{
    // From scale 2 with factor 3 the end is 6 and the halfway value 4. A start scale of 0 stays 0
    // whatever the factor.
    target_->setScale(lerp(startX_, startX_ * factorX_, t), lerp(startY_, startY_ * factorY_, t));
}

RefPtr<Action> ScaleBy::clone() const
{
    return create(duration_, factorX_, factorY_);
}

} // namespace engine
