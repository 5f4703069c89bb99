#pragma once

#include "data/LevelRecord.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "game/GameCombat.h"
#include "objects/AlienMothership.h"

#include <string>
#include <vector>

// The playing scene of the alien levels: a combat scene (weapons, projectiles and
// shoot-downs as there) into which alien motherships come on the level's schedule. Each one
// opens a portal somewhere in one of the level's incoming areas, flies for the level's first
// airport, stops now and then to launch fighters, and blocks the airport once it is there.
// At most maxMotherships are on the playfield or waiting to come at any time: a mothership
// counts from the moment it is scheduled until its wreck hits the ground, and only then is
// the next one scheduled. The extra counter and the record's second and third numbers are
// the enemy planes and the motherships shot down.
//
// The schedule is the dictionary form of the level's "enemy-incomings.xml"
// (AlienIncomingsData); the incoming areas are placed on the visible area when the level is
// set up. Timers run on game time (dt × GAME_SPEED_FAKTOR); the random draws are the
// engine's, so a replay brings the motherships back where and when they came.
class GameAliens : public GameCombat {
public:
    // The alien layer for the level (init done, level not yet built); null when it cannot
    // be set up.
    static engine::RefPtr<GameAliens> create(const LevelRecord& data);

    // A new schedule up to the cap, then the base start.
    void startGame() override;
    // The combat set-up, then the level's mothership schedule.
    bool init(const LevelRecord& data) override;
    // "∑:planes ∏:motherships" of the enemies shot down.
    std::string getExtraCounter() override;
    // The record (aircraft landed, enemy planes, motherships); a message only when a value
    // above 0 was beaten.
    bool displayNewRecordMessage() override;
    std::array<long, 3> resultCounters() const override;
    void removeDynamicObjects() override;
    void checkCollisions() override;
    void cleanObjectsArray() override;
    void setLevelExtras(const LevelFileData& level) override;
    void notifyPlaneShutDown(GameObject* aircraft, Projectile* projectile) override;
    // The mothership timers, then the combat frame; nothing unless a game is in play.
    void update(float dt) override;
    // A wreck hit the ground: one fewer, and the schedule is topped up again.
    void alienMothershipShutDown() override;

    // Reads the schedule of the level's "enemy-incomings.xml" (a broken file is a fatal
    // data error naming it and the key).
    void loadLevelDataExtra();
    // A mothership at `position`, aimed at the first airport, with the level's launches.
    void addAlienMothership(engine::Vec2 position);
    // A mothership at a random point of a random incoming area.
    void addIncomingAlienMothership();
    // Schedules motherships until the cap is reached.
    void startTimers();
    // Spelled as the motherships call it; the same as alienMothershipShutDown().
    void AlienMothershipShutDown() { alienMothershipShutDown(); }

    // --- state ----------------------------------------------------------------------------
    float mothershipIncomingTimeMin = 0, mothershipIncomingTimeMax = 0;
    float launchFightersTimeMin = 0, launchFightersTimeMax = 0;
    std::vector<int> launchFightersProbability;
    std::vector<AlienMothership::IncomingArea> incomingPositions;
    int maxMotherships = 0;
    int mothershipCount = 0;             // on the playfield or scheduled
    std::vector<float> mothershipTimers; // game seconds to each scheduled one

    // Public for the create helper and the tests' stand-ins; use create().
    GameAliens() = default;
};
