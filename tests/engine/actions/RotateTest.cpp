/*
 * Checks relative and absolute turns on the way and at the end, with angles left unwrapped while a
 * turn is under way.
 */
#include "ActionTestSupport.h"

namespace engine::testing {

using RotateTest = ActionTest;

TEST_F(RotateTest, rotate_by_turns_clockwise_from_the_current_angle)
{
    auto node = addNode();
    node->setRotation(10);
    node->runAction(RotateBy::create(1, 30));
    steps(30);
    EXPECT_FLOAT_EQ(node->getRotation(), 25);
    steps(30);
    EXPECT_FLOAT_EQ(node->getRotation(), 40);
}

TEST_F(RotateTest, rotate_by_does_whole_turns)
{
    auto node = addNode();
    node->runAction(RotateBy::create(1, -720));
    steps(15);
    EXPECT_FLOAT_EQ(node->getRotation(), -180);
    steps(45);
    EXPECT_FLOAT_EQ(node->getRotation(), -720);
}

TEST_F(RotateTest, rotate_to_takes_the_short_way_and_ends_on_the_angle)
{
    struct Case {
        float from, to, halfway;
    };
    for (Case c : {Case{350, 10, 360}, Case{10, 350, 0}, Case{0, 90, 45}, Case{0, 270, -45},
                   Case{720, 30, 735}, Case{-170, 170, -180}}) {
        SCOPED_TRACE(::testing::Message() << c.from << " -> " << c.to);
        auto node = addNode();
        node->setRotation(c.from);
        node->runAction(RotateTo::create(1, c.to));
        steps(30);
        // From 350 to 10 the short way is +20, so halfway is 360. The turn would arrive at 370,
        // but the last check wants the angle as it was given, 10. From 0 to 270 the way is −90,
        // with −45 halfway.
        EXPECT_NEAR(node->getRotation(), c.halfway, 1e-3);
        steps(30);
        EXPECT_EQ(node->getRotation(), c.to);
    }
}

} // namespace engine::testing
