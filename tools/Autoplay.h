#pragma once

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/platform/Platform.h"

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

namespace engine {
class Node;
}
class Airplane;
class Game;
class Runway;

// The bot behind `--autoplay`: plays a level through the touch handlers a finger reaches,
// by handing touches to the director's event dispatcher, never by steering aircraft itself.
// It only reads the game (aircraft, runways, paths, status) to decide where to draw.
//
// A finger is sampled every SAMPLE_FRAMES frames and moves at most MAX_STEP design units
// between two samples, as a hand would. The bot picks one aircraft at a time (the newest
// arrivals first, sooner when another aircraft is near), puts the finger on it and draws a
// line to an open runway of its colour: for a plane via a point in front of the runway on
// its landing side, so it arrives lined up, round the runway's side when it comes from the
// far end; for a helicopter straight to its pad. Aircraft whose path ran out or was taken
// away are picked again. Two aircraft closing in on each other come first: the slower (or
// newer) one is sent off sideways before it is routed on, and a line being drawn is cut
// short for it. Routes are not checked against other aircraft's paths.
//
// Positions are design units of the playfield, y up; time is frames of one fixed step
// (1/60 s of game time). It runs from a callback the director's scheduler calls once per
// step, on a node it owns, and asks the director to end after the game time given or when
// the game is lost; then summary() tells what happened.
class Autoplay {
public:
    static constexpr const char* OPTION = "--autoplay";
    static constexpr const char* SECONDS_OPTION = "--seconds";
    static constexpr int SAMPLE_FRAMES = 3;
    static constexpr float MAX_STEP = 30;
    static constexpr float FRAMES_PER_SECOND = 60;
    // Distance in front of a runway's landing point of the point a plane is routed via.
    static constexpr float APPROACH_DISTANCE = 150;
    static constexpr int DEFAULT_SECONDS = 120;
    static constexpr uint64_t DEFAULT_SEED = 1;
    // Frames an aircraft is left alone after the bot drew its path.
    static constexpr int REPICK_FRAMES = 90;
    // Aircraft closer than their warning radii plus this are sent apart.
    static constexpr float CONFLICT_MARGIN = 30;
    static constexpr float DETOUR_DISTANCE = 90;
    static constexpr int CONFLICT_REPICK_FRAMES = 45;
    // Frames between two taps on a card that waits for one.
    static constexpr int TAP_FRAMES = 30;

    // The launch options the game should run with: --level 1 and a fixed seed unless given.
    static engine::LaunchOptions prepare(engine::LaunchOptions options);

    Autoplay(int levelNumber, uint64_t seed, float seconds);
    ~Autoplay();
    Autoplay(const Autoplay&) = delete;
    Autoplay& operator=(const Autoplay&) = delete;

    // Schedules the bot with the director; call before the application runs.
    void attach();

    // One step of the bot (what the scheduler calls).
    void step();

    int landed() const { return landed_; }
    bool crashed() const { return crashed_; }
    uint64_t frames() const { return frames_; }
    // "autoplay level N seed K: landed L, crashed yes|no at T s, frames F, step mean M us p99 P us"
    std::string summary() const;

private:
    struct Stroke {
        int touchId = 0;
        int32_t objectId = 0;
        engine::Vec2 finger;
        std::deque<engine::Vec2> waypoints;
    };

    Airplane* pickAircraft(Game& game);
    // Of two aircraft closing in on each other, the one that gives way, and the point it is
    // sent to first, away from the other.
    Airplane* pickConflict(Game& game, engine::Vec2& detour);
    std::deque<engine::Vec2> route(Game& game, Airplane& plane) const;
    Runway* runwayFor(Game& game, Airplane& plane) const;
    void advanceStroke(Game& game);
    void finish();
    // One finger sample, handed to the running platform at the start of the next frame.
    void send(engine::PlatformEvent::Kind kind, int touchId, engine::Vec2 location);

    int level_;
    uint64_t seed_;
    float seconds_;
    engine::RefPtr<engine::Node> node_;
    bool active_ = false;
    Stroke stroke_;
    int nextTouchId_ = 1;
    std::map<int32_t, uint64_t> routedAt_; // object id → frame its path was drawn
    uint64_t frames_ = 0;
    uint64_t playFrames_ = 0;
    int landed_ = 0;
    bool crashed_ = false;
    bool done_ = false;
    std::vector<double> stepMicros_;
    double lastTick_ = -1;
    std::vector<engine::PlatformEvent> outbox_;
    bool hooked_ = false;
};
