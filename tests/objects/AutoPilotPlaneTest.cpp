#include "objects/AutoPilotPlane.h"
#include "support/LevelRecords.h"

#include "objects/AircraftFixture.h"
#include "objects/Airport.h"
#include "objects/Rotor.h" // an aircraft holds its rotors by RefPtr: destroying one needs the type
#include "objects/Runway.h"
#include "objects/ScopedFrames.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::PropertyList;
using engine::PropertyMap;
using engine::PropertyValue;
using engine::RefPtr;
using engine::Vec2;
using PathControl::Path;
using PathControl::Point;

// The game's 960 × 640 view; the airport stands at (600, 300) with a runway of id 1 whose
// landing point is 60 units west of it, approached from the west (runwayAngle 180: the roll
// runs east), and a helipad of id 2 100 units east of it.
class AutoPilotPlaneTest : public test::AircraftFixture {
protected:
    test::ScopedFrames frames{{"airport-test"}, 300, 200};

    void SetUp() override
    {
        AircraftFixture::SetUp();
        PropertyMap runway{{"id", 1},           {"color", "RED"},        {"type", "runway"},
                           {"pos", "-60,0,30"}, {"runwayAngle", 180.0f}, {"runwayDistance", 150.0f}};
        PropertyMap helipad{{"id", 2}, {"color", "YELLOW"}, {"type", "helipad"}, {"pos", "100,0,22"}};
        PropertyMap entry{{"img", "airport-test"},
                          {"x", "600"},
                          {"y", "300"},
                          {"runways", PropertyList{PropertyValue(helipad), PropertyValue(runway)}}};
        RefPtr<Airport> airport = Airport::createAirport(test::airportRecord(entry));
        ASSERT_TRUE(airport);
        scene->addChild(airport);
        game->airports.push_back(airport);
    }

    // A route from the left edge at mid-height, bending through the control points.
    static GameController::AutoPlaneIncomingPoints route(int steps, Vec2 end, int runwayId = -1)
    {
        GameController::AutoPlaneIncomingPoints points;
        points.axis = LEFT;
        points.steps = steps;
        points.start = Vec2(0, 0.5f);
        points.control1 = Vec2(0.15f, 0.5f);
        points.control2 = Vec2(0.3f, 0.5f);
        points.end = end;
        points.runwayId = runwayId;
        return points;
    }

    // As the incoming warning hands it over: on the left edge at mid-height, heading east.
    RefPtr<AutoPilotPlane> make(const char* model, const GameController::AutoPlaneIncomingPoints& points,
                                int runwayId = -1)
    {
        RefPtr<AutoPilotPlane> made = AutoPilotPlane::createAutoPilotPlane(
            entry(model, GameObject::ENTRY_LEFT, 320, 0, FRIENDLY, runwayId), points);
        EXPECT_TRUE(made);
        return made;
    }
};

TEST_F(AutoPilotPlaneTest, lays_the_curve_from_its_pulled_back_start_to_its_end)
{
    struct Case {
        int steps;
        int inputs; // the aircraft's own spot is dropped; a fresh path starts from it
    };
    for (Case c : {Case{1, 3}, Case{4, 6}}) {
        SCOPED_TRACE(c.steps);
        RefPtr<AutoPilotPlane> plane = make("B737", route(c.steps, Vec2(0.5f, 0.5f)));
        Path* path = Path::findPathWithObjectId(plane->objectId);
        ASSERT_NE(path, nullptr);
        // P0: the start on the edge pulled back by the B737's size (36) along its heading.
        EXPECT_EQ(plane->getPosition(), Vec2(-36, 320));
        ASSERT_EQ(path->getInputCount(), c.inputs);
        EXPECT_EQ(path->getInputs()[0], Point(-36, 320));
        EXPECT_EQ(path->getLastInputPoint(), Point(480, 320));
        if (c.steps == 1) {
            EXPECT_EQ(path->getInputs()[1], Point(222, 320)); // the straight line's middle
        }
        // Laid in code: no finger, yet held, so it is never used up.
        EXPECT_EQ(path->getTouchId(), -1);
        EXPECT_TRUE(path->getTouchActive());
        EXPECT_EQ(plane->landingSequence, 0);
        Path::clearPathList();
    }
}

TEST_F(AutoPilotPlaneTest, a_second_route_replaces_the_first)
{
    RefPtr<AutoPilotPlane> plane = make("B737", route(1, Vec2(0.5f, 0.5f)));
    plane->setPath(route(1, Vec2(0.5f, 0.8f)));
    EXPECT_EQ(Path::size(), 1);
    EXPECT_EQ(Path::findPathWithObjectId(plane->objectId)->getLastInputPoint(), Point(480, 512));
}

TEST_F(AutoPilotPlaneTest, a_runway_the_level_lacks_adds_no_approach)
{
    RefPtr<AutoPilotPlane> plane = make("B737", route(4, Vec2(0.4f, 0.5f), 7), 3);
    EXPECT_EQ(plane->runwayId, 3);
    EXPECT_EQ(plane->landingSequence, 0);
    Path* path = Path::findPathWithObjectId(plane->objectId);
    EXPECT_EQ(path->getLastInputPoint(), Point(384, 320));
    EXPECT_TRUE(path->getTouchActive());
}

TEST_F(AutoPilotPlaneTest, a_plane_lines_up_beyond_the_threshold_and_is_handed_the_runway)
{
    // The curve ends far short of the runway, west of it.
    RefPtr<AutoPilotPlane> plane = make("B737", route(4, Vec2(0.3f, 0.5f), 1));
    Runway* runway = game->getRunwayWithId(1);
    ASSERT_NE(runway, nullptr);
    EXPECT_EQ(plane->runwayId, 1);
    EXPECT_EQ(plane->landingSequence, Airplane::LANDING_SEQUENCE_ASSIGNED);
    EXPECT_EQ(plane->landingRunway, runway);
    Path* path = Path::findPathWithObjectId(plane->objectId);
    const int n = path->getInputCount();
    ASSERT_GE(n, 3);
    // Landing point (540, 300), runway direction pointing west (angle π): in line two capture
    // radii west of it, then the airport's final approach through the circle's far side and
    // down the runway.
    const Point* inputs = path->getInputs();
    EXPECT_NEAR(inputs[n - 3].x, 480, 1e-3);
    EXPECT_NEAR(inputs[n - 3].y, 300, 1e-3);
    EXPECT_NEAR(inputs[n - 2].x, 570, 1e-3);
    EXPECT_NEAR(inputs[n - 1].x, 690, 1e-3);
    EXPECT_NEAR(inputs[n - 1].y, 300, 1e-3);
    EXPECT_TRUE(path->getTouchActive());
}

TEST_F(AutoPilotPlaneTest, a_helicopter_is_sent_to_its_pad)
{
    RefPtr<AutoPilotPlane> helicopter = make("Seaking", route(4, Vec2(0.5f, 0.3f), 2));
    EXPECT_EQ(helicopter->landingSequence, Airplane::LANDING_SEQUENCE_ASSIGNED);
    Path* path = Path::findPathWithObjectId(helicopter->objectId);
    // Half a capture radius short of the pad (700, 300), on the side it comes from.
    Point last = path->getLastInputPoint();
    EXPECT_NEAR(Vec2(last.x, last.y).distance(Vec2(700, 300)), 11, 1e-3);
}

TEST_F(AutoPilotPlaneTest, a_closed_runway_leaves_the_touchdown_as_a_plain_point_of_a_held_path)
{
    game->getRunwayWithId(1)->closeRunway();
    RefPtr<AutoPilotPlane> plane = make("B737", route(4, Vec2(0.3f, 0.5f), 1));
    EXPECT_EQ(plane->runwayId, 1);
    EXPECT_EQ(plane->landingSequence, 0);
    Path* path = Path::findPathWithObjectId(plane->objectId);
    // Lined up at (480, 300), then the touchdown point on the far side of the circle.
    EXPECT_NEAR(path->getLastInputPoint().x, 570, 1e-3);
    EXPECT_NEAR(path->getLastInputPoint().y, 300, 1e-3);
    EXPECT_TRUE(path->getTouchActive());
}

} // namespace
