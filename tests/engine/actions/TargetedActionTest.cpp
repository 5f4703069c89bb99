/*
 * Lets one node's sequence drive another node and checks that only the target fades.
 */
#include "ActionTestSupport.h"

namespace engine::testing {

using TargetedActionTest = ActionTest;

TEST_F(TargetedActionTest, acts_on_its_own_node_within_the_runner_s_sequence)
{
    auto banner = addNode();
    auto icon = Node::create();
    banner->addChild(icon);
    bool gone = false;
    // The call-back reads the icon when its turn comes, so it sees 0 only if the sequence waited
    // for the whole fade.
    banner->runAction(Sequence::create({TargetedAction::create(icon, FadeOut::create(0.5f)),
                                        CallFunc::create([&] { gone = icon->getOpacity() == 0; })}));
    steps(30);
    EXPECT_TRUE(gone);
    EXPECT_EQ(banner->getOpacity(), 255);
    // The fade belongs to the banner's sequence, so the icon has no action of its own.
    EXPECT_EQ(icon->getNumberOfRunningActions(), 0u);
}

} // namespace engine::testing
