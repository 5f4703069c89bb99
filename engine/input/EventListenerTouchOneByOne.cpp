/*
 * Builds the listener with makeRef and returns it in a RefPtr.
 */
#include "engine/input/EventListenerTouchOneByOne.h"

namespace engine {

RefPtr<EventListenerTouchOneByOne> EventListenerTouchOneByOne::create()
{
    return makeRef<EventListenerTouchOneByOne>();
}

} // namespace engine
