#pragma once

#include "data/LevelFileData.h"
#include "objects/GameObject.h"
#include "objects/PathControl.h"
#include "objects/Runway.h"

#include <vector>

class Airplane;

// An airport of the level: a picture on the playfield with one or more runways (or
// helipads), each of one colour. It hands a dragged path its final approach when the path
// reaches a runway of the aircraft's colour from the right side, tells the scene when an
// aircraft with an assigned runway may touch down, drives the runway lights as aircraft are
// steered and assigned, and can be closed (the alien mode's blockades count "problems").
//
// Units: design units, y up. The heading is the game objects' clockwise one (an airport
// with "initialRotation" or "rotationSpeed" turns its picture and its runways with it);
// runway directions are counter-clockwise.
//
// Ownership: the scene retains its airports and holds them in the game layer; an airport
// retains its runways, which are also its children.
class Airport : public GameObject {
public:
    // Whether a plane's drag may join a runway: the drag must come within 75° of the
    // runway's direction (pointing back along the approach).
    static constexpr double APPROACH_TOLERANCE = 1.30899693899576;

    // An airport from the record of an entry of the level file's "airports" list: picture,
    // position, runways, aim offset, rotation and anchor point. Null when the engine's
    // sprite set-up fails.
    static engine::RefPtr<Airport> createAirport(const AirportData& data);

    void setData(const AirportData& data);

    // Per frame: turns a rotating airport, then keeps every runway's direction in the world.
    void update(float dt) override;

    // Asked while a finger drags `path` of `aircraft` to `touch`: the first open runway of
    // the aircraft's colour whose capture circle the drag from the path's end to the touch
    // reaches, approached as the aircraft's kind needs. Such a runway has already appended
    // the final approach to the path (and a helicopter heading straight for its pad has
    // halved its speed). Null when no runway of this airport qualifies; then `refused`, when
    // given, names the first runway of the plane's colour the drag reached from the wrong
    // direction (null when there was none), so that the refusal can be shown.
    Runway* checkLandingSequence(Airplane* aircraft, PathControl::Path* path, PathControl::Point touch,
                                 Runway** refused = nullptr);

    // Whether an aircraft whose runway is assigned touches down now, asked by the scene right
    // after the aircraft's path step: at the latest when its path is used up (a plane also
    // at the last span), or once within the capture circle, a plane then also aligned with
    // the runway and at most two spans from the path's end.
    static bool isLandingDue(Airplane* aircraft, PathControl::Path* path);

    // Light feedback: an aircraft of some colour was selected, released, or given a runway.
    // Each tells whether this airport has a runway of the aircraft's colour.
    bool objectSelected(Airplane* aircraft);
    bool objectUnselected(Airplane* aircraft);
    bool objectLanding(Airplane* aircraft);

    void closeAirport();
    // Also forgets every problem.
    void openAirport();
    void addProblem();
    void removeProblem();
    // Open, with every runway's glow down and counter at 0.
    void reset();

    const std::vector<engine::RefPtr<Runway>>& getRunways() const { return runways; }

    // --- state, in declaration order --------------------------------------------
    std::vector<engine::RefPtr<Runway>> runways; // reverse order of the entry's list
    bool rotating = false;
    float rotationSpeed = 0; // radians per second of game time
    int problems = 0;        // reasons the airport is closed

    // Public only so the create helper can reach it: use createAirport().
    Airport() = default;

private:
    // The runways of this airport with the aircraft's colour, each given to `action`.
    template <class Action> bool forRunwaysOf(const Airplane* aircraft, Action action);
};
