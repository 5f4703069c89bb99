/*
 * Checks the shared behaviour of a game object by building one, setting its fields by hand and
 * then calling update or a single check on it. The tests go through turning, edge handling,
 * movement, placement from level entries, collision boxes and damage. Angles are radians that grow
 * clockwise while y grows upwards, so a heading of π/2 points down the screen. The speed factors
 * are static and shared with later tests, so the fixture sets them to 1 on both sides of a test,
 * and the id test relies on differences between objects, not on fixed numbers.
 */
#include "objects/GameObject.h"
#include "support/LevelRecords.h"

#include "game/Game.h"
#include "support/DirectorFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::PropertyList;
using engine::PropertyMap;
using engine::RefPtr;
using engine::Vec2;

constexpr float PI = Geometrics::PI;
constexpr float TWO_PI = Geometrics::TWO_PI;

class GameObjectTest : public test::DirectorFixture {
protected:
    void SetUp() override
    {
        DirectorFixture::SetUp();
        // Both factors scale motion in update, so a value left over from another test would change
        // the distances and times expected here.
        Game::GAME_SPEED_FAKTOR = 1.0;
        Game::PLANES_SPEED_FAKTOR = 1.0;
    }
    void TearDown() override
    {
        Game::GAME_SPEED_FAKTOR = 1.0;
        Game::PLANES_SPEED_FAKTOR = 1.0;
        DirectorFixture::TearDown();
    }

    static RefPtr<GameObject> make()
    {
        // EXPECT and not ASSERT: gtest's ASSERT macros return without a value, which does not
        // compile in a function that returns a pointer.
        RefPtr<GameObject> object = GameObject::createGameObject();
        EXPECT_TRUE(object);
        return object;
    }

    // Only the width varies; the height stays at the design's 640. The difference to the design
    // width of 960 is what shifts numeric x positions: 1136 leaves 176 spare units, 88 on each
    // side.
    void useScreen(float width)
    {
        director->setFrameSize({width, 640});
        director->setDesignResolutionSize({960, 640});
    }
};

TEST_F(GameObjectTest, ids_count_up_from_the_previous_object)
{
    RefPtr<GameObject> a = make();
    RefPtr<GameObject> b = make();
    EXPECT_GE(a->objectId, 1);
    EXPECT_EQ(b->objectId, a->objectId + 1);
    // The counter holds the id the next object will get, so it stands one above the newest object.
    EXPECT_EQ(GameObject::OBJECT_ID, b->objectId + 1);
    EXPECT_EQ(b->state, GameObject::STATE_STARTED);
}

TEST_F(GameObjectTest, quarter_turns_wrap_into_minus_pi_to_pi)
{
    RefPtr<GameObject> object = make();
    // The third turn would reach 3π/2, which is above π and wraps by a full turn to -π/2; the
    // fourth brings it back to 0.
    const float expected[] = {PI / 2, PI, -PI / 2, 0};
    for (float heading : expected) {
        object->rotate(PI / 2);
        EXPECT_NEAR(object->angle, heading, 1e-6f);
        EXPECT_NEAR(object->getRotation(), heading * 180 / PI, 1e-4f);
    }
    // π itself is not above π: the second step stays at +π, exactly.
    RefPtr<GameObject> half = make();
    half->rotate(PI / 2);
    half->rotate(PI / 2);
    EXPECT_EQ(half->angle, PI);
}

// One position and heading at an edge. turnsTarget tells whether targetAngle is mirrored as well,
// and vertical picks the mirror formula for the top and bottom edges.
struct ReflectionCase {
    const char* name;
    Vec2 position;
    Vec2 direction;
    int state;
    Vec2 expectedDirection;
    bool turnsTarget;
    bool vertical;
};

TEST_F(GameObjectTest, user_objects_bounce_off_the_edges_compared_in_whole_units)
{
    const float W = 960, H = 640;
    // The position is cut to a whole number before it is compared: 960.5 becomes 960, which is not
    // past 960, and -0.5 becomes 0. A bounce also needs a heading that points outwards, otherwise
    // an object already on its way back would be turned out again.
    const ReflectionCase cases[] = {
        {"half a unit past the right edge",
         {W + 0.5f, 300},
         {1, 0},
         GameObject::STATE_FLYING,
         {1, 0},
         false,
         false},
        {"one unit past the right edge",
         {W + 1, 300},
         {1, 0},
         GameObject::STATE_FLYING,
         {-1, 0},
         true,
         false},
        {"past the right edge moving away",
         {W + 1, 300},
         {-1, 0},
         GameObject::STATE_FLYING,
         {-1, 0},
         false,
         false},
        {"half a unit left of 0 truncates to 0",
         {-0.5f, 300},
         {-1, 0},
         GameObject::STATE_FLYING,
         {-1, 0},
         false,
         false},
        {"one unit left of 0", {-1, 300}, {-1, 0}, GameObject::STATE_FLYING, {1, 0}, true, false},
        {"below the bottom edge", {300, -1}, {0, -1}, GameObject::STATE_FLYING, {0, 1}, true, true},
        {"above the top edge", {300, H + 1}, {0, 1}, GameObject::STATE_FLYING, {0, -1}, true, true},
        {"in a tornado only the direction flips",
         {W + 1, 300},
         {1, 0},
         GameObject::STATE_IN_TORNADO,
         {-1, 0},
         false,
         false},
    };
    for (const ReflectionCase& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<GameObject> object = make();
        object->player = USER;
        object->state = c.state;
        object->setPosition(c.position);
        object->direction = c.direction;
        // Two different values, neither of them 0, so that a change to the wrong angle shows up.
        object->targetAngle = 0.3f;
        object->angle = 0.2f;
        object->checkScreenBoundaries();
        EXPECT_EQ(object->direction, c.expectedDirection);
        // A side edge mirrors the heading to π - a, here about 2.84; the top and bottom edges
        // mirror it to 2π - a, here about 5.98. The target is compared without wrapping it into -π
        // to π.
        float target = c.vertical ? std::fmod(TWO_PI - 0.3f, TWO_PI) : std::fmod(PI - 0.3f, TWO_PI);
        EXPECT_EQ(object->targetAngle, c.turnsTarget ? target : 0.3f);
        EXPECT_EQ(object->angle, 0.2f); // the spring turn swings the picture round later
    }
}

TEST_F(GameObjectTest, others_leave_past_the_edge_only_after_two_seconds)
{
    for (double gameSpeed : {1.0, 2.0}) {
        SCOPED_TRACE(gameSpeed);
        Game::GAME_SPEED_FAKTOR = gameSpeed;
        RefPtr<GameObject> object = make();
        object->player = FRIENDLY;
        // The object counts as outside beyond 960 + 30 = 990, so x = 991 is just past the limit.
        // The speed must not be 0, since a still object skips the edge checks.
        object->rSize = 30;
        object->speed = 1;
        object->setPosition(960 + 31, 300);
        int frames = 0;
        // The frame limit ends the loop if the object is never removed; the state check after it
        // then fails.
        while (object->state != GameObject::STATE_REMOVE && frames < 1000) {
            object->update(STEP);
            ++frames;
            if (object->timeAlive <= 2.0) {
                ASSERT_NE(object->state, GameObject::STATE_REMOVE);
            }
        }
        EXPECT_EQ(object->state, GameObject::STATE_REMOVE);
        EXPECT_TRUE(object->leaving);
        EXPECT_GT(object->timeAlive, 2.0);
        // Taking the last frame's share off again gives a time within the two seconds, so removal
        // came on the first frame past them. timeAlive grows by game time, twice as fast at a
        // factor of 2.
        EXPECT_LE(object->timeAlive - STEP * gameSpeed, 2.0);
    }
}

TEST_F(GameObjectTest, others_stay_while_within_their_size_of_the_edge)
{
    RefPtr<GameObject> object = make();
    object->player = ENEMY;
    object->rSize = 30;
    // Well past the two seconds, so the distance alone decides.
    object->timeAlive = 5;
    object->setPosition(-30, 300); // exactly -rSize: not beyond it
    object->checkLeavingScreen();
    EXPECT_EQ(object->state, GameObject::STATE_STARTED);
    object->setPosition(-30.5f, 300);
    object->checkLeavingScreen();
    EXPECT_EQ(object->state, GameObject::STATE_REMOVE);
}

TEST_F(GameObjectTest, a_still_object_skips_the_edges_but_still_turns)
{
    // The speed is left at its starting value. At x = 2000 and heading right, a USER object would
    // be bounced if the edges were checked, so the unchanged direction shows that they were not.
    RefPtr<GameObject> object = make();
    object->player = USER;
    object->setPosition(2000, 300);
    object->direction = Vec2(1, 0);
    object->forwardAngleSpring = 6;
    object->forwardAngleDamping = 0.9f;
    object->targetAngle = 1;
    object->update(STEP);
    EXPECT_EQ(object->direction, Vec2(1, 0));
    EXPECT_EQ(object->getPosition(), Vec2(2000, 300));
    // One frame of the spring covers part of the way to the target, neither none nor all of it.
    EXPECT_GT(object->angle, 0);
    EXPECT_LT(object->angle, 1);
}

TEST_F(GameObjectTest, base_turn_values_decay_the_velocity_to_five_percent_a_frame)
{
    RefPtr<GameObject> object = make();
    object->targetAngle = 2; // ignored: the base spring is 0
    object->angularVelocity = 1;
    object->update(STEP);
    EXPECT_FLOAT_EQ(object->angularVelocity, 0.05f);
    object->update(STEP);
    EXPECT_FLOAT_EQ(object->angularVelocity, 0.0025f);
    // The velocity is damped first and then added to the angle, without a factor for the frame
    // time: 0.05 + 0.0025 = 0.0525. Adding before damping would give 1.05.
    EXPECT_NEAR(object->angle, 0.0525f, 1e-6f);
}

TEST_F(GameObjectTest, the_spring_turns_the_short_way_round)
{
    RefPtr<GameObject> object = make();
    object->forwardAngleSpring = 6;
    object->forwardAngleDamping = 0.9f;
    object->angle = 3;
    object->targetAngle = -3; // 0.28 clockwise across ±π, not 6 the other way
    object->update(STEP);
    // The plain difference -3 - 3 = -6 would make the velocity negative. Wrapped by 2π it is about
    // 0.28, hence a small positive push.
    EXPECT_GT(object->angularVelocity, 0);
    EXPECT_LT(object->angularVelocity, 0.1f);
}

TEST_F(GameObjectTest, moves_along_the_clockwise_heading_by_speed_and_factors)
{
    RefPtr<GameObject> object = make();
    object->player = USER;
    object->setPosition(100, 300);
    object->setInitialDirection(PI / 2); // down the screen
    object->speed = 60;
    object->speedFactor = 0.5f;
    // Speed and factors multiply: 60 * 0.5 * 2 = 60 units a second, which makes one unit in a
    // frame of a sixtieth of a second. It is taken off y because the heading points down.
    Game::PLANES_SPEED_FAKTOR = 2;
    object->update(STEP);
    EXPECT_NEAR(object->getPositionX(), 100, 1e-4f);
    EXPECT_NEAR(object->getPositionY(), 300 - 1, 1e-4f);
    EXPECT_EQ(object->angle, PI / 2);
}

TEST_F(GameObjectTest, falling_and_tornado_spins)
{
    struct Case {
        const char* name;
        GameObjType type;
        int state;
        float angle, targetAngle;
    };
    // Spins turn the angle itself by 6 radians a second, so 0.1 s gives 0.6. The falling plane
    // moves only its target, by fallSpin * dt = 0.05; its angle stays at 0 because the base spring
    // is 0.
    const float dt = 0.1f;
    const Case cases[] = {
        {"tornado spins", OBJ_PLANE, GameObject::STATE_IN_TORNADO, dt * 6, 0},
        {"falling helicopter spins", OBJ_HELICOPTER, GameObject::STATE_FALLING, dt * 6, 0},
        {"falling plane drifts its target", OBJ_PLANE, GameObject::STATE_FALLING, 0, dt * 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<GameObject> object = make();
        object->type = c.type;
        object->state = c.state;
        object->fallSpin = 0.5f;
        object->update(dt);
        EXPECT_NEAR(object->angle, c.angle, 1e-6f);
        EXPECT_FLOAT_EQ(object->targetAngle, c.targetAngle);
    }
}

// A screen width, the two texts of a level entry and the position they must give for an object of
// 100 by 50.
struct PlacementCase {
    float screenWidth;
    const char* x;
    const char* y;
    Vec2 expected;
};

TEST_F(GameObjectTest, level_entries_place_by_keyword_or_centred_design_x)
{
    // Keywords refer to the real screen and keep the object inside by half its size: RIGHT is 1136
    // - 50 = 1086, TOP is 640 - 25 = 615. A numeric x is a design position moved by half the spare
    // width, 100 + 88 = 188, while a numeric y is taken as it is. Text that is no number counts as
    // 0, so "abc" lands at 88.
    const PlacementCase cases[] = {
        {1136, "RIGHT", "MIDDLE", {1086, 320}},
        {1136, "100", "TOP", {188, 615}},
        {1136, "LEFT", "BOTTOM", {50, 25}},
        {1136, "CENTER", "12.5", {568, 12.5f}},
        {960, "100", "40", {100, 40}},
        {1136, "abc", "zz", {88, 0}},
        // 4:3 screens are narrower than the design: int(-106.7) = -106, shifted -53.
        {853.3333f, "100", "0", {47, 0}},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(std::string(c.x) + " " + c.y + " at " + std::to_string(c.screenWidth));
        useScreen(c.screenWidth);
        RefPtr<GameObject> object = make();
        object->setContentSize({100, 50});
        object->setInitialPosition(test::placementRecord(PropertyMap{{"x", c.x}, {"y", c.y}}));
        EXPECT_FLOAT_EQ(object->getPositionX(), c.expected.x);
        EXPECT_FLOAT_EQ(object->getPositionY(), c.expected.y);
    }
}

TEST_F(GameObjectTest, level_entry_offsets_add_to_the_place)
{
    useScreen(1136);
    RefPtr<GameObject> object = make();
    // CENTER is 568 and MIDDLE 320 before the offsets. One offset is text and the other a number,
    // and both forms must work.
    object->setInitialPosition(test::placementRecord(
        PropertyMap{{"x", "CENTER"}, {"y", "MIDDLE"}, {"offsetX", "-8"}, {"offsetY", 4.5f}}));
    EXPECT_EQ(object->getPosition(), Vec2(560, 324.5f));
}

TEST_F(GameObjectTest, box_from_circles_reaches_the_farthest_edge)
{
    RefPtr<GameObject> object = make();
    // The first circle reaches 30 + 10 = 40 from the centre and the second 35. The larger reach is
    // used on all four sides, so the square also covers the circles when the object turns.
    object->setCollisions(std::vector<Collision>{Collision(30, 0, 10), Collision(0, 0, 35)});
    object->setQuadTreeBoundingBoxFromCollisions();
    EXPECT_EQ(object->quadTreeBoundingBox, (Geometrics::Rectangle{-40, -40, 40, 40}));

    RefPtr<GameObject> shapeless = make();
    shapeless->setQuadTreeBoundinBox(Geometrics::Rectangle{1, 2, 3, 4});
    // With no circles there is no reach to measure, so the box set before must remain.
    shapeless->setCollisions(std::vector<Collision>{});
    shapeless->setQuadTreeBoundingBoxFromCollisions();
    EXPECT_EQ(shapeless->quadTreeBoundingBox, (Geometrics::Rectangle{1, 2, 3, 4}));
}

TEST_F(GameObjectTest, damage_down_to_exactly_zero_survives)
{
    RefPtr<GameObject> object = make();
    object->alive = true;
    // The field is what the object can still take, not what it has suffered: 5 - 5 = 0 keeps it
    // alive, and only the next hit takes it below 0.
    object->damage = 5;
    object->takeDamage(5, nullptr);
    EXPECT_TRUE(object->alive);
    EXPECT_EQ(object->state, GameObject::STATE_STARTED);
    object->takeDamage(0.5f, nullptr);
    EXPECT_FALSE(object->alive);
    EXPECT_EQ(object->state, GameObject::STATE_REMOVE);
}

} // namespace
