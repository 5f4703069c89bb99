/*
 * Checks the marker that announces an aircraft at the screen edge, from its placement to the
 * hand-over of the aircraft to the game. A test fills in an edge spot or an auto-pilot route, has
 * the warning work out entry point and angle, starts it and steps the scene. The warning then
 * counts down two seconds, reports an arrival that the recording game stores in one of two lists,
 * fades and removes itself. Fuel for a low-fuel aircraft depends on the runway registered in the
 * game, so without that runway or without a game the low-fuel flag is dropped.
 */
#include "objects/IncomingWarning.h"
#include "support/LevelRecords.h"

#include "engine/render/Label.h"
#include "objects/Runway.h"
#include "objects/ScopedFrames.h"
#include "objects/TrafficFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::RefPtr;
using engine::Vec2;

constexpr float W = 960, H = 640;

class IncomingWarningTest : public test::TrafficFixture {
protected:
    // Both positions are fractions of an edge's length: position lies on the entry edge,
    // inversePosition on the opposite one. LEFT with 0.3 and 0.7 means y = 192 on the left and y =
    // 448 on the right.
    static GameController::IncomingData spot(Axis axis, float position, float inversePosition)
    {
        GameController::IncomingData data;
        data.axis = axis;
        data.position = position;
        data.inversePosition = inversePosition;
        data.planeId = "B737";
        return data;
    }

    // Built as the scene builds the warning of one of the player's aircraft, in its layer.
    RefPtr<IncomingWarning> announce(const GameController::IncomingData& data,
                                     GameController::IncomingExtras extras = {}, Player side = USER)
    {
        RefPtr<IncomingWarning> warning = IncomingWarning::createIncomingPlaneWarning(data.planeId, side);
        EXPECT_TRUE(warning);
        // The order matters: setExtras works out the fuel from the distance between marker and
        // runway, so the runway id and the position must be set before it.
        warning->setRunwayId(4);
        warning->calculateWarningPosition(data);
        warning->startIncomingWarning();
        warning->setExtras(extras);
        warnings->addChild(warning);
        return warning;
    }

    // Half the diagonal of 0.85 of the marker's size: how far inside the edge the node sits.
    static float inset()
    {
        // The size is read from the sprite frame, so the expected inset follows the artwork. A
        // marker of 100 by 100 gives 0.5 * hypot(85, 85), about 60.1. The 0.85 is the upper end of
        // the marker's pulse, so even at its largest it stays within the edge.
        RefPtr<engine::Sprite> marker = engine::Sprite::createWithSpriteFrameName("planeWarning");
        const engine::Size size = marker->getContentSize();
        return 0.5f * std::hypot(0.85f * size.width, 0.85f * size.height);
    }

    // The sine is negated because angles grow clockwise while y grows upwards: π/2 gives (0, -1),
    // straight down.
    static Vec2 heading(float angle) { return {std::cos(angle), -std::sin(angle)}; }
};

TEST_F(IncomingWarningTest, from_the_left_edge_halfway_up_the_marker_heads_straight_right_at_g_from_the_edge)
{
    RefPtr<IncomingWarning> warning = announce(spot(LEFT, 0.5f, 0.5f));
    EXPECT_FALSE(warning->autoPilot);
    // The entry is where the aircraft will appear, kept apart from the node's own position, which
    // is where the marker is seen.
    EXPECT_EQ(warning->entry, Vec2(GameObject::ENTRY_LEFT, H / 2));
    EXPECT_FLOAT_EQ(warning->angle, 0);
    EXPECT_FLOAT_EQ(warning->getPositionX(), inset());
    EXPECT_FLOAT_EQ(warning->getPositionY(), H / 2);
    EXPECT_FLOAT_EQ(warning->getScale(), 0.75f);

    ASSERT_TRUE(warning->marker && warning->icon);
    EXPECT_EQ(warning->getChildren().front().get(), warning->marker); // the icon on top
    EXPECT_FLOAT_EQ(warning->icon->getRotation(), 0);
    const engine::Size marker = warning->marker->getContentSize();
    const engine::Size icon = warning->icon->getContentSize();
    // The icon's longer side is fitted to three quarters of the marker's width. With a marker 80
    // wide and an icon of 120 by 60 the scale is 80 / 120 * 0.75 = 0.5.
    EXPECT_FLOAT_EQ(warning->icon->getScale(), marker.width / std::max(icon.width, icon.height) * 0.75f);
    EXPECT_EQ(warning->marker->getColor(), IncomingWarning::USER_COLOR);
    EXPECT_EQ(warning->icon->getColor(), IncomingWarning::USER_COLOR);
    EXPECT_EQ(warning->fuelLabel, nullptr);
}

// On every edge the heading points from the spot at the entry edge to the opposite spot on
// the opposite edge, and the node sits on that line, g inside the entry edge.
TEST_F(IncomingWarningTest, on_every_edge_the_marker_sits_on_the_line_to_the_opposite_spot)
{
    const float g = inset();
    // TOP with 0.25 and 0.75 runs from x = 240 on the top edge to x = 720 on the bottom one. The
    // entry shares the coordinate along the edge with edgePoint and differs only across it.
    const struct {
        Axis axis;
        float c, e;
        Vec2 entry, edgePoint, oppositePoint;
    } cases[] = {
        {TOP, 0.25f, 0.75f, {240, GameObject::ENTRY_TOP}, {240, H}, {720, 0}},
        {BOTTOM, 0.8f, 0.2f, {768, GameObject::ENTRY_BOTTOM}, {768, 0}, {192, H}},
        {LEFT, 0.3f, 0.7f, {GameObject::ENTRY_LEFT, 192}, {0, 192}, {W, 448}},
        {RIGHT, 0.25f, 0.75f, {GameObject::ENTRY_RIGHT, 160}, {W, 160}, {0, 480}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.axis));
        RefPtr<IncomingWarning> warning = announce(spot(c.axis, c.c, c.e));
        EXPECT_EQ(warning->entry, c.entry);
        const Vec2 towards = (c.oppositePoint - c.edgePoint).normalized();
        const Vec2 moving = heading(warning->angle);
        EXPECT_NEAR(moving.x, towards.x, 1e-6);
        EXPECT_NEAR(moving.y, towards.y, 1e-6);
        const Vec2 at = warning->getPosition();
        // The cross product with a unit vector is the distance from the line, so 0 means the
        // marker sits on it.
        EXPECT_NEAR((at - c.edgePoint).cross(towards), 0, 1e-2); // on the line
        // The inset is measured at right angles to the edge, not along the path, so a slanted path
        // puts the marker further than g from edgePoint.
        const float fromEdge = c.axis == TOP      ? H - at.y
                               : c.axis == BOTTOM ? at.y
                               : c.axis == LEFT   ? at.x
                                                  : W - at.x;
        EXPECT_NEAR(fromEdge, g, 1e-3);
        EXPECT_FLOAT_EQ(warning->icon->getRotation(), warning->angle * 180 / 3.1415927f);
    }
}

// An auto-pilot aircraft enters at its route's start and heads for the end of the route's
// first segment: straight for the end with one segment, along the line when the route is
// a straight line.
TEST_F(IncomingWarningTest, an_auto_pilot_marker_heads_along_the_first_segment_of_its_route)
{
    // Route points are fractions of the screen, with y counted from the bottom. The LEFT route
    // climbs from 0.25 to 1 across the whole width, so its direction is (960, 0.75 * 640 = 480);
    // its control points lie on the same line, which makes the first of four segments point that
    // way too. The TOP route has one step, so its stray control points must have no effect: (0.25
    // - 0.5) * 960 = -240 across and 640 down.
    const struct {
        Axis axis;
        int steps;
        Vec2 start, control1, control2, end;
        Vec2 entry;
        Vec2 direction; // in design units
    } cases[] = {
        {LEFT,
         4,
         {0, 0.25f},
         {1 / 3.f, 0.5f},
         {2 / 3.f, 0.75f},
         {1, 1},
         {GameObject::ENTRY_LEFT, 160},
         {W, 480}},
        {TOP, 1, {0.5f, 1}, {0.9f, 0.1f}, {0.1f, 0.9f}, {0.25f, 0}, {480, GameObject::ENTRY_TOP}, {-240, -H}},
        {RIGHT, 1, {1, 0.5f}, {0, 0}, {0, 0}, {0, 0.5f}, {GameObject::ENTRY_RIGHT, 320}, {-W, 0}},
        {BOTTOM, 1, {0.5f, 0}, {0, 0}, {0, 0}, {0.5f, 1}, {480, GameObject::ENTRY_BOTTOM}, {0, H}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.axis));
        GameController::AutoPlaneIncomingPoints route;
        route.axis = c.axis;
        route.steps = c.steps;
        route.start = c.start;
        route.control1 = c.control1;
        route.control2 = c.control2;
        route.end = c.end;
        RefPtr<IncomingWarning> warning = IncomingWarning::createIncomingPlaneWarning("F-14", ENEMY);
        warning->calculateWarningPosition(route);
        EXPECT_TRUE(warning->autoPilot);
        EXPECT_EQ(warning->axis, c.axis);
        EXPECT_EQ(warning->entry, c.entry);
        const Vec2 moving = heading(warning->angle), towards = c.direction.normalized();
        EXPECT_NEAR(moving.x, towards.x, 1e-5);
        EXPECT_NEAR(moving.y, towards.y, 1e-5);
    }
}

// The countdown is 2 s of game time; the aircraft comes on the first frame below 0, then
// the marker fades for 0.5 s and goes. A doubled game speed halves the real time.
TEST_F(IncomingWarningTest, the_aircraft_comes_after_two_seconds_of_game_time_and_the_marker_fades_out)
{
    for (double speed : {1.0, 2.0}) {
        SCOPED_TRACE(speed);
        Game::GAME_SPEED_FAKTOR = speed;
        // Both rounds share one game, so the arrival of the first round has to go before the
        // second is counted.
        game->arrivals.clear();
        RefPtr<IncomingWarning> warning = announce(spot(BOTTOM, 0.5f, 0.5f));
        // Each step is then a quarter of a second of game time at either speed. 0.25 and 0.125 are
        // exact in binary, so eight steps bring the timer to exactly 0.
        const float dt = 0.25f / float(speed);
        for (int frame = 1; frame <= 8; ++frame) {
            steps(1, dt);
            EXPECT_GE(warning->getScale(), 0.75f);
            EXPECT_LE(warning->getScale(), 0.85f);
        }
        EXPECT_TRUE(game->arrivals.empty()); // 2 s: the timer is at 0, not below
        steps(1, dt);
        ASSERT_EQ(game->arrivals.size(), 1u);
        const GameObject::IncomingObjectData& in = game->arrivals[0].data;
        // The aircraft starts from the entry point at the edge, not from the marker's place inside
        // the screen.
        EXPECT_EQ(in.x, warning->entry.x);
        EXPECT_EQ(in.y, GameObject::ENTRY_BOTTOM);
        EXPECT_FLOAT_EQ(in.angle, warning->angle);
        EXPECT_EQ(in.planeId, "B737");
        EXPECT_EQ(in.runwayId, 4);
        EXPECT_EQ(in.player, USER);
        EXPECT_EQ(warning->phase, IncomingWarning::PHASE_FADING);

        // The fade is counted afresh from the arrival. One step is half of its 0.5 s and leaves
        // 127.5, cut to 127; the second reaches 0, and the third takes the marker out of its
        // layer.
        steps(1, dt);
        EXPECT_EQ(warning->marker->getOpacity(), 127);
        EXPECT_EQ(warning->icon->getOpacity(), 127);
        steps(1, dt);
        EXPECT_EQ(warning->marker->getOpacity(), 0);
        EXPECT_EQ(warning->getParent(), warnings.get()); // at -0.5, not below it
        steps(1, dt);
        EXPECT_EQ(warning->getParent(), nullptr);
        // The timer keeps falling during the fade, yet the aircraft must be handed over only once.
        EXPECT_EQ(game->arrivals.size(), 1u);
    }
}

TEST_F(IncomingWarningTest, an_auto_pilot_warning_hands_on_its_route_and_edge)
{
    GameController::AutoPlaneIncomingPoints route;
    route.axis = RIGHT;
    route.steps = 10;
    route.start = {1, 0.5f};
    route.end = {0, 0.5f};
    route.runwayId = 3;
    RefPtr<IncomingWarning> warning = IncomingWarning::createIncomingPlaneWarning("F-14", FRIENDLY);
    // The warning's own runway id and the route's are separate values: -1 must arrive in the data
    // while the 3 stays in the points.
    warning->setRunwayId(-1);
    warning->calculateWarningPosition(route);
    warning->startIncomingWarning();
    warnings->addChild(warning);
    // Eight steps bring the timer to 0 and the ninth takes it below, which brings the aircraft.
    steps(9, 0.25f);
    ASSERT_EQ(game->autoPilotArrivals.size(), 1u);
    EXPECT_TRUE(game->arrivals.empty());
    const test::TrafficGame::AutoPilotArrival& in = game->autoPilotArrivals[0];
    EXPECT_EQ(in.axis, RIGHT);
    EXPECT_EQ(in.points.runwayId, 3);
    EXPECT_EQ(in.points.steps, 10);
    EXPECT_EQ(in.data.player, FRIENDLY);
    EXPECT_EQ(in.data.runwayId, -1);
    EXPECT_EQ(in.data.x, GameObject::ENTRY_RIGHT);
}

TEST_F(IncomingWarningTest, each_side_has_its_colour)
{
    // Marker and icon take the same tint, and only the side changes between the cases.
    const struct {
        Player side;
        engine::Color3B colour;
    } cases[] = {{USER, {144, 171, 199}}, {FRIENDLY, {149, 145, 137}}, {ENEMY, {255, 69, 69}}};
    for (const auto& c : cases) {
        RefPtr<IncomingWarning> warning = announce(spot(TOP, 0.5f, 0.5f), {}, c.side);
        EXPECT_EQ(warning->marker->getColor(), c.colour) << c.side;
        EXPECT_EQ(warning->icon->getColor(), c.colour) << c.side;
    }
}

TEST_F(IncomingWarningTest, a_low_fuel_aircraft_without_its_runway_gets_no_fuel)
{
    // The extras ask for low fuel, but no runway 4 is registered in this test. With no distance to
    // work from, the flag is cleared, and the arrival carries it cleared as well.
    RefPtr<IncomingWarning> warning = announce(spot(LEFT, 0.5f, 0.5f), {true, 0});
    EXPECT_FALSE(warning->extras.lowOnFuel);
    EXPECT_EQ(warning->fuelLabel, nullptr);
    steps(9, 0.25f);
    ASSERT_EQ(game->arrivals.size(), 1u);
    EXPECT_FALSE(game->arrivals[0].extras.lowOnFuel);
}

// The fuel is 1.7 to 2.3 times the straight flight from the marker to the runway's landing
// point, rounded up to whole seconds, at the model's speed times the level's.
TEST_F(IncomingWarningTest, a_low_fuel_aircraft_gets_its_fuel_seconds_from_the_distance_to_its_runway)
{
    test::ScopedFrames frames{{"runway-red-on", "runway-red-off", "runway-red-light", "pad-glow"}, 300, 40};
    RefPtr<Runway> runway = Runway::createRunway(
        test::runwayRecord({{"id", 4}, {"color", "RED"}, {"pos", "600,300,20"}, {"type", "runway"}}));
    ASSERT_TRUE(runway);
    // announce gives the warning runway id 4, so the runway has to be registered under that number
    // before the call, as does the level speed.
    game->runways[4] = runway.get();
    Game::LEVEL_SPEED_FAKTOR = 1.5;

    // The first draw is taken to predict the fuel, then the same seed is set again so that the
    // warning draws the same number. This holds as long as building a warning draws nothing before
    // the fuel.
    engine::Random::seed(SEED);
    const double u = engine::Random::uniform();
    engine::Random::seed(SEED);
    RefPtr<IncomingWarning> warning = announce(spot(LEFT, 0.5f, 0.5f), {true, 0});

    // Measured from the marker and not from the entry point, in a straight line.
    const double distance = warning->getPosition().distance(runway->getAbsolutePosition());
    const double speed = 30 * 1.5; // the B737 of the fixture definitions
    // With a distance of 450 and a draw of 0.5 this is 2.0 * 450 / 45 = 20 seconds. Rounding up
    // means the aircraft never gets less than the drawn factor allows.
    const int fuel = int(std::ceil((1.7 + 0.6 * u) * distance / speed));
    EXPECT_GT(fuel, 0);
    EXPECT_TRUE(warning->extras.lowOnFuel);
    EXPECT_EQ(warning->extras.fuel, fuel);
    ASSERT_NE(warning->fuelLabel, nullptr);
    EXPECT_EQ(warning->fuelLabel->getString(), std::to_string(fuel) + "\xe2\x88\x86");
    EXPECT_EQ(warning->fuelLabel->getColor(), engine::Color3B(144, 171, 199));
    EXPECT_EQ(warning->fuelLabel->getPosition(), Vec2(3, -7));
    // As a child of the warning the label moves and scales with it, and its position is relative
    // to the marker's node.
    EXPECT_EQ(warning->fuelLabel->getParent(), warning.get());

    steps(10, 0.25f); // the aircraft comes, then a quarter of a second of fading
    ASSERT_EQ(game->arrivals.size(), 1u);
    EXPECT_TRUE(game->arrivals[0].extras.lowOnFuel);
    EXPECT_EQ(game->arrivals[0].extras.fuel, fuel);
    EXPECT_EQ(warning->fuelLabel->getOpacity(), 63); // half the marker's 127.5
}

TEST_F(IncomingWarningTest, a_stopped_warning_brings_nothing_and_without_a_game_nothing_comes)
{
    RefPtr<IncomingWarning> stopped = announce(spot(TOP, 0.5f, 0.5f));
    stopped->stopIncomingWarning();
    // Five seconds, more than countdown and fade together, so a timer that still ran would have
    // shown. A stopped warning also stays in its layer until it is removed by a call.
    steps(20, 0.25f);
    EXPECT_TRUE(game->arrivals.empty());
    EXPECT_EQ(stopped->getParent(), warnings.get());
    stopped->removeIncomingWarning();
    EXPECT_EQ(stopped->getParent(), nullptr);

    game.reset();
    RefPtr<IncomingWarning> orphan = announce(spot(TOP, 0.5f, 0.5f), {true, 0});
    EXPECT_FALSE(orphan->extras.lowOnFuel);
    // Eight steps of countdown, one for the missed arrival and three of fading make twelve, so the
    // marker cleans up after itself even with no game to report to.
    steps(12, 0.25f);
    EXPECT_EQ(orphan->getParent(), nullptr);
}

} // namespace
