/*
 * Pins the timing of interval actions on the fixture's hand-driven clock. A test adds a node,
 * starts an action, takes a number of 1/60 s steps and then compares the node's position or its
 * count of running actions. Time passes only inside steps(), so a result can be tied to one exact
 * step.
 */
#include "ActionTestSupport.h"

namespace engine::testing {

using ActionIntervalTest = ActionTest;

TEST_F(ActionIntervalTest, one_second_ends_exactly_at_step_sixty)
{
    auto node = addNode();
    node->runAction(MoveTo::create(1, {120, -30}));
    steps(59);
    EXPECT_NE(node->getPosition(), Vec2(120, -30));
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    steps(1);
    EXPECT_EQ(node->getPosition(), Vec2(120, -30));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u); // dropped in the step it ends
}

TEST_F(ActionIntervalTest, first_step_already_counts_its_time)
{
    auto node = addNode();
    node->runAction(MoveTo::create(1, {60, 0}));
    steps(1);
    EXPECT_FLOAT_EQ(node->getPositionX(), 1);
    steps(29);
    EXPECT_FLOAT_EQ(node->getPositionX(), 30);
}

TEST_F(ActionIntervalTest, zero_duration_ends_in_its_first_step)
{
    auto node = addNode();
    node->runAction(MoveTo::create(0, {5, 6}));
    EXPECT_EQ(node->getPosition(), Vec2());
    steps(1);
    EXPECT_EQ(node->getPosition(), Vec2(5, 6));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionIntervalTest, durations_that_are_not_whole_steps_end_in_the_step_that_reaches_them)
{
    struct Case {
        float duration;
        int lastStep;
    };
    // A duration of d seconds ends in step d × 60, rounded up: 0.55 gives 33, while 0.125 gives
    // 7.5 and so ends in step 8. For 0.001 the last step is 1, so steps(0) does nothing and the
    // count is read straight after runAction.
    for (Case c : {Case{0.55f, 33}, Case{0.125f, 8}, Case{3.0f, 180}, Case{0.75f, 45}, Case{0.001f, 1}}) {
        SCOPED_TRACE(c.duration);
        auto node = addNode();
        node->runAction(DelayTime::create(c.duration));
        steps(c.lastStep - 1);
        EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
        steps(1);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(ActionIntervalTest, start_values_are_read_when_the_action_runs)
{
    auto node = addNode();
    node->setPosition(10, 0);
    auto move = MoveTo::create(1, {20, 0});
    node->runAction(move);
    node->setPosition(0, 0); // too late: the move starts from 10
    // Halfway from 10 to 20 is 15; a start read at the first step would give 10.
    steps(30);
    EXPECT_FLOAT_EQ(node->getPositionX(), 15);
}

} // namespace engine::testing
