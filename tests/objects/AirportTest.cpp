/*
 * Drives the airport without a running game: property maps become an airport in a scene, and
 * hand-made aircraft and paths are passed straight to its methods. The tests follow a landing in
 * order: building and turning the airport, matching a drag to a runway, deciding when the landing
 * is due, then the lights and the closing by problems. Expected coordinates are worked out from
 * the airport's default place (200, 100). Paths, runway colours, game speed and scale are static
 * or singleton state, so the fixture resets them before and after each test.
 */
#include "objects/Airport.h"
#include "support/LevelRecords.h"

#include "app/AppData.h"
#include "engine/base/Random.h"
#include "engine/scene/Scene.h"
#include "game/Game.h"
#include "objects/Airplane.h"
#include "objects/Rotor.h" // an aircraft holds its rotors by RefPtr: destroying one needs the type
#include "objects/ScopedFrames.h"
#include "support/DirectorFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::PropertyList;
using engine::PropertyMap;
using engine::RefPtr;
using engine::Vec2;
using PathControl::Path;
using PathControl::Point;

constexpr float PI = Geometrics::PI;

// The values in `extra` are written last, so they replace a default of the same key. `pos` holds
// x, y and capture radius relative to the airport: "50,10,20" on an airport at (200, 100) gives
// the landing point (250, 110) with radius 20.
PropertyMap runwayEntry(int id, const char* pos, PropertyMap extra = {})
{
    PropertyMap map{{"id", id}, {"color", "RED"}, {"pos", pos}, {"type", "runway"}};
    for (auto& [key, value] : extra)
        map[key] = value;
    return map;
}

PropertyMap airportEntry(PropertyList runways, PropertyMap extra = {})
{
    // The coordinates are strings here, while tests also pass plain numbers through `extra`; the
    // entry reader has to take both.
    PropertyMap map{{"img", "airport-test"}, {"x", "200"}, {"y", "100"}, {"runways", runways}};
    for (auto& [key, value] : extra)
        map[key] = value;
    return map;
}

class AirportTest : public test::DirectorFixture {
protected:
    // A member rather than a local of SetUp, so the frames outlive every airport a test body
    // makes. The three runway-red names share the prefix that the lights test passes in
    // `runwayLights`.
    test::ScopedFrames frames{
        {"airport-test", "runway-red-on", "runway-red-off", "runway-red-light"}, 340, 220};
    RefPtr<engine::Scene> scene = engine::Scene::create();

    void SetUp() override
    {
        // The base goes first because the director used on the next line comes from it; TearDown
        // runs the other way round and calls the base last.
        DirectorFixture::SetUp();
        director->runWithScene(scene);
        Game::RUNWAY_COLOR.clear();
        Game::GAME_SPEED_FAKTOR = 1;
        AppData::getInstance()->scale = 1;
        // Paths sit in a static list and would otherwise leak from one test into the next.
        Path::clearPathList();
    }
    void TearDown() override
    {
        Path::clearPathList();
        Game::RUNWAY_COLOR.clear();
        Game::GAME_SPEED_FAKTOR = 1;
        AppData::getInstance()->scale = 1;
        DirectorFixture::TearDown();
    }

    // The scene holds the airport as well as the returned pointer, so a test that calls this in a
    // loop gathers several airports in one scene. They don't disturb each other, as each call
    // under test goes to one airport directly.
    RefPtr<Airport> airport(PropertyList runways, PropertyMap extra = {})
    {
        RefPtr<Airport> made =
            Airport::createAirport(test::airportRecord(airportEntry(std::move(runways), std::move(extra))));
        EXPECT_TRUE(made);
        scene->addChild(made);
        return made;
    }

    // An aircraft of one kind and colour, flying; only the fields the airport reads.
    static RefPtr<Airplane> aircraft(GameObjType type, int runwayId, Vec2 position)
    {
        // Built with the bare constructor, so no aircraft definition is needed. `runwayId` is what
        // gets compared with a runway's id, and the speed of 60 makes a later halving to 30 easy
        // to see.
        RefPtr<Airplane> made(new Airplane());
        made->start();
        made->type = type;
        made->runwayId = runwayId;
        made->state = GameObject::STATE_FLYING;
        made->speed = 60;
        made->setPosition(position);
        return made;
    }

    // A path of the aircraft whose last input point is `end` (or none when end is null).
    static Path* pathTo(const Airplane& plane, const Point* end)
    {
        // With no input point the path is empty and a drag counts from the aircraft's own
        // position; with one, it counts from that point. Callers don't delete the path, they leave
        // it to Path::clearPathList.
        Path* path = Path::create(1, plane.objectId, {0, 0}, 20, 20);
        if (end) path->addInputPoint(*end, plane.getPosition());
        return path;
    }
};

TEST_F(AirportTest, reads_its_entry_with_the_runways_in_reverse_order)
{
    // Set before the airport is made, since the scale is taken over during creation. Positions are
    // not scaled by it, as the expectations below show.
    AppData::getInstance()->scale = 0.5f;
    RefPtr<Airport> a = airport({runwayEntry(1, "-88,40,30"), runwayEntry(2, "120,-70,22")},
                                {{"targetOffset", "10,-20"}, {"anchorPoint", "0.25,0.75"}, {"offsetY", "5"}});
    EXPECT_EQ(a->type, OBJ_AIRPORT);
    EXPECT_FALSE(a->dynamic);
    EXPECT_EQ(a->problems, 0);
    EXPECT_FALSE(a->rotating);
    EXPECT_EQ(a->getScale(), 0.5f);
    // offsetY is added to y first, 100 + 5 = 105, and the target offset then counts from that
    // moved position: (200 + 10, 105 - 20) = (210, 85).
    EXPECT_EQ(a->getPosition(), Vec2(200, 105));
    EXPECT_EQ(a->getTargetPosition(), Vec2(210, 85));
    EXPECT_EQ(a->getAnchorPoint(), Vec2(0.25f, 0.75f));
    EXPECT_EQ(a->getSpriteFrame(),
              engine::SpriteFrameCache::getInstance().getSpriteFrameByName("airport-test"));
    ASSERT_EQ(a->runways.size(), 2u);
    // The runway listed last in the entry comes first in the vector. Tests that index `runways`
    // depend on this, and so does the choice between runways that fit equally well.
    EXPECT_EQ(a->runways[0]->id, 2);
    EXPECT_EQ(a->runways[1]->id, 1);
    EXPECT_EQ(a->runways[0]->getParent(), a.get());
}

TEST_F(AirportTest, a_rotating_airport_turns_by_game_time_and_takes_its_runways_along)
{
    RefPtr<Airport> a = airport({runwayEntry(1, "30,0,20", {{"runwayAngle", 90}})},
                                {{"rotationSpeed", 10}, {"initialRotation", 30}});
    EXPECT_TRUE(a->rotating);
    EXPECT_EQ(a->rotationSpeed, 10 * PI / 180);
    EXPECT_FLOAT_EQ(a->angle, 30 * PI / 180);
    EXPECT_FLOAT_EQ(a->getRotation(), 30);

    // Half a second at factor 2 is one second of game time, so 10° per second turns the airport
    // from 30° to 40°.
    Game::GAME_SPEED_FAKTOR = 2;
    a->update(0.5f);
    EXPECT_FLOAT_EQ(a->angle, 40 * PI / 180);
    // A runway's current angle is its own angle less the airport's: 90° - 40° = 50°.
    EXPECT_FLOAT_EQ(a->runways[0]->currentAngle, 50 * PI / 180);
    // The landing point turned with the picture: 40° clockwise from +x.
    Vec2 r = a->runways[0]->getAbsolutePosition();
    // In numbers: 30 · cos 40° is about 22.98 and 30 · sin 40° about 19.28, so the point lies near
    // (222.98, 80.72).
    EXPECT_NEAR(r.x, 200 + 30 * std::cos(40 * PI / 180), 1e-3);
    EXPECT_NEAR(r.y, 100 - 30 * std::sin(40 * PI / 180), 1e-3);
}

TEST_F(AirportTest, an_initial_rotation_without_speed_keeps_the_heading_but_updates_the_runways)
{
    RefPtr<Airport> a =
        airport({runwayEntry(1, "30,0,20", {{"runwayAngle", 90}})}, {{"initialRotation", 45}});
    EXPECT_TRUE(a->rotating);
    // Creation sets the airport's angle but leaves the runways at their own angle. The first
    // update brings them in line, 90° - 45° = 45°, even though the heading itself doesn't change.
    EXPECT_EQ(a->runways[0]->currentAngle, 90 * PI / 180); // until the first frame
    a->update(1);
    EXPECT_FLOAT_EQ(a->angle, 45 * PI / 180);
    EXPECT_FLOAT_EQ(a->runways[0]->currentAngle, 45 * PI / 180);

    // The same seed is used twice so that the airport draws the number already taken for
    // `expected`. This holds only while creation draws no other random number before the rotation.
    engine::Random::seed(99);
    float expected = float(engine::Random::uniform() * Geometrics::TWO_PI);
    engine::Random::seed(99);
    RefPtr<Airport> random = airport({runwayEntry(1, "30,0,20")}, {{"initialRotation", "RANDOM"}});
    // Compares the wrapped difference, so two angles a full turn apart count as equal.
    EXPECT_FLOAT_EQ(float(Geometrics::wrapAngle(random->angle - expected)), 0);
}

TEST_F(AirportTest, a_drag_must_reach_the_capture_circle)
{
    // Landing point (250, 110), capture radius 20; a helicopter qualifies on reach alone.
    RefPtr<Airport> a = airport({runwayEntry(1, "50,10,20")});
    // Distances decide the cases: (235, 100) is about 18 from the landing point and so inside the
    // radius of 20, (200, 100) is about 51 away, and the line at y = 200 passes 90 above it. The
    // first drag passes only 10 below the centre.
    struct Case {
        Vec2 from, to;
        bool reaches;
    } cases[] = {
        {{100, 100}, {300, 100}, true},  // passes through
        {{100, 100}, {200, 100}, false}, // stops short
        {{100, 100}, {235, 100}, true},  // just into it
        {{255, 112}, {600, 600}, true},  // starts inside
        {{100, 100}, {0, 100}, false},   // heads away
        {{100, 200}, {400, 200}, false}, // passes by
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "(" << c.from.x << ", " << c.from.y << ") to (" << c.to.x << ", " << c.to.y << ")");
        RefPtr<Airplane> helicopter = aircraft(OBJ_HELICOPTER, 1, c.from);
        Path* path = pathTo(*helicopter, nullptr);
        EXPECT_EQ(a->checkLandingSequence(helicopter, path, Point(c.to)) != nullptr, c.reaches);
    }
}

TEST_F(AirportTest, the_drag_starts_at_the_paths_last_input_point)
{
    RefPtr<Airport> a = airport({runwayEntry(1, "50,10,20")});
    // The aircraft is put where it can't help: a straight line from (600, 600) to (300, 100)
    // misses the landing point by about 48, so the first check succeeds only if the drag starts at
    // the path's end (100, 100).
    RefPtr<Airplane> helicopter = aircraft(OBJ_HELICOPTER, 1, {600, 600});
    Point end(100, 100);
    Path* path = pathTo(*helicopter, &end);
    EXPECT_TRUE(a->checkLandingSequence(helicopter, path, Point(300, 100)));
    EXPECT_FALSE(a->checkLandingSequence(helicopter, pathTo(*helicopter, &end), Point(200, 100)));
}

TEST_F(AirportTest, a_helicopter_heads_for_its_pad_and_slows_down_when_it_is_already_there)
{
    RefPtr<Airport> a = airport({runwayEntry(1, "50,10,20")});
    const Vec2 r(250, 110);

    // With a path: a last point half the radius out from the pad towards the path's end.
    RefPtr<Airplane> drawn = aircraft(OBJ_HELICOPTER, 1, {0, 110});
    Point end(100, 110);
    Path* path = pathTo(*drawn, &end);
    // A non-zero offset, so that its reset to (0, 0) on assignment can be seen.
    path->setOffset({12, 3});
    ASSERT_TRUE(a->checkLandingSequence(drawn, path, Point(300, 110)));
    EXPECT_EQ(path->getLastInputPoint(), Point(r.x - 10, r.y));
    EXPECT_EQ(path->getOffset(), Point(0, 0));
    EXPECT_EQ(drawn->speed, 60);

    // Without: straight onto the pad at half speed.
    RefPtr<Airplane> touched = aircraft(OBJ_HELICOPTER, 1, {100, 110});
    // The drag is the same in kind, but the empty path gives no side to stop short on. The added
    // point is therefore the pad itself, and the speed falls from 60 to 30.
    Path* empty = pathTo(*touched, nullptr);
    ASSERT_TRUE(a->checkLandingSequence(touched, empty, Point(300, 110)));
    EXPECT_EQ(empty->getLastInputPoint(), Point(r));
    EXPECT_EQ(touched->speed, 30);
}

TEST_F(AirportTest, a_plane_joins_a_runway_only_from_within_75_degrees_of_its_approach)
{
    // runwayAngle 0 on an unturned airport: the runway is approached moving leftwards, the
    // drag coming from the right. The drag runs from S, at `from` degrees around the
    // landing point, straight into it.
    struct Case {
        // What counts is the difference between the two angles: for runway angle 180, a drag from
        // 110° is 70° off and joins, while one from 100° is 80° off and doesn't. The pairs at 74°
        // and 76° hold the limit from both sides.
        float runwayAngle;
        float from;
        bool joins;
    } cases[] = {
        {0, 0, true},      {0, 74, true},   {0, -74, true},   {0, 76, false},
        {0, -76, false},   {0, 180, false}, {180, 180, true}, {180, 110, true},
        {180, 100, false}, {90, 90, true},  {90, -90, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "runway " << c.runwayAngle << "°, drag from " << c.from << "°");
        Path::clearPathList();
        RefPtr<Airport> a =
            airport({runwayEntry(1, "50,10,20", {{"runwayAngle", c.runwayAngle}, {"runwayDistance", 170}})});
        const Vec2 r(250, 110);
        float rad = c.from * PI / 180;
        // S lies 60 out, beyond the capture radius, and the plane 180 out on the same bearing.
        // Since each drag ends on the landing point, reach is given and the angle alone decides.
        Point s(r + Vec2(std::cos(rad), std::sin(rad)) * 60);
        RefPtr<Airplane> plane = aircraft(OBJ_PLANE, 1, (s.toVec2() - r) * 3 + r);
        Path* path = pathTo(*plane, &s);
        // Counted before the call, because a refused drag must leave the path untouched and an
        // accepted one adds exactly two points after these.
        int inputs = path->getInputCount();
        Runway* runway = a->checkLandingSequence(plane, path, Point(r));
        EXPECT_EQ(runway != nullptr, c.joins);
        if (!runway) {
            EXPECT_EQ(path->getInputCount(), inputs);
            continue;
        }
        // The path ends on the capture circle's far side, then at the end of the roll-out.
        float v = c.runwayAngle * PI / 180;
        Vec2 dir(std::cos(v), std::sin(v));
        ASSERT_EQ(path->getInputCount(), inputs + 2);
        // Both distances are measured from the landing point, against `dir`. For runway angle 0
        // the points are (230, 110) and (80, 110); for 180 they are (270, 110) and (420, 110).
        Point p1 = path->getInputs()[inputs], p2 = path->getInputs()[inputs + 1];
        EXPECT_EQ(p1, Point(r - dir * 20));
        EXPECT_EQ(p2, Point(r - dir * 170));
    }
}

TEST_F(AirportTest, closed_runways_and_other_colours_are_passed_over_for_the_first_that_fits)
{
    // All three runways share one spot, so neither reach nor distance can favour one; only id,
    // open state and order are left to decide.
    RefPtr<Airport> a =
        airport({runwayEntry(1, "50,10,20"), runwayEntry(2, "50,10,20"), runwayEntry(2, "50,10,20")});
    // runways[0] and [1] are the colour-2 ones (reverse order).
    RefPtr<Airplane> helicopter = aircraft(OBJ_HELICOPTER, 2, {100, 100});
    EXPECT_EQ(a->checkLandingSequence(helicopter, pathTo(*helicopter, nullptr), Point(300, 100)),
              a->runways[0].get());
    a->runways[0]->closeRunway();
    EXPECT_EQ(a->checkLandingSequence(helicopter, pathTo(*helicopter, nullptr), Point(300, 100)),
              a->runways[1].get());
    a->runways[1]->closeRunway();
    EXPECT_EQ(a->checkLandingSequence(helicopter, pathTo(*helicopter, nullptr), Point(300, 100)), nullptr);

    RefPtr<Airplane> other = aircraft(OBJ_HELICOPTER, 3, {100, 100});
    EXPECT_EQ(a->checkLandingSequence(other, pathTo(*other, nullptr), Point(300, 100)), nullptr);
    // The runway of id 1 is still open and the drag reaches it, so the refusal comes from the
    // aircraft's type alone.
    RefPtr<Airplane> tornado = aircraft(OBJ_TORNADO, 1, {100, 100});
    EXPECT_EQ(a->checkLandingSequence(tornado, pathTo(*tornado, nullptr), Point(300, 100)), nullptr);
}

TEST_F(AirportTest, an_assigned_aircraft_lands_in_range_or_at_the_latest_when_its_path_runs_out)
{
    // Runway at (250, 110), radius 20, approached leftwards: a plane heading π is aligned.
    RefPtr<Airport> a = airport({runwayEntry(1, "50,10,20")});
    Runway* runway = a->runways[0].get();
    const Vec2 inRange(255, 112), far(600, 500);
    struct Case {
        // A plane lands anywhere once at most the last span is left, and with two spans left only
        // when aligned and in range. A helicopter lands in range at any point of its path and with
        // any heading, but elsewhere only when the path is used up, which is shown by -1.
        const char* what;
        GameObjType type;
        int spansLeft;
        Vec2 position;
        float heading;
        bool lands;
    } cases[] = {
        {"plane, path used up, far off", OBJ_PLANE, -1, far, 0, true},
        {"plane in the last span, far off", OBJ_PLANE, 0, far, 0, true},
        {"plane two spans out, aligned, in range", OBJ_PLANE, 2, inRange, PI, true},
        {"plane three spans out, aligned, in range", OBJ_PLANE, 3, inRange, PI, false},
        {"plane two spans out, crossing, in range", OBJ_PLANE, 2, inRange, PI / 2, false},
        {"plane two spans out, aligned, far off", OBJ_PLANE, 2, far, PI, false},
        {"helicopter, path used up, far off", OBJ_HELICOPTER, -1, far, 0, true},
        {"helicopter in the last span, far off", OBJ_HELICOPTER, 0, far, 0, false},
        {"helicopter far from the end, in range", OBJ_HELICOPTER, 5, inRange, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Path::clearPathList();
        RefPtr<Airplane> plane = aircraft(c.type, 1, {0, 300});
        Path* path = Path::create(1, plane->objectId, {0, 0}, 20, 20);
        for (int k = 1; k <= 9; ++k)
            path->addInputPoint({40.f * k, 300}, plane->getPosition());
        // Walks along the path in small steps until the wanted number of spans is left. The check
        // after the loop catches a step that jumped past that number.
        while (path->getInputPointsToEnd() > c.spansLeft)
            path->updatePositionOnPath(1);
        ASSERT_EQ(path->getInputPointsToEnd(), c.spansLeft);
        plane->setPosition(c.position);
        plane->angle = c.heading;

        // Path, position and heading already match the case here, so only the missing assignment
        // can hold the landing back.
        EXPECT_FALSE(Airport::isLandingDue(plane, path)); // no runway assigned yet
        plane->landingRunway = runway;
        plane->landingSequence = Airplane::LANDING_SEQUENCE_ASSIGNED;
        EXPECT_EQ(Airport::isLandingDue(plane, path), c.lands);
        // An aircraft that is already landing must not become due a second time.
        plane->state = GameObject::STATE_LANDING;
        EXPECT_FALSE(Airport::isLandingDue(plane, path));
    }
}

TEST_F(AirportTest, runway_lights_glow_while_aircraft_of_their_colour_are_steered)
{
    RefPtr<Airport> a = airport(
        {runwayEntry(1, "50,10,20", {{"runwayLights", "170,150,runway-red"}}), runwayEntry(2, "-50,10,20")});
    // Index 1 because of the reversed order; this is the runway of id 1, the one given lights.
    Runway* red = a->runways[1].get();
    RefPtr<Airplane> first = aircraft(OBJ_PLANE, 1, {0, 0});
    RefPtr<Airplane> second = aircraft(OBJ_PLANE, 1, {0, 0});
    RefPtr<Airplane> stranger = aircraft(OBJ_PLANE, 7, {0, 0});

    EXPECT_TRUE(a->objectSelected(first));
    EXPECT_TRUE(a->objectSelected(second));
    // No runway has id 7, so the call reports false and no count changes.
    EXPECT_FALSE(a->objectSelected(stranger));
    EXPECT_TRUE(red->lightsOn);
    EXPECT_EQ(red->relatedObjects, 2);
    EXPECT_EQ(a->runways[0]->relatedObjects, 0);

    // Brings the count from 2 to 1; the lights go out only when it reaches 0.
    EXPECT_TRUE(a->objectUnselected(first));
    EXPECT_TRUE(red->lightsOn);
    // A landing assigned: the flash runs and the aircraft no longer counts as steered.
    EXPECT_TRUE(a->objectLanding(second));
    EXPECT_FALSE(red->lightsOn);
    EXPECT_EQ(red->flashSprite->getNumberOfRunningActions(), 1u);
    // The finger's release after the landing is one release too many: the count stays 0.
    EXPECT_TRUE(a->objectUnselected(second));
    EXPECT_EQ(red->relatedObjects, 0);
    EXPECT_FALSE(red->lightsOn);
}

TEST_F(AirportTest, problems_close_the_airport_until_the_last_is_gone)
{
    RefPtr<Airport> a = airport({runwayEntry(1, "50,10,20"), runwayEntry(2, "-50,10,20")});
    // Problems are counted, not flagged: after two, removing one leaves the airport closed.
    a->addProblem();
    a->addProblem();
    EXPECT_EQ(a->problems, 2);
    for (auto& runway : a->runways)
        EXPECT_TRUE(runway->isClose());
    a->removeProblem();
    EXPECT_TRUE(a->runways[0]->isClose());
    a->removeProblem();
    for (auto& runway : a->runways)
        EXPECT_TRUE(runway->isOpen());

    a->addProblem();
    // Opening by hand drops the whole count, so no removeProblem is owed afterwards.
    a->openAirport();
    EXPECT_EQ(a->problems, 0);
    EXPECT_TRUE(a->runways[1]->isOpen());

    a->closeAirport();
    // A count left over from steered aircraft; reset has to clear it as well as open the runways.
    a->runways[0]->relatedObjects = 3;
    a->reset();
    EXPECT_TRUE(a->runways[0]->isOpen());
    EXPECT_EQ(a->runways[0]->relatedObjects, 0);
}

using AirportDeathTest = AirportTest;

TEST_F(AirportDeathTest, an_airport_without_runways_is_a_data_error_of_the_level_file)
{
    PropertyMap map = airportEntry({});
    // The key is erased rather than left as an empty list, because the error tested is a missing
    // key. EXPECT_EXIT runs the creation in a child process and matches the exit code and the
    // error output there, so the test run itself goes on.
    map.erase("runways");
    EXPECT_EXIT(Airport::createAirport(test::airportRecord(map)), ::testing::ExitedWithCode(2),
                "levels/test/level\\.xml, key airports\\[0\\]\\.runways: required key is missing");
}

} // namespace
