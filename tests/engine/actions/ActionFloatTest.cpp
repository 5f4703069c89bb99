/*
 * Runs a float action through its callback and checks the values it delivers.
 */
#include "ActionTestSupport.h"

#include <vector>

namespace engine::testing {

using ActionFloatTest = ActionTest;

TEST_F(ActionFloatTest, hands_every_value_over_and_ends_on_the_last)
{
    auto node = addNode();
    std::vector<float> seen;
    node->runAction(ActionFloat::create(0.05f, -300, 0.3f, [&](float v) { seen.push_back(v); }));
    steps(5);
    // 0.05 s is three steps of 100.1 each, so the two spare steps must add no value.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_NEAR(seen[0], -199.9f, 1e-3);
    EXPECT_NEAR(seen[1], -99.8f, 1e-3);
    EXPECT_EQ(seen[2], 0.3f);
}

} // namespace engine::testing
