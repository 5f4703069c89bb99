/*
 * Checks when timers and per-step updates run. The fixture runs a scene, addTicker puts counting
 * nodes into it, and the tests move time on step by step, comparing counts or the step numbers
 * that callbacks recorded. Updates come before timers within a step. Changes made inside a
 * callback follow two rules: work that was taken away is skipped in that same step if it has not
 * run yet, and work that was added waits for the next one.
 */
#include "engine/scene/Scheduler.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/DirectorFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Counts its per-step updates and runs a hook in each.
class Ticker : public Node {
public:
    static RefPtr<Ticker> make() { return createWith<Ticker>(); }
    void update(float) override
    {
        // Counted before the hook runs, so a hook reads 1 during the first update.
        ++updates;
        if (hook) hook();
    }
    int updates = 0;
    std::function<void()> hook;
};

class SchedulerTest : public test::DirectorFixture {
protected:
    RefPtr<Scene> scene = Scene::create();

    void SetUp() override
    {
        DirectorFixture::SetUp();
        director->runWithScene(scene);
    }

    RefPtr<Ticker> addTicker()
    {
        auto t = Ticker::make();
        scene->addChild(t);
        return t;
    }
};

} // namespace

TEST_F(SchedulerTest, one_shot_fires_once_at_the_step_its_delay_is_reached)
{
    struct Case {
        float delay;
        int expectedStep;
    };
    // At 60 steps a second, 3.0 s is step 180 and 0.1 s is step 6. A zero delay waits for step 1;
    // firing inside scheduleOnce would record 0.
    for (Case c : {Case{3.0f, 180}, Case{0.5f, 30}, Case{0.1f, 6}, Case{0.f, 1}}) {
        SCOPED_TRACE(c.delay);
        auto node = addTicker();
        std::vector<int> firedAt;
        int step = 0;
        node->scheduleOnce([&](float) { firedAt.push_back(step); }, c.delay, "once");
        // Goes 60 steps past the due one, so that a second firing would show up in firedAt.
        for (step = 1; step <= c.expectedStep + 60; ++step)
            director->step(STEP);
        EXPECT_EQ(firedAt, std::vector<int>{c.expectedStep});
        EXPECT_FALSE(node->isScheduled("once"));
    }
}

TEST_F(SchedulerTest, repeating_timer_keeps_its_rate_and_count)
{
    auto node = addTicker();
    std::vector<int> firedAt;
    int step = 0;
    // A repeat of 2 means two more firings after the first. Even with a delay of 0, the first
    // waits one interval of 0.1 s, which gives steps 6, 12 and 18.
    node->schedule([&](float) { firedAt.push_back(step); }, 0.1f, 2, 0, "thrice");
    for (step = 1; step <= 60; ++step)
        director->step(STEP);
    EXPECT_EQ(firedAt, (std::vector<int>{6, 12, 18}));
}

TEST_F(SchedulerTest, nothing_runs_while_the_director_is_paused)
{
    auto node = addTicker();
    node->scheduleUpdate();
    int fired = 0;
    node->scheduleOnce([&](float) { ++fired; }, 1.0f, "once");
    steps(30);
    director->pause();
    steps(100);
    EXPECT_EQ(node->updates, 30);
    EXPECT_EQ(fired, 0);
    director->resume();
    // 30 steps before the pause and 29 after it make 59, one short of the full second; the 100
    // paused steps add nothing.
    steps(29);
    EXPECT_EQ(fired, 0);
    steps(1);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(node->updates, 60);
}

TEST_F(SchedulerTest, paused_and_off_stage_targets_do_not_advance)
{
    auto node = addTicker();
    node->scheduleUpdate();
    auto offStage = Ticker::make();
    offStage->scheduleUpdate();
    steps(5);
    node->pause();
    steps(5);
    node->resume();
    steps(5);
    EXPECT_EQ(node->updates, 10);
    EXPECT_EQ(offStage->updates, 0);

    scene->addChild(offStage);
    steps(2);
    EXPECT_EQ(offStage->updates, 2);
    // The test still holds offStage, so its updates stop because it left the scene, not because it
    // was destroyed.
    offStage->removeFromParent(false);
    steps(2);
    EXPECT_EQ(offStage->updates, 2);
}

TEST_F(SchedulerTest, work_added_during_a_step_starts_in_the_next_step)
{
    auto first = addTicker();
    auto second = addTicker();
    int timerCalls = 0;
    first->scheduleUpdate();
    first->hook = [&] {
        // Without this check the hook would schedule the same work again in the second step.
        if (first->updates != 1) return;
        second->scheduleUpdate();
        second->scheduleOnce([&](float) { ++timerCalls; }, 0, "now");
    };
    steps(1);
    EXPECT_EQ(second->updates, 0);
    EXPECT_EQ(timerCalls, 0);
    steps(1);
    EXPECT_EQ(second->updates, 1);
    EXPECT_EQ(timerCalls, 1);
}

TEST_F(SchedulerTest, work_unscheduled_inside_a_callback_never_runs_again)
{
    auto node = addTicker();
    auto later = addTicker();
    int selfCalls = 0, laterCalls = 0;
    node->schedule(
        [&](float) {
            ++selfCalls;
            node->unschedule("self");
            // This timer is due in the same step, right after the current one, and must still be
            // skipped.
            later->unschedule("later");
            later->unscheduleUpdate();
        },
        0, "self");
    later->schedule([&](float) { ++laterCalls; }, 0, "later");
    later->scheduleUpdate();
    steps(3);
    EXPECT_EQ(selfCalls, 1);
    EXPECT_EQ(laterCalls, 0);
    EXPECT_EQ(later->updates, 1); // updates run before timers in a step
}

TEST_F(SchedulerTest, updates_run_in_the_order_they_were_scheduled_before_any_timer)
{
    std::vector<std::string> log;
    auto a = addTicker();
    auto b = addTicker();
    b->hook = [&] { log.push_back("b update"); };
    a->hook = [&] { log.push_back("a update"); };
    // Scheduled before either update, yet expected last in the log, because timers wait for the
    // updates.
    a->scheduleOnce([&](float) { log.push_back("a timer"); }, 0, "t");
    // Here b goes first although a joined the scene earlier, which tells scheduling order from
    // child order.
    b->scheduleUpdate();
    a->scheduleUpdate();
    steps(1);
    EXPECT_EQ(log, (std::vector<std::string>{"b update", "a update", "a timer"}));
}

TEST_F(SchedulerTest, a_node_destroyed_by_an_earlier_callback_of_the_step_is_skipped)
{
    auto killer = addTicker();
    // Scheduled before the victim's update, so the killer's hook runs first in the step.
    killer->scheduleUpdate();
    int victimUpdates = 0;
    {
        auto victim = addTicker();
        victim->hook = [&] { ++victimUpdates; };
        victim->scheduleUpdate();
        Node* raw = victim.get();
        // The flag guards raw, which dangles once the victim is gone; mutable lets the stored
        // lambda change it and keep it between calls. A RefPtr here would keep the victim alive.
        killer->hook = [raw, done = false]() mutable {
            if (done) return;
            done = true;
            raw->removeFromParent(); // the scene was its only owner
        };
    }
    steps(3);
    EXPECT_EQ(victimUpdates, 0);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_EQ(killer->updates, 3);
}
