#pragma once

#include "engine/base/Math.h"
#include "objects/PathControl.h"

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

class Airplane;
class Airport;
class AlienMothership;
class Game;
class Runway;

// The foresight of the `--autoplay` bot: what every aircraft, tornado and cloud of a game
// will do over the next minute, and the search for a finger stroke that brings one aircraft
// to its runway without meeting any of them.
//
// observe() takes a picture of the game as it is: each aircraft's future positions follow
// its path (the curve PathControl made of the drawn points, flown at the aircraft's speed,
// slowed in clouds), then a straight line (bouncing off the edges for the player's aircraft)
// for a few seconds of guessing; aircraft still announced at the edge join when their
// warning runs out; tornadoes are run ahead with their own noise course; obstacles are
// fixed circles; rotating airports turn their runways on. A stroke is planned by drawing it
// on a private Path exactly as the touch routing would (the same samples, the same grab
// offset, the same runway hand-over) and flying the result ahead: the plan that lands
// soonest with every other aircraft kept at a distance wins; time spent where aircraft come
// in (the traffic's clock says when the next two may come), near friendly routes and, for a
// hold, near a runway's final costs extra, as does running into a tornado (no loss, only a
// lost path). When no landing is clear, a holding loop that stays clear longest.
//
// Units: design units, y up; time in samples of SAMPLE_SECONDS of game time from the moment
// of observe(). Runway angles are counter-clockwise radians as Runway keeps them. Holds
// plain pointers into the game it observed: valid until the game's next frame.
class AutoplayPlanner {
public:
    static constexpr float SAMPLE_SECONDS = 0.25f;
    static constexpr int HORIZON = 200; // samples looked ahead: 50 s
    // Samples of straight flight assumed once a path ends (after that the bot will have
    // drawn a new one).
    static constexpr int GUESS = 28;
    // Added to the reach of two aircraft's circles: closer than that counts as a conflict.
    static constexpr float SEPARATION_MARGIN = 16;
    // The finger: one sample every FINGER_FRAMES frames, at most FINGER_STEP apart.
    static constexpr int FINGER_FRAMES = 3;
    static constexpr float FINGER_STEP = 30;
    static constexpr float FRAME_SECONDS = 1.0f / 60;

    // The foreseen positions of one aircraft (or of one announced at the edge).
    struct Track {
        int32_t objectId = 0;
        float reach = 0;      // of its collision circles
        bool user = false;    // the player's (the bot's) aircraft
        bool landing = false; // a runway has been assigned
        bool routed = false;  // follows a path
        int start = 0;        // sample of points[0]
        int firm = 0;         // samples [start, firm) follow a drawn path
        bool lands = false;   // the track ends with a touch-down
        // In combat: an enemy (its contact and its fire are to be kept clear of), and the
        // reach and half-angle of its weapons' sensors (for one of ours: its own, where it
        // fires at enemies).
        bool hostile = false;
        float fireRange = 0;
        float fireAngle = 0;
        // Samples one of ours already in its sights is given to get out of them before that
        // counts as a conflict.
        int coneEscape = 0;
        // An alien mothership: it brakes, stops and starts again on its straight line, so at
        // sample k it may be anywhere between points[0] and points[k] (the full-speed guess).
        bool swept = false;
        // Worth bringing into an armed aircraft's sights (a mothership); it fires at nothing
        // itself. Until sample solidFrom it is still in its portal: aircraft pass through it
        // and weapons do not find it.
        bool prey = false;
        int solidFrom = 0;
        std::vector<engine::Vec2> points;
        int end() const { return start + int(points.size()); }
    };

    // A finger stroke for one aircraft and what it will make the aircraft do.
    struct Plan {
        int32_t objectId = 0;
        engine::Vec2 touch;               // where the finger goes down (on the aircraft, inside the screen)
        std::vector<engine::Vec2> finger; // touch-down first, then every move
        int releaseAfter = 0;             // samples of `finger` the game takes (a runway may take over early)
        Track track;
        bool lands = false;
        int landSample = 0;  // touch-down, when it lands
        int conflictAt = -1; // first sample too close to something, -1 for none
        float clearance = 0; // least distance beyond the separation over the track
        float cost = 0;
        bool valid = false;
        bool hunt = false; // a pass at a mothership (huntPlan)
    };

    // The picture of the game now. `drawing` is the plan whose stroke is on the screen (its
    // path is still growing), started `drawingSamplesAgo` samples ago; null when none.
    void observe(Game& game, const Plan* drawing, int drawingSamplesAgo);

    const std::map<int32_t, Track>& tracks() const { return tracks_; }

    // The first sample at which a track comes too close to another aircraft, a tornado or an
    // obstacle, or -1; `with` gets the other aircraft's id (0 for scenery). `pushing` leaves
    // out the bot's own aircraft in holds (a low-fuel aircraft's route sends them away);
    // `tornadoes` false leaves out the tornadoes.
    int firstConflict(const Track& track, int32_t& with, float* clearance = nullptr, int from = 0,
                      bool pushing = false, bool tornadoes = true) const;

    // The best stroke for the aircraft: `landOnly` plans only strokes that land clear of
    // everything (for an aircraft already safe in a hold). `mayHunt` lets an armed aircraft
    // go for a mothership instead (alien mode): a safe pass at one beats any landing, and
    // while one is about the aircraft is not brought in.
    Plan plan(Game& game, Airplane& aircraft, bool landOnly, bool mayHunt = false) const;

    // A mothership is about (alien mode): something for armed aircraft to hunt.
    bool hasPrey() const;

    // Where a finger can go down to pick the aircraft: its centre, or the nearest point
    // inside the screen while it is still coming in. False when a touch there would pick
    // something else (another aircraft, or the end of a path).
    static bool touchPoint(Game& game, Airplane& aircraft, engine::Vec2& touch);

    // The runway (and its airport) an aircraft of this colour lands on, soonest reached
    // first; empty when none is open.
    struct RunwayView {
        Runway* runway = nullptr;
        Airport* airport = nullptr;
        engine::Vec2 airportPosition;
        engine::Vec2 landing; // now
        float angle = 0;      // currentAngle now
        float spin = 0;       // radians per second, counter-clockwise
        bool open = true;
        // The landing point and angle `seconds` from now.
        engine::Vec2 landingAt(float seconds) const;
        float angleAt(float seconds) const;
    };

    const std::vector<RunwayView>& runways() const { return runways_; }

private:
    struct Circle {
        engine::Vec2 centre;
        float radius = 0;
    };
    struct MovingCircle {
        engine::Vec2 centre, velocity;
        float radius = 0;
        float factor = 1;
    };
    struct TornadoTrack {
        int start = 0;
        std::vector<engine::Vec2> points;
        std::vector<float> radius; // 0 while harmless
    };

    Track trackAlong(const std::vector<engine::Vec2>& curve, int landIndex, float speed, float reach,
                     bool bounce, int guess) const;
    // The speed factor of the clouds an aircraft of that reach at p meets `seconds` from now.
    float cloudFactor(engine::Vec2 p, float seconds, float reach) const;
    void addAircraft(Airplane& aircraft);
    void addIncoming(Game& game);
    // Combat: the enemies and the friendly auto-pilot traffic on their routes, the enemies'
    // rockets and missiles in flight, and the mouths of the enemies' routes.
    void addCombat(Game& game);
    // Whether p (of something with that reach) lies in the fire cone of `shooter` at its
    // sample i.
    static bool inCone(const Track& shooter, size_t i, engine::Vec2 p, float reach, float rangeShare);
    // Samples of the track with an enemy (or prey) in its own sensor cone, and none of them
    // firing back at it; `first` gets the first such sample (-1 for none).
    int attackSamples(const Track& track, int* first = nullptr) const;
    // `cost` with what being in the way of the arrivals that may come costs along a track.
    float withGhostCost(const Track& track, float cost) const;
    void addTornadoes(Game& game);
    // The alien fighters (straight on, their lasers' cones kept clear of as an enemy's) and
    // motherships (somewhere on their straight line to their target, then parked there), as
    // aircraft to keep clear of; nothing in other modes.
    void addAliens(Game& game);
    // The fire levels: the water centres of the fires still burning.
    void addFires(Game& game);
    // What passing over a fire is worth to a plan, in seconds of its landing: the gain when
    // the track crosses a burning fire's water centre once the drop is ready
    // (`readySeconds` from now) and before it lands; 0 otherwise.
    float fireGain(const Track& track, float readySeconds) const;
    // The fighters a mothership with its bay doors opening or open is about to launch: out
    // of its centre along its hangar's direction, one after the other.
    void addLaunches(const AlienMothership& ship, int32_t& nextId);
    // The alien mode: a pass for an armed aircraft that brings a mothership into its sights
    // and breaks off before coming too close, then holds; invalid when the aircraft carries
    // no weapons, no mothership is there, or no pass keeps clear of everything.
    Plan huntPlan(Game& game, Airplane& aircraft, engine::Vec2 touch) const;
    // Whether an armed aircraft should go for a mothership rather than land.
    bool hunting(const Airplane& aircraft) const;

    // A tornado's course run ahead frame by frame, kept between decisions: the course from
    // a given state is always the same, so a later look-ahead that finds the tornado at one
    // of the states run through reads on from there instead of running the noise again.
    struct TornadoState {
        engine::Vec2 p;
        float noiseZ = 0, scale = 0;
        int mirrorX = 1, mirrorY = 1, state = 0;
        double alive = 0;
        bool operator==(const TornadoState&) const = default;
    };
    // What else the course depends on: the tornado's constants, the field and the limits
    // where it wraps (whole numbers, from the funnel's box of the moment).
    struct TornadoConstants {
        float speed = 0, scaleSpeed = 0, maxScale = 0, dangerScale = 0;
        double lifeTime = 0;
        float width = 0, height = 0;
        bool operator==(const TornadoConstants&) const = default;
    };
    struct TornadoLimits {
        int right = 0, left = 0, upper = 0, lower = 0;
        bool operator==(const TornadoLimits&) const = default;
    };
    struct TornadoCourse {
        TornadoConstants constants;
        TornadoLimits limits;
        std::vector<TornadoState> frames; // frames[0] is where the run started
        // The first frame that wrapped round an edge (frames.size() when none did).
        size_t firstWrap = 0;
    };
    static TornadoCourse runCourse(const TornadoState& from, const TornadoConstants& constants,
                                   const TornadoLimits& limits, size_t frames);
    // Where `course` holds `now` with `frames` more frames after it that the limits of now
    // would give too; nullopt when it does not.
    static std::optional<size_t> reuse(const TornadoCourse& course, const TornadoState& now,
                                       const TornadoConstants& constants, const TornadoLimits& limits,
                                       size_t frames);
    // The stroke through the waypoints, drawn on a private path as the game would take it.
    Plan simulate(Airplane& aircraft, engine::Vec2 touch, const std::vector<engine::Vec2>& waypoints) const;
    // Cost and first conflict; stops early (leaving the plan invalid) once it cannot beat
    // `bound`.
    void evaluate(Plan& plan, float fuelSeconds, float bound) const;
    // Finger points that line a plane up for the runway coming in `offAxis` radians off its
    // axis (a helicopter goes straight to its pad).
    std::vector<engine::Vec2> approach(const RunwayView& runway, bool plane, float seconds,
                                       float offAxis) const;
    // Seconds spent near where aircraft enter (or friendly traffic flies) along a track.
    float laneSeconds(const Track& track) const;
    // Seconds spent near a runway's final approach.
    float corridorSeconds(const Track& track) const;
    engine::Vec2 inside(engine::Vec2 p, float margin) const;

    std::map<int32_t, Track> tracks_;
    // Aircraft that may come in at each entry spot with the next two arrivals.
    std::vector<Track> ghosts_;
    std::vector<Circle> obstacles_;
    std::vector<MovingCircle> clouds_;
    // Enemy rockets and missiles: where each is at every sample while it lives.
    std::vector<Track> shots_;
    bool combat_ = false;
    std::vector<Circle> fires_;
    // Alien mode: where a mothership due within the look-ahead may open its portal (any
    // of the level's incoming areas, widened by a mothership's reach), from the sample it is
    // due to the sample it has surely taken shape and is seen.
    struct PortalZone {
        engine::Vec2 centre;
        float radius = 0;
        int from = 0, to = 0;
    };
    std::vector<PortalZone> portals_;
    // What hanging about where a mothership may appear costs along a track (a hunter's
    // pass pays none of it: it goes for the mothership).
    float portalCost(const Track& track) const;
    std::vector<TornadoTrack> tornadoes_;
    std::map<int32_t, TornadoCourse> tornadoCourses_; // by object id
    std::vector<RunwayView> runways_;
    struct Lane {
        engine::Vec2 a, b;
        bool mouth = false; // a is where aircraft come in
    };
    std::vector<Lane> lanes_;
    std::vector<Lane> corridors_;
    PathControl::Rectangle limits_{};
    float width_ = 0, height_ = 0;
    float speedFactor_ = 1;
};
