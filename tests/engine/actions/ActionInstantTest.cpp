/*
 * Checks the actions that take no time: they finish within one step, also when several are
 * chained, and a finished one may be run again. Each test puts a node into the scene, starts
 * actions on it and moves time on with steps.
 */
#include "ActionTestSupport.h"

namespace engine::testing {

using ActionInstantTest = ActionTest;

namespace {
// Counts its destructions, to see when a removed node really goes.
class Probe : public Node {
public:
    // The counter belongs to the test and has to outlive the probe, because the destructor writes
    // through this pointer.
    static RefPtr<Probe> create(int* destroyed)
    {
        auto probe = createWith<Probe>();
        probe->destroyed_ = destroyed;
        return probe;
    }
    ~Probe() override { ++*destroyed_; }

private:
    int* destroyed_ = nullptr;
};
} // namespace

TEST_F(ActionInstantTest, visibility_and_place_act_in_one_step)
{
    auto node = addNode();
    node->runAction(Hide::create());
    steps(1);
    EXPECT_FALSE(node->isVisible());
    node->runAction(ToggleVisibility::create());
    steps(1);
    EXPECT_TRUE(node->isVisible());
    node->runAction(Sequence::create({Hide::create(), Show::create(), Place::create({3, 4})}));
    steps(1);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getPosition(), Vec2(3, 4));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionInstantTest, call_func_fires_exactly_once_per_run)
{
    auto node = addNode();
    int calls = 0;
    auto call = CallFunc::create([&] { ++calls; });
    node->runAction(call);
    steps(3);
    EXPECT_EQ(calls, 1);
    node->runAction(call); // an action may run again once it has ended
    steps(1);
    EXPECT_EQ(calls, 2);
    node->runAction(call->clone());
    steps(1);
    EXPECT_EQ(calls, 3);
}

TEST_F(ActionInstantTest, remove_self_removes_and_cleans_up_and_the_node_lives_to_the_end_of_the_step)
{
    int destroyed = 0;
    int after = 0;
    {
        // The block ends the local reference, so that only the scene keeps the probe alive and its
        // removal can destroy it.
        auto probe = Probe::create(&destroyed);
        scene_->addChild(probe);
        probe->runAction(Sequence::create(
            {DelayTime::create(0.1f), RemoveSelf::create(), CallFunc::create([&] { ++after; })}));
    }
    // The delay of 0.1 seconds is not yet over after five steps; the sixth one ends it.
    steps(5);
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(scene_->getChildrenCount(), 1u);
    steps(1);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
    EXPECT_EQ(after, 0); // removal cleaned the node up, the rest of the sequence with it
}

} // namespace engine::testing
