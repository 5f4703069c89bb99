#include "tools/Autoplay.h"

#include "app/AppData.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scheduler.h"
#include "game/Game.h"
#include "objects/Airplane.h"
#include "objects/Airport.h"
#include "objects/Geometrics.h"
#include "objects/PathControl.h"
#include "objects/Runway.h"
#include "progress/GameStatistics.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numeric>

using engine::Vec2;

namespace {

const char* const SCHEDULE_KEY = "autoplay";

float dot(Vec2 a, Vec2 b)
{
    return a.x * b.x + a.y * b.y;
}

double nowMicros()
{
    using namespace std::chrono;
    return double(duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count()) / 1000.0;
}

} // namespace

engine::LaunchOptions Autoplay::prepare(engine::LaunchOptions options)
{
    if (!options.has(Game::LEVEL_OPTION)) options.gameOptions.push_back({Game::LEVEL_OPTION, "1"});
    if (!options.seed) options.seed = DEFAULT_SEED;
    return options;
}

Autoplay::Autoplay(int levelNumber, uint64_t seed, float seconds)
    : level_(levelNumber), seed_(seed), seconds_(seconds), node_(engine::Node::create())
{
}

Autoplay::~Autoplay()
{
    if (engine::Director* director = engine::Director::getInstance())
        director->getScheduler()->unscheduleAllForTarget(node_.get());
}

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
        if (kind == engine::PlatformEvent::Kind::TOUCH_BEGAN) dispatcher->dispatchTouchBegan(touchId, location);
        else if (kind == engine::PlatformEvent::Kind::TOUCH_MOVED) dispatcher->dispatchTouchMoved(touchId, location);
        else dispatcher->dispatchTouchEnded(touchId, location);
        return;
    }
    // A finger's samples reach the game between frames, through the platform, as a
    // window's would: so a recording of the bot's game holds them, and its replay hands
    // them over at the same moment.
    if (!hooked_) {
        hooked_ = true;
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
        send(engine::PlatformEvent::Kind::TOUCH_ENDED, stroke_.touchId, stroke_.finger);
        active_ = false;
    }
    engine::Director::getInstance()->end();
}

void Autoplay::step()
{
    double now = nowMicros();
    if (lastTick_ >= 0) stepMicros_.push_back(now - lastTick_);
    lastTick_ = now;
    ++frames_;
    if (done_) return;

    Game* game = AppData::getInstance()->currentGame;
    if (!game) return;
    if (Game::gameStatus == Game::STATUS_CRASHED || Game::gameStatus == Game::STATUS_GAME_OVER) {
        crashed_ = true;
        if (game->getStatistics()) landed_ = game->getStatistics()->getPlanesLanded();
        finish();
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
    if (game->getStatistics()) landed_ = game->getStatistics()->getPlanesLanded();
    if (float(playFrames_) / FRAMES_PER_SECOND >= seconds_) {
        finish();
        return;
    }
    if (playFrames_ % SAMPLE_FRAMES != 0) return;

    Vec2 detour;
    Airplane* plane = pickConflict(*game, detour);
    if (active_) {
        // Two aircraft closing in matter more than the line being drawn: lift the finger
        // (the aircraft keeps what was drawn) and see to them.
        if (!plane || plane->objectId == stroke_.objectId) {
            advanceStroke(*game);
            return;
        }
        send(engine::PlatformEvent::Kind::TOUCH_ENDED, stroke_.touchId, stroke_.finger);
        active_ = false;
    }
    std::deque<Vec2> waypoints;
    if (plane) {
        waypoints = route(*game, *plane);
        if (!waypoints.empty()) waypoints.push_front(detour);
    } else {
        plane = pickAircraft(*game);
        if (!plane) return;
        waypoints = route(*game, *plane);
    }
    if (waypoints.empty()) return;
    stroke_ = Stroke{nextTouchId_++, plane->objectId, plane->getPosition(), std::move(waypoints)};
    routedAt_[plane->objectId] = playFrames_;
    active_ = true;
    send(engine::PlatformEvent::Kind::TOUCH_BEGAN, stroke_.touchId, stroke_.finger);
}

void Autoplay::advanceStroke(Game& game)
{
    auto found = std::find_if(game.userAircraft.begin(), game.userAircraft.end(),
                              [&](const auto& a) { return a->objectId == stroke_.objectId; });
    if (found == game.userAircraft.end() || stroke_.waypoints.empty()) {
        send(engine::PlatformEvent::Kind::TOUCH_ENDED, stroke_.touchId, stroke_.finger);
        active_ = false;
        return;
    }
    Vec2 target = stroke_.waypoints.front();
    Vec2 delta = target - stroke_.finger;
    float distance = delta.length();
    if (distance <= MAX_STEP) {
        stroke_.finger = target;
        stroke_.waypoints.pop_front();
    } else {
        stroke_.finger += delta * (MAX_STEP / distance);
    }
    send(engine::PlatformEvent::Kind::TOUCH_MOVED, stroke_.touchId, stroke_.finger);
    if (stroke_.waypoints.empty()) {
        send(engine::PlatformEvent::Kind::TOUCH_ENDED, stroke_.touchId, stroke_.finger);
        active_ = false;
    }
}

Airplane* Autoplay::pickAircraft(Game& game)
{
    Airplane* best = nullptr;
    double bestScore = std::numeric_limits<double>::max();
    for (const auto& candidate : game.userAircraft) {
        auto* plane = dynamic_cast<Airplane*>(candidate.get());
        if (!plane || plane->state != GameObject::STATE_FLYING || plane->landingSequence != 0) continue;
        if (plane->runwayId < 0 || !runwayFor(game, *plane)) continue;
        auto routed = routedAt_.find(plane->objectId);
        if (routed != routedAt_.end() && playFrames_ - routed->second < REPICK_FRAMES) continue;
        // A path still being flown is left alone; one run out (or taken away) is drawn anew.
        PathControl::Path* path = PathControl::Path::findPathWithObjectId(plane->objectId);
        if (path && path->canBeContinued()) continue;
        // Only aircraft well inside the playfield can be touched reliably.
        Vec2 p = plane->getPosition();
        const PathControl::Rectangle& limits = game.pathLimits;
        if (p.x < limits.minX + 10 || p.y < limits.minY + 10 || p.x > limits.maxX - 10 || p.y > limits.maxY - 10)
            continue;
        int near = 0;
        for (const auto& other : game.aircraft) {
            if (other.get() == plane) continue;
            if ((other->getPosition() - p).length() < 3 * plane->rWarning + 60) ++near;
        }
        double score = plane->timeAlive - 8.0 * near;
        if (score < bestScore) {
            bestScore = score;
            best = plane;
        }
    }
    return best;
}

Airplane* Autoplay::pickConflict(Game& game, Vec2& detour)
{
    std::vector<Airplane*> flying;
    for (const auto& candidate : game.userAircraft) {
        auto* plane = dynamic_cast<Airplane*>(candidate.get());
        // Aircraft cleared to land still fly their path until they touch down, and collide.
        if (plane && plane->state == GameObject::STATE_FLYING) flying.push_back(plane);
    }
    for (size_t i = 0; i < flying.size(); ++i) {
        for (size_t j = i + 1; j < flying.size(); ++j) {
            Airplane* a = flying[i];
            Airplane* b = flying[j];
            Vec2 apart = a->getPosition() - b->getPosition();
            float distance = apart.length();
            if (distance > a->rWarning + b->rWarning + CONFLICT_MARGIN || distance < 1) continue;
            // The slower one (a helicopter) or else the newer one gives way.
            bool aGives = a->speed != b->speed ? a->speed < b->speed : a->timeAlive < b->timeAlive;
            Airplane* gives = aGives ? a : b;
            Vec2 away = (aGives ? apart : -apart) / distance;
            auto routed = routedAt_.find(gives->objectId);
            if (routed != routedAt_.end() && playFrames_ - routed->second < CONFLICT_REPICK_FRAMES) continue;
            if (!runwayFor(game, *gives)) continue;
            detour = gives->getPosition() + away * DETOUR_DISTANCE;
            const PathControl::Rectangle& limits = game.pathLimits;
            detour.x = std::clamp(detour.x, limits.minX + 15, limits.maxX - 15);
            detour.y = std::clamp(detour.y, limits.minY + 15, limits.maxY - 15);
            return gives;
        }
    }
    return nullptr;
}

Runway* Autoplay::runwayFor(Game& game, Airplane& plane) const
{
    Runway* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const auto& airport : game.airports) {
        for (const auto& runway : airport->getRunways()) {
            if (runway->id != plane.runwayId || !runway->isOpen()) continue;
            float d = (runway->getAbsolutePosition() - plane.getPosition()).length();
            if (d < bestDistance) {
                bestDistance = d;
                best = runway.get();
            }
        }
    }
    return best;
}

std::deque<Vec2> Autoplay::route(Game& game, Airplane& plane) const
{
    Runway* runway = runwayFor(game, plane);
    if (!runway) return {};
    Vec2 landing = runway->getAbsolutePosition();
    if (plane.type == OBJ_HELICOPTER) return {landing};

    // A plane touches down heading along the runway: headings are clockwise from +x.
    float heading = runway->currentAngle + Geometrics::PI;
    Vec2 along(std::cos(heading), -std::sin(heading));
    Vec2 approach = landing - along * APPROACH_DISTANCE;
    Vec2 p = plane.getPosition();
    std::deque<Vec2> points;
    if (dot(p - approach, along) > 0) {
        // Coming from the far end or alongside: round the runway's side the plane is on,
        // out to the approach line, then in.
        Vec2 side(-along.y, along.x);
        float s = dot(p - landing, side) >= 0 ? 1.0f : -1.0f;
        Vec2 wide = side * (s * APPROACH_DISTANCE * 0.8f);
        if (dot(p - landing, along) > 0) points.push_back(landing + along * 60 + wide);
        points.push_back(approach + wide);
    }
    points.push_back(approach);
    points.push_back(landing);
    points.push_back(landing + along * 30);
    // Keep the drawing inside the area paths may use.
    const PathControl::Rectangle& limits = game.pathLimits;
    for (Vec2& point : points) {
        point.x = std::clamp(point.x, limits.minX + 15, limits.maxX - 15);
        point.y = std::clamp(point.y, limits.minY + 15, limits.maxY - 15);
    }
    return points;
}

std::string Autoplay::summary() const
{
    std::vector<double> steps = stepMicros_;
    double mean = steps.empty() ? 0 : std::accumulate(steps.begin(), steps.end(), 0.0) / double(steps.size());
    double p99 = 0;
    if (!steps.empty()) {
        size_t at = std::min(steps.size() - 1, size_t(double(steps.size()) * 0.99));
        std::nth_element(steps.begin(), steps.begin() + long(at), steps.end());
        p99 = steps[at];
    }
    char line[256];
    std::snprintf(line, sizeof line,
                  "autoplay level %d seed %llu: landed %d, crashed %s at %.1f s, frames %llu, step mean %.0f us p99 %.0f us",
                  level_, static_cast<unsigned long long>(seed_), landed_, crashed_ ? "yes" : "no",
                  double(playFrames_) / FRAMES_PER_SECOND, static_cast<unsigned long long>(frames_), mean, p99);
    return line;
}
