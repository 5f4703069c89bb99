#pragma once

#include "engine/base/Math.h"

#include <string>
#include <vector>

// One spinning rotor of a helicopter: its centre relative to the aircraft's origin (design
// units, the aircraft's own frame, nose along +x), the sprite frame it shows and its spin in
// degrees per second. Read from the definition text "x,y,frame,speed".
struct RotorData {
    engine::Vec2 position;
    std::string spriteFrame;
    float speed = 0;

    // From the four comma-separated fields of the text; blanks around the frame name are
    // not part of it.
    static RotorData fromFields(const std::vector<std::string>& fields);
};
