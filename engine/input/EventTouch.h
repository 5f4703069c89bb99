#pragma once

#include "engine/input/Event.h"

#include <vector>

namespace engine {

class Touch;

// A touch event: which phase, and every touch that changed in it (one for a single
// finger, several when the platform reports fingers together).
class EventTouch final : public Event {
public:
    enum class Code { BEGAN, MOVED, ENDED, CANCELLED };

    EventTouch(Code code, std::vector<Touch*> touches)
        : Event(Type::TOUCH), code_(code), touches_(std::move(touches))
    {
    }

    Code getEventCode() const { return code_; }
    const std::vector<Touch*>& getTouches() const { return touches_; }

private:
    Code code_;
    std::vector<Touch*> touches_;
};

} // namespace engine
