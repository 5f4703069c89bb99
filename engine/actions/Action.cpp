/*
 * Ties an action to its node and unties it, changing the generation both times.
 */
#include "engine/actions/Action.h"

#include <cassert>

namespace engine {

void Action::startWithTarget(Node* target)
{
    assert(target && "an action needs a node to run on");
    target_ = target;
    originalTarget_ = target;
    ++generation_;
}

void Action::stop()
{
    target_ = nullptr;
    ++generation_;
}

} // namespace engine
