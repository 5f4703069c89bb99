#pragma once

#include "data/GameObjType.h"
#include "data/Level.h"

class GameObject;
class Projectile;

namespace engine {
class Store;
}

// The counts of one game: aircraft that entered and landed, projectiles fired and hits per
// weapon, enemies shot down by kind, forest fires put out. The playing scene and the game
// modes report every event here; the counts feed the score displays and the game-over
// overlay, every event goes on to the achievements, and when a game ends in a crash the
// weapon and enemy counts are added to the lifetime totals in the persistent store.
//
// Time: the game's elapsed seconds as the scene counts them. Kinds are GameObjType values;
// an object is an enemy when its side is ENEMY. Laser shots and hits are not counted.
//
// A plain class, one per playing scene, which owns it; start() clears it at every game
// start, retries included. The achievements are reached through a Listener (not owned).
class GameStatistics {
public:
    // What the achievements hear of a game. Every call comes after (or, for a shoot-down,
    // before) the count it reports has changed, with the same arguments the achievements
    // take.
    class Listener {
    public:
        virtual void updatePlanesInTheAir(long planesFlying) = 0;
        virtual void planeLanded(long landedThisGame, GameObject* aircraft, float time, Level level) = 0;
        virtual void friendlyPlaneGone(GameObject* aircraft, float time) = 0;
        virtual void enemyPlaneGone(GameObject* aircraft, float time) = 0;
        virtual void enemyPlaneShutDown(GameObject* object, float time, GameObject* projectile,
                                        Level level) = 0;
        virtual void fireDown(float time, unsigned long objectId, long ranking) = 0;

    protected:
        ~Listener() = default;
    };

    explicit GameStatistics(Level level);

    // Where the events go on to; null for nowhere. This is the one place the achievements
    // are attached: the playing scene hands the achievements here when it builds the level.
    void setListener(Listener* eventListener) { listener = eventListener; }

    // A game starts: every counter 0.
    void start(int levelNumber);

    // An aircraft entered the playfield (the player's, through the scene's addPlane).
    void planeArrived(GameObject* aircraft, float time);
    void planeLanded(GameObject* aircraft, float time);
    void friendlyPlaneGone(GameObject* aircraft, float time);
    void enemyPlaneGone(GameObject* aircraft, float time);
    // An object in STATE_REMOVE is dropped from the scene's lists: one that left the screen
    // is gone by its side (FRIENDLY or ENEMY; the player's count nothing). The scene calls
    // it for every aircraft it drops, and for the planes and helicopters among its other
    // objects.
    void aircraftRemoved(GameObject* aircraft, float time);
    // An enemy object was shot down: counted once in all, once by its kind. The projectile
    // is a GameObject whose type is its kind (a Projectile* converts), so the achievements
    // can tell a nuke; null when nothing was fired.
    void enemyPlaneShutDown(GameObject* object, float time, GameObject* projectile);
    // objectId put out the fire; ranking is how many fires it has put out now (0 when it
    // is no fire-fighter aircraft).
    void fireDown(float time, unsigned long objectId, long ranking);
    // A projectile was fired, or hit its target. The projectile is a GameObject whose type
    // is its kind (a Projectile* converts). Only shots of the player's side and hits on
    // enemies count.
    void projectileFire(GameObject* shooter, GameObject* projectile);
    void projectileHitObject(GameObject* target, GameObject* projectile);

    int getPlanesFlying() const { return planesFlying; }
    int getPlanesLanded() const { return planesLanded; }
    int getFiresDown() const { return firesDown; }
    int getEnemyPlanesShutDown() const { return enemyPlanesShutDown; }
    int getEnemyHelicoptersShutDown() const { return enemyHelicoptersShutDown; }
    int getAlienMotherShipsShutDown() const { return alienMotherShipsShutDown; }

    // A crash ended the game: this game's weapon and enemy counts are added to the stored
    // totals (all nine read first, then written in a fixed order).
    void updateParametersOnGameEnd();
    void updateParametersOnGameEnd(engine::Store& store);

    // --- state, in declaration order -----------------------------------------------
    Level level = 0;
    int levelNumber = 0;
    int planesFlying = 0; // entered in this game minus landed
    int planesLanded = 0;
    int bulletsFired = 0, rocketsFired = 0, missilesFired = 0, nukesFired = 0;
    int bulletsHitTarget = 0, rocketsHitTarget = 0, missilesHitTarget = 0, nukesHitTarget = 0;
    int enemiesShutDown = 0; // all kinds
    int enemyHelicoptersShutDown = 0;
    int enemyPlanesShutDown = 0;
    int alienMotherShipsShutDown = 0;
    int firesDown = 0;

private:
    // The fired or hit counter of a projectile kind; null for kinds not counted (lasers).
    int* firedCounter(GameObjType kind);
    int* hitCounter(GameObjType kind);

    Listener* listener = nullptr;
};
