/*
 * Keeps the availability flag and generation; repeated true calls change nothing.
 */
#include "engine/render/GLContext.h"

namespace engine {

void GLContext::setAvailable(bool available)
{
    if (available && !available_) ++generation_;
    available_ = available;
}

} // namespace engine
