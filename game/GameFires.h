#pragma once

#include "data/LevelRecord.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "game/Game.h"

#include <string>
#include <vector>

class FireFighterWaterDrop;
class ForestFire;

// The playing scene of the fire-fighting levels. The classic game stays (the player routes
// and lands every aircraft); on top, forest fires break out without warning at random
// times in the level's fire areas and grow, every aircraft is a fire-fighter
// (FireFighterPlane) that releases water by itself whenever it flies over a fire, and the
// water (FireFighterWaterDrop) falls point by point: each point that lands on a fire takes
// power from it, and a fire whose power drops below zero is put out and counted. The extra
// counter shows the fires put out; the level's record keeps aircraft landed and fires.
//
// The level's "fires.xml" (FiresData) gives the cap on fires present at once, the outbreak
// time and its spread, and the fire areas; the timing and the areas are kept as statics of
// ForestFire, which draws the outbreaks from them. Outbreak times and places are drawn from
// the engine's random source once the game has noted its start, so the instant replay and
// a recorded session bring the same fires back at the same moments.
//
// Layers: fires in the lowest layer (below the path drawing and the aircraft), water in
// the layer below the aircraft. Timers run on game time (dt × GAME_SPEED_FAKTOR).
// Ownership: `fires` and `waterDrops` retain their objects; fires leave through
// STATE_REMOVE and the clean-up, water once it has ended. Main thread only.
class GameFires : public Game {
public:
    // The fire layer for the level (init done, level not yet built); null when it cannot be
    // set up.
    static engine::RefPtr<GameFires> create(const LevelRecord& data);

    // Fires and water of the last game gone, the base start, then the outbreak timer and
    // one fire at once.
    void startGame() override;
    // Every fire removed, then the base retry.
    void retryGame() override;
    // The base set-up, the flame frames, then the level's fires.
    bool init(const LevelRecord& data) override;
    // The player's aircraft are fire-fighters.
    engine::RefPtr<Airplane> makePlane(const GameObject::IncomingObjectData& data) override;
    bool displayExtraInformationOnGameOver() override;
    // The "fires-down" text with the fires put out.
    std::string getExtraCounter() override;
    // The record (aircraft landed, fires put out); a message only when a value above 0 was
    // beaten.
    bool displayNewRecordMessage() override;
    std::array<long, 3> resultCounters() const override;
    void removeDynamicObjects() override;
    // The fire-fighters over a fire release water, then the base pass.
    void checkCollisions() override;
    void cleanObjectsArray() override;
    void updateGameObjects(float dt) override;
    // Stops the flames. The aircraft are left as they are.
    void stopGameObjects() override;
    // The base hazards; every model of the traffic must be a fire-fighter.
    void setLevelExtras(const LevelFileData& level) override;
    // A fire was put out by the aircraft's water.
    void notifyFireDown(unsigned long aircraftId) override;
    // The fire with that objectId, or null.
    virtual ForestFire* findFireWithId(long objectId);
    // The base frame, then the water and the outbreak timer; nothing unless a game is in
    // play.
    void update(float dt) override;

    // --- what the fire-fighters and their water call -------------------------------------
    void addDrop(unsigned long aircraftId, float fadeTime, float minSegment, float strokeWidth,
                 engine::Color3B color, const std::string& textureFile, float dropTime,
                 float dropPower) override;
    // Every live fire checks whether the point fell in it.
    void putFireDown(engine::Vec2 point, float power, unsigned long aircraftId) override;

    // A fire at `position` (pulled inside the screen), unless maxFires fires are present.
    void addForestFire(engine::Vec2 position);
    // Reads the level's "fires.xml" (a broken file is a fatal data error naming it and the
    // key).
    void loadLevelDataExtra();
    // Every fire off the playfield and out of the list at once.
    void removeFiresFromGame();

    // --- state ----------------------------------------------------------------------------
    std::vector<engine::RefPtr<ForestFire>> fires;                // in outbreak order
    std::vector<engine::RefPtr<FireFighterWaterDrop>> waterDrops; // in release order
    int maxFires = 0;
    float fireTimer = 0; // game seconds to the next outbreak

    // Public for the create helper and the tests' stand-ins; use create().
    GameFires();
    ~GameFires() override;

private:
    std::vector<GameObject*> fireCandidates;
};
