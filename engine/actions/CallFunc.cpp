#include "engine/actions/CallFunc.h"

namespace engine {

RefPtr<CallFunc> CallFunc::create(std::function<void()> function)
{
    return makeRef<CallFunc>(std::move(function));
}

void CallFunc::startWithTarget(Node* target)
{
    ActionInstant::startWithTarget(target);
    called_ = false;
}

void CallFunc::update(float)
{
    if (called_ || !function_) return;
    called_ = true;
    // A copy: the call may end the last reference to this action.
    std::function<void()> function = function_;
    function();
}

RefPtr<Action> CallFunc::clone() const
{
    return create(function_);
}

} // namespace engine
