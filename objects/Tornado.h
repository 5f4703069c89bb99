#pragma once

#include "engine/base/Ref.h"
#include "objects/GameObject.h"

// A tornado: it grows out of the ground where its warning stood, wanders over the playfield
// on a smoothly changing course read from 3-D simplex noise, and after about two minutes
// shrinks and vanishes. While it is more than half grown it is `alive`, and an aircraft that
// touches it is thrown into a spin on a random course and loses its path
// (Airplane::planeCrashed); smaller, it is harmless.
//
// Course: the noise at (x / W, y / H, noiseZ) of the visible size W × H gives the angle
// 2π × noise, counter-clockwise from +x; noiseZ creeps on by 0.001 a frame, so the course
// turns slowly. A tornado that leaves one edge comes back at the opposite one, and from then
// on reads the noise mirrored along that axis, which keeps its course continuous across the
// jump.
//
// Time: growth, shrinking, movement and age follow dt × Playfield::GAME_SPEED_FAKTOR; the noise's
// creep is per frame and the funnel's spin per real second, so neither speeds up with the
// game. Units: design units and seconds; `speed` is the ground speed at full size (movement
// scales with the size); the funnel spins in degrees per second, clockwise as node rotation.
//
// Pictures: the lower funnel (three parts and a shadow, all of the frame "tornado") are
// children of the tornado, which the scene's tornado layer holds below the aircraft; the
// upper funnel `top` lives in the scene's cloud layer, above the aircraft, and follows the
// tornado. The tornado owns `top` (retained) and takes it off that layer when it goes.
// The scene's list `objects` retains the tornado.
class Tornado : public GameObject {
public:
    // States of a tornado besides STATE_FLYING (active) and STATE_REMOVE.
    static constexpr int STATE_APPEARING = 7;
    static constexpr int STATE_VANISHING = 8;

    // The scene's schedule: a warning that a tornado comes, GENERATION_TIME × (1 ± up to
    // GENERATION_TIME_OFFSET) seconds after the last one went; each lives LIFE_TIME ×
    // (1 ± up to LIFE_TIME_OFFSET) seconds once grown.
    static constexpr double GENERATION_TIME = 30.0;
    static constexpr double GENERATION_TIME_OFFSET = 0.25;
    static constexpr double LIFE_TIME = 120.0;
    static constexpr double LIFE_TIME_OFFSET = 0.25;

    static constexpr const char* FRAME = "tornado";

    // A new tornado, appearing (size 0); null when its pictures cannot be made. The scene
    // places it, adds it to its tornado layer and to `objects`.
    static engine::RefPtr<Tornado> createTornado();

    // A place in the middle three quarters of the visible area, each way, at random.
    static engine::Vec2 getRandomPosition();

    // Seconds of game time before the warning of tornado k (tornadoCount down to 1) of a
    // game with `tornadoCount` of them: GENERATION_TIME ÷ tornadoCount ÷ k ± up to 25 %,
    // so they arrive one after another within the first GENERATION_TIME.
    static float getFirstWarningDelay(int tornadoCount, int k);
    // Seconds before the warning of the next tornado after one has gone: GENERATION_TIME
    // ± up to 25 %.
    static float getNextWarningDelay();

    // The definition's speed and circles, the initial values, then willAppear().
    bool start();
    // Starts growing from nothing, harmless.
    void willAppear();
    // Shrunk to nothing: taken off the playfield and reported to the running game
    // (tornadoGone), which schedules the next one.
    void didDisappear();
    void addGraphics();
    // Course, movement, wrap-around and the funnel's spin and wobble of one frame.
    void updateGraphics(float dt);
    // Past an edge by half the upper funnel's size and heading out, it comes back at the
    // opposite one.
    void checkScreenBoundaries();

    void update(float dt) override;
    void willBeDeleted() override;

    // --- state, in declaration order ---------------------------------------------------
    float tornadoScale = 0;
    float maxScale = 1.0f;
    float minScale = 0.0f;
    float dangerScale = 0.5f;    // above this size the tornado collides
    float scaleSpeed = 0.25f;    // size change per second of game time while growing or shrinking
    float deviceScale = 1.0f;    // the asset scale
    double lifeTime = LIFE_TIME; // game seconds spent active before it shrinks
    float noiseZ = 0;            // third noise coordinate, [0, 1)
    int mirrorX = 1;             // −1 once it has wrapped round sideways an odd number of times
    int mirrorY = 1;
    float wobblePhase = 0;    // radians
    float wobbleStep = 0.1f;  // radians per frame
    float spinSpeed = 250.0f; // degrees per second
    float wobbleSmall = 5.0f;
    float wobbleLarge = 10.0f;
    engine::RefPtr<engine::Sprite> top; // upper funnel, in the scene's cloud layer
    engine::Sprite* part1 = nullptr;    // lower funnel, children
    engine::Sprite* part2 = nullptr;
    engine::Sprite* part3 = nullptr;
    engine::Sprite* shadow = nullptr;
    engine::Vec2 courseDirection; // unit vector of the last step; none before the first

    // Public only so the create helper can reach it: use createTornado().
    Tornado() = default;

private:
    // Shows the current size on the node and the upper funnel.
    void showScale();
};
