/*
 * Runs parallel actions on a node and checks its state after a counted number of steps. Each test
 * adds a node, starts a Spawn on it and moves time on with steps(n), where 60 steps make one
 * second. The checks thus pin down the exact step in which a part finishes.
 */
#include "ActionTestSupport.h"

#include <string>

namespace engine::testing {

using SpawnTest = ActionTest;

TEST_F(SpawnTest, lasts_as_long_as_its_longest_part_and_ends_each_part_on_time)
{
    auto node = addNode();
    std::string log;
    auto spawn =
        Spawn::create({FadeOut::create(0.5f),
                       Sequence::create({DelayTime::create(0.25f), CallFunc::create([&] { log += 's'; })}),
                       MoveTo::create(1, {60, 0})});
    EXPECT_FLOAT_EQ(spawn->getDuration(), 1);
    node->runAction(spawn);
    steps(15);
    EXPECT_EQ(log, "s");
    // Step 30 is 0.5 s: the fade is complete, while the one-second move to 60 is halfway, at 30.
    steps(15);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_FLOAT_EQ(node->getPositionX(), 30);
    steps(29);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    steps(1);
    EXPECT_EQ(node->getPosition(), Vec2(60, 0));
    EXPECT_EQ(log, "s");
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(SpawnTest, landing_label_grows_turns_fades_and_removes_itself_after_one_second)
{
    auto label = addNode();
    label->setScale(0.5f);
    label->runAction(Spawn::create({FadeOut::create(1), RotateBy::create(1, 30),
                                    Sequence::create({ScaleTo::create(1, 5), RemoveSelf::create()})}));
    // The removal waits behind the one-second scale, so the parent must still be there at step 59.
    steps(59);
    EXPECT_EQ(label->getParent(), scene_.get());
    steps(1);
    EXPECT_EQ(label->getParent(), nullptr);
    EXPECT_EQ(label->getOpacity(), 0);
    EXPECT_EQ(label->getRotation(), 30);
    EXPECT_EQ(label->getScale(), 5);
    EXPECT_EQ(label->getNumberOfRunningActions(), 0u);
}

TEST_F(SpawnTest, zero_duration_parts_run_in_the_first_step)
{
    auto node = addNode();
    // Moving 30 in 0.5 s takes 30 steps, so the first step gives x = 1.
    node->runAction(Spawn::create({Hide::create(), MoveBy::create(0.5f, {30, 0})}));
    steps(1);
    EXPECT_FALSE(node->isVisible());
    EXPECT_FLOAT_EQ(node->getPositionX(), 1);
}

} // namespace engine::testing
