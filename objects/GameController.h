#pragma once

#include "data/Level.h"
#include "data/LevelFileData.h"
#include "data/LevelRecord.h"
#include "data/TrafficData.h"
#include "engine/base/Math.h"
#include "engine/base/PropertyValue.h"
#include "objects/Player.h"

#include <string>
#include <vector>

namespace engine {
class Files;
}

// The incoming traffic controller of one game: when the next aircraft enters, which model
// it is, through which spot of which edge, for which runway, whether it is low on fuel; and
// in the combat modes when a friendly or an enemy auto-pilot aircraft comes instead, and on
// which route. It owns no scene objects: every decision goes to the running game
// (IncomingTraffic::running(), the game AppData names as currentGame), which announces the
// aircraft with a warning at the edge.
//
// Time: seconds of game time, the frame time times Playfield::GAME_SPEED_FAKTOR. Positions along
// an edge are fractions of the edge's length as the level file gives them; route points are
// fractions of the visible width (x) and height (y), y up.
//
// Random draws: engine::Random's 32-bit draw; to pick from a list is to take the element at
// (draw mod length). The order of the draws is part of the game (replays depend on it).
//
// The level's traffic files are read into their records (data/TrafficData.h), in reverse
// file order, so the schedule starts with the file's last step. Their faults are fatal data
// errors, found when the file is read rather than when a pick would fail in play; the one
// the controller adds is a model index outside "planes" (also one that the level's
// substitution would give).
//
// The playing scene owns the controller (one per game); the members are public and named as
// the game names them, for the scene's forwarding and for tests.
class GameController {
public:
    // One entry spot of the player's aircraft.
    struct IncomingData {
        Axis axis = BOTTOM;
        int planeIndex = 0;        // index into planeIds and runwayIds
        std::string planeId;       // planeIds[planeIndex]
        float position = 0;        // along the edge, a fraction of its length
        float inversePosition = 1; // 1 - position: where on the opposite edge the aircraft heads
        bool valid = true;         // false while an announced exit is near this spot
    };

    // One step of the spawn schedule.
    using IncomingTime = IncomingStepData;

    // Passed with each of the player's aircraft.
    struct IncomingExtras {
        bool lowOnFuel = false; // the aircraft enters low on fuel
        int fuel = 0;           // whole seconds of fuel of a low-fuel aircraft
    };

    // One route of an auto-pilot aircraft: a cubic Bézier curve laid in `steps` segments.
    using AutoPlaneIncomingPoints = AutoPlaneRouteData;

    // One friendly model and the runway it may land on.
    using FriendlyIncomingPlane = FriendlyModelData;

    // A spot on an edge that an object has announced it will leave through.
    struct InvalidIncomingPosition {
        Axis axis = BOTTOM;
        float position = 0; // on the scale of IncomingData::position
        long objectId = 0;
    };

    // Announced exits closer than this to a spot on the same edge make it invalid. Entry
    // positions are fractions of the edge, so one announcement closes its whole edge.
    static constexpr float INVALID_POSITION_RANGE = 1.2f;
    // Draws of getValidIncomingPosition before it takes its last draw anyway.
    static constexpr int POSITION_ATTEMPTS = 42;
    // Draws of addFriendlyPlane looking for a model of the route's runway.
    static constexpr int FRIENDLY_MODEL_ATTEMPTS = 100;
    // The longest wait for the first spawn decision of a game, so that its first aircraft
    // is on the map within 3 s (this wait and its marker's countdown) however slow the
    // schedule's first step is; every later wait is the schedule's own.
    static constexpr float FIRST_SPAWN_SECONDS = 0.8f;

    // TOP for "TOP" or "T", LEFT for "LEFT" or "L", RIGHT for "RIGHT" or "R", BOTTOM for any
    // other word.
    static Axis getAxis(const std::string& word);

    // Copies the level's record, turns enemies, friendlies and low fuel off and reads the
    // level's "incomings.xml" through `files` (the process-wide search unless told), which
    // must outlive the controller.
    explicit GameController(const LevelRecord& data);
    GameController(const LevelRecord& data, const engine::Files& files);

    // Reads "incomings.xml": models, runways, entry spots and the schedule.
    void readLevelData();
    // The controller's state from a traffic record.
    void setLevelData(const IncomingsData& data);
    // Turns friendly traffic on and reads "friendly-incomings.xml".
    void loadFriendlyData();
    // Turns enemy traffic on and reads the list form of "enemy-incomings.xml".
    void loadEnemyIncomings();
    // The level file's "lowOnFuel" (comma-separated countdown values) turns low-fuel aircraft
    // on and draws the first countdown; without it they are off.
    void setLowOnFuel(const LevelFileData& level);

    // A game starts or restarts: resetCounters(). The announced exits and the low-fuel
    // countdown carry over.
    void start();
    void resetCounters();
    // What a start carries over from the game before: an instant replay takes it from its
    // game's start, so its traffic comes as that game's did.
    struct CarriedState {
        std::vector<InvalidIncomingPosition> invalidPositions;
        int lowOnFuelCountdown = 0;
    };
    CarriedState getCarriedState() const { return {invalidPositions, lowOnFuelCountdown}; }
    void setCarriedState(const CarriedState& state);
    // Once per frame while the game is in play: counts the timers down and, when the next
    // aircraft is due, makes one spawn decision.
    void update(float dt);

    void addInvalidIncomingPosition(const InvalidIncomingPosition& position);
    void removeInvalidIncomingPositionsWithObjectId(long objectId);
    // Every spot valid, then every spot near an announced exit on its edge not.
    void resetValidIncomingPositions();

    // --- the steps of a spawn decision -------------------------------------------------
    // An index of `positions`: the first of up to 42 draws that is valid (and, on levels
    // 3, 4, 5, 8 and 9, not the last spot used); the 42nd draw when none is.
    int getValidIncomingPosition();
    // The next of the player's aircraft, with the level's model substitution when the
    // special timer has run out.
    void addPlane();
    void addEnemyPlane();
    void addFriendlyPlane();
    int getEnemyPlaneTurn();
    int getFriendlyPlaneTurn();
    int getNextLowOnFuelPlane();
    IncomingExtras getPlaneExtras();
    // After each of the player's aircraft: advances the schedule.
    void updateCounters();

    // The model index that the level's substitution puts in place of `planeIndex` for the
    // aircraft that comes after `spawned` aircraft of the schedule (itself if none).
    static int substitutePlaneIndex(Level level, int planeIndex, int spawned);

    // --- state, in declaration order ---------------------------------------------------
    std::vector<InvalidIncomingPosition> invalidPositions;
    int planesSpawned = 0;    // the player's aircraft the schedule brought in this game
    int remainingInStep = 0;  // aircraft left in the current step after the next one
    float specialTimer = 0;   // seconds until the next substitution may happen
    float nextSpawnTimer = 0; // seconds until the next spawn decision
    int stepIndex = 0;        // into schedule
    int lastPositionIndex = -1;
    int lastFriendlyRouteIndex = -1;
    int lastEnemyRouteIndex = -1;
    Level level = 0;
    int levelNumber = 0;
    int difficulty = 0;
    std::string levelName;
    std::string levelFolder;
    bool levelActive = false;
    std::vector<std::string> planeIds;
    std::vector<int> runwayIds; // one per entry of planeIds
    std::vector<IncomingTime> schedule;
    std::vector<IncomingData> positions;
    int enemyTurnCountdown = 0; // spawn decisions left until the next enemy
    bool enemiesEnabled = false;
    std::vector<std::string> enemyPlaneIds;
    std::vector<int> enemyTurns;
    std::vector<AutoPlaneIncomingPoints> enemyRoutes;
    int friendlyTurnCountdown = 0; // spawn decisions left until the next friendly
    bool friendliesEnabled = false;
    std::vector<FriendlyIncomingPlane> friendlyModels;
    std::vector<int> friendlyTurns;
    std::vector<AutoPlaneIncomingPoints> friendlyRoutes;
    bool lowOnFuelEnabled = false;
    int lowOnFuelCountdown = 0; // the player's aircraft left until the next low-fuel one
    std::vector<int> lowOnFuelTurns;

private:
    const engine::Files& files_;
};
