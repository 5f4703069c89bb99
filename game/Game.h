#pragma once

#include "engine/base/Math.h"
#include "objects/AnimationBuilder.h"

#include <map>

class GameObject;
class Projectile;

namespace engine {
class Node;
}

// The playing scene. What is here so far is the process-wide state of a game that every
// playfield object reads while it moves: the status of the current game and the speed
// factors. They are plain statics because the objects read them in their per-frame
// updates, where going through the running scene would cost a lookup per object.
//
// The layer itself (lists of objects, the frame loop, touch routing, overlays) joins this
// class when the playing scene is built; until then nothing here behaves like a game.
class Game {
public:
    // Values of gameStatus.
    static constexpr int STATUS_IDLE = 0;      // no game has started yet
    static constexpr int STATUS_PLAYING = 1;   // the game loop runs
    static constexpr int STATUS_PAUSED = 2;    // paused by the player
    static constexpr int STATUS_CRASHED = 3;   // a crash happened; the end overlay follows
    static constexpr int STATUS_GAME_OVER = 4; // the game-over or rating overlay is shown

    static inline int gameStatus = STATUS_IDLE;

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

    // --- what the playfield objects call on the running scene ---------------------------
    // Declared ahead of the scene so the objects can be written against it; the playing
    // scene defines them (until then Game is abstract, and tests stand in a double for it).

    // The object in play with that objectId (aircraft first, then the other objects), or
    // null. Used by the path drawing to find the aircraft of a path.
    virtual GameObject* findObjectWithId(long objectId) = 0;

    // Ends the game after a crash: an aircraft that touched another, or one of the
    // player's that fell to the ground.
    virtual void endGame() = 0;
    // Plays a one-shot explosion at a position (the scene's coordinates) in the layer the
    // number names (0 the aircraft's, 1 above the aircraft, -1 below them), at the scale
    // times the asset scale. Used by falling aircraft for their crash animations.
    virtual void addExplosion(AnimationBuilder::Animations animation, engine::Vec2 position, int layer,
                              float scale) = 0;
    // An aircraft was shot down by the projectile; the combat modes count and report it.
    virtual void notifyPlaneShutDown(GameObject* aircraft, Projectile* projectile) = 0;

    // --- what the application calls ------------------------------------------------------

    // Pauses a game in play (and only one in play) with the pause overlay on top; the
    // application calls it when the app goes to the background. The playing scene defines
    // it; a stand-in game has nothing to pause.
    virtual void pauseGame() {}

    // Aircraft build their weapons only when this is set (the combat modes set it).
    bool weaponsEnabled = false;
    // Layers of the playfield that objects put their pieces in. The scene layer creates
    // them and owns them as its children; null until it does.
    engine::Node* collisionWarningLayer = nullptr; // warning rings and proximity markers
    engine::Node* tornadoLayer = nullptr;          // below the aircraft: landing and falling ones
    engine::Node* landingLabelLayer = nullptr;     // floating labels over the playfield

    virtual ~Game() = default;
};
