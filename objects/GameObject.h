#pragma once

#include "data/Collision.h"
#include "data/GameObjType.h"
#include "data/Geometrics.h"
#include "data/LevelFileData.h"
#include "engine/base/Math.h"
#include "engine/base/PropertyValue.h"
#include "engine/scene/Sprite.h"
#include "objects/Player.h"

#include <cstdint>
#include <string>
#include <vector>

class Projectile;

// Anything on the playfield that moves or can be hit: aircraft, airports and runways,
// clouds, tornadoes, obstacles, fires, projectiles and level decorations. A sprite node
// with the game's common state: a unique id, a side, a heading with a spring-damped turn,
// straight-line movement at a speed, collision circles with a box for the collision index,
// a damage capacity, and a life cycle that ends in STATE_REMOVE.
//
// Heading: radians, 0 along +x of the screen, positive angles turn CLOCKWISE on screen
// (y grows upwards), so heading a moves along (cos a, -sin a) and the picture is rotated
// clockwise by a × 180 / π degrees. Collision-circle offsets are counter-clockwise in the
// object's own frame. Positions and sizes are design units.
//
// Ownership: the scene's lists retain objects (RefPtr). Nothing deletes an object where it
// is found dead: its state becomes STATE_REMOVE and the scene's clean-up calls
// willBeDeleted() and lets go of it at the start of the next frame.
//
// The members are public and named as the game's description names them: the scene, the
// passes and the subclasses read and set them directly, every frame. The circles alone are
// read-only (`collisions`): the setters keep collidable, the reach and the placed centres
// that the overlap test relies on in step with them.
class GameObject : public engine::Sprite {
public:
    // Life-cycle states. STATE_STARTED and STATE_REMOVE mean the same for every class; the
    // others are the aircraft's, named here because the base turn reads them. Subclasses may
    // use further values of their own.
    static constexpr int STATE_FLYING = 0;
    static constexpr int STATE_STARTED = 1;
    static constexpr int STATE_IN_TORNADO = 2;
    static constexpr int STATE_CRASHED = 3;
    static constexpr int STATE_LANDING = 4;
    static constexpr int STATE_FALLING = 5;
    static constexpr int STATE_REMOVE = 9;

    // Edge sentinels of IncomingObjectData: x is checked first, y only when x is none.
    static constexpr float ENTRY_LEFT = -4;
    static constexpr float ENTRY_RIGHT = -2;
    static constexpr float ENTRY_TOP = -1;
    static constexpr float ENTRY_BOTTOM = -3;

    // One object entering the playfield, as the traffic controller describes it.
    struct IncomingObjectData {
        float x = 0;     // entry x, or ENTRY_LEFT / ENTRY_RIGHT
        float y = 0;     // entry y, or ENTRY_TOP / ENTRY_BOTTOM
        float angle = 0; // initial heading
        std::string planeId;
        int runwayId = -1; // runway colour to land on; -1 = none
        Player player = USER;
    };

    // Id of the next object made; starts at 1 and is never reset while the process runs.
    static inline int32_t OBJECT_ID = 1;

    // A plain object without picture (level decorations): zero box, no circles, started.
    // Null when the sprite set-up fails.
    static engine::RefPtr<GameObject> createGameObject();

    // Resets the common state; every creator calls it once right after construction.
    // Returns the sprite set-up's result.
    bool start();

    // --- virtual operations ---------------------------------------------------
    // Called by the scene just before the object leaves its lists; subclasses detach helpers.
    virtual void willBeDeleted() {}
    // Turns the heading by delta radians and shows it on the node.
    virtual void rotate(float delta);
    // Called by the scene on every object when the game ends.
    virtual void stop() {}
    // A projectile used up the damage capacity.
    virtual void damageDestroy(Projectile* projectile);

    // Per frame: game time, then movement and turn.
    void update(float dt) override;

    // --- heading and movement -------------------------------------------------
    void setInitialDirection(double a);
    // Moves along `direction`, keeps USER objects on screen or lets the others leave it,
    // then turns.
    void updateLineal(float dt);
    // The spring-damped turn towards targetAngle (spinning instead in a tornado or while a
    // helicopter falls).
    void updateRotation(float dt);
    // USER objects bounce off the visible edges.
    void checkScreenBoundaries();
    // Others leave once they are past an edge by rSize, but never in their first 2 s.
    void checkLeavingScreen();
    void leaveScreen();

    // Places the object from a level entry's placement: "x" (LEFT, CENTER, RIGHT or a design
    // x that is centred on wider screens), "y" (TOP, MIDDLE, BOTTOM or a number), then the
    // offsets when the entry has them.
    void setInitialPosition(const PlacementData& placement);

    // --- collision shape ------------------------------------------------------
    void setCollisions(std::vector<Collision> circles);
    void setCollision(const Collision& circle);
    // A square around the circles: ±(largest distance + radius). Kept as it is when the
    // object has no circles.
    void setQuadTreeBoundingBoxFromCollisions();
    void setQuadTreeBoundinBox(const Geometrics::Rectangle& box);
    // How far the circles reach from the position at any heading: the largest
    // distance + radius, 0 without circles.
    float getCollisionReach() const { return reach_; }
    // The circles themselves (the same as `collisions`, without going through the reference).
    const std::vector<Collision>& getCollisions() const { return circles_; }
    // The circles' centres in the world for the current position and heading, in the order
    // of `collisions` (Collision::placedAt of each). Kept until the object moves or turns,
    // since the collision pass asks for them once per candidate pair.
    const engine::Vec2* getPlacedCircles() const;

    // --- damage and aim -------------------------------------------------------
    // Subtracts a projectile's hit damage; only a negative remainder (0 survives) destroys
    // the object through damageDestroy(projectile).
    void takeDamage(float hitDamage, Projectile* projectile);
    engine::Vec2 getTargetPosition() const { return getPosition() + targetOffset; }
    void setTargetOffset(engine::Vec2 offset) { targetOffset = offset; }

    // --- state, in declaration order ------------------------------------------
    double timeAlive = 0;     // game seconds since start(); grows by dt × GAME_SPEED_FAKTOR
    float damage = 0;         // remaining damage capacity
    bool dynamic = false;     // belongs to the running game, not to the level's scenery
    std::string definitionId; // id of the definition record (an aircraft's model id)
    Player player = USER;
    bool alive = false;         // takes part in collisions
    bool showsWarning = false;  // receives proximity warnings
    bool raisesWarning = false; // causes proximity warnings on others
    bool collidable = false;    // has at least one collision circle
    int32_t objectId = 0;
    float angle = 0;                           // heading, clockwise
    float targetAngle = 0;                     // heading the object turns towards
    float angularVelocity = 0;                 // heading change of this frame: radians per FRAME
    float forwardAngleSpring = 0;              // spring constant of the turn
    float forwardAngleDamping = 0.05f;         // damping of the turn, a factor per frame
    float rTouch = 0;                          // touch radius
    float rWarning = 0;                        // proximity radius
    float rSize = 0;                           // size radius: margin for entering and leaving the screen
    Geometrics::Rectangle quadTreeBoundingBox; // relative to the position
    engine::Vec2 direction{1, 0};              // unit vector of movement
    bool leaving = false;                      // left the screen
    float speed = 0;                           // design units per second of game time
    float speedFactor = 1.0f;                  // this frame's speed multiplier (clouds)
    bool hasWeapons = false;
    GameObjType type = OBJ_DECORATION;
    int state = STATE_STARTED;
    // Circles in the object's own frame. Read-only: setCollisions and setCollision change
    // them and keep collidable and the reach in step.
    const std::vector<Collision>& collisions = circles_;
    engine::Vec2 targetOffset; // position + this is where others aim
    float fallSpin = 0;        // target-heading drift while a plane falls, rad/s

    // Public only so the create helpers can reach it: use createGameObject().
    GameObject() = default;

protected:
    // The heading arithmetic of rotate() without showing it: subclasses that turn child
    // nodes instead of themselves call this, then rotate what they show by headingDegrees().
    void turnHeading(float delta);
    float headingDegrees() const { return angle * 180 / Geometrics::PI; }

private:
    void circlesChanged();

    std::vector<Collision> circles_;
    float reach_ = 0;
    mutable std::vector<engine::Vec2> placed_;
    mutable engine::Vec2 placedPosition_;
    mutable float placedAngle_ = 0;
    mutable bool placedValid_ = false;
};
