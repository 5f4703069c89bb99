/*
 * Scales a node to a value or by a factor, uniformly and per axis, and checks the half-way mix and
 * the exact end.
 */
#include "ActionTestSupport.h"

namespace engine::testing {

using ScaleTest = ActionTest;

TEST_F(ScaleTest, scale_to_runs_from_the_current_scale)
{
    auto node = addNode();
    node->setScale(0.5f);
    node->runAction(ScaleTo::create(1, 5));
    steps(30);
    // Half-way from 0.5 to 5 is 0.5 + 4.5 / 2 = 2.75.
    EXPECT_FLOAT_EQ(node->getScale(), 2.75f);
    steps(30);
    EXPECT_EQ(node->getScaleX(), 5);
    EXPECT_EQ(node->getScaleY(), 5);
}

TEST_F(ScaleTest, scale_to_per_axis)
{
    auto node = addNode();
    node->runAction(ScaleTo::create(0.5f, 2, 0.25f));
    steps(30);
    EXPECT_EQ(node->getScaleX(), 2);
    EXPECT_EQ(node->getScaleY(), 0.25f);
}

TEST_F(ScaleTest, scale_by_multiplies_each_axis)
{
    auto node = addNode();
    node->setScale(2, 3);
    node->runAction(ScaleBy::create(1.5f, 0.7f));
    steps(90);
    // The factors apply to the scale found at the start, so 2 and 3 become 1.4 and 2.1 rather than
    // 0.7 on both axes.
    EXPECT_EQ(node->getScaleX(), 2 * 0.7f);
    EXPECT_EQ(node->getScaleY(), 3 * 0.7f);
}

TEST_F(ScaleTest, scale_by_zero_shrinks_to_nothing)
{
    auto node = addNode();
    node->setScale(1.5f);
    node->runAction(ScaleBy::create(0.2f, 0));
    steps(6);
    // The mix is linear from 1.5 to 1.5 * 0, so half of the 12 steps leave 0.75.
    EXPECT_FLOAT_EQ(node->getScale(), 0.75f);
    steps(6);
    EXPECT_EQ(node->getScale(), 0);
}

} // namespace engine::testing
