#pragma once

#include "data/ExhaustData.h"
#include "engine/base/Ref.h"
#include "engine/scene/Sprite.h"

#include <vector>

// The flickering flames behind an aircraft's engines: one flame sprite a nozzle, children
// of this node, which is a child of the aircraft and turned with its heading by the
// aircraft. Each flame's anchor is its right edge (1, 0.5), so it grows backwards from the
// nozzle point (design units in the aircraft's frame, nose along +x).
//
// Every frame one random draw scales all flames together to between 80 % and 100 % of
// their size. Owned by its aircraft.
class EngineExhaust : public engine::Sprite {
public:
    // Flames for the model's nozzles; null when a flame's frame is not loaded.
    static engine::RefPtr<EngineExhaust> createEngineExhaust(const std::vector<ExhaustData>& emitters);

    // The flames of the list, from its last element to its first; false when a frame is
    // missing.
    bool start(const std::vector<ExhaustData>& emitters);
    // Called by the aircraft every frame.
    void update(float dt) override;

    float baseScale = 1.0f; // the asset scale
    float flicker = 0.2f;   // largest share of the size lost in a frame

    // Public only for the create helper: use createEngineExhaust().
    EngineExhaust() = default;
};
