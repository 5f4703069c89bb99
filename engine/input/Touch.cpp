/*
 * Starts all three locations equal, so the delta is zero until a move.
 */
#include "engine/input/Touch.h"

namespace engine {

Touch::Touch(int id, Vec2 location) : id_(id), location_(location), previous_(location), start_(location) {}

void Touch::moveTo(Vec2 location)
{
    // Must precede the overwrite, or the delta would be zero.
    previous_ = location_;
    location_ = location;
}

} // namespace engine
