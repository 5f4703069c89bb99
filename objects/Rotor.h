#pragma once

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/scene/Sprite.h"

#include <string>

// A helicopter's spinning rotor: a sprite child of its aircraft that turns by itself and
// keeps its hub where the aircraft's heading puts it. The aircraft node is not rotated
// (only its body and shadow are), so the rotor works out its own place: its position in
// the aircraft's unturned frame (design units, nose along +x, y up) is kept as a distance
// and a counter-clockwise angle from the aircraft's origin and turned by the parent's
// clockwise heading each frame.
//
// Spin: `speed` degrees per second of real time, counter-clockwise on screen; the game
// speed control does not change it. Owned by its aircraft (a child and in its rotor list).
class Rotor : public engine::Sprite {
public:
    // A rotor showing the frame at that position; null when the frame is not loaded.
    static engine::RefPtr<Rotor> createRotor(engine::Vec2 position, const std::string& frame, float speed);

    // Called by the aircraft every frame (dt in seconds).
    void update(float dt) override;

    float speed = 0;       // degrees per second
    float hubDistance = 0; // distance of the hub from the aircraft's origin
    float hubAngle = 0;    // counter-clockwise direction of the hub from the origin, radians

    // Public only for the create helper: use createRotor().
    Rotor() = default;
};
