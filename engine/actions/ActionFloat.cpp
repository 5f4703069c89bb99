#include "engine/actions/ActionFloat.h"

namespace engine {

RefPtr<ActionFloat> ActionFloat::create(float duration, float from, float to, Setter setter)
{
    return makeRef<ActionFloat>(duration, from, to, std::move(setter));
}

void ActionFloat::update(float t)
{
    if (!setter_) return;
    Setter setter = setter_; // the call may end the last reference to this action
    setter(t == 1 ? to_ : from_ + (to_ - from_) * t);
}

RefPtr<Action> ActionFloat::clone() const
{
    return create(duration_, from_, to_, setter_);
}

} // namespace engine
