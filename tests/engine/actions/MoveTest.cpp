/*
 * Checks where relative and absolute moves leave a node, alone, side by side and when other code
 * shifts the node half-way.
 */
#include "ActionTestSupport.h"

namespace engine::testing {

using MoveTest = ActionTest;

TEST_F(MoveTest, move_by_ends_at_start_plus_offset)
{
    auto node = addNode();
    node->setPosition(0.1f, 0.7f);
    node->runAction(MoveBy::create(0.9f, {33.3f, -12.9f}));
    steps(54);
    // Compared exactly, so the end may not carry rounding error gathered over the 54 steps.
    EXPECT_EQ(node->getPosition(), Vec2(0.1f, 0.7f) + Vec2(33.3f, -12.9f));
}

TEST_F(MoveTest, moves_by_at_once_add_up)
{
    auto node = addNode();
    node->runAction(Spawn::create({MoveBy::create(1, {100, 0}), MoveBy::create(0.5f, {0, 40})}));
    // After 0.5 s the first move is half done and the second complete, giving (50, 40).
    steps(30);
    EXPECT_FLOAT_EQ(node->getPositionX(), 50);
    EXPECT_FLOAT_EQ(node->getPositionY(), 40);
    steps(30);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100);
    EXPECT_FLOAT_EQ(node->getPositionY(), 40);
}

TEST_F(MoveTest, move_by_adds_to_a_shift_made_meanwhile)
{
    auto node = addNode();
    node->runAction(MoveBy::create(1, {60, 0}));
    steps(30);
    // A move-by has to add its progress to the current position; writing start plus progress would
    // wipe out this shift of 5.
    node->setPosition(node->getPosition() + Vec2(0, 5));
    steps(30);
    EXPECT_FLOAT_EQ(node->getPositionX(), 60);
    EXPECT_FLOAT_EQ(node->getPositionY(), 5);
}

TEST_F(MoveTest, move_to_reaches_its_target_even_when_shifted_meanwhile)
{
    auto node = addNode();
    node->runAction(MoveTo::create(1, {60, 10}));
    steps(30);
    node->setPosition(-500, 500);
    steps(30);
    EXPECT_EQ(node->getPosition(), Vec2(60, 10));
}

} // namespace engine::testing
