/*
 * Builds the listener with makeRef and returns it in a RefPtr.
 */
#include "engine/input/EventListenerTouchAllAtOnce.h"

namespace engine {

RefPtr<EventListenerTouchAllAtOnce> EventListenerTouchAllAtOnce::create()
{
    return makeRef<EventListenerTouchAllAtOnce>();
}

} // namespace engine
