/*
 * Checks that fades and tints pass through the expected values on the way and end exactly on their
 * goal, and that a parent's fade shows in its child.
 */
#include "ActionTestSupport.h"

namespace engine::testing {

using FadeTest = ActionTest;

TEST_F(FadeTest, fades_end_on_their_opacity)
{
    struct Case {
        const char* name;
        uint8_t from;
        RefPtr<FiniteTimeAction> fade;
        uint8_t atFortyPercent, end;
    };
    Case cases[] = {
        {"fade in", 0, FadeIn::create(0.5f), 102, 255},
        {"fade out", 255, FadeOut::create(0.5f), 153, 0},
        {"fade to", 0, FadeTo::create(0.5f, 200), 80, 200},
        {"fade to from above", 255, FadeTo::create(0.5f, 125), 203, 125},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto node = addNode();
        node->setOpacity(c.from);
        node->runAction(c.fade);
        // With 12 of 30 steps done, the fade from 255 to 125 has covered 40 % of 130, which is 52,
        // and 255 − 52 gives 203.
        steps(12); // 40 %
        EXPECT_EQ(node->getOpacity(), c.atFortyPercent);
        steps(18);
        EXPECT_EQ(node->getOpacity(), c.end);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(FadeTest, a_fade_shows_through_to_the_children)
{
    auto node = addNode();
    auto child = Node::create();
    node->addChild(child);
    node->runAction(FadeOut::create(0.1f));
    steps(6);
    EXPECT_EQ(child->getDisplayedOpacity(), 0);
    // Fading the parent lowers what the child shows but leaves the child's own opacity untouched.
    EXPECT_EQ(child->getOpacity(), 255);
}

TEST_F(FadeTest, tint_to_mixes_each_channel)
{
    auto node = addNode();
    node->setColor({255, 0, 100});
    node->runAction(TintTo::create(1, 155, 200, 100));
    steps(30);
    // Red has fallen by 50 and green has risen by 100, while blue starts on its goal and stays
    // there.
    EXPECT_EQ(node->getColor(), Color3B(205, 100, 100));
    steps(30);
    EXPECT_EQ(node->getColor(), Color3B(155, 200, 100));
}

} // namespace engine::testing
