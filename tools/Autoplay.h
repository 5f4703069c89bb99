#pragma once

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/platform/Platform.h"
#include "tools/AutoplayPlanner.h"
#include "tools/StepHistogram.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {
class Node;
}
class Airplane;
class Game;

// The bot behind `--autoplay`: plays a level through the touch handlers a finger reaches,
// by handing touches to the running platform, never by steering aircraft itself. It only
// reads the game (aircraft, their paths, runways, clouds, tornadoes, obstacles, the
// announcements at the edges) to decide where to draw.
//
// A finger is sampled every FINGER_FRAMES frames and moves at most AutoplayPlanner::FINGER_STEP
// design units between two samples, as a hand would; one stroke is drawn at a time. Between
// strokes the bot looks 50 s ahead with AutoplayPlanner and sees to the aircraft that need it
// most: one about to come too close to another aircraft or an obstacle (or into a tornado);
// one flying loose (just arrived, thrown out of its path by a tornado once the tornado lets
// go, or at the end of its path); one whose holding loop runs out; and, every
// HOLD_RETRY_FRAMES, one holding that could now land clear of all traffic. Each gets the
// stroke the planner finds best: the soonest landing that keeps clear of everything
// (low-fuel aircraft within their fuel, sending holding aircraft out of their way), else a
// holding loop where it stays clear longest. A long stroke that is not itself seeing to
// trouble is cut short when another aircraft is about to meet some.
//
// Positions are design units of the playfield, y up; time is frames of one fixed step
// (1/60 s of game time). It runs from a callback the director's scheduler calls once per
// step, on a node it owns, and asks the director to end after the game time given or, when
// the game is lost, once the game-over overlay shows (the end-of-game writes are done);
// then summary() tells what happened.
class Autoplay {
public:
    static constexpr const char* OPTION = "--autoplay";
    static constexpr const char* SECONDS_OPTION = "--seconds";
    static constexpr int FINGER_FRAMES = AutoplayPlanner::FINGER_FRAMES;
    static constexpr float FRAMES_PER_SECOND = 60;
    static constexpr int DEFAULT_SECONDS = 120;
    static constexpr uint64_t DEFAULT_SEED = 1;
    // A conflict this many planner samples ahead is seen to now.
    static constexpr int ALERT_SAMPLES = 48;
    // A hold whose loop has fewer samples than this left is drawn anew.
    static constexpr int HOLD_END_SAMPLES = 16;
    // Frames between two tries to bring a holding aircraft in.
    static constexpr int HOLD_RETRY_FRAMES = 45;
    // Frames a freshly drawn path is left alone unless a conflict is nearer than
    // URGENT_SAMPLES.
    static constexpr int SETTLE_FRAMES = 30;
    static constexpr int URGENT_SAMPLES = 16;
    // An aircraft flying loose counts one sample more urgent for every this many frames.
    static constexpr int LOOSE_FRAMES_PER_SAMPLE = 30;
    // A stroke with more finger samples than this still to go is cut short for an aircraft
    // in trouble.
    static constexpr int INTERRUPT_SAMPLES = 8;
    // Plans computed at most per finger sample.
    static constexpr int PLANS_PER_SAMPLE = 3;
    // Frames an aircraft whose conflict found no way out waits before it is planned again
    // (unless the conflict comes nearer than half URGENT_SAMPLES).
    static constexpr int FAILED_FRAMES = 30;
    // Frames between two taps on a card that waits for one.
    static constexpr int TAP_FRAMES = 30;
    // Armed aircraft sent after the motherships at once (alien mode); the other armed ones
    // land as usual.
    static constexpr int MAX_HUNTERS = 3;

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
    // "autoplay level N seed K: landed L, crashed yes|no at T s, frames F, step mean M us p99 P us,
    // draws median D max X": the draw calls of the frames drawn in play ("draws not counted"
    // when nothing is drawn, as with --no-gl).
    std::string summary() const;
    // The draw calls of each frame drawn while the game was in play.
    const std::vector<unsigned>& drawsPerFrame() const { return draws_; }

private:
    enum class Need { LOOSE, CONFLICT, HOLD_ENDING, RETRY };
    struct Task {
        Airplane* aircraft = nullptr;
        Need need = Need::LOOSE;
        int urgency = 0; // planner samples; less is sooner
        int conflictAt = -1;
    };

    // Looks ahead and starts the stroke the most pressing aircraft needs, if any.
    void decide(Game& game);
    std::vector<Task> tasks(Game& game);
    static bool inTornado(Game& game, Airplane& aircraft);
    // The last plan for its conflict found nothing better, a short while ago.
    bool recentlyFailed(int32_t objectId, int conflictAt) const;
    void startStroke(AutoplayPlanner::Plan plan);
    void advanceStroke(Game& game);
    void finish();
    // After a crash: plays no more, and ends the run once the game-over overlay is up.
    void finishAtGameOver();
    // One finger sample, handed to the running platform at the start of the next frame.
    void send(engine::PlatformEvent::Kind kind, int touchId, engine::Vec2 location);
    // The game's landings (and, in combat, its shoot-downs) for the summary.
    void noteResult(Game& game);
    // Alien mode: whether the aircraft may be sent after a mothership (it already hunts, or
    // there is room for one more hunter); forgets hunters that are gone.
    bool mayHunt(Game& game, const Airplane& aircraft);
    // Notes whether the stroke about to be drawn is a hunt.
    void noteHunt(const AutoplayPlanner::Plan& plan);

    int level_;
    uint64_t seed_;
    float seconds_;
    engine::RefPtr<engine::Node> node_;
    bool active_ = false;
    AutoplayPlanner planner_;
    AutoplayPlanner::Plan stroke_; // the plan being drawn
    size_t strokeAt_ = 0;          // next finger sample of it
    int strokeUrgency_ = 0;        // of the task it sees to
    int touchId_ = 0;
    engine::Vec2 finger_;
    int nextTouchId_ = 1;
    std::map<int32_t, uint64_t> routedAt_; // object id → frame its path was drawn
    std::map<int32_t, uint64_t> triedAt_;  // object id → frame of the last try to land it
    std::map<int32_t, uint64_t> failedAt_; // object id → frame its conflict last found no way out
    std::set<int32_t> hunters_;            // object ids whose last stroke was a hunt
    uint64_t frames_ = 0;
    uint64_t playFrames_ = 0;
    int landed_ = 0;
    bool combat_ = false; // the summary adds the shoot-downs
    int motherships_ = 0; // of them, alien motherships
    int shotDown_ = 0;    // enemy planes, helicopters and motherships
    bool fires_ = false;  // the summary adds the fires put out
    int firesDown_ = 0;
    bool crashed_ = false;
    bool done_ = false;    // plays no more
    bool stopped_ = false; // asked the director to end
    StepHistogram stepMicros_;
    std::vector<unsigned> draws_;
    double lastTick_ = -1;
    std::vector<engine::PlatformEvent> outbox_;
    engine::Platform* hookedTo_ = nullptr; // the platform that hands the outbox over
};
