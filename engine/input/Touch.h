#pragma once

#include "engine/base/Math.h"
#include "engine/base/Ref.h"

namespace engine {

// One finger on the screen, from the moment it lands until it lifts. Locations are in
// design units, y up (the platform converts from pixels before it reports a touch).
// The id is the platform's number for the finger; it is unique among the fingers down
// at the same time and may be reused after a finger lifts. The event dispatcher owns
// the touches and updates them; listeners only read them.
class Touch : public Ref {
public:
    Touch(int id, Vec2 location);

    int getId() const { return id_; }
    Vec2 getLocation() const { return location_; }
    // Where the finger was before the latest move (the start location before any move).
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    // The latest move: location − previous location.
    Vec2 getDelta() const { return location_ - previous_; }

    // For the dispatcher: the finger is now at `location`.
    void moveTo(Vec2 location);

private:
    int id_;
    Vec2 location_;
    Vec2 previous_;
    Vec2 start_;
};

} // namespace engine
