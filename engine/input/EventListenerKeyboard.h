#pragma once

#include "engine/input/EventListener.h"
#include "engine/input/KeyCode.h"

#include <functional>

namespace engine {

class Event;

// Hears keys going down and up. Every keyboard listener on stage hears every key, in
// priority order, until one calls Event::stopPropagation().
class EventListenerKeyboard final : public EventListener {
public:
    static RefPtr<EventListenerKeyboard> create();

    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;

    // Public for makeRef; use create().
    EventListenerKeyboard() : EventListener(Type::KEYBOARD) {}
};

} // namespace engine
