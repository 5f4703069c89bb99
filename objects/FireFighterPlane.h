#pragma once

#include "engine/base/Ref.h"
#include "objects/Airplane.h"

class ForestFire;

// An aircraft of a fire-fighting level: an ordinary aircraft of the player's that, whenever
// it touches a fire and its drop is ready, releases water for dropTime seconds (the scene
// lays the trail, FireFighterWaterDrop) and then needs dropInterval more seconds before the
// next release. The three values come from the fire-fighter extras of the model's
// definition (PlaneData::fireFighter); a model without them never releases water.
//
// Timing: the cooldown runs on game time (dt × GAME_SPEED_FAKTOR); the first release is
// possible dropInterval seconds after the aircraft came in. Ownership as for Airplane.
class FireFighterPlane : public Airplane {
public:
    // Fade time, least segment and width of the trail every release lays.
    static constexpr float WATER_FADE_TIME = 4.0f;
    static constexpr float WATER_MIN_SEGMENT = 1.0f;
    static constexpr float WATER_STROKE_WIDTH = 70.0f;
    static constexpr const char* WATER_TEXTURE = "textures-trails/water-drop.png";

    // A started aircraft set up from the entry; null when a sprite of its model cannot be
    // made. A model id without definition is a fatal data error.
    static engine::RefPtr<FireFighterPlane> createFireFighterPlane(const IncomingObjectData& data);

    // The aircraft of the entry (Airplane::setData), then its water.
    bool setup(const IncomingObjectData& data);
    // The collision pass found the aircraft over a fire: water is released when the drop is
    // ready. The fire itself plays no part: the water lands where it falls.
    void dropOverFire(ForestFire* fire);
    // One more fire put out by this aircraft's water; the new count.
    int updateFiresDownRanking();

    void update(float dt) override;

    // --- state ------------------------------------------------------------------------
    float dropTime = 0;     // seconds one release lays water
    float dropInterval = 0; // seconds of pause after a release
    float dropPower = 0;    // power each landing point takes from a fire
    float dropCooldown = 0; // a release is possible below 0
    int firesDown = 0;
    bool carriesWater = false; // the model has the fire-fighter extras

    // Public only so the create helper can reach it: use createFireFighterPlane().
    FireFighterPlane() = default;
};
