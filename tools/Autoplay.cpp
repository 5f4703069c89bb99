#include "tools/Autoplay.h"

#include "app/AppData.h"
#include "data/Collision.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scheduler.h"
#include "game/Game.h"
#include "objects/Airplane.h"
#include "objects/Airport.h"
#include "objects/PathControl.h"
#include "objects/Runway.h"
#include "progress/GameStatistics.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>

using engine::Vec2;

namespace {

const char* const SCHEDULE_KEY = "autoplay";

// The steady clock does not jump when the system time is set, so differences between two readings
// are never negative.
double nowMicros()
{
    using namespace std::chrono;
    return double(duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count()) / 1000.0;
}

} // namespace

// Fills in only what the caller left open: level 1 and a fixed seed, so that a run without options
// can be repeated.
engine::LaunchOptions Autoplay::prepare(engine::LaunchOptions options)
{
    if (!options.has(Game::LEVEL_OPTION)) options.gameOptions.push_back({Game::LEVEL_OPTION, "1"});
    if (!options.seed) options.seed = DEFAULT_SEED;
    return options;
}

// Level and seed are kept for the summary line; the game gets its own from the launch options. The
// node serves as the target under which the callback is scheduled.
Autoplay::Autoplay(int levelNumber, uint64_t seed, float seconds)
    : level_(levelNumber), seed_(seed), seconds_(seconds), node_(engine::Node::create())
{
}

// The scheduled callback holds this object's address, so it has to be taken out before the object
// goes. The director may already be gone by then.
Autoplay::~Autoplay()
{
    if (engine::Director* director = engine::Director::getInstance())
        director->getScheduler()->unscheduleAllForTarget(node_.get());
}

// Interval 0 with the largest repeat count asks for a call on each frame without end. The waiting
// times in this class are counted in those calls.
void Autoplay::attach()
{
    engine::Director::getInstance()->getScheduler()->schedule([this](float) { step(); }, node_.get(), 0,
                                                              std::numeric_limits<unsigned>::max(), 0, false,
                                                              SCHEDULE_KEY);
}

void Autoplay::send(engine::PlatformEvent::Kind kind, int touchId, Vec2 location)
{
    engine::PlatformEvent event = engine::PlatformEvent::touch(kind, touchId, location);
    engine::Platform* platform = engine::Platform::getRunning();
    if (!platform) {
        // Driven without a platform (a test stepping the director itself): straight in.
        engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
        if (kind == engine::PlatformEvent::Kind::TOUCH_BEGAN)
            dispatcher->dispatchTouchBegan(touchId, location);
        else if (kind == engine::PlatformEvent::Kind::TOUCH_MOVED)
            dispatcher->dispatchTouchMoved(touchId, location);
        else
            dispatcher->dispatchTouchEnded(touchId, location);
        return;
    }
    // A finger's samples reach the game between frames, through the platform, as a
    // window's would: so a recording of the bot's game holds them, and its replay hands
    // them over at the same moment.
    // A platform drops its hooks when it shuts down: a new one needs the hook again.
    if (hookedTo_ != platform) {
        hookedTo_ = platform;
        // The queue is swapped out before posting, so each event is handed over once and in the
        // order it was sent, and anything queued meanwhile waits for the next frame.
        platform->addFrameStartHook([this](engine::Platform& p) {
            std::vector<engine::PlatformEvent> events;
            events.swap(outbox_);
            for (const engine::PlatformEvent& e : events)
                p.post(e);
        });
    }
    outbox_.push_back(event);
}

void Autoplay::finish()
{
    if (done_) return;
    done_ = true;
    if (active_) {
        send(engine::PlatformEvent::Kind::TOUCH_ENDED, touchId_, finger_);
        active_ = false;
    }
    stopped_ = true;
    engine::Director::getInstance()->end();
}

void Autoplay::finishAtGameOver()
{
    engine::Platform* platform = engine::Platform::getRunning();
    if (!platform || Game::gameStatus == Game::STATUS_GAME_OVER) {
        finish();
        return;
    }
    // The game stores the games played, the landings and the record as it shows its end
    // overlay, after a delay; the director is paused from then on, so a frame hook, not the
    // scheduler, sees that moment. The bot plays no more meanwhile.
    if (done_) return;
    done_ = true;
    if (active_) {
        send(engine::PlatformEvent::Kind::TOUCH_ENDED, touchId_, finger_);
        active_ = false;
    }
    platform->addFrameStartHook([this](engine::Platform&) {
        if (!stopped_ && Game::gameStatus == Game::STATUS_GAME_OVER) {
            stopped_ = true;
            engine::Director::getInstance()->end();
        }
    });
}

void Autoplay::step()
{
    double now = nowMicros();
    if (lastTick_ >= 0) stepMicros_.add(now - lastTick_);
    lastTick_ = now;
    ++frames_;
    if (done_) return;

    Game* game = AppData::getInstance()->currentGame;
    if (!game) return;
    if (Game::gameStatus == Game::STATUS_CRASHED || Game::gameStatus == Game::STATUS_GAME_OVER) {
        crashed_ = true;
        noteResult(*game);
        finishAtGameOver();
        return;
    }
    if (Game::gameStatus != Game::STATUS_PLAYING) {
        // The first game opens with the how-to-play card, which a tap puts away.
        if (Game::gameStatus == Game::STATUS_IDLE && frames_ % TAP_FRAMES == 0) {
            const engine::Size size = engine::Director::getInstance()->getVisibleSize();
            const Vec2 centre(size.width / 2, size.height / 2);
            send(engine::PlatformEvent::Kind::TOUCH_BEGAN, nextTouchId_, centre);
            send(engine::PlatformEvent::Kind::TOUCH_ENDED, nextTouchId_++, centre);
        }
        return;
    }
    ++playFrames_;
    // The frame drawn last was one of play too (the first may still show what came before).
    if (const engine::Renderer* renderer = engine::Director::getInstance()->getRenderer();
        renderer && playFrames_ > 1)
        draws_.push_back(renderer->getLastFrameStats().drawCalls);
    noteResult(*game);
    if (float(playFrames_) / FRAMES_PER_SECOND >= seconds_) {
        finish();
        return;
    }
    if (playFrames_ % FINGER_FRAMES != 0) return;
    if (active_)
        advanceStroke(*game);
    else
        decide(*game);
}

std::vector<Autoplay::Task> Autoplay::tasks(Game& game)
{
    const auto& tracks = planner_.tracks();
    std::vector<Task> list;
    for (const auto& candidate : game.userAircraft) {
        auto* aircraft = dynamic_cast<Airplane*>(candidate.get());
        if (!aircraft) continue;
        if (aircraft->state != GameObject::STATE_FLYING && aircraft->state != GameObject::STATE_IN_TORNADO)
            continue;
        Vec2 touch;
        if (!AutoplayPlanner::touchPoint(game, *aircraft, touch)) continue;
        auto found = tracks.find(aircraft->objectId);
        if (found == tracks.end()) continue;
        const AutoplayPlanner::Track& track = found->second;
        auto routed = routedAt_.find(aircraft->objectId);
        uint64_t since =
            routed == routedAt_.end() ? std::numeric_limits<uint64_t>::max() : playFrames_ - routed->second;
        int32_t with = 0;
        int conflict = planner_.firstConflict(track, with);

        // While a tornado still holds it, any path drawn is torn off at once.
        if (aircraft->state == GameObject::STATE_IN_TORNADO && inTornado(game, *aircraft)) continue;

        Task task;
        task.aircraft = aircraft;
        task.conflictAt = conflict;
        if (aircraft->state == GameObject::STATE_IN_TORNADO || !track.routed) {
            task.need = Need::LOOSE;
            // Flying loose grows more pressing the longer it lasts: nobody knows where it
            // goes after the next few seconds.
            uint64_t loose =
                since != std::numeric_limits<uint64_t>::max() ? since : uint64_t(aircraft->timeAlive * 60);
            int waited = int(std::min<uint64_t>(loose / LOOSE_FRAMES_PER_SAMPLE, URGENT_SAMPLES));
            task.urgency = std::min(conflict >= 0 ? conflict : URGENT_SAMPLES, URGENT_SAMPLES - waited);
        } else if (conflict >= 0 && conflict < ALERT_SAMPLES &&
                   (since >= SETTLE_FRAMES || conflict < URGENT_SAMPLES) &&
                   !recentlyFailed(aircraft->objectId, conflict)) {
            // Of two of ours, the one not yet cleared to land gives way.
            auto other = tracks.find(with);
            if (track.landing && other != tracks.end() && other->second.user && !other->second.landing &&
                other->second.routed && conflict >= URGENT_SAMPLES / 2)
                continue;
            task.need = Need::CONFLICT;
            task.urgency = conflict;
        } else if (!track.landing && track.firm < HOLD_END_SAMPLES) {
            task.need = Need::HOLD_ENDING;
            task.urgency = track.firm;
        } else if (!track.landing && since >= SETTLE_FRAMES) {
            // A hunter in its pass is not brought in while there is something to hunt.
            if (hunters_.count(aircraft->objectId) && planner_.hasPrey()) continue;
            auto tried = triedAt_.find(aircraft->objectId);
            if (tried != triedAt_.end() && playFrames_ - tried->second < HOLD_RETRY_FRAMES) continue;
            task.need = Need::RETRY;
            // The longest waiting first; low on fuel before all.
            task.urgency =
                1000 - int(std::min<uint64_t>(since / 60, 500)) - (aircraft->extras.lowOnFuel ? 500 : 0);
        } else {
            continue;
        }
        list.push_back(task);
    }
    std::stable_sort(list.begin(), list.end(),
                     [](const Task& a, const Task& b) { return a.urgency < b.urgency; });
    return list;
}

// Holds back an aircraft for FAILED_FRAMES after a fruitless plan, but not once its conflict is
// closer than half of URGENT_SAMPLES.
bool Autoplay::recentlyFailed(int32_t objectId, int conflictAt) const
{
    auto failed = failedAt_.find(objectId);
    return failed != failedAt_.end() && playFrames_ - failed->second < FAILED_FRAMES &&
           conflictAt >= URGENT_SAMPLES / 2;
}

bool Autoplay::inTornado(Game& game, Airplane& aircraft)
{
    for (const auto& object : game.objects)
        if (object->type == OBJ_TORNADO && object->alive &&
            Collision::checkCollision(&aircraft, object.get()))
            return true;
    return false;
}

void Autoplay::decide(Game& game)
{
    planner_.observe(game, nullptr, 0);
    int plans = 0;
    for (const Task& task : tasks(game)) {
        if (plans++ >= PLANS_PER_SAMPLE) break;
        Airplane& aircraft = *task.aircraft;
        bool retry = task.need == Need::RETRY;
        if (retry) triedAt_[aircraft.objectId] = playFrames_;
        AutoplayPlanner::Plan plan = planner_.plan(game, aircraft, retry, mayHunt(game, aircraft));
        if (!plan.valid || plan.finger.size() < 2) continue;
        if (retry && !plan.hunt && (!plan.lands || plan.conflictAt >= 0)) continue;
        if (task.need == Need::CONFLICT && plan.conflictAt >= 0 && plan.conflictAt <= task.conflictAt + 3) {
            // Nothing better for now: let the others have their turn for a while.
            failedAt_[aircraft.objectId] = playFrames_;
            continue;
        }
        strokeUrgency_ = task.conflictAt >= 0 ? std::min(task.urgency, task.conflictAt) : task.urgency;
        noteHunt(plan);
        startStroke(std::move(plan));
        return;
    }
}

bool Autoplay::mayHunt(Game& game, const Airplane& aircraft)
{
    if (game.level != Game::LEVEL_ALIENS) return false;
    for (auto it = hunters_.begin(); it != hunters_.end();) {
        const bool present = std::any_of(game.userAircraft.begin(), game.userAircraft.end(),
                                         [&](const auto& a) { return a->objectId == *it; });
        it = present ? std::next(it) : hunters_.erase(it);
    }
    return hunters_.count(aircraft.objectId) || int(hunters_.size()) < MAX_HUNTERS;
}

void Autoplay::noteHunt(const AutoplayPlanner::Plan& plan)
{
    if (plan.hunt)
        hunters_.insert(plan.objectId);
    else
        hunters_.erase(plan.objectId);
}

void Autoplay::startStroke(AutoplayPlanner::Plan plan)
{
    stroke_ = std::move(plan);
    // Point 0 goes out with the touch-down below, so the moves begin at 1. This is why decide()
    // asks for at least two points.
    strokeAt_ = 1;
    touchId_ = nextTouchId_++;
    finger_ = stroke_.finger.front();
    routedAt_[stroke_.objectId] = playFrames_;
    triedAt_[stroke_.objectId] = playFrames_;
    active_ = true;
    send(engine::PlatformEvent::Kind::TOUCH_BEGAN, touchId_, finger_);
}

void Autoplay::advanceStroke(Game& game)
{
    // The aircraft is looked up by id at each sample, because it may have left the game since the
    // stroke began.
    auto found = std::find_if(game.userAircraft.begin(), game.userAircraft.end(),
                              [&](const auto& a) { return a->objectId == stroke_.objectId; });
    // With releaseAfter 5 the points 1 to 5 are sent as moves, and the finger lifts at the next
    // sample.
    bool last = strokeAt_ >= stroke_.finger.size() || int(strokeAt_) > stroke_.releaseAfter;
    if (found == game.userAircraft.end() || last) {
        send(engine::PlatformEvent::Kind::TOUCH_ENDED, touchId_, finger_);
        active_ = false;
        // Stamped again at the end, so the settling time runs from the finished path and not from
        // the first touch.
        routedAt_[stroke_.objectId] = playFrames_;
        return;
    }
    // Another aircraft about to meet trouble matters more than the rest of a long line: lift
    // the finger (the aircraft keeps what was drawn) and see to it.
    // A stroke that is itself seeing to trouble is drawn to its end.
    if (strokeUrgency_ >= URGENT_SAMPLES && strokeAt_ % 2 == 0 &&
        stroke_.releaseAfter - int(strokeAt_) > INTERRUPT_SAMPLES) {
        // Turns the points already drawn into elapsed frames and then into planner samples,
        // rounded down, so the planner knows how far the stroke has come.
        const int frames = int(strokeAt_) * FINGER_FRAMES;
        planner_.observe(
            game, &stroke_,
            int(float(frames) * AutoplayPlanner::FRAME_SECONDS / AutoplayPlanner::SAMPLE_SECONDS));
        for (const auto& [id, track] : planner_.tracks()) {
            if (!track.user || id == stroke_.objectId || id < 0) continue;
            int32_t with = 0;
            int conflict = planner_.firstConflict(track, with);
            // Trouble with the aircraft being drawn is no reason to stop, nor is any that lies
            // half of URGENT_SAMPLES or more ahead.
            if (conflict < 0 || conflict >= URGENT_SAMPLES / 2 || with == stroke_.objectId) continue;
            send(engine::PlatformEvent::Kind::TOUCH_ENDED, touchId_, finger_);
            // With no stroke active, the next finger sample goes to decide(), which ranks all
            // aircraft afresh.
            active_ = false;
            routedAt_[stroke_.objectId] = playFrames_;
            return;
        }
    }
    finger_ = stroke_.finger[strokeAt_++];
    send(engine::PlatformEvent::Kind::TOUCH_MOVED, touchId_, finger_);
}

void Autoplay::noteResult(Game& game)
{
    const GameStatistics* statistics = game.getStatistics();
    if (!statistics) return;
    landed_ = statistics->getPlanesLanded();
    combat_ = game.level == Game::LEVEL_COMBAT || game.level == Game::LEVEL_ALIENS;
    motherships_ = statistics->getAlienMotherShipsShutDown();
    shotDown_ =
        statistics->getEnemyPlanesShutDown() + statistics->getEnemyHelicoptersShutDown() + motherships_;
    fires_ = game.level == Game::LEVEL_FIRES;
    firesDown_ = statistics->getFiresDown();
}

std::string Autoplay::summary() const
{
    const double mean = stepMicros_.mean();
    const double p99 = stepMicros_.percentile(0.99);
    char draws[96] = "draws not counted";
    if (!draws_.empty()) {
        std::vector<unsigned> sorted = draws_;
        std::sort(sorted.begin(), sorted.end());
        std::snprintf(draws, sizeof draws, "draws median %u max %u", sorted[sorted.size() / 2],
                      sorted.back());
    }
    // The combat levels add the enemies shot down after the landings.
    char shotDown[32] = "";
    if (combat_) std::snprintf(shotDown, sizeof shotDown, ", shot down %d", shotDown_);
    // The alien levels count the motherships apart: they are what the level is about.
    char motherships[32] = "";
    if (combat_ && motherships_ > 0)
        std::snprintf(motherships, sizeof motherships, " (motherships %d)", motherships_);
    // The fire levels add the fires put out.
    char firesDown[32] = "";
    if (fires_) std::snprintf(firesDown, sizeof firesDown, ", fires out %d", firesDown_);
    char line[384];
    std::snprintf(
        line, sizeof line,
        "autoplay level %d seed %llu: landed %d%s%s%s, crashed %s at %.1f s, frames %llu, step mean %.0f "
        "us p99 %.0f us, %s",
        level_, static_cast<unsigned long long>(seed_), landed_, shotDown, motherships, firesDown,
        crashed_ ? "yes" : "no", double(playFrames_) / FRAMES_PER_SECOND,
        static_cast<unsigned long long>(frames_), mean, p99, draws);
    return line;
}
