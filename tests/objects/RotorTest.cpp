/*
 * Checks that a rotor keeps its hub in place as the aircraft turns and spins at its own rate. The
 * hub offset is kept as a distance and an angle, and update() works out the position from them and
 * the parent's angle.
 */
#include "objects/Rotor.h"

#include "objects/AircraftFixture.h"

#include <gtest/gtest.h>

namespace {

class RotorTest : public test::AircraftFixture {};

TEST_F(RotorTest, the_hub_turns_with_the_aircraft_heading)
{
    engine::RefPtr<GameObject> aircraft = GameObject::createGameObject();
    engine::RefPtr<Rotor> rotor = Rotor::createRotor({10, 0}, "rotor-seaking", 600);
    ASSERT_TRUE(rotor);
    aircraft->addChild(rotor);
    EXPECT_FLOAT_EQ(rotor->hubDistance, 10);
    EXPECT_FLOAT_EQ(rotor->hubAngle, 0);

    // Positive angles turn clockwise with y pointing up, so the hub at (10, 0) goes to (0, -10),
    // but not before update() runs.
    aircraft->angle = Geometrics::PI / 2; // heading down the screen
    rotor->update(STEP);
    EXPECT_NEAR(rotor->getPositionX(), 0, 1e-5);
    EXPECT_NEAR(rotor->getPositionY(), -10, 1e-5);

    aircraft->angle = 0;
    rotor->update(STEP);
    EXPECT_NEAR(rotor->getPositionX(), 10, 1e-5);
    EXPECT_NEAR(rotor->getPositionY(), 0, 1e-5);
}

TEST_F(RotorTest, spins_counter_clockwise_in_real_time_whatever_the_game_speed)
{
    Game::GAME_SPEED_FAKTOR = 2.0;
    engine::RefPtr<Rotor> rotor = Rotor::createRotor({0, 0}, "rotor-seaking", 600);
    ASSERT_TRUE(rotor);
    for (int i = 0; i < 30; ++i)
        rotor->update(STEP);
    // Half a second at 600 degrees a second is 300, negative for counter-clockwise. Following the
    // doubled game speed would give -600.
    EXPECT_NEAR(rotor->getRotation(), -300, 1e-2); // half a second
}

TEST_F(RotorTest, a_frame_that_is_not_loaded_makes_no_rotor)
{
    EXPECT_EQ(Rotor::createRotor({0, 0}, "rotor-none", 600), nullptr);
}

} // namespace
