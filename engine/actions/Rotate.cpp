/*
 * Both actions compute the rotation from the angle read at the start, so a rotation set by other
 * code during the run is overwritten at the next update.
 */
#include "engine/actions/Rotate.h"

#include "engine/scene/Node.h"

#include <cmath>

namespace engine {

RefPtr<RotateBy> RotateBy::create(float duration, float degrees)
{
    return makeRef<RotateBy>(duration, degrees);
}

void RotateBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t)
{
    target_->setRotation(start_ + angle_ * t);
}

RefPtr<Action> RotateBy::clone() const
{
    return create(duration_, angle_);
}

RefPtr<RotateTo> RotateTo::create(float duration, float degrees)
{
    return makeRef<RotateTo>(duration, degrees);
}

void RotateTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
    // fmod keeps the sign and leaves less than a full turn either way; the two lines below fold it
    // into the short way. From 350 to 10: -340 becomes 20. From 10 to 350: 340 becomes -20.
    float turn = std::fmod(end_ - start_, 360.f);
    if (turn > 180) turn -= 360;
    if (turn < -180) turn += 360;
    turn_ = turn;
}

void RotateTo::update(float t)
{
    // The turn may end whole circles away from end_ (350 + 20 = 370, not 10), so the last update
    // sets the angle itself.
    target_->setRotation(t == 1 ? end_ : start_ + turn_ * t);
}

RefPtr<Action> RotateTo::clone() const
{
    return create(duration_, end_);
}

} // namespace engine
