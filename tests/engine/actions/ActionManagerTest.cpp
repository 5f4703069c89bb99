/*
 * Pins how running actions are scheduled: the order in which nodes and their actions are stepped,
 * what pausing or leaving the scene does to them, and what a call back may change while a step is
 * under way. Many tests let call backs append to a string, so that its text shows what ran and in
 * which order. Others read positions, look actions up by tag or count destroyed nodes.
 */
#include "ActionTestSupport.h"

#include <string>

namespace engine::testing {

using ActionManagerTest = ActionTest;

namespace {
// The text is copied into the call back but the log is held by reference, so the string must
// outlive every step in which the action can still run.
RefPtr<CallFunc> note(std::string& log, std::string text)
{
    return CallFunc::create([&log, text] { log += text; });
}

// Counts its destructions, to see when a removed node really goes.
class Probe : public Node {
public:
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

TEST_F(ActionManagerTest, targets_in_order_of_their_first_action_then_actions_in_order_added)
{
    auto a = addNode();
    auto b = addNode();
    std::string log;
    // b gets its first action before a does, so b leads although a was added to the scene first.
    // One step gives "b1 b2 a1 ", and an endless repeat of an instant sequence runs once a step,
    // so two steps give that text twice.
    b->runAction(RepeatForever::create(Sequence::create({note(log, "b1 ")})));
    a->runAction(RepeatForever::create(Sequence::create({note(log, "a1 ")})));
    b->runAction(RepeatForever::create(Sequence::create({note(log, "b2 ")})));
    steps(2);
    EXPECT_EQ(log, "b1 b2 a1 b1 b2 a1 ");
}

TEST_F(ActionManagerTest, actions_added_during_a_step_start_in_the_next)
{
    auto a = addNode();
    auto b = addNode();
    std::string log;
    a->runAction(CallFunc::create([&] {
        a->runAction(note(log, "a"));
        b->runAction(note(log, "b")); // b is stepped after a, yet waits too
    }));
    // The long delay makes b a node that is stepped in the first step too, after a. Without it b
    // would have nothing to step, and the test would not show that its new action is held back.
    b->runAction(DelayTime::create(10));
    steps(1);
    EXPECT_EQ(log, "");
    EXPECT_EQ(a->getNumberOfRunningActions(), 1u);
    steps(1);
    EXPECT_EQ(log, "ab");
}

TEST_F(ActionManagerTest, a_paused_node_does_not_advance_and_resumes_where_it_was)
{
    auto node = addNode();
    node->runAction(MoveTo::create(1, {60, 0}));
    steps(30);
    node->pause();
    steps(100);
    EXPECT_FLOAT_EQ(node->getPositionX(), 30);
    EXPECT_TRUE(Director::getInstance()->getActionManager()->isTargetPaused(node));
    node->resume();
    steps(30);
    EXPECT_EQ(node->getPositionX(), 60);
}

TEST_F(ActionManagerTest, pausing_the_director_stops_every_action)
{
    auto node = addNode();
    node->runAction(MoveTo::create(1, {60, 0}));
    steps(30);
    // The fixture goes on calling step() on the paused director. Those 100 steps must add no time,
    // so the move continues from 30 and needs just its other 30 steps.
    Director::getInstance()->pause();
    steps(100);
    EXPECT_FLOAT_EQ(node->getPositionX(), 30);
    Director::getInstance()->resume();
    steps(30);
    EXPECT_EQ(node->getPositionX(), 60);
}

TEST_F(ActionManagerTest, a_node_outside_the_scene_waits_until_it_enters)
{
    auto node = Node::create();
    node->runAction(MoveTo::create(1, {60, 0}));
    steps(30);
    EXPECT_EQ(node->getPositionX(), 0);
    scene_->addChild(node);
    steps(60);
    EXPECT_EQ(node->getPositionX(), 60);
}

TEST_F(ActionManagerTest, stopping_from_a_call_back_stops_the_rest_at_once)
{
    auto node = addNode();
    std::string log;
    node->runAction(Sequence::create(
        {note(log, "a"), CallFunc::create([&] { node->stopAllActions(); }), note(log, "b")}));
    node->runAction(Sequence::create({note(log, "c")})); // later in the same step: never runs
    steps(1);
    EXPECT_EQ(log, "a");
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    steps(10);
    EXPECT_EQ(log, "a");
}

TEST_F(ActionManagerTest, a_call_back_may_stop_the_actions_of_a_node_stepped_after_it)
{
    auto a = addNode();
    auto b = addNode();
    std::string log;
    a->runAction(CallFunc::create([&] { b->stopAllActions(); }));
    b->runAction(note(log, "b"));
    b->runAction(MoveBy::create(1, {10, 0}));
    steps(2);
    EXPECT_EQ(log, "");
    EXPECT_EQ(b->getPosition(), Vec2());
}

TEST_F(ActionManagerTest, a_call_back_may_stop_and_restart_its_own_sequence)
{
    auto node = addNode();
    std::string log;
    int restarts = 0;
    // Declared before it is filled, since the call back inside the sequence refers to it.
    // Capturing it by reference also keeps the sequence from owning itself through its own call
    // back.
    RefPtr<Sequence> sequence;
    sequence = Sequence::create({note(log, "a"), CallFunc::create([&] {
                                     // On the first pass the count is 0, so the sequence is
                                     // stopped and started again, which cuts off "b". On the
                                     // second it is 1, the call back returns at once and the
                                     // sequence runs to its end, so the log grows from "a" to
                                     // "aab".
                                     if (restarts++ > 0) return;
                                     node->stopAction(sequence);
                                     node->runAction(sequence);
                                 }),
                                 note(log, "b")});
    node->runAction(sequence);
    steps(1);
    EXPECT_EQ(log, "a"); // the rest of the first run is gone
    steps(1);
    EXPECT_EQ(log, "aab");
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, running_an_action_that_is_running_restarts_it)
{
    auto a = addNode();
    auto b = addNode();
    auto move = MoveBy::create(1, {60, 0});
    a->runAction(move);
    steps(30);
    // An action object has one target at a time: running it on b takes it off a, which stays at
    // the 30 it had reached, while b gets the whole 60 from a fresh start.
    b->runAction(move);
    EXPECT_EQ(a->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(b->getNumberOfRunningActions(), 1u);
    steps(60);
    EXPECT_FLOAT_EQ(a->getPositionX(), 30);
    EXPECT_EQ(b->getPositionX(), 60);
}

TEST_F(ActionManagerTest, a_kept_action_runs_again_after_it_ends)
{
    // The strobe lights keep one double flash and run it for every flash.
    auto strobe = addNode();
    strobe->setOpacity(0);
    RefPtr<Action> flash = Sequence::create(
        {FadeIn::create(0.125f), FadeOut::create(0.125f), FadeIn::create(0.125f), FadeOut::create(0.125f)});
    for (int i = 0; i < 3; ++i) {
        strobe->runAction(flash);
        // Four steps are 0.0667 s of a 0.125 s fade in, a share of 0.533, and 255 × 0.533 is 136.
        // The four fades last 0.5 s or 30 steps, so 26 more end the flash and the same object can
        // run again.
        steps(4);
        EXPECT_EQ(strobe->getOpacity(), 136);
        steps(26);
        EXPECT_EQ(strobe->getOpacity(), 0);
        EXPECT_EQ(strobe->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(ActionManagerTest, removed_mid_sequence_with_clean_up_the_rest_never_runs)
{
    auto node = addNode();
    std::string log;
    node->runAction(Sequence::create({DelayTime::create(0.5f), note(log, "late")}));
    steps(10);
    node->removeFromParent();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    scene_->addChild(node);
    steps(60);
    EXPECT_EQ(log, "");
}

TEST_F(ActionManagerTest, removed_mid_sequence_without_clean_up_it_waits_and_goes_on_when_back)
{
    auto node = addNode();
    std::string log;
    node->runAction(Sequence::create({MoveBy::create(0.5f, {30, 0}), note(log, "done")}));
    steps(15);
    // Passing false keeps the actions. The local pointer keeps the node alive while it has no
    // parent, and the 60 steps outside the scene add nothing to the 15 already done.
    node->removeFromParent(false);
    steps(60);
    EXPECT_FLOAT_EQ(node->getPositionX(), 15);
    EXPECT_EQ(log, "");
    scene_->addChild(node);
    steps(15);
    EXPECT_EQ(log, "done");
    EXPECT_EQ(node->getPositionX(), 30);
}

TEST_F(ActionManagerTest, a_node_that_removes_itself_lives_until_its_step_is_over)
{
    int destroyed = 0;
    bool aliveInCallBack = false;
    {
        auto probe = Probe::create(&destroyed);
        scene_->addChild(probe);
        Node* raw = probe.get();
        // raw is captured by value because it ends with the block, and as a plain pointer so that
        // the action does not keep its own node alive.
        probe->runAction(CallFunc::create([&, raw] {
            raw->removeFromParent();
            aliveInCallBack = destroyed == 0 && raw->getParent() == nullptr;
        }));
    }
    steps(1);
    EXPECT_TRUE(aliveInCallBack);
    EXPECT_EQ(destroyed, 1);
}

TEST_F(ActionManagerTest, a_node_destroyed_by_an_earlier_call_back_is_skipped)
{
    int destroyed = 0;
    std::string log;
    auto a = addNode();
    a->runAction(Sequence::create({CallFunc::create([&] { scene_->removeAllChildren(); }), note(log, "a")}));
    {
        // Held by the scene alone, stepped after a.
        auto victim = Probe::create(&destroyed);
        scene_->addChild(victim);
        victim->runAction(MoveBy::create(1, {10, 0}));
        victim->runAction(RepeatForever::create(RotateBy::create(1, 90)));
    }
    steps(1);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(log, ""); // a itself was removed with everything else
    // The victim's two actions had not had their turn when it was destroyed; further steps must
    // not reach for them.
    steps(5);
}

TEST_F(ActionManagerTest, tags_find_and_stop_actions)
{
    auto node = addNode();
    auto blink = Blink::create(1, 3);
    blink->setTag(7);
    auto fade = FadeOut::create(1);
    fade->setTag(7);
    auto move = MoveBy::create(1, {10, 0});
    move->setTag(8);
    node->runAction(blink);
    node->runAction(fade);
    node->runAction(move);
    EXPECT_EQ(node->getActionByTag(7), blink.get());
    // Two actions share tag 7. Stopping by tag takes the one added first, so the next lookup finds
    // the fade.
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), fade.get());
    node->runAction(Blink::create(1, 3))->setTag(7);
    node->stopAllActionsByTag(7);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(node->getActionByTag(8), move.get());
}

TEST_F(ActionManagerTest, director_reset_drops_everything)
{
    auto node = addNode();
    auto move = MoveBy::create(1, {10, 0});
    node->runAction(move);
    Director::getInstance()->reset();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(move->getTarget(), nullptr);
}

} // namespace engine::testing
