#pragma once

#include "data/WeaponType.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "objects/AnimationBuilder.h"
#include "objects/GameObject.h"
#include "objects/IncomingTraffic.h"
#include "objects/PathControl.h"
#include "objects/Player.h"

#include "objects/RunwaySymbol.h"

#include <map>
#include <string>
#include <vector>

class Airplane;
class Projectile;
class Tornado;

namespace engine {
class Node;
}

// The running scene as the objects of the playfield reach it: the drawing layers by their
// role, the end of the game, explosions, the objects in play by id, the landing hand-over,
// the hazards' call-backs and the process-wide speed values every object reads in its
// per-frame update. The playing scene (Game) implements it and the game modes override what
// they change; the tests stand a recorder in for it without building a level.
//
// Units: design units, y up; game seconds. Nothing is owned through this interface: the
// scene owns its layers and objects, and `running()` names the scene from its set-up until
// it leaves the stage (main thread only).
class Playfield : public IncomingTraffic {
public:
    // The drawing layers of the playfield, bottom to top as the scene stacks them.
    enum class LayerRole {
        TORNADOES,          // below the aircraft: landing aircraft and those a tornado holds
        COLLISION_WARNINGS, // warning rings and proximity markers
        AIRCRAFT,
        MISSILES,
        FIRES,
        CLOUDS,
        UPPER_EXPLOSIONS,
        WARNINGS,       // incoming warnings and hazard warnings
        LANDING_LABELS, // floating labels over the playfield
    };

    // 1.0, or 2.0 while the speed control is fast; playfield timers advance by dt times this.
    static inline double GAME_SPEED_FAKTOR = 1.0;
    // The level's own speed.
    static inline double LEVEL_SPEED_FAKTOR = 1.0;
    // Factor of all aircraft movement and turning: LEVEL_SPEED_FAKTOR at game start,
    // GAME_SPEED_FAKTOR × LEVEL_SPEED_FAKTOR after a speed change.
    static inline double PLANES_SPEED_FAKTOR = 1.0;
    // Colour of each runway colour id, filled by the runways as the level builds them (a
    // later runway of the same id overwrites the colour). Read by the aircraft for their
    // tint and by the path drawing for the tip dots.
    static inline std::map<int, engine::Color3B> RUNWAY_COLOR;
    // The symbol of each runway colour id, filled beside RUNWAY_COLOR; read by the aircraft
    // and their edge markers.
    static inline std::map<int, RunwaySymbol::Shape> RUNWAY_SYMBOL;

    // The running scene, or null.
    static Playfield* running() { return current; }
    // The running scene's layer of that role, or null.
    static engine::Node* runningLayer(LayerRole role) { return current ? current->getLayer(role) : nullptr; }
    // Names `playfield` as the running scene (null: none runs).
    static void setRunning(Playfield* playfield) { current = playfield; }

    // The layer of that role; null when the scene has none (a scene still being built).
    virtual engine::Node* getLayer(LayerRole role) const = 0;
    // Ends the game after a crash; a second crash report while the game is no longer in
    // play changes nothing.
    virtual void endGame() = 0;
    // A one-shot explosion at a position in the layer the number names (0 the aircraft's,
    // 1 above them, -1 below them), at the scale times the asset scale.
    virtual void addExplosion(AnimationBuilder::Animations animation, engine::Vec2 position, int layer,
                              float scale) = 0;
    // The object in play with that objectId (aircraft first, then the other objects), or null.
    virtual GameObject* findObjectWithId(long objectId) = 0;
    // An aircraft was shot down.
    virtual void notifyPlaneShutDown(GameObject* aircraft, Projectile* projectile) = 0;
    // Whether aircraft build their weapons (the combat modes).
    virtual bool areWeaponsEnabled() const = 0;
    // The landing hand-over of a path reaching `point`: true when an airport gave the
    // aircraft a runway.
    virtual bool checkLandingSequence(Airplane* aircraft, PathControl::Path* path,
                                      PathControl::Point point) = 0;
    // A cloud of a random kind at (x, y), each a coordinate or a placement code of Cloud.
    virtual void addCloud(float x, float y) = 0;
    // A tornado has vanished.
    virtual void tornadoGone(Tornado* tornado) = 0;
    // An aircraft of the player's has flown another stretch of game time (the achievements
    // count the aircraft in the air by it).
    virtual void aircraftTimeReport(GameObject* aircraft) = 0;

    // --- combat: what the weapons call ------------------------------------------------
    // One projectile of that kind fired by `shooter` from `position` along the clockwise
    // heading `angle`; `target` is what a homing kind steers for. Modes without weapons
    // have nothing to fire.
    virtual void addProjectile(WeaponType type, engine::Vec2 position, float angle, GameObject* shooter,
                               GameObject* target, int damage, float lifeTime, float speed)
    {
    }
    // The aircraft that the weapons of an aircraft of `side` aim at: the player's for an
    // enemy, the enemies for everyone else. Empty in modes without weapons.
    virtual const std::vector<engine::RefPtr<GameObject>>& getTargetsOf(Player side) const
    {
        static const std::vector<engine::RefPtr<GameObject>> none;
        return none;
    }

    // --- what the objects made in play call --------------------------------------------
    // An object announced the spot of an edge it will leave through: the traffic brings no
    // aircraft in there until the object's announcements are withdrawn.
    virtual void addInvalidIncomingPosition(const GameController::InvalidIncomingPosition& position) {}
    virtual void removeInvalidIncomingPositionsWithObjectId(long objectId) {}
    // An enemy aircraft made in play (a fighter out of its mothership's bay) joins the
    // enemies, which the scene holds; its maker has put it into its layer. Modes without
    // enemies keep nothing.
    virtual void addEnemyAircraft(const engine::RefPtr<GameObject>& enemy) {}
    // An alien mothership's wreck has hit the ground.
    virtual void alienMothershipShutDown() {}

    // --- fire fighting: what the fire-fighters, their water and the fires call ------------
    // A fire-fighter aircraft releases water: a trail laid behind the aircraft `aircraftId`
    // for `dropTime` seconds, each point hanging `fadeTime` seconds in the air before it
    // lands with `dropPower`. Modes without fires have nothing to drop water on.
    virtual void addDrop(unsigned long aircraftId, float fadeTime, float minSegment, float strokeWidth,
                         engine::Color3B color, const std::string& textureFile, float dropTime,
                         float dropPower)
    {
    }
    // A point of water lands at `point`: every burning fire it falls in loses `power`.
    virtual void putFireDown(engine::Vec2 point, float power, unsigned long aircraftId) {}
    // A fire was put out by water of the aircraft `aircraftId` (which may be gone by now).
    virtual void notifyFireDown(unsigned long aircraftId) {}

protected:
    ~Playfield() = default;

private:
    static inline Playfield* current = nullptr;
};
