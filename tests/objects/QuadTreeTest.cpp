#include "objects/QuadTree.h"

#include "objects/GameObject.h"
#include "support/DirectorFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

using engine::RefPtr;
using Objects = std::vector<GameObject*>;

class QuadTreeTest : public test::DirectorFixture {
protected:
    // An object at (x, y) whose box reaches `half` units each way.
    GameObject* add(float x, float y, float half = 5)
    {
        RefPtr<GameObject> object = GameObject::createGameObject();
        object->setPosition(x, y);
        // The box is relative to the object's position, so the same corners serve wherever it
        // stands.
        object->setQuadTreeBoundinBox(Geometrics::Rectangle{-half, -half, half, half});
        // The fixture holds the reference because the caller gets a bare pointer, which would
        // dangle once the local one is gone.
        keep.push_back(object);
        return object.get();
    }

    Objects query(float minX, float minY, float maxX, float maxY) const
    {
        Objects out;
        tree.retrieve(QuadTree::Rectangle{minX, minY, maxX, maxY}, out);
        return out;
    }

    std::vector<RefPtr<GameObject>> keep;
    QuadTree tree;
};

TEST_F(QuadTreeTest, the_fourth_object_splits_and_straddlers_stay_above)
{
    tree.init(0, 0, 1136, 640, 0);
    GameObject* lowerLeft = add(100, 100);
    // Its box runs from x = 548 to 588, across the middle line at 568, so no quadrant can hold all
    // of it.
    GameObject* straddler = add(568, 100, 20); // across the vertical middle line
    GameObject* upperRight = add(1000, 600);
    tree.insert(lowerLeft);
    tree.insert(straddler);
    tree.insert(upperRight);
    EXPECT_EQ(tree.getChildren(), nullptr);
    EXPECT_EQ(tree.getObjects().size(), 3u);

    GameObject* upperLeft = add(100, 600);
    tree.insert(upperLeft);
    // Points to an array of four: lower left, lower right, upper left, upper right.
    const QuadTree* c = tree.getChildren();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(tree.getObjects(), Objects{straddler});
    EXPECT_EQ(c[0].getObjects(), Objects{lowerLeft});
    EXPECT_TRUE(c[1].getObjects().empty());
    EXPECT_EQ(c[2].getObjects(), Objects{upperLeft});
    EXPECT_EQ(c[3].getObjects(), Objects{upperRight});

    // Later objects go straight down, or stay when they straddle.
    GameObject* lowerRight = add(700, 100);
    // Runs from y = 319 to 321, so it crosses the horizontal middle line at 320.
    GameObject* across = add(300, 320, 1);
    tree.insert(lowerRight);
    tree.insert(across);
    EXPECT_EQ(c[1].getObjects(), Objects{lowerRight});
    EXPECT_EQ(tree.getObjects(), (Objects{straddler, across}));
}

TEST_F(QuadTreeTest, quadrants_by_position_with_the_middle_lines_to_the_lower_left)
{
    tree.init(0, 0, 1136, 640, 0);
    struct Case {
        float x, y;
        int quadrant;
    };
    // The index is 1 for x beyond 568 plus 2 for y beyond 320, so a point exactly on a line counts
    // as left or below. Points outside the field still get the quadrant on their side.
    const Case cases[] = {{568, 320, 0}, {568.01f, 320, 1}, {568, 320.01f, 2}, {569, 321, 3},
                          {-50, -50, 0}, {2000, 0, 1},      {0, 2000, 2},      {1136, 640, 3}};
    for (const Case& c : cases)
        EXPECT_EQ(tree.findIndex(c.x, c.y), c.quadrant) << c.x << ", " << c.y;

    // A point object on the middle point is filed in quadrant 0.
    for (int i = 0; i < 3; ++i)
        tree.insert(add(1000, 600));
    GameObject* middle = add(568, 320, 0);
    // As the fourth object it sets off the split. Its box has no size, so lying on both lines does
    // not make it a straddler.
    tree.insert(middle);
    ASSERT_NE(tree.getChildren(), nullptr);
    EXPECT_EQ(tree.getChildren()[0].getObjects(), Objects{middle});
}

TEST_F(QuadTreeTest, children_halve_down_to_level_four_which_never_splits)
{
    tree.init(0, 0, 1136, 640, 0);
    std::vector<GameObject*> crowd;
    for (int i = 0; i < 12; ++i) {
        crowd.push_back(add(10 + float(i) * 0.5f, 10, 1));
        tree.insert(crowd.back());
    }
    const QuadTree* node = &tree;
    const int widths[] = {1136, 568, 284, 142, 71};
    const int heights[] = {640, 320, 160, 80, 40};
    for (int level = 0; level <= 4; ++level) {
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->getLevel(), level);
        EXPECT_EQ(node->getWidth(), widths[level]);
        EXPECT_EQ(node->getHeight(), heights[level]);
        EXPECT_EQ(node->getRight(), node->getX() + widths[level]);
        if (level < 4) {
            EXPECT_TRUE(node->getObjects().empty());
        }
        node = node->getChildren();
    }
    EXPECT_EQ(node, nullptr);
    // The level-4 node holds every one of them.
    const QuadTree* deepest = &tree;
    for (int level = 0; level < 4; ++level)
        deepest = deepest->getChildren();
    EXPECT_EQ(deepest->getObjects().size(), crowd.size());
    EXPECT_EQ(query(9, 9, 17, 11).size(), crowd.size());
}

TEST_F(QuadTreeTest,
       queries_visit_the_children_the_box_corners_fall_in_then_the_node_keeping_what_meets_the_box)
{
    tree.init(0, 0, 1136, 640, 0);
    GameObject* q0 = add(100, 100);
    GameObject* q1 = add(900, 100);
    GameObject* q2 = add(100, 500);
    GameObject* q3 = add(900, 500);
    GameObject* straddler = add(568, 320, 50);
    for (GameObject* o : {q0, q1, q2, q3, straddler})
        tree.insert(o);
    ASSERT_NE(tree.getChildren(), nullptr);

    // The straddler's box (a unit wider) reaches 517 to 619 across, 269 to 371 up: the
    // root holds it, and only a box that meets it returns it.
    EXPECT_EQ(query(700, 50, 1000, 550), (Objects{q1, q3}));                   // corners in 1 and 3
    EXPECT_EQ(query(50, 50, 1000, 550), (Objects{q0, q1, q2, q3, straddler})); // 0 and 3: all four
    EXPECT_EQ(query(50, 50, 150, 150), (Objects{q0}));                         // one quadrant
    EXPECT_EQ(query(50, 50, 150, 550), (Objects{q0, q2}));                     // 0 and 2
    EXPECT_EQ(query(500, 250, 530, 300), (Objects{straddler}));   // quadrant 0, the edge of its box
    EXPECT_EQ(query(90, 90, 518, 300), (Objects{q0, straddler})); // children first

    // The list is appended to, never cleared.
    Objects out{q3};
    tree.retrieve(QuadTree::Rectangle{50, 50, 150, 150}, out);
    EXPECT_EQ(out, (Objects{q3, q0}));
}

TEST_F(QuadTreeTest, a_cleared_tree_returns_nothing_and_rebuilds_the_same)
{
    std::vector<GameObject*> objects;
    // Fixed arithmetic scatters the objects, so each run builds the same tree and results can be
    // compared.
    for (int i = 0; i < 40; ++i)
        objects.push_back(add(float(i * 53 % 1136), float(i * 37 % 640), 8));

    auto rebuild = [&] {
        tree.clear();
        tree.init(0, 0, 1136, 640, 0);
        for (GameObject* o : objects)
            tree.insert(o);
    };
    rebuild();
    Objects first = query(0, 0, 1136, 640);
    Objects part = query(200, 100, 400, 300);
    EXPECT_EQ(first.size(), objects.size());

    tree.clear();
    tree.init(0, 0, 1136, 640, 0);
    // The objects still exist; they are missing because nothing has been inserted since clear().
    EXPECT_TRUE(query(0, 0, 1136, 640).empty());
    EXPECT_EQ(tree.getChildren(), nullptr);

    // Reused blocks behave as fresh ones.
    for (int frame = 0; frame < 3; ++frame) {
        rebuild();
        // Comparing the vectors also compares the order, so a rebuilt tree must file the objects
        // in the same sequence.
        EXPECT_EQ(query(0, 0, 1136, 640), first);
        EXPECT_EQ(query(200, 100, 400, 300), part);
    }
}

} // namespace

// What a query returns by its definition: the objects of every node the walk reaches
// (by the quadrants of the box's corners) whose extent (box and circle reach, a unit
// wider) meets the box, children first, each node's own in the order they were filed.
void plainQuery(const QuadTree& node, const QuadTree::Rectangle& box, Objects& out)
{
    if (const QuadTree* c = node.getChildren()) {
        int i1 = node.findIndex(box.minX, box.minY), i2 = node.findIndex(box.maxX, box.maxY);
        if (i1 == i2) {
            plainQuery(c[i1], box, out);
        } else if (i1 == 0 && i2 == 3) {
            for (int i = 0; i < 4; ++i)
                plainQuery(c[i], box, out);
        } else {
            plainQuery(c[i1], box, out);
            plainQuery(c[i2], box, out);
        }
    }
    for (GameObject* object : node.getObjects()) {
        const Geometrics::Rectangle& b = object->quadTreeBoundingBox;
        const float reach = object->getCollisionReach() + 1;
        const float px = object->getPositionX(), py = object->getPositionY();
        if (px + std::min(b.minX, -reach) <= box.maxX && px + std::max(b.maxX, reach) >= box.minX &&
            py + std::min(b.minY, -reach) <= box.maxY && py + std::max(b.maxY, reach) >= box.minY)
            out.push_back(object);
    }
}

// Boxes with an edge or a corner exactly on the middle lines of every node that has
// children, where a walk decides which side to go down.
void boxesOnMiddleLines(const QuadTree& node, std::vector<QuadTree::Rectangle>& boxes)
{
    const QuadTree* c = node.getChildren();
    if (!c) return;
    const float midX = float(node.getX() + (node.getWidth() >> 1));
    const float midY = float(node.getY() + (node.getHeight() >> 1));
    for (float half : {0.f, 6.f, 40.f}) {
        boxes.push_back({midX, midY, midX + half, midY + half});
        boxes.push_back({midX - half, midY - half, midX, midY});
        boxes.push_back({midX - half, float(node.getY()), midX, float(node.getY()) + half});
        boxes.push_back({float(node.getX()), midY, float(node.getX()) + half, midY + half});
    }
    for (int i = 0; i < 4; ++i)
        boxesOnMiddleLines(c[i], boxes);
}

TEST_F(QuadTreeTest, a_crowded_tree_answers_every_query_as_the_plain_walk_does)
{
    // Crowds of several sizes, so that nodes of every level fill past the point where
    // they file their objects by cells too; among them objects whose circles reach past
    // their box (into other nodes), boxes wider than any cell, and objects far off the
    // region. Boxes across middle lines and exactly on them, along the edges, partly and
    // wholly outside the region, and points; asked of the root and of a quadrant.
    for (int crowd : {30, 200, 1000}) {
        SCOPED_TRACE(crowd);
        tree.clear();
        keep.clear();
        tree.init(0, 0, 1136, 640, 0);
        uint32_t state = 12345;
        auto next = [&](float range) {
            state = state * 1664525u + 1013904223u;
            return float(state >> 8) / float(1u << 24) * range;
        };
        for (int i = 0; i < crowd; ++i) {
            GameObject* object = add(next(1176) - 20, next(680) - 20, 3 + next(30));
            if (i % 7 == 3) object->setCollision(Collision(0, 0, 20 + next(40)));
            if (i % 97 == 5) object->setQuadTreeBoundinBox(Geometrics::Rectangle{-200, -150, 200, 150});
            if (i % 151 == 7) object->setPosition(5e6f, -3e6f);
            tree.insert(object);
        }
        std::vector<QuadTree::Rectangle> boxes;
        for (float y = -60; y <= 700; y += 37)
            for (float x = -60; x <= 1200; x += 41)
                for (float half : {0.f, 8.f, 30.f, 90.f})
                    boxes.push_back({x - half, y - half, x + half, y + half});
        boxesOnMiddleLines(tree, boxes);
        boxes.push_back({4.9e6f, -3.1e6f, 5.1e6f, -2.9e6f});
        int compared = 0;
        for (const QuadTree* node : {static_cast<const QuadTree*>(&tree), &tree.getChildren()[1]})
            for (const QuadTree::Rectangle& box : boxes) {
                Objects expected;
                plainQuery(*node, box, expected);
                Objects found;
                node->retrieve(box, found);
                ASSERT_EQ(found, expected)
                    << "box " << box.minX << ", " << box.minY << " to " << box.maxX << ", " << box.maxY
                    << " asked of the node at level " << node->getLevel();
                compared += !expected.empty();
            }
        EXPECT_GT(compared, 100);
    }
}
