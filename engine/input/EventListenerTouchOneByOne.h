#pragma once

#include "engine/input/EventListener.h"

#include <functional>

namespace engine {

class Event;
class Touch;

// Hears fingers one at a time. onTouchBegan decides: returning true claims the touch,
// and then that touch's moves, end or cancel come to this listener (and only to the
// listeners that claimed it); returning false lets it go. With swallowing on, a claim
// also keeps the touch from every listener after this one, all-at-once listeners
// included. A listener without onTouchBegan never claims anything.
class EventListenerTouchOneByOne final : public EventListener {
public:
    static RefPtr<EventListenerTouchOneByOne> create();

    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    // Public for makeRef; use create().
    EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE) {}

private:
    bool swallow_ = false;
};

} // namespace engine
