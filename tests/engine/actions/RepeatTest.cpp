/*
 * Checks counted and endless repetition, mainly by counting how often a call back inside the
 * repeated action fires. Comparing the count after chosen numbers of steps shows in which step one
 * iteration ends and the next begins. Some tests use one long step or iterations without duration,
 * where several iterations can fall into a single step.
 */
#include "ActionTestSupport.h"

namespace engine::testing {

using RepeatTest = ActionTest;

TEST_F(RepeatTest, runs_the_count_of_iterations_and_fires_a_call_back_once_in_each)
{
    auto node = addNode();
    int calls = 0;
    auto repeat =
        Repeat::create(Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { ++calls; })}), 5);
    EXPECT_FLOAT_EQ(repeat->getDuration(), 0.5f);
    node->runAction(repeat);
    steps(5);
    EXPECT_EQ(calls, 0);
    steps(1);
    EXPECT_EQ(calls, 1);
    steps(6);
    EXPECT_EQ(calls, 2);
    steps(18);
    EXPECT_EQ(calls, 5);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    steps(30);
    EXPECT_EQ(calls, 5);
}

TEST_F(RepeatTest, a_call_back_at_the_start_of_the_iteration_fires_when_each_iteration_begins)
{
    auto node = addNode();
    int calls = 0;
    node->runAction(
        Repeat::create(Sequence::create({CallFunc::create([&] { ++calls; }), DelayTime::create(0.1f)}), 3));
    steps(1);
    EXPECT_EQ(calls, 1);
    // Step 6 ends the first iteration and begins the second within the same step, so the call back
    // fires there. Step 18 is such a boundary too, but the count of 3 is used up and no fourth
    // call follows.
    steps(5);
    EXPECT_EQ(calls, 2);
    steps(6);
    EXPECT_EQ(calls, 3);
    steps(60);
    EXPECT_EQ(calls, 3);
}

TEST_F(RepeatTest, one_step_covering_every_iteration_runs_them_all)
{
    auto node = addNode();
    int calls = 0;
    node->runAction(Repeat::create(CallFunc::create([&] { ++calls; }), 4));
    steps(1);
    EXPECT_EQ(calls, 4);
    node->runAction(Repeat::create(
        Sequence::create({MoveBy::create(0.01f, {10, 0}), CallFunc::create([&] { ++calls; })}), 3));
    // One second covers three iterations of 0.01 s. The count goes from 4 to 7, and each move
    // starts where the one before it ended, giving 30.
    steps(1, 1.0f);
    EXPECT_EQ(calls, 7);
    EXPECT_EQ(node->getPositionX(), 30);
}

TEST_F(RepeatTest, each_iteration_starts_afresh)
{
    auto node = addNode();
    node->runAction(Repeat::create(MoveBy::create(0.5f, {10, 0}), 3));
    steps(30);
    EXPECT_EQ(node->getPositionX(), 10);
    steps(60);
    EXPECT_EQ(node->getPositionX(), 30);
}

TEST_F(RepeatTest, zero_times_does_nothing)
{
    auto node = addNode();
    int calls = 0;
    node->runAction(Repeat::create(CallFunc::create([&] { ++calls; }), 0));
    steps(1);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(RepeatTest, repeat_forever_keeps_its_rhythm_and_never_ends)
{
    auto node = addNode();
    int calls = 0;
    auto forever = RepeatForever::create(
        Sequence::create({DelayTime::create(0.25f), CallFunc::create([&] { ++calls; })}));
    node->runAction(forever);
    steps(60);
    EXPECT_EQ(calls, 4);
    steps(540);
    // An iteration is 15 steps, so 600 steps must hold exactly 40; an error that built up over the
    // run would show here.
    EXPECT_EQ(calls, 40);
    EXPECT_EQ(forever->getCompletedCount(), 40u);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(RepeatTest, repeat_forever_carries_left_over_time_into_the_next_iteration)
{
    auto node = addNode();
    int calls = 0;
    // 0.07 s iterations on 1/60 s steps: boundaries fall between steps, yet 60 steps
    // (1 s) hold 14 whole iterations.
    node->runAction(RepeatForever::create(
        Sequence::create({DelayTime::create(0.07f), CallFunc::create([&] { ++calls; })})));
    steps(60);
    // An iteration takes 4.2 steps, and 14 of them 58.8. If the left-over time were dropped, each
    // would take 5 steps and the count would be 12.
    EXPECT_EQ(calls, 14);
}

TEST_F(RepeatTest, repeat_forever_of_an_instant_sequence_runs_once_per_step)
{
    auto node = addNode();
    int calls = 0;
    // An iteration without duration uses up no time, so repeating until the step's time is spent
    // would not end. The rule is one iteration a step, unlike Repeat, which runs its counted
    // instant iterations in a single step.
    node->runAction(RepeatForever::create(Sequence::create({CallFunc::create([&] { ++calls; })})));
    steps(10);
    EXPECT_EQ(calls, 10);
}

TEST_F(RepeatTest, stopping_repeat_forever_stops_the_iterations)
{
    auto node = addNode();
    int calls = 0;
    node->runAction(RepeatForever::create(Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] {
                                                                if (++calls == 3) node->stopAllActions();
                                                            })})));
    steps(120);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

} // namespace engine::testing
