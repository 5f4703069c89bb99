#pragma once

#include "data/LevelRecord.h"
#include "data/WeaponType.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "game/Game.h"
#include "objects/Player.h"

#include <memory>
#include <string>
#include <vector>

class Airplane;
class Projectile;
class QuadTree;

// The playing scene of the combat levels. Everything of the classic game stays (routing,
// landing, contacts between aircraft, hazards); on top, the player's aircraft and the enemy
// aircraft carry weapons that fire by themselves at the other side, the projectiles fly and
// hit, and shot-down enemies are counted in the extra counter and in the level's record,
// which keeps three numbers: aircraft landed, enemy planes and enemy helicopters shot down.
//
// The aircraft fall into three lists: `aircraft` the player's (they collide, fire and are
// hit), `objects` the hazards and the friendly auto-pilot traffic (which collides with the
// player's aircraft but neither fires nor is hit), `enemyPlanes` the enemies (they fire at
// the player's aircraft and are hit by shots of every other side). Projectiles are tested
// through an index of their own, queried once per aircraft, so the hit test grows with the
// number of aircraft rather than with aircraft × projectiles; the enemies go into the main
// index too, so that the classic contact pass sees them.
//
// Ownership: the lists retain their objects; projectiles and enemies leave only through
// STATE_REMOVE and the clean-up. Main thread only.
class GameCombat : public Game {
public:
    // The combat layer for the level (init done, level not yet built); null when it cannot
    // be set up.
    static engine::RefPtr<GameCombat> create(const LevelRecord& data);

    // The base set-up, then weapons on.
    bool init(const LevelRecord& data) override;
    // Enemies go to enemyPlanes, every other auto-pilot aircraft to objects.
    void addAutoPilotPlane(const GameObject::IncomingObjectData& data,
                           const GameController::AutoPlaneIncomingPoints& points, Axis axis) override;
    GameObject* findObjectWithId(long objectId) override;
    bool displayExtraInformationOnGameOver() override;
    // "«:planes »:helicopters" of the enemies shot down.
    std::string getExtraCounter() override;
    // The three-number record; a message only when a value above 0 was beaten.
    bool displayNewRecordMessage() override;
    std::array<long, 3> resultCounters() const override;
    void removeDynamicObjects() override;
    // Stores the record (aircraft landed and the mode's two counts); true when a value above 0
    // was beaten. The alien mode counts other enemies with the same rule.
    bool storeRecord(long firstCount, long secondCount);
    // Projectile hits first (on the enemies, then on the player's), then the base pass.
    void checkCollisions() override;
    void updateQuadTrees() override;
    void cleanObjectsArray() override;
    void updateGameObjects(float dt) override;
    void stopGameObjects() override;
    // The base hazards, and the enemy schedule when the level asks for it.
    void setLevelExtras(const LevelFileData& level) override;
    void notifyPlaneShutDown(GameObject* aircraft, Projectile* projectile) override;
    void update(float dt) override;

    // --- what the weapons call ------------------------------------------------------------
    void addProjectile(WeaponType type, engine::Vec2 position, float angle, GameObject* shooter,
                       GameObject* target, int damage, float lifeTime, float speed) override;
    const std::vector<engine::RefPtr<GameObject>>& getTargetsOf(Player side) const override;
    // An enemy made in play (an alien fighter) joins enemyPlanes.
    void addEnemyAircraft(const engine::RefPtr<GameObject>& enemy) override;

    // Every armed aircraft of the player's, then every armed enemy, looks for targets.
    void checkFireSolution(float dt);
    // Every projectile not fired by `side` against the live aircraft of that side.
    void checkProjectilesVsTeam(Player side);

    // --- state ----------------------------------------------------------------------------
    std::vector<engine::RefPtr<Projectile>> projectiles; // in creation order
    std::vector<engine::RefPtr<GameObject>> enemyPlanes; // side ENEMY
    std::unique_ptr<QuadTree> projectilesQuadTree;

    // Public for the create helper and the tests' stand-ins; use create().
    GameCombat();
    ~GameCombat() override;

private:
    std::vector<GameObject*> projectileCandidates;
};
