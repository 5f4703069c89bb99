#pragma once

#include "engine/input/Event.h"
#include "engine/input/KeyCode.h"

namespace engine {

// A key went down or up.
class EventKeyboard final : public Event {
public:
    EventKeyboard(KeyCode key, bool pressed) : Event(Type::KEYBOARD), key_(key), pressed_(pressed) {}

    KeyCode getKeyCode() const { return key_; }
    bool isPressed() const { return pressed_; }

private:
    KeyCode key_;
    bool pressed_;
};

} // namespace engine
