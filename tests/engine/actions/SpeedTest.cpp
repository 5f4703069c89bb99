/*
 * Changes the speed factor while the inner action runs and checks that progress follows it from
 * there on.
 */
#include "ActionTestSupport.h"

namespace engine::testing {

using SpeedTest = ActionTest;

TEST_F(SpeedTest, runs_the_inner_action_faster_or_slower)
{
    auto node = addNode();
    auto speed = Speed::create(MoveTo::create(1, {60, 0}), 2);
    node->runAction(speed);
    // At factor 2, 0.25 s counts as 0.5 s. The half left then takes 60 steps at factor 0.5.
    steps(15);
    EXPECT_FLOAT_EQ(node->getPositionX(), 30);
    speed->setSpeed(0);
    steps(30);
    EXPECT_FLOAT_EQ(node->getPositionX(), 30);
    speed->setSpeed(0.5f);
    steps(59);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    steps(1);
    EXPECT_EQ(node->getPosition(), Vec2(60, 0));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

} // namespace engine::testing
