/*
 * Checks when a blinking node is hidden and that its own visibility comes back at the end or on a
 * stop. A helper records one character per step, so a whole blink pattern can be compared as text.
 */
#include "ActionTestSupport.h"

#include <string>

namespace engine::testing {

using BlinkTest = ActionTest;

namespace {
// One character per step: '#' visible, '.' hidden.
std::string visibility(Node* node, int n)
{
    std::string seen;
    for (int i = 0; i < n; ++i) {
        Director::getInstance()->step(1.f / 60);
        seen += node->isVisible() ? '#' : '.';
    }
    return seen;
}
} // namespace

TEST_F(BlinkTest, hides_for_the_first_half_of_each_blink_and_ends_as_it_began)
{
    auto node = addNode();
    // A blink every 6.6 steps, hidden for 3.3 of them; shown again when done.
    node->runAction(Blink::create(0.55f, 5));
    // The last step falls where a sixth blink would begin by hiding the node; ending restores it,
    // so the text closes with '#'.
    EXPECT_EQ(visibility(node, 33), "...###...####...###....###...####");
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(BlinkTest, crash_blink_flashes_five_times_in_three_seconds)
{
    auto node = addNode();
    node->runAction(Blink::create(3, 5));
    std::string seen = visibility(node, 180);
    int appearances = 0;
    for (size_t i = 1; i < seen.size(); ++i)
        appearances += seen[i - 1] == '.' && seen[i] == '#';
    EXPECT_EQ(appearances, 5);
    EXPECT_TRUE(node->isVisible());
}

TEST_F(BlinkTest, a_hidden_node_ends_hidden)
{
    auto node = addNode();
    node->setVisible(false);
    node->runAction(Blink::create(0.2f, 2));
    steps(12);
    EXPECT_FALSE(node->isVisible());
}

TEST_F(BlinkTest, stopping_a_blink_restores_the_visibility)
{
    auto node = addNode();
    node->runAction(Blink::create(1, 2));
    steps(3);
    // Proves that the node is hidden at this point; otherwise the check after the stop would pass
    // without anything being restored.
    ASSERT_FALSE(node->isVisible());
    node->stopAllActions();
    EXPECT_TRUE(node->isVisible());
}

} // namespace engine::testing
