#pragma once

#include "data/GameObjType.h"
#include "engine/actions/Action.h"
#include "engine/base/Ref.h"
#include "engine/scene/Sprite.h"
#include "objects/GameObject.h"

#include <string>

// An aircraft's lights in night levels: navigation lights, landing lights ahead of the
// nose and a strobe that double-flashes every 3 s of game time. A child of the aircraft,
// turned with its heading by the aircraft; the three sprites sit where the model's
// definition puts them (design units in the aircraft's frame, nose along +x).
//
// Helicopters use the frames with the prefix "helo-", every other type the plain ones.
// Owned by its aircraft.
class PlaneLights : public engine::Sprite {
public:
    static constexpr const char* HELICOPTER_PREFIX = "helo-";

    // Lights for the model of data.planeId; null when a light frame is not loaded.
    static engine::RefPtr<PlaneLights> createPlaneLights(const GameObject::IncomingObjectData& data,
                                                         GameObjType type);

    // Builds the three sprites; false when a frame is missing.
    bool start(const GameObject::IncomingObjectData& data, GameObjType type);
    // Called by the aircraft every frame: counts down to the next flash in game time.
    void update(float dt) override;

    // The frame prefix of the type's lights.
    static std::string framePrefix(GameObjType type);

    float blinkInterval = 3.0f;                 // seconds of game time between flashes
    float blinkTimer = 0;                       // seconds to the next flash
    engine::Sprite* navigationLights = nullptr; // children of this node
    engine::Sprite* strobeLights = nullptr;     // transparent between flashes
    engine::Sprite* landingLights = nullptr;
    // The double flash, made once and run again for every flash.
    engine::RefPtr<engine::Action> strobeAction;

    // Public only for the create helper: use createPlaneLights().
    PlaneLights() = default;
};
