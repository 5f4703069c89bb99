/*
 * Checks the node tree: draw order, transforms, opacity, entering and leaving the stage, and how
 * long removed nodes live. Marker makes these visible by logging its name when drawn, raising a
 * flag when destroyed and running a hook when it exits. The geometry tests compare with
 * hand-worked points within a small tolerance, since rotation is not exact in floats. The lifetime
 * tests depend on who holds a RefPtr, so their local references and raw pointers are part of the
 * setup.
 */
#include "engine/scene/Node.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "support/DirectorFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Writes its name into a log when drawn, and its life events into another.
class Marker : public Node {
public:
    static RefPtr<Marker> make(std::string name, std::vector<std::string>* log)
    {
        return createWith<Marker>(std::move(name), log);
    }
    Marker(std::string name, std::vector<std::string>* log) : name_(std::move(name)), log_(log) {}
    ~Marker() override
    {
        // The pointer is optional. The flag it points to must outlive the node, because the
        // destructor writes to it.
        if (destroyed) *destroyed = true;
    }

    // Logging takes the place of drawing, so the order of the log is the order of the draw calls
    // made by visit.
    void draw(Renderer&, const AffineTransform&) override { log_->push_back(name_); }
    void onExit() override
    {
        // Node::onExit comes first, so the hook runs after the base class has done its exit work.
        Node::onExit();
        if (onExitHook) onExitHook();
    }

    std::function<void()> onExitHook;
    bool* destroyed = nullptr;

private:
    std::string name_;
    std::vector<std::string>* log_;
};

void expectNear(Vec2 actual, Vec2 expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

class NodeTest : public test::DirectorFixture {};

} // namespace

TEST_F(NodeTest, draws_by_z_order_then_arrival_with_negative_z_before_the_parent)
{
    std::vector<std::string> log;
    auto root = Marker::make("root", &log);
    auto a = Marker::make("a", &log);
    auto b = Marker::make("b", &log);
    auto c = Marker::make("c", &log);
    auto d = Marker::make("d", &log);
    auto e = Marker::make("e", &log);
    root->addChild(a);
    root->addChild(b, -1);
    root->addChild(c);
    root->addChild(d, 1);
    root->addChild(e, -1);
    auto c1 = Marker::make("c1", &log);
    auto c2 = Marker::make("c2", &log);
    c->addChild(c2, 0);
    c->addChild(c1, -5);

    Renderer renderer;
    root->visit(renderer, AffineTransform::identity());
    // Sorted by z, then arrival, the children are b, e, a, c, d. The root draws between those at
    // -1 and those at 0, and c does the same with its own: c1 at -5, then c, then c2.
    EXPECT_EQ(log, (std::vector<std::string>{"b", "e", "root", "a", "c1", "c", "c2", "d"}));

    // A new z-order keeps the order of arrival among equals; hidden subtrees draw nothing.
    log.clear();
    // Now a has the same z as d but arrived earlier, so it comes before d and the list becomes b,
    // e, c, a, d.
    root->reorderChild(a, 1);
    c->setVisible(false);
    root->visit(renderer, AffineTransform::identity());
    EXPECT_EQ(log, (std::vector<std::string>{"b", "e", "root", "a", "d"}));
    // The hidden c draws nothing but is still a child, which is why the count is 5 and a sits at
    // index 3.
    ASSERT_EQ(root->getChildrenCount(), 5u);
    EXPECT_EQ(root->getChildren()[3].get(), a.get());
    EXPECT_EQ(root->getChildren()[4].get(), d.get());
}

TEST_F(NodeTest, places_content_by_position_anchor_scale_and_clockwise_rotation)
{
    struct Case {
        const char* name;
        Vec2 position, anchor;
        float scale, rotation;
        bool ignoreAnchor;
        Vec2 local, world;
    };
    // The content is 20 x 10, so anchor {0.5, 0.5} is the local point (10, 5). Local (0, 0) lands
    // at (100 - 10, 50 - 5) = (90, 45). Scale 2 doubles that offset and gives (80, 40); a half
    // turn flips it and gives (110, 55).
    const Case cases[] = {
        {"anchor", {100, 50}, {0.5f, 0.5f}, 1, 0, false, {0, 0}, {90, 45}},
        {"scale about the anchor", {100, 50}, {0.5f, 0.5f}, 2, 0, false, {0, 0}, {80, 40}},
        {"clockwise: +x turns to -y", {0, 0}, {0, 0}, 1, 90, false, {1, 0}, {0, -1}},
        {"clockwise: +y turns to +x", {0, 0}, {0, 0}, 1, 90, false, {0, 1}, {1, 0}},
        {"rotation about the anchor", {100, 50}, {0.5f, 0.5f}, 1, 180, false, {0, 0}, {110, 55}},
        {"ignored anchor places the corner", {100, 50}, {0.5f, 0.5f}, 1, 0, true, {0, 0}, {100, 50}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto node = Node::create();
        node->setContentSize({20, 10});
        node->setPosition(c.position);
        node->setAnchorPoint(c.anchor);
        node->setScale(c.scale);
        node->setRotation(c.rotation);
        node->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
        expectNear(node->convertToWorldSpace(c.local), c.world);
    }
}

TEST_F(NodeTest, nests_transforms_and_converts_back_to_node_space)
{
    auto parent = Node::create();
    parent->setPosition(100, 100);
    parent->setRotation(90);
    auto child = Node::create();
    child->setPosition(10, 0);
    // Uneven scale, rotation and an off-centre anchor are combined, so that the inverse must undo
    // them in the right order to pass the round trips.
    child->setScale(2, 0.5f);
    child->setRotation(-30);
    child->setContentSize({8, 8});
    // The anchor point is what lands on the position, so the child's own scale and rotation have
    // no effect on the first check below.
    child->setAnchorPoint({0.25f, 0.75f});
    parent->addChild(child);

    // The parent turns the child's offset (10, 0) clockwise onto (0, -10).
    expectNear(child->convertToWorldSpace(child->getAnchorPointInPoints()), {100, 90});
    // The round trip is made both ways, from node space to world and back, and from world to node
    // space and back.
    for (Vec2 p : {Vec2(0, 0), Vec2(3, -7), Vec2(250, 40)}) {
        expectNear(child->convertToNodeSpace(child->convertToWorldSpace(p)), p);
        expectNear(child->convertToWorldSpace(child->convertToNodeSpace(p)), p);
    }
}

TEST_F(NodeTest, bounding_box_is_the_content_in_the_parent_space)
{
    auto node = Node::create();
    node->setContentSize({20, 10});
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(100, 50);
    EXPECT_EQ(node->getBoundingBox(), Rect(90, 45, 20, 10));

    node->setRotation(90);
    Rect box = node->getBoundingBox();
    // A quarter turn about the centre (100, 50) swaps the sides to 10 x 20, so the box starts at
    // 100 - 5 = 95 and 50 - 10 = 40.
    EXPECT_NEAR(box.origin.x, 95, 1e-3f);
    EXPECT_NEAR(box.origin.y, 40, 1e-3f);
    EXPECT_NEAR(box.size.width, 10, 1e-3f);
    EXPECT_NEAR(box.size.height, 20, 1e-3f);
}

TEST_F(NodeTest, opacity_cascades_to_children_unless_switched_off)
{
    auto parent = Node::create();
    auto child = Node::create();
    auto grandchild = Node::create();
    parent->addChild(child);
    child->addChild(grandchild);
    grandchild->setOpacity(128);

    parent->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    // 128 * 128 / 255 is about 64.25, shown as 64. The parent's opacity gets here through child,
    // whose own value stays 255.
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 64);
    EXPECT_EQ(child->getOpacity(), 255);

    auto late = Node::create();
    parent->addChild(late);
    // A node added after setOpacity takes on the parent's opacity as well: 255 * 128 / 255 = 128.
    EXPECT_EQ(late->getDisplayedOpacity(), 128);

    parent->setCascadeOpacityEnabled(false);
    EXPECT_EQ(child->getDisplayedOpacity(), 255);
    // With the parent's cascade off, what remains is the grandchild's own 128 under a child at
    // 255.
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 128);
    parent->setOpacity(0);
    EXPECT_EQ(child->getDisplayedOpacity(), 255);
}

TEST_F(NodeTest, enters_and_exits_with_the_running_scene)
{
    auto scene = Scene::create();
    auto parent = Node::create();
    auto child = Node::create();
    parent->addChild(child);
    scene->addChild(parent);
    EXPECT_FALSE(child->isRunning());

    director->runWithScene(scene);
    EXPECT_TRUE(child->isRunning());

    auto late = Node::create();
    // The receiving node is already running, so late has to enter during addChild.
    child->addChild(late);
    EXPECT_TRUE(late->isRunning());

    parent->removeFromParent();
    EXPECT_FALSE(parent->isRunning());
    EXPECT_FALSE(late->isRunning());
    // Removal cuts the link above parent; the nodes below have left the stage but stay attached to
    // it.
    EXPECT_EQ(child->getParent(), parent.get());
}

TEST_F(NodeTest, removed_node_lives_until_its_own_callback_returns)
{
    auto scene = Scene::create();
    std::vector<std::string> log;
    bool destroyed = false;
    {
        // The block ends this reference and leaves the scene as the owner. The lambda takes a raw
        // pointer because a RefPtr in it would let the node keep itself alive through its own
        // callback.
        auto node = Marker::make("n", &log);
        node->destroyed = &destroyed;
        Marker* raw = node.get();
        node->scheduleOnce(
            [raw, &destroyed](float) {
                raw->removeFromParent();
                // The scene has let go by now, but the node must last until the lambda returns,
                // since the callback that is running was scheduled on it.
                EXPECT_FALSE(destroyed);
                EXPECT_EQ(raw->getParent(), nullptr);
            },
            0, "remove");
        scene->addChild(node);
    }
    director->runWithScene(scene);
    EXPECT_FALSE(destroyed);
    director->step(test::DirectorFixture::STEP);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(NodeTest, a_child_that_removes_a_sibling_while_exiting_leaves_the_tree_consistent)
{
    auto scene = Scene::create();
    std::vector<std::string> log;
    auto a = Marker::make("a", &log);
    auto b = Marker::make("b", &log);
    auto c = Marker::make("c", &log);
    scene->addChild(a);
    scene->addChild(b);
    scene->addChild(c);
    director->runWithScene(scene);
    Node* sceneRaw = scene.get();
    Node* bRaw = b.get();
    // Raw pointers avoid an ownership cycle: the scene holds a, and a holds this hook.
    a->onExitHook = [sceneRaw, bRaw] { sceneRaw->removeChild(bRaw); };

    // The exit of a runs the hook, which removes b from the same child list while this call is
    // still removing a. Afterwards c must be the one child left, and still running.
    scene->removeChild(a);
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_EQ(scene->getChildren()[0].get(), c.get());
    // The test's own references keep a and b alive, so their parents can be read after removal.
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_EQ(b->getParent(), nullptr);
    EXPECT_FALSE(b->isRunning());
    EXPECT_TRUE(c->isRunning());
}
