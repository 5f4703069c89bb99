/*
 * Feeds made-up touches and keys into the running Director's EventDispatcher and checks who hears
 * them, in what order and until when. The fixture runs an empty scene, its helpers hang nodes into
 * it and attach listeners, and the callbacks append lines to one shared log that the tests compare
 * as a whole. That way a call too many shows up as clearly as one too few. Several tests clear the
 * log halfway so that only the later steps are compared.
 */
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventKeyboard.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchAllAtOnce.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/DirectorFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using Code = EventTouch::Code;

namespace {

// A node that raises the caller's flag when it is destroyed. The flag is held by pointer and must
// outlive the node.
class Tracked : public Node {
public:
    static RefPtr<Tracked> make(bool* destroyed) { return createWith<Tracked>(destroyed); }
    explicit Tracked(bool* destroyed) : destroyed_(destroyed) {}
    ~Tracked() override { *destroyed_ = true; }

private:
    bool* destroyed_;
};

class EventDispatcherTest : public test::DirectorFixture {
protected:
    // Set up while the fixture is constructed, before SetUp runs; this works because the base
    // class, with its `director`, is built before these members.
    EventDispatcher* dispatcher = director->getEventDispatcher();
    RefPtr<Scene> scene = Scene::create();
    std::vector<std::string> log;

    void SetUp() override
    {
        DirectorFixture::SetUp();
        // Nodes count as on stage only below the running scene, so without this the listeners in
        // these tests would stay silent.
        director->runWithScene(scene);
    }

    // The parent keeps the node alive, so callers may drop the returned pointer, as in
    // oneByOne(child(scene), ...).
    RefPtr<Node> child(Node* parent, int z = 0)
    {
        auto node = Node::create();
        parent->addChild(node, z);
        return node;
    }

    // A one-by-one listener on `node` that logs "<name> <phase> <id>" and claims when
    // `claim` says so.
    RefPtr<EventListenerTouchOneByOne> oneByOne(Node* node, const std::string& name, bool claim, bool swallow)
    {
        auto l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        // `name` and `claim` are copied into the callbacks because these run long after this
        // helper has returned.
        l->onTouchBegan = [this, name, claim](Touch* t, Event*) {
            log.push_back(name + " began " + std::to_string(t->getId()));
            return claim;
        };
        l->onTouchMoved = [this, name](Touch* t, Event*) {
            log.push_back(name + " moved " + std::to_string(t->getId()));
        };
        l->onTouchEnded = [this, name](Touch* t, Event*) {
            log.push_back(name + " ended " + std::to_string(t->getId()));
        };
        l->onTouchCancelled = [this, name](Touch* t, Event*) {
            log.push_back(name + " cancelled " + std::to_string(t->getId()));
        };
        // With a null node the listener is returned unregistered, for callers that want a fixed
        // priority or a later moment.
        if (node) dispatcher->addEventListenerWithSceneGraphPriority(l, node);
        return l;
    }

    // An all-at-once listener that logs "<name> <phase> <id,id,...>".
    RefPtr<EventListenerTouchAllAtOnce> allAtOnce(Node* node, const std::string& name)
    {
        auto l = EventListenerTouchAllAtOnce::create();
        // Builds one callback for each phase. `phase` is kept as a bare pointer, which is fine for
        // the string literals passed below.
        auto logger = [this, name](const char* phase) {
            return [this, name, phase](const std::vector<Touch*>& touches, Event*) {
                std::string ids;
                // The comma goes in front of each id but the first: fingers 1 and 3 give "1,3".
                for (Touch* t : touches)
                    ids += (ids.empty() ? "" : ",") + std::to_string(t->getId());
                log.push_back(name + " " + phase + " " + ids);
            };
        };
        l->onTouchesBegan = logger("began");
        l->onTouchesMoved = logger("moved");
        l->onTouchesEnded = logger("ended");
        l->onTouchesCancelled = logger("cancelled");
        if (node) dispatcher->addEventListenerWithSceneGraphPriority(l, node);
        return l;
    }

    // Began and ended are separate dispatches, so a listener that declines the first logs one line
    // for a tap, and one that claims it logs two.
    void tap(int id, Vec2 at = {0, 0})
    {
        dispatcher->dispatchTouchBegan(id, at);
        dispatcher->dispatchTouchEnded(id, at);
    }

    using Log = std::vector<std::string>;
};

} // namespace

TEST_F(EventDispatcherTest, the_node_drawn_on_top_hears_first)
{
    // Drawing order: below (z −1), the scene, a, a's children (−1 before a), b (z 1).
    auto below = child(scene, -1);
    auto a = child(scene);
    auto b = child(scene, 1);
    auto aBack = child(a, -1);
    auto aFront = child(a);
    // Registered in a shuffled order, so that the order heard can only come from the scene graph.
    for (auto [node, name] : std::vector<std::pair<Node*, std::string>>{
             {scene, "scene"}, {a, "a"}, {aFront, "aFront"}, {below, "below"}, {b, "b"}, {aBack, "aBack"}})
        oneByOne(node, name, false, false);
    // Listeners hear in the reverse of the drawing order, the topmost node first. A node comes
    // after its children in front and before those behind it, as aFront, a, aBack show.
    dispatcher->dispatchTouchBegan(1, {0, 0});
    EXPECT_EQ(log, (Log{"b began 1", "aFront began 1", "a began 1", "aBack began 1", "scene began 1",
                        "below began 1"}));

    // A new z-order counts at once, without drawing.
    log.clear();
    // From z 1 to -2 puts b under `below` at -1, so it drops from first to last and aFront moves
    // up.
    b->setLocalZOrder(-2);
    dispatcher->dispatchTouchBegan(2, {0, 0});
    EXPECT_EQ(log.front(), "aFront began 2");
    EXPECT_EQ(log.back(), "b began 2");
}

TEST_F(EventDispatcherTest, listeners_of_one_node_hear_in_registration_order)
{
    auto node = child(scene);
    oneByOne(node, "first", false, false);
    oneByOne(node, "second", false, false);
    dispatcher->dispatchTouchBegan(1, {0, 0});
    EXPECT_EQ(log, (Log{"first began 1", "second began 1"}));
}

// Runs one tap through three settings of the top listener. Swallowing takes effect only together
// with a claim: a listener that declines holds nothing back, and it does not hear the end of the
// touch either.
TEST_F(EventDispatcherTest, a_swallowing_claim_stops_the_round)
{
    struct Case {
        const char* name;
        bool claim, swallow;
        Log expected;
    };
    const Case cases[] = {
        {"swallowed", true, true, {"top began 1", "top ended 1"}},
        {"claimed, not swallowed",
         true,
         false,
         {"top began 1", "under began 1", "group began 1", "top ended 1", "under ended 1", "group ended 1"}},
        {"declined",
         false,
         true,
         {"top began 1", "under began 1", "group began 1", "under ended 1", "group ended 1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Nodes from the previous case stay in the scene, but without listeners they play no part.
        dispatcher->removeAllEventListeners();
        log.clear();
        auto under = child(scene);
        auto top = child(scene);
        // Registered before "under" on the same node, yet logged after it: one-by-one listeners
        // are served before all-at-once ones.
        allAtOnce(under, "group");
        oneByOne(under, "under", true, false);
        oneByOne(top, "top", c.claim, c.swallow);
        tap(1);
        EXPECT_EQ(log, c.expected);
    }
}

TEST_F(EventDispatcherTest, a_claimed_touch_moves_only_to_its_claimers)
{
    auto low = child(scene);
    auto high = child(scene);
    // `low` claims the touch and `high` declines it, so after the began phase only `low` may
    // appear in the log.
    oneByOne(low, "low", true, false);
    oneByOne(high, "high", false, false);
    dispatcher->dispatchTouchBegan(7, {1, 2});
    log.clear();
    dispatcher->dispatchTouchMoved(7, {4, 6});
    dispatcher->dispatchTouchMoved(8, {4, 6}); // never began: ignored
    dispatcher->dispatchTouchCancelled(7, {5, 6});
    dispatcher->dispatchTouchMoved(7, {9, 9}); // already over
    EXPECT_EQ(log, (Log{"low moved 7", "low cancelled 7"}));
    EXPECT_EQ(dispatcher->getActiveTouchCount(), 0u);
}

TEST_F(EventDispatcherTest, touches_keep_their_start_previous_and_current_locations)
{
    auto node = child(scene);
    std::vector<Vec2> seen;
    auto l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [](Touch*, Event*) { return true; };
    l->onTouchMoved = [&](Touch* t, Event*) {
        // Overwritten on every move, so the last one counts: from (12, 15) to (20, 11) is a delta
        // of (8, -4), while the start stays at (10, 10).
        seen = {t->getStartLocation(), t->getPreviousLocation(), t->getLocation(), t->getDelta()};
    };
    dispatcher->addEventListenerWithSceneGraphPriority(l, node);
    dispatcher->dispatchTouchBegan(3, {10, 10});
    dispatcher->dispatchTouchMoved(3, {12, 15});
    dispatcher->dispatchTouchMoved(3, {20, 11});
    EXPECT_EQ(seen, (std::vector<Vec2>{{10, 10}, {12, 15}, {20, 11}, {8, -4}}));
}

TEST_F(EventDispatcherTest, all_at_once_listeners_get_the_fingers_by_id)
{
    auto node = child(scene);
    auto top = child(scene);
    allAtOnce(node, "group");
    // The top node swallows finger 2 only.
    auto l = EventListenerTouchOneByOne::create();
    l->setSwallowTouches(true);
    l->onTouchBegan = [](Touch* t, Event*) { return t->getId() == 2; };
    dispatcher->addEventListenerWithSceneGraphPriority(l, top);

    // Finger 2 is claimed and swallowed by the top node, so the group is told of 1 and 3 only, and
    // finger 2 stays hidden from it in the later phases too.
    dispatcher->dispatchTouches(Code::BEGAN, {{1, {0, 0}}, {2, {5, 5}}, {3, {9, 9}}});
    dispatcher->dispatchTouches(Code::MOVED, {{3, {1, 1}}, {2, {6, 6}}});
    dispatcher->dispatchTouchBegan(4, {0, 0});
    // Finger 4 began in a dispatch of its own but ends with the others, so the group gets 1, 3 and
    // 4 in a single call.
    dispatcher->dispatchTouches(Code::ENDED, {{1, {0, 0}}, {2, {0, 0}}, {3, {0, 0}}, {4, {0, 0}}});
    EXPECT_EQ(log, (Log{"group began 1,3", "group moved 3", "group began 4", "group ended 1,3,4"}));
}

TEST_F(EventDispatcherTest, a_finger_that_begins_again_cancels_its_old_touch)
{
    auto node = child(scene);
    oneByOne(node, "n", true, true);
    dispatcher->dispatchTouchBegan(1, {0, 0});
    // The same id begins with no end in between. The claimer first gets a cancel for the old
    // touch, then a fresh began, so its begins and ends stay paired, and the start location is the
    // new one.
    dispatcher->dispatchTouchBegan(1, {3, 3});
    EXPECT_EQ(log, (Log{"n began 1", "n cancelled 1", "n began 1"}));
    EXPECT_EQ(dispatcher->getActiveTouch(1)->getStartLocation(), Vec2(3, 3));
}

// Sets up one listener for each reason to be silent, plus one that must hear, then lifts most of
// the reasons and taps again. All of them decline the touch, so a tap adds just one line for each
// listener that hears it.
TEST_F(EventDispatcherTest, only_listeners_of_running_unpaused_nodes_on_stage_hear)
{
    auto loose = Node::create(); // never added
    oneByOne(loose, "loose", false, false);
    auto otherScene = Scene::create();
    oneByOne(child(otherScene), "other scene", false, false);
    auto paused = child(scene);
    oneByOne(paused, "paused", false, false);
    paused->pause();
    auto muted = child(scene);
    oneByOne(muted, "muted", false, false);
    dispatcher->pauseEventListenersForTarget(muted);
    auto disabled = child(scene);
    oneByOne(disabled, "disabled", false, false)->setEnabled(false);
    auto gone = child(scene);
    oneByOne(gone, "gone", false, false);
    // The local pointer keeps the node alive, and its listener survives the removal: it hears
    // again once the node is back on stage.
    gone->removeFromParent();
    auto live = child(scene);
    oneByOne(live, "live", false, false);
    tap(1);
    EXPECT_EQ(log, (Log{"live began 1"}));

    log.clear();
    paused->resume();
    dispatcher->resumeEventListenersForTarget(muted);
    // Added again, `gone` and then `loose` become the last children and so are drawn on top.
    // Hearing runs from the newest child to the oldest: loose, gone, live, muted, paused.
    // `disabled` is never enabled again and stays silent.
    scene->addChild(gone);
    scene->addChild(loose);
    tap(2);
    EXPECT_EQ(log, (Log{"loose began 2", "gone began 2", "live began 2", "muted began 2", "paused began 2"}));
}

TEST_F(EventDispatcherTest, a_listener_removed_during_a_dispatch_hears_nothing_more)
{
    auto low = child(scene);
    auto high = child(scene);
    // Held here so that the listener can still be asked isRegistered() after the dispatcher has
    // let go of it.
    auto lowListener = oneByOne(low, "low", true, false);
    auto l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch*, Event*) {
        log.push_back("high began");
        // `high` is on top and hears first, so `low` is removed while its turn in the same round
        // is still to come.
        dispatcher->removeEventListener(lowListener);
        return false;
    };
    dispatcher->addEventListenerWithSceneGraphPriority(l, high);
    tap(1);
    EXPECT_EQ(log, (Log{"high began"}));
    EXPECT_FALSE(lowListener->isRegistered());
}

TEST_F(EventDispatcherTest, a_claimer_removed_mid_touch_gets_no_end)
{
    auto node = child(scene);
    auto l = oneByOne(node, "n", true, true);
    dispatcher->dispatchTouchBegan(1, {0, 0});
    // The listener has claimed the touch, but removal cuts it off at once: it gets no move, no end
    // and no cancel.
    dispatcher->removeEventListener(l);
    dispatcher->dispatchTouchMoved(1, {1, 1});
    dispatcher->dispatchTouchEnded(1, {1, 1});
    EXPECT_EQ(log, (Log{"n began 1"}));
}

// Once the block below closes, the scene's reference is what keeps the node alive, and the
// callback removes the node from the scene. The dispatcher has to hold on to it until the callback
// returns, and must let go afterwards, or `destroyed` would not be true after the dispatch.
TEST_F(EventDispatcherTest, a_node_removed_by_its_own_callback_lives_until_it_returns)
{
    bool destroyed = false;
    auto below = child(scene);
    oneByOne(below, "below", false, false);
    {
        auto node = Tracked::make(&destroyed);
        scene->addChild(node);
        auto l = EventListenerTouchOneByOne::create();
        // Captured raw on purpose: an owning pointer inside the node's own listener would keep the
        // node alive and spoil the check.
        Node* raw = node.get();
        l->onTouchBegan = [&, raw](Touch*, Event* event) {
            EXPECT_EQ(event->getCurrentTarget(), raw);
            raw->removeFromParent();
            EXPECT_FALSE(destroyed);
            log.push_back("removed itself");
            return true;
        };
        dispatcher->addEventListenerWithSceneGraphPriority(l, node);
    }
    dispatcher->dispatchTouchBegan(1, {0, 0});
    EXPECT_TRUE(destroyed);
    dispatcher->dispatchTouchEnded(1, {0, 0});
    // The claim does not swallow, so `below` still hears the began of the same round.
    EXPECT_EQ(log, (Log{"removed itself", "below began 1"}));
}

// `low` is still owned by the test when `high` takes it out of the scene, so its silence comes
// from being off stage and not from being destroyed.
TEST_F(EventDispatcherTest, a_node_taken_off_stage_during_a_dispatch_hears_no_more_of_it)
{
    auto low = child(scene);
    auto high = child(scene);
    oneByOne(low, "low", false, false);
    auto l = EventListenerTouchOneByOne::create();
    Node* lowRaw = low.get();
    l->onTouchBegan = [lowRaw](Touch*, Event*) {
        lowRaw->removeFromParent();
        return false;
    };
    dispatcher->addEventListenerWithSceneGraphPriority(l, high);
    tap(1);
    EXPECT_TRUE(log.empty());
}

TEST_F(EventDispatcherTest, a_listener_added_during_a_dispatch_hears_from_the_next_one)
{
    auto node = child(scene);
    // Lies under `node`, so its turn would still come in the running round if new listeners joined
    // it.
    auto late = child(scene, -1);
    RefPtr<EventListenerTouchOneByOne> lateListener;
    auto l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch*, Event*) {
        // On the first tap lateListener is still null, which has to count as not registered. On
        // the second tap the check prevents registering it twice.
        if (!dispatcher->hasEventListener(lateListener.get())) {
            lateListener = oneByOne(nullptr, "late", false, false);
            dispatcher->addEventListenerWithSceneGraphPriority(lateListener, late);
        }
        return false;
    };
    dispatcher->addEventListenerWithSceneGraphPriority(l, node);
    tap(1);
    EXPECT_TRUE(log.empty());
    tap(2);
    EXPECT_EQ(log, (Log{"late began 2"}));
}

// Negative priorities come before the scene graph and positive ones after it, the lowest number
// first: -10, -1, graph, 5. Registration runs in another order, so it cannot explain the result.
TEST_F(EventDispatcherTest, fixed_priorities_frame_the_scene_graph)
{
    oneByOne(child(scene), "graph", false, false);
    auto after = oneByOne(nullptr, "after", false, false);
    auto first = oneByOne(nullptr, "first", false, false);
    auto before = oneByOne(nullptr, "before", false, false);
    dispatcher->addEventListenerWithFixedPriority(after, 5);
    dispatcher->addEventListenerWithFixedPriority(before, -1);
    dispatcher->addEventListenerWithFixedPriority(first, -10);
    dispatcher->dispatchTouchBegan(1, {0, 0});
    EXPECT_EQ(log, (Log{"first began 1", "before began 1", "graph began 1", "after began 1"}));
}

TEST_F(EventDispatcherTest, stopped_propagation_reaches_nobody_after)
{
    auto low = child(scene);
    auto high = child(scene);
    oneByOne(low, "low", false, false);
    allAtOnce(low, "group");
    auto l = EventListenerTouchOneByOne::create();
    // Returns false, so nothing is claimed or swallowed; stopping the event alone silences the
    // one-by-one listener below and the all-at-once group.
    l->onTouchBegan = [](Touch*, Event* event) {
        event->stopPropagation();
        return false;
    };
    dispatcher->addEventListenerWithSceneGraphPriority(l, high);
    dispatcher->dispatchTouchBegan(1, {0, 0});
    EXPECT_TRUE(log.empty());
}

// Keys have no claim that could hold them back, so both nodes on stage hear each release, the
// upper one first.
TEST_F(EventDispatcherTest, keys_go_to_every_keyboard_listener_on_stage)
{
    auto low = child(scene);
    auto high = child(scene);
    auto offStage = Node::create();
    auto listen = [&](Node* node, const std::string& name) {
        auto l = EventListenerKeyboard::create();
        l->onKeyReleased = [this, name](KeyCode key, Event* event) {
            log.push_back(name + (key == KeyCode::KEY_BACK ? " back" : " other"));
            EXPECT_EQ(static_cast<EventKeyboard*>(event)->isPressed(), false);
        };
        dispatcher->addEventListenerWithSceneGraphPriority(l, node);
        return l;
    };
    listen(low, "low");
    listen(high, "high");
    listen(offStage, "off stage");
    // The listeners set no callback for presses, so this must pass without a call and without a
    // log line.
    dispatcher->dispatchKeyPressed(KeyCode::KEY_BACK); // nobody listens for presses
    dispatcher->dispatchKeyReleased(KeyCode::KEY_BACK);
    dispatcher->dispatchKeyReleased(KeyCode::KEY_MENU);
    EXPECT_EQ(log, (Log{"high back", "low back", "high other", "low other"}));
}

TEST_F(EventDispatcherTest, removing_a_node_destroys_its_listeners_registration)
{
    // Does not keep the listener alive. After the block it serves only as an address to look up
    // and must not be followed.
    EventListener* raw = nullptr;
    {
        auto node = child(scene);
        raw = oneByOne(node, "n", false, false);
        node->removeFromParent();
    }
    // Here the last pointer to the node is gone as well, unlike a node that is merely taken off
    // stage, whose listener stays registered.
    EXPECT_EQ(dispatcher->getListenerCount(), 0u);
    EXPECT_FALSE(dispatcher->hasEventListener(raw));
}

TEST_F(EventDispatcherTest, cancel_all_touches_ends_every_finger)
{
    auto node = child(scene);
    oneByOne(node, "n", true, false);
    allAtOnce(node, "group");
    dispatcher->dispatchTouches(Code::BEGAN, {{1, {0, 0}}, {2, {0, 0}}});
    log.clear();
    dispatcher->cancelAllTouches();
    // A one-by-one listener gets a cancel for each finger, then the all-at-once listener gets one
    // call with both.
    EXPECT_EQ(log, (Log{"n cancelled 1", "n cancelled 2", "group cancelled 1,2"}));
    EXPECT_EQ(dispatcher->getActiveTouchCount(), 0u);
}
