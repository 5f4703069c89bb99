#pragma once

#include "engine/base/Math.h"
#include "engine/render/DrawNode.h"

// The mark left where a drag reached a runway of its aircraft's colour from the wrong end: a
// red ring with a cross, pointing the player at the spot the path was turned away. It stays
// for HOLD_SECONDS, fades over FADE_SECONDS and removes itself.
//
// Units: design units, y up, placed in the playfield's coordinates.
//
// Ownership: the scene adds it to its landing-label layer, which owns it; its own animation
// takes it out of that layer.
class RefusedLandingMark : public engine::DrawNode {
public:
    static constexpr const char* NAME = "refused-landing";
    static constexpr float RADIUS = 18;
    static constexpr float HOLD_SECONDS = 0.6f;
    static constexpr float FADE_SECONDS = 0.6f;
    static constexpr engine::Color4F COLOR{0.95f, 0.15f, 0.1f, 1.0f};

    // A started mark at `position`; null when the node's set-up fails.
    static engine::RefPtr<RefusedLandingMark> createMark(engine::Vec2 position);

    // Public only for the create helper: use createMark().
    RefusedLandingMark() = default;
};
