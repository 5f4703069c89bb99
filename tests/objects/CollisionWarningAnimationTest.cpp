/*
 * Checks the life of the warning ring: it joins the game's warning layer, grows from the app's
 * scale to 3 and leaves its parent after 0.55 seconds.
 */
#include "objects/CollisionWarningAnimation.h"

#include "objects/AircraftFixture.h"

#include <gtest/gtest.h>

namespace {

class CollisionWarningAnimationTest : public test::AircraftFixture {};

TEST_F(CollisionWarningAnimationTest, a_red_ring_grows_to_three_and_goes_in_055_seconds)
{
    AppData::getInstance()->scale = 0.5f;
    engine::RefPtr<CollisionWarningAnimation> ring =
        CollisionWarningAnimation::createCollisionWarningAnimation({120, 80});
    ASSERT_TRUE(ring);
    EXPECT_EQ(ring->getParent(), game->collisionWarningLayer);
    EXPECT_EQ(ring->getColor(), engine::Color3B(255, 0, 0));
    EXPECT_EQ(ring->getPosition(), engine::Vec2(120, 80));
    EXPECT_FLOAT_EQ(ring->getScale(), 0.5f);

    // 32 steps of 1/60 s make 0.533 s, so the ring must still be visible. The RefPtr keeps it
    // readable after its removal one step later.
    steps(32);
    EXPECT_GT(ring->getScale(), 2.5f);
    EXPECT_GT(ring->getOpacity(), 0);
    steps(1); // 0.55 s
    EXPECT_FLOAT_EQ(ring->getScale(), 3.0f);
    EXPECT_EQ(ring->getParent(), nullptr);
}

TEST_F(CollisionWarningAnimationTest, without_a_game_it_is_shown_nowhere)
{
    // The game must go before the ring is made: creation still succeeds, only without a parent.
    game.reset();
    engine::RefPtr<CollisionWarningAnimation> ring =
        CollisionWarningAnimation::createCollisionWarningAnimation({0, 0});
    ASSERT_TRUE(ring);
    EXPECT_EQ(ring->getParent(), nullptr);
}

} // namespace
