#pragma once

#include "engine/input/EventListener.h"

#include <functional>
#include <vector>

namespace engine {

class Event;
class Touch;

// Hears every finger that no swallowing one-by-one listener claimed, several at a
// time when the platform reports them together; tell the fingers apart by
// Touch::getId(). A touch's moves, end or cancel come to the all-at-once listeners
// that heard its beginning. Nothing is claimed or swallowed here.
class EventListenerTouchAllAtOnce final : public EventListener {
public:
    using Callback = std::function<void(const std::vector<Touch*>&, Event*)>;

    static RefPtr<EventListenerTouchAllAtOnce> create();

    Callback onTouchesBegan;
    Callback onTouchesMoved;
    Callback onTouchesEnded;
    Callback onTouchesCancelled;

    // Public for makeRef; use create().
    EventListenerTouchAllAtOnce() : EventListener(Type::TOUCH_ALL_AT_ONCE) {}
};

} // namespace engine
