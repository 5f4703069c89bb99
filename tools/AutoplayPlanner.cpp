#include "tools/AutoplayPlanner.h"

#include "app/AppData.h"
#include "data/PlaneData.h"
#include "engine/scene/Director.h"
#include "game/Game.h"
#include "game/GameAliens.h"
#include "game/GameCombat.h"
#include "game/GameFires.h"
#include "interface/GameInterface.h"
#include "objects/Airplane.h"
#include "objects/Airport.h"
#include "objects/AlienFighter.h"
#include "objects/AlienMothership.h"
#include "objects/Cloud.h"
#include "objects/FireFighterPlane.h"
#include "objects/ForestFire.h"
#include "objects/IncomingWarning.h"
#include "objects/Projectile.h"
#include "objects/Runway.h"
#include "objects/SimplexNoise.h"
#include "objects/Tornado.h"
#include "objects/Warning.h"
#include "objects/Weapon.h"

#include <algorithm>
#include <cmath>
#include <limits>

using engine::Vec2;
using PathControl::Path;
using PathControl::Point;

namespace {

// Finger samples of one stroke at most.
constexpr size_t MAX_FINGER_SAMPLES = 400;
// Segments of an auto-pilot route's curve the planner lays out at most.
constexpr int MAX_CURVE_STEPS = 1000;

// The first planner sample at or after `seconds` from now (a time past is now); HORIZON,
// beyond the look-ahead, for a time past it or one that is no number.
int sampleAt(float seconds)
{
    if (std::isnan(seconds)) return AutoplayPlanner::HORIZON;
    float samples = std::ceil(std::max(0.0f, seconds) / AutoplayPlanner::SAMPLE_SECONDS);
    if (!(samples < float(AutoplayPlanner::HORIZON))) return AutoplayPlanner::HORIZON;
    return int(samples);
}

// How far a plane's finger route starts out in front of its runway, and the point before
// that which lines it up.
constexpr float FINAL_NEAR = 110;
constexpr float FINAL_FAR = 200;
// Holding loops: radius and points per turn.
constexpr float LOOP_RADIUS = 60;
constexpr int LOOP_POINTS = 12;
// Loops keep this far inside the area paths may use: aircraft come in over the edges.
constexpr float LOOP_MARGIN = 50;
// Distance kept from obstacles and tornadoes beyond the circles' reach.
constexpr float OBSTACLE_MARGIN = 12;
// Kept from a mothership beyond its circles: it cannot be turned away, and its fighters leave
// from its rim.
constexpr float MOTHERSHIP_MARGIN = 40;
constexpr float TORNADO_MARGIN = 15;
// What a plan that runs into a tornado costs (in seconds of a landing).
constexpr float TORNADO_COST = 60;
// A clearance below this (beyond the separation) makes a plan dearer.
constexpr float COMFORT = 40;
// Length of the stretch inside an edge where arriving aircraft fly in, and how near a
// track may pass it (beyond its reach) before it counts as hanging about there.
constexpr float ENTRY_LANE = 220;
constexpr float ENTRY_MOUTH = 110;
constexpr float LANE_WIDTH = 50;
// Cost of a second spent near a lane, and of a holding loop's second near a runway's final.
constexpr float LANE_COST = 0.5f;
constexpr float CORRIDOR_COST = 1.0f;
// Being in the way of an aircraft that may come in at an entry spot (one of a big
// aircraft's reach and a middling speed) costs up to this much for each sample.
constexpr float GHOST_COST = 6;
constexpr float GHOST_REACH = 40;
constexpr float GHOST_SPEED = 20;
// Seconds an arrival is announced at the edge before it comes in.
constexpr float ARRIVAL_NOTICE = 2.0f;
constexpr int GHOST_SAMPLES = 16;
// Combat: an enemy is kept this much further off than other traffic (its gun fires down
// the line it flies), and its rockets and missiles this far beyond their circle.
constexpr float HOSTILE_MARGIN = 30;
// Its bullets fly on beyond where its sensor reaches: the cone kept clear of is longer.
constexpr float CONE_SHARE = 1.3f;
// Samples an aircraft already in an enemy's sights is given to get out of them.
constexpr int CONE_ESCAPE = 8;
// An alien fighter flies straight through and fires short bursts: getting out of its
// sights, however long that takes, is all an aircraft caught in them can do.
constexpr int FIGHTER_CONE_ESCAPE = AutoplayPlanner::HORIZON;
constexpr float SHOT_REACH = 12;
constexpr float SHOT_MARGIN = 20;
// Ids of the tracks of enemy shots in flight, counting down from here.
constexpr int32_t SHOT_IDS = -1000000;
// Ids of the tracks of alien fighters about to be launched, counting down from here.
constexpr int32_t LAUNCH_IDS = -2000000;
// One of our armed jets with an enemy in its sights, and none firing back: worth this many
// seconds of a landing per second, up to ATTACK_CAP.
constexpr float ATTACK_GAIN = 5;
constexpr float ATTACK_CAP = 40;
// Fire levels: a track that passes this close to a fire's water centre lays its water on
// the fire, and that is worth this many seconds of a later landing.
constexpr float FIRE_REACH = 14;
constexpr float FIRE_GAIN = 20;
// A pass at a mothership: bearings tried round it, how far beyond its weapons' reach the
// run-in starts, how much room beyond the separation is left when it breaks off, the turn
// (radians round the mothership) to where it holds, and what a second with the mothership
// in its sights is worth against a second of waiting for it.
constexpr int HUNT_BEARINGS = 12;
constexpr float HUNT_RUN_IN = 60;
constexpr float HUNT_BREAK_OFF = 20;
constexpr float HUNT_TURN = 1.0f;
constexpr float HUNT_GAIN = 2;
// Seconds from a mothership's due time until it has surely taken shape and been seen (its
// portal takes seven), and what a second spent where it may appear then costs.
constexpr float PORTAL_SECONDS = 10;
constexpr float PORTAL_COST = 2;

// The widest reach and half-angle of the weapons' sensors.
template <class Weapons> void armTrack(AutoplayPlanner::Track& track, const Weapons& weapons)
{
    for (const auto& weapon : weapons) {
        track.fireRange = std::max(track.fireRange, weapon.range);
        track.fireAngle = std::max(track.fireAngle, weapon.sensorAngleVariation);
    }
}

void armTrack(AutoplayPlanner::Track& track, const Airplane& aircraft)
{
    for (const std::unique_ptr<Weapon>& weapon : aircraft.weapons) {
        track.fireRange = std::max(track.fireRange, weapon->range);
        track.fireAngle = std::max(track.fireAngle, weapon->sensorAngleVariation);
    }
}

// Projects p on the line through a and b and clamps to the ends. With a = (0, 0), b = (10, 0) and
// p = (13, 4), t is 1.3, clamped to 1, and the distance is 5. A segment of no length falls back to
// the distance to a, which avoids a division by zero.
float distanceToSegment(Vec2 p, Vec2 a, Vec2 b)
{
    Vec2 ab = b - a;
    float l2 = ab.lengthSquared();
    float t = l2 > 0 ? std::clamp((p - a).dot(ab) / l2, 0.0f, 1.0f) : 0.0f;
    return p.distance(a + ab * t);
}

// Radius about the object's own origin that covers its circles: one at (30, 40) with radius 10
// gives 60. An empty list gives 0.
float reachOf(const std::vector<Collision>& circles)
{
    float reach = 0;
    for (const Collision& c : circles)
        reach = std::max(reach, std::sqrt(c.x * c.x + c.y * c.y) + c.radius);
    return reach;
}

// Turns counterclockwise for a positive angle, as y points up.
Vec2 rotated(Vec2 v, float a)
{
    float c = std::cos(a), s = std::sin(a);
    return Vec2(v.x * c - v.y * s, v.x * s + v.y * c);
}

// A closed loop that starts and ends at p, leaving along `heading` and turning to the left
// (side +1) or right (side -1).
std::vector<Vec2> loopAt(Vec2 p, Vec2 heading, float side, int turns)
{
    // For heading (1, 0) and side +1 the normal is (0, 1), so the centre lies 60 units to the left
    // and the first point comes at p + (30, 8), already bending that way.
    Vec2 normal(-heading.y * side, heading.x * side);
    Vec2 centre = p + normal * LOOP_RADIUS;
    Vec2 radius = p - centre;
    std::vector<Vec2> points;
    // Starts at 1 because p itself is where the route already stands; the last step completes the
    // turn and closes the loop at p again.
    for (int i = 1; i <= LOOP_POINTS * turns; ++i)
        points.push_back(centre + rotated(radius, side * Geometrics::TWO_PI * float(i) / LOOP_POINTS));
    return points;
}

} // namespace

// Where the runway will be so many seconds after observe(): on a turning airport it circles the
// airport's position. A spin of exactly 0, set for airports that do not turn, skips the
// trigonometry.
Vec2 AutoplayPlanner::RunwayView::landingAt(float seconds) const
{
    if (spin == 0) return landing;
    return airportPosition + rotated(landing - airportPosition, spin * seconds);
}

// The result is not wrapped to one turn, so compare it through Geometrics::wrapAngle, as
// simulate() does.
float AutoplayPlanner::RunwayView::angleAt(float seconds) const
{
    return angle + spin * seconds;
}

// The margin must stay below half the width and height of the limits; beyond that the bounds cross
// and std::clamp has no defined result.
Vec2 AutoplayPlanner::inside(Vec2 p, float margin) const
{
    p.x = std::clamp(p.x, limits_.minX + margin, limits_.maxX - margin);
    p.y = std::clamp(p.y, limits_.minY + margin, limits_.maxY - margin);
    return p;
}

void AutoplayPlanner::observe(Game& game, const Plan* drawing, int drawingSamplesAgo)
{
    tracks_.clear();
    obstacles_.clear();
    clouds_.clear();
    tornadoes_.clear();
    runways_.clear();
    fires_.clear();
    // Everything combat adds is looked at only in a combat game: the classic levels' play
    // stays as it was.
    combat_ = dynamic_cast<GameCombat*>(&game) != nullptr;
    engine::Size size = engine::Director::getInstance()->getVisibleSize();
    width_ = size.width;
    height_ = size.height;
    limits_ = game.pathLimits;
    speedFactor_ = float(Game::PLANES_SPEED_FAKTOR);

    for (const auto& airport : game.airports) {
        for (const auto& runway : airport->getRunways()) {
            RunwayView view;
            view.runway = runway.get();
            view.airport = airport.get();
            view.airportPosition = airport->getPosition();
            view.landing = runway->getAbsolutePosition();
            view.angle = runway->currentAngle;
            view.spin = airport->rotating ? float(-airport->rotationSpeed * Game::GAME_SPEED_FAKTOR) : 0.0f;
            view.open = runway->isOpen();
            runways_.push_back(view);
        }
    }

    for (const auto& object : game.objects) {
        if (!object->alive || !object->collidable) continue;
        // Friendly auto-pilot traffic lives among the objects there: it flies its route.
        if (combat_ && dynamic_cast<Airplane*>(object.get())) continue;
        const Vec2* placed = object->getPlacedCircles();
        const std::vector<Collision>& circles = object->getCollisions();
        if (object->type == OBJ_CLOUD) {
            auto* cloud = static_cast<Cloud*>(object.get());
            Vec2 velocity = object->direction * (object->speed * speedFactor_);
            for (size_t i = 0; i < circles.size(); ++i)
                clouds_.push_back({placed[i], velocity, circles[i].radius, cloud->deceleration});
        } else if (object->type != OBJ_TORNADO && object->type != OBJ_AIRPORT) {
            for (size_t i = 0; i < circles.size(); ++i)
                obstacles_.push_back({placed[i], circles[i].radius});
        }
    }
    addTornadoes(game);

    // Where aircraft come in, and where friendly traffic flies: no place to hang about.
    lanes_.clear();
    ghosts_.clear();
    if (game.controller) {
        for (const GameController::IncomingData& entry : game.controller->positions) {
            float c = entry.position, e = entry.inversePosition;
            Vec2 from, to;
            if (entry.axis == TOP) {
                from = Vec2(width_ * c, height_);
                to = Vec2(width_ * e, 0);
            } else if (entry.axis == LEFT) {
                from = Vec2(0, height_ * c);
                to = Vec2(width_, height_ * e);
            } else if (entry.axis == RIGHT) {
                from = Vec2(width_, height_ * c);
                to = Vec2(0, height_ * e);
            } else {
                from = Vec2(width_ * c, 0);
                to = Vec2(width_ * e, height_);
            }
            lanes_.push_back({from, from + (to - from).normalized() * ENTRY_LANE, true});
            // The next two arrivals may come in here: the traffic's own clock says when.
            Vec2 heading = (to - from).normalized();
            const GameController& traffic = *game.controller;
            float interval = traffic.schedule.empty()
                                 ? 4.0f
                                 : traffic
                                       .schedule[size_t(std::clamp(traffic.stepIndex, 0,
                                                                   int(traffic.schedule.size()) - 1))]
                                       .interval;
            for (int n = 0; n < 2; ++n) {
                float seconds = std::max(0.0f, traffic.nextSpawnTimer) + ARRIVAL_NOTICE + float(n) * interval;
                Track ghost;
                ghost.reach = GHOST_REACH;
                ghost.start = sampleAt(seconds);
                if (ghost.start >= HORIZON) continue;
                Vec2 spawn = from - heading * GHOST_REACH;
                for (int k = 0; k < GHOST_SAMPLES; ++k)
                    ghost.points.push_back(spawn + heading * (GHOST_SPEED * SAMPLE_SECONDS * float(k)));
                ghosts_.push_back(std::move(ghost));
            }
        }
        for (const GameController::AutoPlaneIncomingPoints& route : game.controller->friendlyRoutes) {
            Vec2 p0(width_ * route.start.x, height_ * route.start.y);
            Vec2 p1(width_ * route.control1.x, height_ * route.control1.y);
            Vec2 p2(width_ * route.control2.x, height_ * route.control2.y);
            Vec2 p3(width_ * route.end.x, height_ * route.end.y);
            Vec2 last = p0;
            for (int i = 1; i <= 12; ++i) {
                float t = float(i) / 12, u = 1 - t;
                Vec2 b = p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
                lanes_.push_back({last, b});
                last = b;
            }
        }
    }
    corridors_.clear();
    for (const RunwayView& view : runways_) {
        Vec2 back(std::cos(view.angle), std::sin(view.angle));
        corridors_.push_back({view.landing, view.landing + back * FINAL_FAR});
    }

    for (const auto& object : game.aircraft) {
        auto* aircraft = dynamic_cast<Airplane*>(object.get());
        if (!aircraft || !aircraft->alive || !aircraft->collidable) continue;
        if (aircraft->state != GameObject::STATE_FLYING && aircraft->state != GameObject::STATE_IN_TORNADO)
            continue;
        if (drawing && drawing->objectId == aircraft->objectId) {
            // Its path is still being drawn: what the stroke will make of it.
            Track track = drawing->track;
            int skip = std::min(drawingSamplesAgo, int(track.points.size()) - 1);
            track.points.erase(track.points.begin(), track.points.begin() + std::max(0, skip));
            track.points.front() = aircraft->getPosition();
            track.firm = std::max(0, track.firm - skip);
            tracks_[aircraft->objectId] = std::move(track);
            continue;
        }
        addAircraft(*aircraft);
    }
    addIncoming(game);
    if (combat_) addCombat(game);
    // After the combat tracks: a mothership is not flown as an aircraft on its path.
    addAliens(game);
    addFires(game);
}

void AutoplayPlanner::addCombat(Game& game)
{
    auto& combat = static_cast<GameCombat&>(game);
    auto flying = [](GameObject* object) {
        return object && object->alive && object->collidable &&
               (object->state == GameObject::STATE_FLYING || object->state == GameObject::STATE_IN_TORNADO);
    };
    for (const auto& object : game.objects)
        if (auto* aircraft = dynamic_cast<Airplane*>(object.get()); aircraft && flying(aircraft))
            addAircraft(*aircraft);
    for (const auto& object : combat.enemyPlanes) {
        auto* enemy = dynamic_cast<Airplane*>(object.get());
        if (!enemy || !flying(enemy)) continue;
        addAircraft(*enemy);
        Track& track = tracks_[enemy->objectId];
        track.hostile = true;
        armTrack(track, *enemy);
    }
    // Rockets and missiles fly long enough to be kept clear of; a bullet is over before a
    // stroke could do anything about it.
    int32_t id = SHOT_IDS;
    const float gameSpeed = float(Game::GAME_SPEED_FAKTOR);
    for (const auto& projectile : combat.projectiles) {
        if (!projectile->alive || !projectile->collidable || projectile->shooterSide == USER) continue;
        if (dynamic_cast<Bullet*>(projectile.get()) || dynamic_cast<Laser*>(projectile.get())) continue;
        Track shot;
        shot.objectId = id--;
        shot.reach = SHOT_REACH + SHOT_MARGIN;
        shot.firm = 1;
        const Vec2 velocity = projectile->direction * (projectile->speed * gameSpeed);
        const int samples = std::min(HORIZON, int(std::ceil(projectile->timeAlive / SAMPLE_SECONDS)) + 1);
        for (int k = 0; k < samples; ++k)
            shot.points.push_back(projectile->getPosition() + velocity * (float(k) * SAMPLE_SECONDS));
        tracks_[shot.objectId] = std::move(shot);
    }
    // Where the enemies come in is no place to hang about.
    if (!game.controller) return;
    for (const GameController::AutoPlaneIncomingPoints& route : game.controller->enemyRoutes) {
        Vec2 from(width_ * route.start.x, height_ * route.start.y);
        Vec2 toward(width_ * route.control1.x, height_ * route.control1.y);
        if (from.distanceSquared(toward) < 1) continue;
        lanes_.push_back({from, from + (toward - from).normalized() * ENTRY_LANE, true});
    }
}

bool AutoplayPlanner::inCone(const Track& shooter, size_t i, Vec2 p, float reach, float rangeShare)
{
    if (shooter.fireRange <= 0 || shooter.points.size() < 2) return false;
    const size_t j = std::min(i, shooter.points.size() - 2);
    Vec2 heading = shooter.points[j + 1] - shooter.points[j];
    if (heading.lengthSquared() < 1e-6f) return false;
    heading = heading.normalized();
    const Vec2 v = p - shooter.points[i];
    const float d = v.length();
    if (d > shooter.fireRange * rangeShare + reach) return false;
    if (d <= reach) return true;
    const float off = std::acos(std::clamp(v.dot(heading) / d, -1.0f, 1.0f));
    return off <= shooter.fireAngle + std::asin(std::min(1.0f, reach / d));
}

int AutoplayPlanner::attackSamples(const Track& track, int* first) const
{
    if (first) *first = -1;
    if (track.fireRange <= 0) return 0;
    int samples = 0;
    for (int k = track.start; k < track.end(); ++k) {
        const Vec2 p = track.points[size_t(k - track.start)];
        bool aimed = false, threatened = false;
        for (const auto& [id, other] : tracks_) {
            if ((!other.hostile && !other.prey) || k < other.start || k >= other.end()) continue;
            if (other.prey && k < other.solidFrom) continue;
            const size_t i = size_t(k - other.start);
            if (inCone(other, i, p, track.reach, 1.0f)) threatened = true;
            // Its sights look along its own line; a mothership's own circles, not the room
            // kept from it, are what they must find.
            const float body = other.prey ? other.reach - MOTHERSHIP_MARGIN : other.reach;
            if (inCone(track, size_t(k - track.start), other.points[i], body, 1.0f)) aimed = true;
        }
        if (aimed && !threatened) {
            if (first && *first < 0) *first = k;
            ++samples;
        }
    }
    return samples;
}

// Flies along the curve at the given speed and notes the position once per sample. landIndex is
// the curve point where the aircraft touches down, or -1 if it does not land; reaching it ends the
// track. Past the end of the curve it flies straight on for at most `guess` samples, turning back
// at the playfield's edges if `bounce` is set. firm tells how many leading samples rest on the
// curve and not on that guess. The curve must hold at least one point.
AutoplayPlanner::Track AutoplayPlanner::trackAlong(const std::vector<Vec2>& curve, int landIndex, float speed,
                                                   float reach, bool bounce, int guess) const
{
    Track track;
    track.reach = reach;
    track.points.reserve(HORIZON + 1);
    Vec2 p = curve.front();
    track.points.push_back(p);
    // Distance along the curve of the touch-down.
    size_t segment = 0;
    // The place on the curve is kept as a segment number and the distance already flown into that
    // segment.
    float into = 0;
    Vec2 heading(1, 0);
    // Finds a usable heading from the last piece that has a length, in case the first piece has
    // none; the first piece wins if it can. A curve without any length keeps (1, 0).
    for (size_t i = curve.size() - 1; i > 0; --i) {
        Vec2 d = curve[i] - curve[i - 1];
        if (d.lengthSquared() > 1e-6f) {
            heading = d.normalized();
            break;
        }
    }
    bool onCurve = curve.size() > 1;
    if (onCurve) {
        Vec2 d = curve[1] - curve[0];
        if (d.lengthSquared() > 1e-6f) heading = d.normalized();
    }
    // Already at the touch-down point: the track is its present position alone, and it lands.
    if (landIndex == 0) {
        track.lands = true;
        track.firm = 1;
        return track;
    }
    int straight = 0;
    track.firm = 1;
    for (int k = 1; k <= HORIZON; ++k) {
        // The cloud test uses the position the last sample left, and its factor holds for the
        // whole step.
        float step = speed * SAMPLE_SECONDS * cloudFactor(p, float(k) * SAMPLE_SECONDS, reach);
        if (onCurve) {
            // One step may run over several pieces. With 5 units to go and pieces of 3 and 10
            // units, the first takes 3 and the aircraft ends 2 units into the second.
            while (step > 0 && segment + 1 < curve.size()) {
                Vec2 d = curve[segment + 1] - curve[segment];
                float length = d.length();
                // Pieces of next to no length are skipped before the division by their length. The
                // landing test is repeated here, since the touch-down point may sit at the end of
                // such a piece.
                if (length < 1e-4f) {
                    ++segment;
                    into = 0;
                    if (landIndex >= 0 && int(segment) >= landIndex) break;
                    continue;
                }
                heading = d / length;
                if (into + step < length) {
                    into += step;
                    step = 0;
                } else {
                    step -= length - into;
                    ++segment;
                    into = 0;
                    if (landIndex >= 0 && int(segment) >= landIndex) break;
                }
            }
            if (segment + 1 < curve.size())
                p = curve[segment] + heading * into;
            else
                p = curve.back() + heading * step;
            // Reaching the touch-down within a step ends the track on that very point, so the
            // landing time is rounded up to a whole sample. The last sample of a landing track is
            // thus its touch-down.
            if (landIndex >= 0 && int(segment) >= landIndex) {
                track.points.push_back(curve[std::min(size_t(landIndex), curve.size() - 1)]);
                track.lands = true;
                track.firm = int(track.points.size());
                return track;
            }
            if (segment + 1 >= curve.size()) {
                onCurve = false;
                // The extra one is this sample's own point, which is appended at the end of the
                // pass.
                track.firm = int(track.points.size()) + 1;
            } else {
                track.firm = int(track.points.size()) + 1;
            }
        } else {
            p += heading * step;
            if (bounce) {
                // Turns round only while flying outwards; an arrival that is still outside and
                // heading in keeps its course.
                if ((p.x > width_ && heading.x > 0) || (p.x < 0 && heading.x < 0)) heading.x = -heading.x;
                if ((p.y > height_ && heading.y > 0) || (p.y < 0 && heading.y < 0)) heading.y = -heading.y;
            } else if (p.x < -60 || p.y < -60 || p.x > width_ + 60 || p.y > height_ + 60) {
                // Traffic that does not turn back has left for good once it is 60 units outside,
                // so its track stops short of the horizon.
                break;
            }
            // Leaves before the point is added, so exactly `guess` straight samples are kept.
            if (++straight > guess) break;
        }
        track.points.push_back(p);
    }
    return track;
}

// Clouds do not add up: under two clouds with factors 0.6 and 0.8 the aircraft flies at 0.6 of its
// speed. Outside clouds the factor is 1.
float AutoplayPlanner::cloudFactor(Vec2 p, float seconds, float reach) const
{
    float factor = 1;
    for (const MovingCircle& cloud : clouds_) {
        Vec2 c = cloud.centre + cloud.velocity * seconds;
        // Most of an aircraft's circles lie within this share of its reach.
        float r = cloud.radius + reach * 0.6f;
        if (p.distanceSquared(c) < r * r) factor = std::min(factor, cloud.factor);
    }
    return factor;
}

void AutoplayPlanner::addAircraft(Airplane& aircraft)
{
    const bool user = aircraft.player == USER;
    const Vec2 position = aircraft.getPosition();
    std::vector<Vec2> curve{position};
    int landIndex = -1;
    Path* path = Path::findPathWithObjectId(aircraft.objectId);
    bool routed = false;
    if (path && aircraft.state == GameObject::STATE_FLYING && path->getPointCount() >= 2 &&
        !path->destroy()) {
        const PathControl::PathPoint* points = path->getPoints();
        int n = path->getPointCount();
        int at = std::min(path->getCurrentIndex(), n - 1);
        Vec2 here(points[at].x + points[at].dirX * path->getProgress(),
                  points[at].y + points[at].dirY * path->getProgress());
        Vec2 offset = position - here;
        for (int j = at + 1; j < n; ++j)
            curve.push_back(Vec2(points[j].x, points[j].y) + offset);
        routed = curve.size() > 1;
        if (aircraft.landingSequence == Airplane::LANDING_SEQUENCE_ASSIGNED) {
            if (aircraft.type == OBJ_PLANE) {
                landIndex = std::max(0, (n - 3) - at);
            } else {
                landIndex = int(curve.size()) - 1;
                if (aircraft.landingRunway) {
                    Vec2 r = aircraft.landingRunway->getAbsolutePosition();
                    float rho = aircraft.landingRunway->captureRadius;
                    for (size_t j = 0; j < curve.size(); ++j) {
                        if (curve[j].distanceSquared(r) < rho * rho) {
                            landIndex = int(j);
                            break;
                        }
                    }
                }
            }
        }
    } else {
        curve.push_back(position + aircraft.direction);
    }
    float speed = aircraft.speed * speedFactor_;
    Track track =
        trackAlong(curve, landIndex, speed, aircraft.getCollisionReach(), user, user ? GUESS : HORIZON);
    if (!routed) track.firm = 1;
    track.objectId = aircraft.objectId;
    track.user = user;
    track.routed = routed;
    track.landing = aircraft.landingSequence == Airplane::LANDING_SEQUENCE_ASSIGNED;
    if (combat_ && user) armTrack(track, aircraft);
    tracks_[aircraft.objectId] = std::move(track);
}

void AutoplayPlanner::addFires(Game& game)
{
    auto* fires = dynamic_cast<GameFires*>(&game);
    if (!fires) return;
    for (const auto& fire : fires->fires) {
        if (!fire->alive) continue;
        const Collision& circle = fire->getCollisions().front();
        fires_.push_back({fire->getPosition() + Vec2(circle.x, circle.y), circle.radius});
    }
}

float AutoplayPlanner::fireGain(const Track& track, float readySeconds) const
{
    const int ready = int(std::ceil(readySeconds / SAMPLE_SECONDS));
    const int end = track.lands ? track.end() : track.firm;
    for (int k = std::max(track.start, ready); k < end; ++k) {
        const Vec2 p = track.points[size_t(k - track.start)];
        for (const Circle& fire : fires_)
            if (p.distanceSquared(fire.centre) < FIRE_REACH * FIRE_REACH) return FIRE_GAIN;
    }
    return 0;
}

void AutoplayPlanner::addAliens(Game& game)
{
    portals_.clear();
    auto* combat = dynamic_cast<GameCombat*>(&game);
    if (!combat) return;
    const float scale = AppData::getInstance()->scale;
    int32_t nextLaunchId = LAUNCH_IDS;
    if (auto* aliens = dynamic_cast<GameAliens*>(&game)) {
        const float shipReach =
            reachOf(AppData::getInstance()->getPlaneData(AlienMothership::DEFINITION_ID).collisions);
        for (float due : aliens->mothershipTimers) {
            const int from = sampleAt(due);
            if (from >= HORIZON) continue;
            for (const AlienMothership::IncomingArea& area : aliens->incomingPositions)
                portals_.push_back(
                    {Vec2(area.x, area.y), area.radius + shipReach, from, from + sampleAt(PORTAL_SECONDS)});
        }
    }
    for (const auto& enemy : combat->enemyPlanes) {
        if (auto* fighter = dynamic_cast<AlienFighter*>(enemy.get())) {
            // Its laser fires down the line it flies, as an enemy jet's gun does.
            if (!fighter->alive || tracks_.count(fighter->objectId)) continue;
            addAircraft(*fighter);
            Track& track = tracks_[fighter->objectId];
            track.hostile = true;
            track.coneEscape = FIGHTER_CONE_ESCAPE;
            armTrack(track, static_cast<const Airplane&>(*fighter));
            continue;
        }
        auto* ship = dynamic_cast<AlienMothership*>(enemy.get());
        if (!ship || ship->state == GameObject::STATE_FALLING || ship->state == GameObject::STATE_REMOVE)
            continue;
        // Its brakes and stops only keep it further back than full speed would bring it:
        // the whole line between is kept clear of. One still in its portal is taken as
        // there already.
        Track track;
        track.objectId = ship->objectId;
        track.reach = ship->getCollisionReach() + MOTHERSHIP_MARGIN;
        track.swept = true;
        track.prey = true;
        Vec2 p = ship->getPosition();
        const Vec2 aim = ship->getTarget() ? ship->getTarget()->getTargetPosition() : p;
        const float step = ship->maxSpeed * speedFactor_ * SAMPLE_SECONDS;
        for (int k = 0; k <= HORIZON; ++k) {
            track.points.push_back(p);
            const Vec2 left = aim - p;
            p = left.length() <= step ? aim : p + left.normalized() * step;
        }
        track.firm = int(track.points.size());
        // The weapons find it once it has taken shape.
        float portalLeft = 0;
        if (ship->phase == 0 && ship->portal)
            portalLeft =
                std::max(0.0f, ship->portalMaxScale * scale - ship->portal->getScale()) / ship->portalGrowth +
                ship->portalCloseTime;
        else if (ship->phase == 1)
            portalLeft = ship->portalCloseTime - float(ship->timeAlive);
        track.solidFrom = ship->alive ? 0 : sampleAt(portalLeft);
        tracks_[ship->objectId] = std::move(track);
        addLaunches(*ship, nextLaunchId);
    }
}

void AutoplayPlanner::addLaunches(const AlienMothership& ship, int32_t& nextId)
{
    int fighters = 0;
    float wait = 0; // seconds to the first one
    if (ship.bayState == 2) {
        fighters = ship.launchFightersProbability.empty()
                       ? 1
                       : *std::max_element(ship.launchFightersProbability.begin(),
                                           ship.launchFightersProbability.end());
        wait = (1 - ship.doorOpening) / ship.doorSpeed;
    } else if (ship.bayState == 3) {
        fighters = ship.fightersToLaunch;
    }
    if (fighters <= 0 || !ship.base) return;
    const PlaneData model = AppData::getInstance()->getPlaneData(AlienMothership::FIGHTER_ID);
    const float speed = std::max(1.0f, model.speed * speedFactor_);
    const float reach = reachOf(model.collisions);
    if (ship.bayState == 3) {
        const float left = ship.currentFighter ? ship.fighterDistanceLeft : 0;
        wait = std::max(0.0f, left) / speed;
    }
    const float gap = (ship.hangarOffset + reach + ship.fighterClearance) / speed;
    const float a = ship.base->getRotation() * Geometrics::PI / 180;
    const Vec2 heading(std::cos(a), -std::sin(a));
    const Vec2 from = ship.getPosition();
    for (int n = 0; n < fighters; ++n) {
        Track track;
        track.objectId = nextId--;
        track.reach = reach;
        track.hostile = true;
        track.coneEscape = FIGHTER_CONE_ESCAPE;
        armTrack(track, model.weapons);
        track.start = sampleAt(wait + float(n) * gap);
        if (track.start >= HORIZON) break;
        for (int k = track.start; k <= HORIZON; ++k) {
            const Vec2 p = from + heading * (speed * SAMPLE_SECONDS * float(k - track.start));
            if (p.x < -60 || p.y < -60 || p.x > width_ + 60 || p.y > height_ + 60) break;
            track.points.push_back(p);
        }
        track.firm = track.end();
        tracks_[track.objectId] = std::move(track);
    }
}

float AutoplayPlanner::portalCost(const Track& track) const
{
    int samples = 0;
    for (const PortalZone& zone : portals_) {
        const float r = zone.radius + track.reach;
        for (int k = std::max(zone.from, track.start); k < std::min(zone.to, track.end()); ++k)
            if (track.points[size_t(k - track.start)].distanceSquared(zone.centre) < r * r) ++samples;
    }
    return float(samples) * SAMPLE_SECONDS * PORTAL_COST;
}

bool AutoplayPlanner::hasPrey() const
{
    return std::any_of(tracks_.begin(), tracks_.end(), [](const auto& entry) { return entry.second.prey; });
}

bool AutoplayPlanner::hunting(const Airplane& aircraft) const
{
    // One low on fuel has no time for it.
    return !aircraft.weapons.empty() && !aircraft.extras.lowOnFuel && hasPrey();
}

AutoplayPlanner::Plan AutoplayPlanner::huntPlan(Game&, Airplane& aircraft, Vec2 touch) const
{
    Plan best;
    best.cost = std::numeric_limits<float>::max();
    // The gun reaches least far: a pass within its range brings every weapon to bear.
    float range = std::numeric_limits<float>::max();
    for (const std::unique_ptr<Weapon>& weapon : aircraft.weapons)
        if (weapon->range > 0) range = std::min(range, weapon->range);
    if (range == std::numeric_limits<float>::max()) return best;
    const Vec2 p = aircraft.getPosition();
    const float speed = std::max(1.0f, aircraft.speed * speedFactor_);
    const float reach = aircraft.getCollisionReach();
    for (const auto& [id, prey] : tracks_) {
        if (!prey.prey) continue;
        const float body = prey.reach - MOTHERSHIP_MARGIN;
        // Where it will be by the time the run-in starts (it comes no further than that).
        const Vec2 now = prey.points.front();
        const float seconds = p.distance(now) / speed;
        const int k = std::clamp(std::max(sampleAt(seconds), prey.solidFrom), prey.start, prey.end() - 1);
        const Vec2 centre = prey.points[size_t(k - prey.start)];
        // The run-in starts out of its reach and ends where the room kept from it begins;
        // then the aircraft turns off to one side and holds out of its way.
        const float runIn = range + body + HUNT_RUN_IN;
        const float breakOff = prey.reach + reach + SEPARATION_MARGIN + HUNT_BREAK_OFF;
        for (int i = 0; i < HUNT_BEARINGS; ++i) {
            const Vec2 u = rotated(Vec2(1, 0), Geometrics::TWO_PI * float(i) / HUNT_BEARINGS);
            const Vec2 from = centre + u * runIn, to = centre + u * breakOff;
            if (inside(from, LOOP_MARGIN).distanceSquared(from) > 1 ||
                inside(to, LOOP_MARGIN).distanceSquared(to) > 1)
                continue;
            for (float side : {1.0f, -1.0f}) {
                const Vec2 away = centre + rotated(u, side * HUNT_TURN) * runIn;
                std::vector<Vec2> loop = loopAt(away, (away - to).normalized(), side, 1);
                for (Vec2& point : loop)
                    point = inside(point, LOOP_MARGIN);
                for (bool direct : {false, true}) {
                    std::vector<Vec2> route;
                    if (!direct) route.push_back(from);
                    route.push_back(to);
                    route.push_back(away);
                    route.insert(route.end(), loop.begin(), loop.end());
                    Plan candidate = simulate(aircraft, touch, route);
                    if (!candidate.valid) continue;
                    int32_t with = 0;
                    candidate.conflictAt =
                        firstConflict(candidate.track, with, &candidate.clearance, 0, false, false);
                    // Safe while it is drawn and flown: a conflict beyond that is seen to later.
                    if (candidate.conflictAt >= 0 && candidate.conflictAt < candidate.track.firm) continue;
                    int firstAimed = -1;
                    const int aimed = attackSamples(candidate.track, &firstAimed);
                    if (aimed == 0) continue;
                    candidate.cost = float(firstAimed) * SAMPLE_SECONDS -
                                     float(aimed) * SAMPLE_SECONDS * HUNT_GAIN +
                                     std::max(0.0f, COMFORT - candidate.clearance) * 0.15f +
                                     laneSeconds(candidate.track) * LANE_COST;
                    candidate.cost = withGhostCost(candidate.track, candidate.cost);
                    if (!tornadoes_.empty()) {
                        float ignored = 0;
                        if (firstConflict(candidate.track, with, &ignored, 0, true, true) >= 0 && with == 0)
                            candidate.cost += TORNADO_COST;
                    }
                    if (candidate.cost < best.cost) {
                        candidate.hunt = true;
                        best = std::move(candidate);
                    }
                }
            }
        }
    }
    return best;
}

void AutoplayPlanner::addIncoming(Game& game)
{
    if (!game.warningLayer) return;
    int32_t nextId = -1;
    for (const auto& child : game.warningLayer->getChildren()) {
        auto* warning = dynamic_cast<IncomingWarning*>(child.get());
        if (!warning || warning->phase != IncomingWarning::PHASE_COUNTING) continue;
        PlaneData model = AppData::getInstance()->getPlaneData(warning->planeId);
        Vec2 edge = warning->entry;
        if (edge.x == GameObject::ENTRY_LEFT)
            edge.x = 0;
        else if (edge.x == GameObject::ENTRY_RIGHT)
            edge.x = width_;
        else if (edge.y == GameObject::ENTRY_TOP)
            edge.y = height_;
        else if (edge.y == GameObject::ENTRY_BOTTOM)
            edge.y = 0;
        Vec2 heading(std::cos(warning->angle), -std::sin(warning->angle));
        Vec2 start = edge - heading * model.rSize;
        std::vector<Vec2> curve{start};
        bool user = warning->player == USER;
        if (warning->autoPilot) {
            const GameController::AutoPlaneIncomingPoints& route = warning->autoPilotPoints;
            Vec2 p0 = Vec2(width_ * route.start.x, height_ * route.start.y) - heading * model.rSize;
            Vec2 p1(width_ * route.control1.x, height_ * route.control1.y);
            Vec2 p2(width_ * route.control2.x, height_ * route.control2.y);
            Vec2 p3(width_ * route.end.x, height_ * route.end.y);
            // Bounded whatever the level says: the curve is only looked at, not flown.
            int steps = std::clamp(route.steps, 1, MAX_CURVE_STEPS);
            curve.clear();
            for (int i = 0; i <= steps; ++i) {
                float t = float(i) / float(steps), u = 1 - t;
                curve.push_back(p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) +
                                p3 * (t * t * t));
            }
        } else {
            curve.push_back(start + heading);
        }
        Track track = trackAlong(curve, -1, model.speed * speedFactor_, reachOf(model.collisions), user,
                                 user ? GUESS : HORIZON);
        track.start = sampleAt(warning->timer);
        if (track.start >= HORIZON) continue;
        int keep = HORIZON - track.start;
        if (int(track.points.size()) > keep) track.points.resize(size_t(keep));
        track.objectId = nextId--;
        track.user = user;
        track.firm = track.start + 1;
        if (combat_ && warning->player == ENEMY) {
            track.hostile = true;
            armTrack(track, model.weapons);
        }
        tracks_[track.objectId] = std::move(track);
    }
}

AutoplayPlanner::TornadoCourse AutoplayPlanner::runCourse(const TornadoState& from, const TornadoConstants& c,
                                                          const TornadoLimits& limits, size_t frames)
{
    const float dt = FRAME_SECONDS;
    const double g = Game::GAME_SPEED_FAKTOR;
    TornadoCourse course;
    course.constants = c;
    course.limits = limits;
    course.frames.reserve(frames + 1);
    course.frames.push_back(from);
    course.firstWrap = frames + 1;
    TornadoState t = from;
    for (size_t f = 1; f <= frames; ++f) {
        t.noiseZ += 0.001f;
        if (t.noiseZ >= 1) t.noiseZ = 0;
        float nx = t.mirrorX == 1 ? t.p.x : c.width - t.p.x;
        float ny = t.mirrorY == 1 ? t.p.y : c.height - t.p.y;
        float e = octave_noise_3d(2, 1, 1, nx / c.width, ny / c.height, t.noiseZ);
        float a = 2 * e * Geometrics::PI;
        float step = float(dt * c.speed * g * t.scale);
        t.p += Vec2(std::cos(a), std::sin(a)) * step;
        bool wrapped = true;
        if (t.p.x > float(limits.right)) {
            t.p.x = float(limits.left);
            t.mirrorX = -t.mirrorX;
        } else if (t.p.x < float(limits.left)) {
            t.p.x = float(limits.right);
            t.mirrorX = -t.mirrorX;
        } else {
            wrapped = false;
        }
        if (t.p.y > float(limits.upper)) {
            t.p.y = float(limits.lower);
            t.mirrorY = -t.mirrorY;
            wrapped = true;
        } else if (t.p.y < float(limits.lower)) {
            t.p.y = float(limits.upper);
            t.mirrorY = -t.mirrorY;
            wrapped = true;
        }
        if (wrapped && course.firstWrap > frames) course.firstWrap = f;
        if (t.state == Tornado::STATE_APPEARING) {
            t.scale = float(t.scale + dt * c.scaleSpeed * g);
            if (t.scale >= c.maxScale) {
                t.scale = c.maxScale;
                t.state = GameObject::STATE_FLYING;
            }
        } else if (t.state == Tornado::STATE_VANISHING) {
            t.scale = float(t.scale - dt * c.scaleSpeed * g);
        } else if (t.state == GameObject::STATE_FLYING) {
            t.alive += dt * g;
            if (t.alive >= c.lifeTime) t.state = Tornado::STATE_VANISHING;
        }
        course.frames.push_back(t);
    }
    if (course.firstWrap > frames) course.firstWrap = course.frames.size();
    return course;
}

std::optional<size_t> AutoplayPlanner::reuse(const TornadoCourse& course, const TornadoState& now,
                                             const TornadoConstants& constants, const TornadoLimits& limits,
                                             size_t frames)
{
    if (!(course.constants == constants)) return std::nullopt;
    for (size_t at = 0; at + frames < course.frames.size(); ++at) {
        if (!(course.frames[at] == now)) continue;
        if (course.limits == limits) return at;
        // Other limits give the same frames as long as none of them wraps under either.
        if (course.firstWrap <= at + frames) return std::nullopt;
        for (size_t f = at; f <= at + frames; ++f) {
            const Vec2 p = course.frames[f].p;
            if (p.x > float(limits.right) || p.x < float(limits.left) || p.y > float(limits.upper) ||
                p.y < float(limits.lower))
                return std::nullopt;
        }
        return at;
    }
    return std::nullopt;
}

void AutoplayPlanner::addTornadoes(Game& game)
{
    constexpr size_t FRAMES_PER_SAMPLE = size_t(SAMPLE_SECONDS * 60 + 0.5f);
    constexpr size_t AHEAD = size_t(HORIZON) * FRAMES_PER_SAMPLE;
    std::map<int32_t, TornadoCourse> kept;
    for (const auto& object : game.objects) {
        if (object->type != OBJ_TORNADO) continue;
        auto* tornado = static_cast<Tornado*>(object.get());
        if (tornado->state == GameObject::STATE_REMOVE) continue;
        float radius = reachOf(tornado->getCollisions());
        // The tornado's own course, run ahead frame by frame as its update runs it.
        TornadoState now;
        now.p = tornado->getPosition();
        now.noiseZ = tornado->noiseZ;
        now.scale = tornado->tornadoScale;
        now.mirrorX = tornado->mirrorX;
        now.mirrorY = tornado->mirrorY;
        now.state = tornado->state;
        now.alive = tornado->timeAlive;
        const TornadoConstants constants{tornado->speed,
                                         tornado->scaleSpeed,
                                         tornado->maxScale,
                                         tornado->dangerScale,
                                         tornado->lifeTime,
                                         width_,
                                         height_};
        float halfW = 40, halfH = 60;
        if (tornado->top) {
            engine::Rect box = tornado->top->getBoundingBox();
            halfW = box.size.width / 2;
            halfH = box.size.height / 2;
        }
        const TornadoLimits limits{int(halfW + width_), int(-halfW), int(halfH + height_), int(-halfH)};
        size_t at = 0;
        auto cached = tornadoCourses_.find(tornado->objectId);
        std::optional<size_t> found;
        if (cached != tornadoCourses_.end()) found = reuse(cached->second, now, constants, limits, AHEAD);
        TornadoCourse course;
        if (found) {
            course = std::move(cached->second);
            at = *found;
        } else {
            // Run twice the look-ahead, so the next decisions find theirs in it.
            course = runCourse(now, constants, limits, 2 * AHEAD);
        }
        TornadoTrack track;
        for (size_t k = 0; k <= size_t(HORIZON); ++k) {
            const TornadoState& t = course.frames[at + k * FRAMES_PER_SAMPLE];
            track.points.push_back(t.p);
            track.radius.push_back(t.scale > tornado->dangerScale ? radius : 0.0f);
        }
        tornadoes_.push_back(std::move(track));
        kept[tornado->objectId] = std::move(course);
    }
    tornadoCourses_ = std::move(kept);
    // Tornadoes still announced: where they will grow, with room for the course they take.
    if (!game.warningLayer) return;
    for (const auto& child : game.warningLayer->getChildren()) {
        auto* warning = dynamic_cast<Warning*>(child.get());
        if (!warning || warning->data.type != OBJ_TORNADO) continue;
        float wait = warning->totalDuration - warning->time;
        if (warning->phase == Warning::PHASE_WAITING) wait += warning->data.delay;
        TornadoTrack track;
        track.start = std::max(0, int(wait / SAMPLE_SECONDS));
        for (int k = track.start; k <= HORIZON; ++k) {
            float grown = float(k - track.start) * SAMPLE_SECONDS;
            track.points.push_back(warning->data.position);
            track.radius.push_back(34 + std::min(120.0f, grown * 12.0f));
        }
        tornadoes_.push_back(std::move(track));
    }
}

int AutoplayPlanner::firstConflict(const Track& track, int32_t& with, float* clearance, int from,
                                   bool pushing, bool tornadoes) const
{
    int first = -1;
    float least = std::numeric_limits<float>::max();
    with = 0;
    const int end = track.end();
    auto consider = [&](int k, float gap, int32_t id) {
        if (gap < least) least = gap;
        if (gap < 0 && (first < 0 || k < first)) {
            first = k;
            with = id;
        }
    };
    for (const auto& entry : tracks_) {
        // Named, not bound: the lambdas below use it (clang 14 cannot capture a binding).
        const int32_t id = entry.first;
        const Track& other = entry.second;
        if (id == track.objectId) continue;
        if (!track.user && !other.user) continue;
        // Ours in a hold can be sent elsewhere once it is in the way.
        if (pushing && other.user && other.routed && !other.landing) continue;
        float separation = track.reach + other.reach + SEPARATION_MARGIN;
        const bool hostile = other.hostile && track.user;
        if (hostile) separation += HOSTILE_MARGIN;
        // A portal is harmless, but what takes shape in it is not: out of the way by then,
        // however close it opened.
        const bool portal = other.solidFrom > std::max({track.start, other.start, from});
        int a = std::max({track.start, other.start, from, other.solidFrom});
        int b = std::min(end, other.end());
        if (a >= b) continue;
        // A mothership may be anywhere on its line from where it is to where full speed
        // brings it.
        auto distanceSquared = [&](int k) {
            const Vec2 p = track.points[size_t(k - track.start)];
            const Vec2 q = other.points[size_t(k - other.start)];
            if (!other.swept) return p.distanceSquared(q);
            const float d = distanceToSegment(p, other.points.front(), q);
            return d * d;
        };
        // Two already this close can only be kept from closing in further.
        float d0 = std::sqrt(distanceSquared(a));
        if (d0 < separation + 2 && !portal) separation = d0 - 2;
        const float watch = separation + COMFORT;
        if (first >= 0) b = std::min(b, first);
        for (int k = a; k < b; ++k) {
            const float d2 = distanceSquared(k);
            if (d2 > watch * watch) continue;
            consider(k, std::sqrt(d2) - separation, id);
            if (first >= 0 && k >= first) break;
        }
        // In an enemy's sights is as bad as touching it: its gun fires by itself.
        if (!hostile) continue;
        // Already in them, it can only get out: a little time to do so is no conflict.
        bool inSights = true;
        for (int k = a; k < b; ++k) {
            if (first >= 0 && k >= first) break;
            const bool in = inCone(other, size_t(k - other.start), track.points[size_t(k - track.start)],
                                   track.reach, CONE_SHARE);
            inSights = inSights && in && k - a < std::max(CONE_ESCAPE, other.coneEscape);
            if (in && !inSights) consider(k, -1, id);
        }
    }
    for (int k = std::max(track.start, from); k < end; ++k) {
        if (first >= 0 && k >= first) break;
        Vec2 p = track.points[size_t(k - track.start)];
        for (const Circle& c : obstacles_) {
            float r = c.radius + track.reach + OBSTACLE_MARGIN;
            if (p.distanceSquared(c.centre) < r * r) consider(k, -1, 0);
        }
        for (const TornadoTrack& t : tornadoes_) {
            if (!tornadoes) break;
            int i = k - t.start;
            if (i < 0 || i >= int(t.points.size()) || t.radius[size_t(i)] <= 0) continue;
            float r = t.radius[size_t(i)] + track.reach + TORNADO_MARGIN + float(k) * SAMPLE_SECONDS * 0.3f;
            if (p.distanceSquared(t.points[size_t(i)]) < r * r) consider(k, -1, 0);
        }
    }
    if (clearance) *clearance = least;
    return first;
}

// Last waypoints of a landing route, with the runway where it will be after `seconds`. A plane
// gets a line-up from in front of the runway, swung by offAxis radians; other aircraft go straight
// to the spot.
std::vector<Vec2> AutoplayPlanner::approach(const RunwayView& runway, bool plane, float seconds,
                                            float offAxis) const
{
    Vec2 r = runway.landingAt(seconds);
    if (!plane) return {r};
    float a = runway.angleAt(seconds) + offAxis;
    Vec2 back(std::cos(a), std::sin(a));
    // Room in front of the runway before the edge of the area paths may use.
    float room = 1e6f;
    const float margin = 20;
    // For a runway at x = 700, a limit of 1000 and a final pointing right, the room is 1000 - 20 -
    // 700 = 280. Directions nearly parallel to a border are skipped, as the division would blow
    // up.
    if (back.x > 1e-4f) room = std::min(room, (limits_.maxX - margin - r.x) / back.x);
    if (back.x < -1e-4f) room = std::min(room, (limits_.minX + margin - r.x) / back.x);
    if (back.y > 1e-4f) room = std::min(room, (limits_.maxY - margin - r.y) / back.y);
    if (back.y < -1e-4f) room = std::min(room, (limits_.minY + margin - r.y) / back.y);
    float shorten = offAxis == 0 ? 1.0f : 0.7f;
    // With 280 units of room the points lie at 200 and 110. With 120 both distances come within 20
    // units of each other and only the near point is used; with 30 the near point still stands 50
    // out, and simulate() pulls it inside the limits.
    float nearD = std::min(FINAL_NEAR * shorten, std::max(50.0f, room));
    float farD = std::min(FINAL_FAR * shorten, std::max(nearD, room));
    std::vector<Vec2> points;
    if (farD > nearD + 20) points.push_back(r + back * farD);
    points.push_back(r + back * nearD);
    points.push_back(r);
    // The line runs on 40 units past the spot, so that the finger crosses the capture circle and
    // does not stop in it.
    points.push_back(r - back * 40);
    return points;
}

AutoplayPlanner::Plan AutoplayPlanner::simulate(Airplane& aircraft, Vec2 touch,
                                                const std::vector<Vec2>& waypoints) const
{
    Plan plan;
    plan.objectId = aircraft.objectId;
    plan.touch = touch;
    // The line is laid out from the aircraft; the finger, which went down beside it while it
    // is still coming in, draws it shifted by the grab offset the path takes off each sample
    // (shrinking by 2 % a sample).
    Vec2 finger = aircraft.getPosition();
    plan.finger.push_back(touch);
    for (Vec2 target : waypoints) {
        target = inside(target, 2);
        // A stroke longer than MAX_FINGER_SAMPLES is cut there below; a position that is no
        // number ends it too, as no step would bring the finger nearer.
        while (plan.finger.size() <= MAX_FINGER_SAMPLES) {
            Vec2 delta = target - finger;
            float distance = delta.length();
            if (!std::isfinite(distance)) break;
            if (distance <= FINGER_STEP) {
                if (distance > 0.5f) {
                    finger = target;
                    plan.finger.push_back(finger);
                }
                break;
            }
            finger += delta * (FINGER_STEP / distance);
            plan.finger.push_back(finger);
        }
    }
    if (plan.finger.size() > MAX_FINGER_SAMPLES) plan.finger.resize(MAX_FINGER_SAMPLES);
    const Vec2 grab(float(int(touch.x - aircraft.getPositionX())),
                    float(int(touch.y - aircraft.getPositionY())));
    float shrink = 1;
    for (size_t i = 1; i < plan.finger.size(); ++i) {
        Vec2 shifted = plan.finger[i] + grab * shrink;
        plan.finger[i] =
            Vec2(std::clamp(shifted.x, 1.0f, width_ - 1), std::clamp(shifted.y, 1.0f, height_ - 1));
        shrink *= 0.98f;
    }

    Path path(-1, aircraft.objectId);
    path.setLimits(limits_);
    path.setRotationDistance(aircraft.pathFrontalDistance, aircraft.pathRearDistance);
    path.activateWithTouchId(1);
    // The touch routing measures the grab offset in whole units.
    path.setOffset(Point(grab));
    const Point anchor(aircraft.getPosition());
    Runway* accepted = nullptr;
    Vec2 acceptedAt;
    plan.releaseAfter = int(plan.finger.size()) - 1;
    for (size_t i = 1; i < plan.finger.size() && !accepted; ++i) {
        touch = plan.finger[i];
        float seconds = float(i * FINGER_FRAMES + 1) * FRAME_SECONDS;
        // The runway hand-over of the touch routing, with each runway where it will be.
        for (const RunwayView& view : runways_) {
            Runway* runway = view.runway;
            if (!view.open || runway->id != aircraft.runwayId) continue;
            Vec2 s = path.getInputCount() > 0 ? path.getLastInputPoint().toVec2() : aircraft.getPosition();
            Vec2 r = view.landingAt(seconds);
            float rho = runway->captureRadius;
            Vec2 d = touch - s;
            float length = d.length();
            Vec2 u = Point(d).normalize().toVec2();
            Vec2 w = s - r;
            float c = w.lengthSquared() - rho * rho;
            float b = w.dot(u);
            if (c > 0 && b > 0) continue;
            float discriminant = b * b - c;
            if (discriminant < 0) continue;
            if (length < -b - std::sqrt(discriminant)) continue;
            if (aircraft.type == OBJ_HELICOPTER) {
                Vec2 target = r;
                if (path.getInputCount() > 0) target = r + Point(s - r).normalize().toVec2() * (0.5f * rho);
                path.clearOffset();
                path.forceInputPoint(Point(target), anchor);
            } else if (aircraft.type == OBJ_PLANE) {
                float approachAngle = std::atan2(s.y - touch.y, s.x - touch.x);
                float angle = view.angleAt(seconds);
                if (std::fabs(Geometrics::wrapAngle(angle - approachAngle)) >= Airport::APPROACH_TOLERANCE)
                    continue;
                Vec2 v(std::cos(angle), std::sin(angle));
                path.clearOffset();
                path.forceInputPoint(Point(r - v * rho), anchor);
                path.forceInputPoint(Point(r - v * runway->runwayDistance), anchor);
            } else {
                continue;
            }
            accepted = runway;
            acceptedAt = r;
            plan.releaseAfter = int(i);
            break;
        }
        if (!accepted) path.addInputPoint(Point(touch), anchor);
    }

    std::vector<Vec2> curve;
    const PathControl::PathPoint* points = path.getPoints();
    for (int j = 0; j < path.getPointCount(); ++j)
        curve.push_back(Vec2(points[j].x, points[j].y));
    if (curve.empty()) return plan;
    curve.front() = aircraft.getPosition();
    int landIndex = -1;
    if (accepted) {
        if (aircraft.type == OBJ_PLANE) {
            landIndex = std::max(0, path.getPointCount() - 3);
        } else {
            landIndex = int(curve.size()) - 1;
            float rho = accepted->captureRadius;
            for (size_t j = 0; j < curve.size(); ++j) {
                if (curve[j].distanceSquared(acceptedAt) < rho * rho) {
                    landIndex = int(j);
                    break;
                }
            }
        }
    }
    plan.track = trackAlong(curve, landIndex, aircraft.speed * speedFactor_, aircraft.getCollisionReach(),
                            true, GUESS);
    plan.track.objectId = aircraft.objectId;
    plan.track.user = true;
    plan.track.routed = true;
    plan.track.landing = accepted != nullptr;
    if (combat_) armTrack(plan.track, aircraft);
    plan.lands = plan.track.lands;
    plan.landSample = plan.lands ? plan.track.end() - 1 : 0;
    plan.valid = true;
    return plan;
}

// Time spent near entry lanes and friendly routes, weighted. A sample takes the highest weight
// among the lanes near it and not their sum: 8 samples along a lane and 2 at its mouth count as 8
// + 12 = 20.
float AutoplayPlanner::laneSeconds(const Track& track) const
{
    // Where they come in over the edge counts six times: they appear there at two
    // seconds' notice.
    int near = 0;
    for (const Vec2& p : track.points) {
        int weight = 0;
        for (const Lane& lane : lanes_) {
            if (distanceToSegment(p, lane.a, lane.b) >= track.reach + LANE_WIDTH) continue;
            weight = std::max(weight, lane.mouth && p.distance(lane.a) < ENTRY_MOUTH + track.reach ? 6 : 1);
            if (weight == 6) break;
        }
        near += weight;
    }
    return float(near) * SAMPLE_SECONDS;
}

// Time spent within reach + 80 units of a runway's final; a sample near several finals counts
// once.
float AutoplayPlanner::corridorSeconds(const Track& track) const
{
    int near = 0;
    for (const Vec2& p : track.points) {
        for (const Lane& lane : corridors_) {
            if (distanceToSegment(p, lane.a, lane.b) < track.reach + LANE_WIDTH + 30) {
                ++near;
                break;
            }
        }
    }
    return float(near) * SAMPLE_SECONDS;
}

void AutoplayPlanner::evaluate(Plan& plan, float fuelSeconds, float bound) const
{
    if (plan.lands) {
        plan.cost = float(plan.landSample) * SAMPLE_SECONDS;
        // Out of fuel on the way is sure to lose; a conflict may yet be sorted out.
        if (fuelSeconds > 0 && plan.cost > fuelSeconds - 1.5f) plan.cost += 5000;
    } else {
        plan.cost = 500 - float(plan.track.firm) * SAMPLE_SECONDS;
        // Holding is the end of an aircraft low on fuel: any landing beats it.
        if (fuelSeconds > 0) plan.cost += 3000;
    }
    if (plan.cost >= bound) {
        plan.valid = false;
        return;
    }
    int32_t with = 0;
    // A tornado only throws an aircraft off its path: dear, but no loss.
    plan.conflictAt = firstConflict(plan.track, with, &plan.clearance, 0, fuelSeconds > 0, false);
    if (!tornadoes_.empty()) {
        float ignored = 0;
        int hit = firstConflict(plan.track, with, &ignored, 0, true, true);
        if (hit >= 0 && (plan.conflictAt < 0 || hit < plan.conflictAt) && with == 0)
            plan.cost += TORNADO_COST;
    }
    plan.cost += std::max(0.0f, COMFORT - plan.clearance) * 0.15f + laneSeconds(plan.track) * LANE_COST;
    if (!plan.lands) {
        if (plan.conflictAt >= 0 && plan.conflictAt < plan.track.firm)
            plan.cost += float(plan.track.firm - plan.conflictAt) * SAMPLE_SECONDS;
        plan.cost += corridorSeconds(plan.track) * CORRIDOR_COST;
    }
    if (plan.conflictAt >= 0) plan.cost += 2000 - float(plan.conflictAt) * SAMPLE_SECONDS;
    if (combat_)
        plan.cost -= std::min(ATTACK_CAP, float(attackSamples(plan.track)) * SAMPLE_SECONDS * ATTACK_GAIN);
    plan.cost = withGhostCost(plan.track, plan.cost) + portalCost(plan.track);
}

float AutoplayPlanner::withGhostCost(const Track& track, float cost) const
{
    // The deeper and the longer in the way of an arrival that may come, the dearer: the plan
    // that gets out of the way soonest wins even when none is out of it in time. Added term
    // by term to the cost so far: the sum, and so the choice, stays the same to the last bit.
    for (const Track& ghost : ghosts_) {
        const float separation = track.reach + ghost.reach + SEPARATION_MARGIN;
        for (int k = ghost.start; k < std::min(ghost.end(), track.end()); ++k) {
            float d2 = track.points[size_t(k)].distanceSquared(ghost.points[size_t(k - ghost.start)]);
            if (d2 < separation * separation) cost += GHOST_COST * (separation - std::sqrt(d2)) / separation;
        }
    }
    return cost;
}

// Finds where to put the finger down for this aircraft and checks that the touch would pick it and
// nothing else. False means it cannot be grabbed just now; `touch` may have been written all the
// same.
bool AutoplayPlanner::touchPoint(Game& game, Airplane& aircraft, Vec2& touch)
{
    engine::Size size = engine::Director::getInstance()->getVisibleSize();
    Vec2 p = aircraft.getPosition();
    touch = Vec2(std::clamp(p.x, 2.0f, size.width - 2), std::clamp(p.y, 2.0f, size.height - 2));
    // An aircraft still outside the edge can be grabbed from within if it is near enough. With
    // rTouch 40, one at x = -30 is 32 units from the touch at x = 2 and passes the limit of 34;
    // one at x = -35 does not.
    if (touch.distance(p) > aircraft.rTouch - 6) return false;
    // A finger that goes down on the pause button or the speed control works them as well.
    if (game.gameInterface &&
        (game.gameInterface->clickInPause(touch) || game.gameInterface->clickInSpeedControl(touch)))
        return false;
    // The touch routing's choice, in its own arithmetic.
    unsigned best = std::numeric_limits<unsigned>::max();
    Airplane* chosen = nullptr;
    for (const auto& candidate : game.userAircraft) {
        auto* other = dynamic_cast<Airplane*>(candidate.get());
        if (!other) continue;
        Vec2 q = other->getPosition();
        int dx = int(touch.x - q.x), dy = int(touch.y - q.y);
        int d = dx * dx + dy * dy;
        // The `<=` lets a later aircraft take over at equal distance, so the list's order decides
        // ties.
        if (float(d) < other->rTouch * other->rTouch && unsigned(d) <= best) {
            if (unsigned(d) == best && chosen == &aircraft) return false; // a tie: not sure to win
            best = unsigned(d);
            chosen = other;
        }
    }
    if (chosen != &aircraft) return false;
    // The end of a path that can be continued also attracts touches, including one of this same
    // aircraft.
    for (long k = Path::size(); k-- > 0;) {
        Path* path = Path::at(k);
        if (!path->canBeContinued()) continue;
        auto* owner = dynamic_cast<Airplane*>(game.findObjectWithId(path->getObjectId()));
        if (!owner || owner->landingSequence != 0 || owner->player != USER) continue;
        Point end = path->getLastInputPoint();
        float ex = touch.x - end.x, ey = touch.y - end.y;
        float d = ex * ex + ey * ey;
        // A margin of a unit or two: the aircraft moves before the touch arrives.
        if (d < owner->rTouch * owner->rTouch && double(d) < double(best) + 2 * std::sqrt(double(best)) + 8)
            return false;
    }
    return true;
}

AutoplayPlanner::Plan AutoplayPlanner::plan(Game& game, Airplane& aircraft, bool landOnly, bool mayHunt) const
{
    Vec2 touch;
    if (!touchPoint(game, aircraft, touch)) return {};
    if (mayHunt && hunting(aircraft)) {
        Plan hunt = huntPlan(game, aircraft, touch);
        if (hunt.valid) return hunt;
        // No safe pass for now: it holds, and tries again later.
        if (landOnly) return {};
    }
    const bool plane = aircraft.type == OBJ_PLANE;
    const Vec2 p = aircraft.getPosition();
    Vec2 heading = aircraft.direction.lengthSquared() > 1e-6f ? aircraft.direction.normalized() : Vec2(1, 0);
    const float fuel = aircraft.extras.lowOnFuel ? aircraft.fuel : 0;
    const float speed = std::max(1.0f, aircraft.speed * speedFactor_);

    // Via points: a grid over the playfield and two rings round the aircraft.
    std::vector<Vec2> vias;
    for (int ix = 0; ix < 9; ++ix)
        for (int iy = 0; iy < 5; ++iy)
            vias.push_back(
                Vec2(width_ * (0.08f + 0.105f * float(ix)), height_ * (0.12f + 0.19f * float(iy))));
    for (float distance : {110.0f, 200.0f})
        for (int i = 0; i < 12; ++i)
            vias.push_back(inside(p + rotated(heading, Geometrics::TWO_PI * float(i) / 12) * distance, 45));

    auto loopRoute = [&](Vec2 at, Vec2 in, float side, int turns) {
        std::vector<Vec2> loop = loopAt(at, in, side, turns);
        for (Vec2& point : loop)
            point = inside(point, LOOP_MARGIN);
        return loop;
    };
    struct Route {
        std::vector<Vec2> points;
        float length = 0;
    };
    auto lengthOf = [&](const std::vector<Vec2>& points) {
        float length = 0;
        Vec2 last = p;
        for (Vec2 q : points) {
            length += last.distance(q);
            last = q;
        }
        return length;
    };

    // Fire levels: the water is laid where the aircraft flies, so a way over a fire's centre
    // on the way in puts water on it.
    auto* fighter = dynamic_cast<FireFighterPlane*>(&aircraft);
    const bool fireRoutes = fighter && fighter->carriesWater && !fires_.empty();
    const float readySeconds = fighter ? std::max(0.0f, fighter->dropCooldown) : 0;
    const float gainBound = fireRoutes ? FIRE_GAIN : 0;

    std::vector<Route> routes;
    for (const RunwayView& view : runways_) {
        if (!view.open || view.runway->id != aircraft.runwayId) continue;
        float guess = p.distance(view.landing) / (FINGER_STEP / (FINGER_FRAMES * FRAME_SECONDS));
        const float offsets[] = {0.0f, 0.55f, -0.55f, 0.95f, -0.95f};
        for (float offAxis : offsets) {
            if (!plane && offAxis != 0) continue;
            std::vector<Vec2> final = approach(view, plane, guess, offAxis);
            routes.push_back({final});
            if (fireRoutes)
                for (const Circle& fire : fires_) {
                    std::vector<Vec2> route{fire.centre};
                    route.insert(route.end(), final.begin(), final.end());
                    routes.push_back({route});
                }
            for (Vec2 via : vias) {
                std::vector<Vec2> route{via};
                route.insert(route.end(), final.begin(), final.end());
                routes.push_back({route});
            }
            if (offAxis != 0) continue;
            for (float side : {1.0f, -1.0f}) {
                std::vector<Vec2> route = loopRoute(p, heading, side, 1);
                route.insert(route.end(), final.begin(), final.end());
                routes.push_back({route});
                for (Vec2 via : vias) {
                    Vec2 in = via - p;
                    if (in.lengthSquared() < 1) continue;
                    std::vector<Vec2> viaLoop{via};
                    std::vector<Vec2> loop = loopRoute(via, in.normalized(), side, 1);
                    viaLoop.insert(viaLoop.end(), loop.begin(), loop.end());
                    viaLoop.insert(viaLoop.end(), final.begin(), final.end());
                    routes.push_back({viaLoop});
                }
            }
        }
    }
    for (Route& route : routes)
        route.length = lengthOf(route.points);
    std::stable_sort(routes.begin(), routes.end(),
                     [](const Route& a, const Route& b) { return a.length < b.length; });

    Plan best;
    best.cost = std::numeric_limits<float>::max();
    float clearBest = std::numeric_limits<float>::max(); // cost of the best plan without a conflict
    for (const Route& route : routes) {
        // The curve cuts the corners of the finger's line: a lower bound with room to spare.
        if (0.7f * route.length / speed - gainBound >= clearBest) break;
        Plan candidate = simulate(aircraft, touch, route.points);
        if (!candidate.valid || !candidate.lands) continue;
        evaluate(candidate, fuel, (landOnly ? clearBest : std::min(clearBest, best.cost)) + gainBound);
        if (!candidate.valid) continue;
        // Only a plan that is clear anyway earns the fire's worth: safety first.
        if (fireRoutes && candidate.conflictAt < 0) candidate.cost -= fireGain(candidate.track, readySeconds);
        if (candidate.conflictAt < 0) clearBest = std::min(clearBest, candidate.cost);
        if (landOnly && candidate.conflictAt >= 0) continue;
        if (candidate.cost < best.cost) best = std::move(candidate);
    }
    if (landOnly || (best.valid && best.conflictAt < 0 && best.cost < 900) ||
        (best.valid && fuel > 0 && best.cost < 5000))
        return best;

    // Nothing lands clear: hold where it stays clear longest.
    std::vector<std::vector<Vec2>> holds;
    for (Vec2 via : vias) {
        Vec2 in = via - p;
        if (in.lengthSquared() < 1) continue;
        for (float side : {1.0f, -1.0f}) {
            std::vector<Vec2> route{via};
            std::vector<Vec2> loop = loopRoute(via, in.normalized(), side, 1);
            route.insert(route.end(), loop.begin(), loop.end());
            holds.push_back(route);
        }
    }
    for (float side : {1.0f, -1.0f})
        holds.push_back(loopRoute(p, heading, side, 1));
    for (const std::vector<Vec2>& route : holds) {
        Plan candidate = simulate(aircraft, touch, route);
        if (!candidate.valid) continue;
        evaluate(candidate, fuel, best.cost);
        if (candidate.valid && candidate.cost < best.cost) best = std::move(candidate);
    }
    return best;
}
