#pragma once

#include "data/LevelFileData.h"
#include "engine/base/Math.h"
#include "engine/scene/Sprite.h"
#include "objects/GameObject.h"
#include "objects/RunwaySymbol.h"

#include <string>
#include <vector>

// One runway or helipad of an airport: a landing point with a capture circle, the runway's
// direction and roll-out length, a colour id that aircraft of that colour land on, and the
// light pictures that show whether it is open, whether aircraft of its colour are being
// steered (glow) and when a landing has just been assigned (flash).
//
// A child of its airport node and placed at the airport's content origin (the picture's
// bottom-left corner), so its light sprites sit where the level file puts them in the
// airport picture and turn with the airport. It derives from GameObject for the shared
// interface but is never started as one: no objectId, no movement, no per-frame update.
//
// Units: design units, y up. The landing point is given relative to the airport's position
// in world units. Angles are counter-clockwise radians; runwayAngle points from the landing
// point back against the landing aircraft's travel (the roll-out runs the other way).
//
// Ownership: the airport retains its runways and holds them as children; the light sprites
// are children of the runway, kept here as plain pointers.
class Runway : public GameObject {
public:
    static constexpr float DEFAULT_LANDING_TOLERANCE = 0.5235988f; // π / 6
    static constexpr uint8_t GLOW_OPACITY = 124;
    static constexpr float GLOW_FADE_TIME = 0.1f;
    static constexpr float FLASH_IN_TIME = 0.2f;
    static constexpr float FLASH_OUT_TIME = 0.1f;
    static constexpr int REFUSED_BLINKS = 3;
    static constexpr float REFUSED_BLINK_TIME = 0.16f; // in, and again out

    // A runway from the record of an entry of an airport's "runways" list (the record's
    // reader has checked the entry). Null when the engine's sprite set-up fails.
    static engine::RefPtr<Runway> createRunway(const RunwayData& data);

    // The colour of a colour name of the level files in the player's palette (the
    // "colourBlind" setting); white for any other text.
    static engine::Color3B colorForName(const std::string& name);
    // How far the symbol sits from a helipad's landing point, clear of the pad's letter.
    static constexpr engine::Vec2 PAD_SYMBOL_OFFSET{26, -26};
    static constexpr float SYMBOL_RADIUS = 13;

    // Paints the colour's symbol on the runway: half way down the roll-out, or beside the
    // landing point of a pad (no roll-out). `airportSize`: the airport picture's content size.
    void addSymbol(engine::Size airportSize);
    RunwaySymbol* getSymbol() const { return symbol; }

    // Takes the record's values (angles already in radians) and stores the colour in
    // Playfield::RUNWAY_COLOR and its symbol in Playfield::RUNWAY_SYMBOL.
    void setData(const RunwayData& data);

    // The landing point in the world: the airport's position plus the landing point's
    // distance along its direction turned by the airport node's rotation. A runway without
    // an airport is placed as if its airport stood unturned at the origin.
    engine::Vec2 getAbsolutePosition() const;
    // currentAngle = runwayAngle − the airport's (clockwise) heading.
    void updateRunwayAngle(float airportAngle);

    bool isOpen() const { return open; }
    bool isClose() const { return !open; }
    void openRunway();
    void closeRunway();

    void switchLightsOn();
    void switchLightsOff();
    // Counts aircraft of this colour being steered; the glow is up while there are any.
    void updateRelatedObjects(int delta);
    void resetRelatedObjects();
    // The short flash shown when a landing is assigned.
    void addLandingLights();
    // The lights blink REFUSED_BLINKS times when a drag reached this runway from the wrong
    // end, to show where it must be approached from.
    void flashRefused();
    // The glow and flash sprites of a "lights" entry: x, y[, rotation], name.
    void addLights(const RunwayData::Lights& lights);

    // --- state, in declaration order --------------------------------------------
    float landingPointDistance = 0; // from the airport's position
    float landingPointAngle = 0;    // from the airport's position, before its rotation
    float captureRadius = 0;
    float captureRadiusSquared = 0;
    float currentAngle = 0; // runwayAngle in the world
    float runwayAngle = 0;  // in the airport's frame
    float runwayDistance = 0;
    int id = 0; // colour id, key of Playfield::RUNWAY_COLOR
    float landingTolerance = DEFAULT_LANDING_TOLERANCE;
    float defaultLandingTolerance = DEFAULT_LANDING_TOLERANCE;
    bool open = true;
    std::string lightsName;
    RunwaySymbol* symbol = nullptr; // child once painted
    RunwaySymbol::Shape symbolShape = RunwaySymbol::CIRCLE;
    engine::Vec2 landingPoint; // the record's position: world units from the airport
    bool lightsOn = false;
    int relatedObjects = 0;
    engine::Sprite* lightsSprite = nullptr; // frame lightsName + "-on" or "-off"
    engine::Sprite* glowSprite = nullptr;   // shown while aircraft of the colour are steered
    engine::Sprite* flashSprite = nullptr;  // flashed when a landing is assigned

    // Public only so the create helper can reach it: use createRunway().
    Runway() = default;

private:
    // The runway lights of a "runwayLights" entry: x, y, name.
    void addRunwayLights(const RunwayData::RunwayLights& lights);
    // A light sprite of that frame at p, rotated; null (with a line on stderr) when the
    // frame is not loaded.
    engine::Sprite* addLightSprite(const std::string& frame, engine::Vec2 p, float rotation, uint8_t opacity);
};
