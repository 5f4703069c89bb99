#pragma once

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/scene/Sprite.h"
#include "objects/GameController.h"
#include "objects/GameObject.h"
#include "objects/Player.h"
#include "objects/RunwaySymbol.h"

#include <string>

namespace engine {
class Label;
}

// The marker at the screen edge where an aircraft is about to enter: the aircraft's icon,
// turned to its entry heading, inside a warning marker, both in the colour of its side. It
// pulses for two seconds, then has the running game bring the aircraft in and fades out
// over half a second. In low-fuel levels it also shows how many seconds of fuel the
// aircraft will have.
//
// Position: the playfield's coordinates, design units, y up; the node sits on the line of
// the entry heading, just inside the edge. Heading: clockwise radians (0 along +x, moving
// along (cos a, -sin a)), as GameObject's. Time: seconds of game time
// (dt × Playfield::GAME_SPEED_FAKTOR).
//
// The scene builds it in this order: createIncomingPlaneWarning, setRunwayId,
// calculateWarningPosition, startIncomingWarning, setExtras (the player's aircraft only),
// then adds it to its warning layer, which owns it. Marker, icon and fuel label are its
// children.
class IncomingWarning : public engine::Sprite {
public:
    static constexpr int PHASE_COUNTING = 0;
    static constexpr int PHASE_FADING = 1;

    static constexpr const char* MARKER_FRAME = "planeWarning";
    static constexpr engine::Color3B USER_COLOR{144, 171, 199};
    static constexpr engine::Color3B FRIENDLY_COLOR{149, 145, 137};
    static constexpr engine::Color3B ENEMY_COLOR{255, 69, 69};
    // The icon fills this share of the marker.
    static constexpr float ICON_SHARE = 0.75f;
    static constexpr float FUEL_FONT_SIZE = 20;
    static constexpr engine::Color3B FUEL_COLOR{144, 171, 199};
    static constexpr float FUEL_OUTLINE_WIDTH = 3;
    static constexpr engine::Vec2 FUEL_LABEL_POSITION{3, -7};

    // The colour of a side's marker and icon.
    static engine::Color3B sideColor(Player side);

    // A marker for the model and side, not started; null when the sprite set-up fails.
    static engine::RefPtr<IncomingWarning> createIncomingPlaneWarning(const std::string& planeId,
                                                                      Player side);

    void setRunwayId(int id) { runwayId = id; }
    void setPlayer(Player side) { player = side; }
    void setPlaneId(const std::string& id) { planeId = id; }

    // Entry point and heading of one of the player's aircraft: from its spot on one edge
    // towards the opposite spot on the opposite edge.
    void calculateWarningPosition(const GameController::IncomingData& data);
    // Entry point and heading of an auto-pilot aircraft: from the route's start towards the
    // end of its first segment. Keeps the route and its edge to hand on.
    void calculateWarningPosition(const GameController::AutoPlaneIncomingPoints& points);

    // Builds marker and icon, places the node and starts the countdown. A frame that is not
    // loaded leaves its picture out; the aircraft still comes on time.
    void startIncomingWarning();
    // Keeps the extras to hand on. For a low-fuel aircraft it works out the fuel seconds
    // from the distance to its runway and shows them; with no such runway the aircraft
    // comes without the low-fuel countdown.
    void setExtras(const GameController::IncomingExtras& incomingExtras);

    // Stops the per-frame update (the game ended).
    void stopIncomingWarning();
    // stopIncomingWarning(), then off the playfield.
    void removeIncomingWarning();

    void update(float dt) override;

    // Where the node goes for an entry point and heading: on the heading's line, `inset`
    // inside the edge that the entry's sentinel names (the entry itself for no sentinel).
    static engine::Vec2 placeInside(engine::Vec2 entry, float angle, float inset, engine::Size visible);

    // --- state, in declaration order -----------------------------------------------
    float iconMargin = 0.85f; // share of the marker's size kept inside the screen
    float baseScale = 0.75f;
    float fadeEnd = -0.5f;  // s: the timer value at which the faded marker goes
    float countdown = 2.0f; // s
    static constexpr float SYMBOL_RADIUS = 11;
    RunwaySymbol* symbol = nullptr; // child: the runway's symbol on a marker of the player's
    float pulseAmplitude = 0.1f;
    float pulseSpeed = 6.2831855f; // one pulse per second
    float timer = 0;               // s: counts down from countdown, then below 0 while fading
    int phase = PHASE_COUNTING;
    bool autoPilot = false;
    Player player = USER;
    engine::Vec2 entry; // with GameObject's edge sentinels
    int runwayId = -1;
    Axis axis = BOTTOM; // auto-pilot aircraft: the route's entry edge
    std::string planeId;
    float angle = 0; // the aircraft's entry heading
    GameController::AutoPlaneIncomingPoints autoPilotPoints;
    GameController::IncomingExtras extras;
    engine::Sprite* marker = nullptr; // children, not owned here
    engine::Sprite* icon = nullptr;
    engine::Label* fuelLabel = nullptr;

    // Public only for the create helper: use createIncomingPlaneWarning().
    IncomingWarning() = default;

private:
    // The countdown ran out: the running game brings the aircraft in.
    void timeUp();
};
