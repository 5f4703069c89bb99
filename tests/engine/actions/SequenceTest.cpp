/*
 * Checks how a sequence runs its parts one after another: when call backs fire, how instant and
 * zero-length parts share a step, and where a part starts from. Call backs append a character to a
 * log, so its text gives the order, while position, scale and visibility show what the other parts
 * did.
 */
#include "ActionTestSupport.h"

#include <string>

namespace engine::testing {

using SequenceTest = ActionTest;

namespace {
RefPtr<CallFunc> note(std::string& log, char c)
{
    // The character is copied, but the log is held by reference and must outlive the steps that
    // run the action.
    return CallFunc::create([&log, c] { log += c; });
}
} // namespace

TEST_F(SequenceTest, durations_add_up_and_a_final_call_back_fires_once_at_the_end)
{
    auto node = addNode();
    int calls = 0;
    auto sequence = Sequence::create(
        {MoveBy::create(0.5f, {30, 0}), DelayTime::create(0.25f), CallFunc::create([&] { ++calls; })});
    EXPECT_FLOAT_EQ(sequence->getDuration(), 0.75f);
    node->runAction(sequence);
    steps(30);
    EXPECT_EQ(node->getPosition(), Vec2(30, 0));
    // 0.5 s and 0.25 s make 45 steps. The call back adds no time, so it still waits after step 44
    // and fires in step 45.
    steps(14);
    EXPECT_EQ(calls, 0);
    steps(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    steps(60);
    EXPECT_EQ(calls, 1);
}

TEST_F(SequenceTest, call_backs_fire_in_order_and_instant_parts_at_the_start_run_in_the_first_step)
{
    auto node = addNode();
    std::string log;
    node->runAction(Sequence::create({note(log, 'a'), Place::create({7, 8}), Hide::create(),
                                      DelayTime::create(0.1f), note(log, 'b'), note(log, 'c')}));
    steps(1);
    EXPECT_EQ(log, "a");
    EXPECT_EQ(node->getPosition(), Vec2(7, 8));
    EXPECT_FALSE(node->isVisible());
    steps(5);
    EXPECT_EQ(log, "abc");
}

TEST_F(SequenceTest, nested_sequences_and_zero_duration_parts)
{
    auto node = addNode();
    std::string log;
    auto inner = Sequence::create({note(log, '1'), Sequence::create({}), MoveBy::create(0, {1, 0})});
    auto sequence = Sequence::create({inner, DelayTime::create(0),
                                      Sequence::create({DelayTime::create(0.1f), note(log, '2')}),
                                      MoveTo::create(0, {50, 0}), note(log, '3')});
    EXPECT_FLOAT_EQ(sequence->getDuration(), 0.1f);
    node->runAction(sequence);
    steps(1);
    EXPECT_EQ(log, "1");
    EXPECT_EQ(node->getPosition(), Vec2(1, 0));
    // Step 1 ran everything up to the 0.1 s delay. Step 6 ends that delay and with it all that
    // follows: '2', the move to 50 and '3'.
    steps(5);
    EXPECT_EQ(log, "123");
    EXPECT_EQ(node->getPosition(), Vec2(50, 0));
}

TEST_F(SequenceTest, instant_only_sequence_ends_in_one_step)
{
    auto node = addNode();
    std::string log;
    node->runAction(Sequence::create({note(log, 'x'), Hide::create(), Show::create(), note(log, 'y')}));
    steps(1);
    EXPECT_EQ(log, "xy");
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(SequenceTest, one_long_step_ends_every_part_in_order)
{
    auto node = addNode();
    std::string log;
    node->runAction(Sequence::create(
        {MoveBy::create(0.5f, {10, 0}), note(log, 'a'), MoveBy::create(0.5f, {0, 10}), note(log, 'b')}));
    // The step is five times as long as the sequence, yet both moves get their full distance, the
    // second from the (10, 0) where the first ended.
    steps(1, 5.0f);
    EXPECT_EQ(log, "ab");
    EXPECT_EQ(node->getPosition(), Vec2(10, 10));
}

TEST_F(SequenceTest, each_part_reads_its_start_when_its_turn_comes)
{
    auto node = addNode();
    // The scale-to starts from the 0.5 the scale-by left, not from 1.
    node->runAction(Sequence::create({ScaleBy::create(0.5f, 0.5f), ScaleTo::create(0.5f, 1.5f)}));
    steps(45);
    // Halfway from 0.5 to 1.5 is 1. Reading the start when the sequence began would give 1.25.
    EXPECT_FLOAT_EQ(node->getScale(), 1);
    steps(15);
    EXPECT_EQ(node->getScale(), 1.5f);
}

TEST_F(SequenceTest, null_parts_are_left_out)
{
    auto node = addNode();
    std::string log;
    auto sequence = Sequence::create({note(log, 'a'), nullptr, note(log, 'b')});
    EXPECT_EQ(sequence->getActionCount(), 2u);
    node->runAction(sequence);
    steps(1);
    EXPECT_EQ(log, "ab");
}

TEST_F(SequenceTest, a_clone_runs_on_its_own)
{
    auto a = addNode();
    auto b = addNode();
    auto sequence = Sequence::create({MoveBy::create(1, {60, 0}), MoveBy::create(1, {0, 60})});
    a->runAction(sequence);
    steps(60);
    // The clone is made while the original is halfway through, but it starts from the first part,
    // so b moves along x while a moves along y.
    b->runAction(sequence->clone());
    steps(30);
    EXPECT_FLOAT_EQ(a->getPositionY(), 30);
    EXPECT_FLOAT_EQ(b->getPositionX(), 30);
    EXPECT_EQ(b->getPositionY(), 0);
}

} // namespace engine::testing
