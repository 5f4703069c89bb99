#pragma once

#include "data/Geometrics.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class GameObject;

// The collision index: a region quadtree over the visible screen, rebuilt from nothing
// every frame, in which each object is filed by its bounding box (GameObject::
// quadTreeBoundingBox, relative to its position) in the deepest quadrant that holds the
// box whole. A query returns the objects of every node the query box may touch; the circle
// test decides what really touches.
//
// Coordinates: design units, y up. A node covers [x, x + width] × [y, y + height] in whole
// units; its quadrants are numbered 0 lower-left, 1 lower-right, 2 upper-left, 3 upper-right.
// A node splits when it holds 4 or more objects and its level is 3 or less, so the tree has
// at most 5 levels and a level-4 node holds any number of objects.
//
// Ownership: objects are NOT owned (the scene's lists retain them and outlive the tree for
// the frame). A node owns its four children, which are made together as one block.
//
// Memory: a tree rebuilt every frame should not allocate every frame. The root makes the
// blocks of children the depth limit allows once and reuses them after clear(); each node's
// objects are a list threaded through one array of entries shared by the whole tree, and the
// first query after a change lays every node's list out side by side in one array, which
// the queries then copy from. The arrays only grow when the tree holds more objects than
// ever before, so once a tree has seen its largest load a rebuild allocates nothing.
// clear() still leaves every node empty and childless.
//
// Speed: with many objects on screen the nodes near the root fill up (an aircraft's box
// straddles the middle lines of the small nodes), and walking their lists cost about as
// much as the circle tests of what they return. So a tree holding a few dozen objects or
// more also files them, at that first query, in square cells over its region, and a query
// looks only at the cells about its box; it returns exactly what the walk returns, in the
// walk's order.
class QuadTree {
public:
    // A query box in world coordinates: min x, min y, max x, max y.
    using Rectangle = Geometrics::Rectangle;

    // An empty node: no objects, no children, region (0, 0, 0, 0), level 0.
    QuadTree();
    ~QuadTree();
    QuadTree(const QuadTree&) = delete;
    QuadTree& operator=(const QuadTree&) = delete;

    // Sets the region and level and forgets the children (without clearing them: call
    // clear() first). The object list is left as it is.
    void init(int x, int y, int width, int height, int level);
    // Empties the tree: children cleared in the order 0, 1, 2, 3 and given up, objects dropped.
    void clear();

    // Quadrant of a point. A point exactly on a middle line counts to the left or lower side.
    int findIndex(float px, float py) const;
    void insert(GameObject* object);
    // Makes the four children (if there are none) and moves down every object of this node
    // whose box fits wholly in the quadrant of its position (looked at from the last filed
    // to the first; the others keep their order).
    void subdivide();
    // Appends (without clearing `out`) the objects of every node the box may touch whose
    // extent meets the box: the children's first, then this node's own in the order they
    // were filed. An object's extent is its bounding box together with the square its
    // collision circles reach at any heading, a unit wider, as it lay when the list was
    // last laid out: an object left out cannot touch anything whose circles lie in the
    // box, and those returned come in the order a plain walk of the nodes gives. May
    // include the asking object itself.
    void retrieve(const Rectangle& box, std::vector<GameObject*>& out) const;

    int getX() const { return x; }
    int getY() const { return y; }
    int getRight() const { return right; }
    int getTop() const { return top; }
    int getWidth() const { return width; }
    int getHeight() const { return height; }
    int getLevel() const { return level; }
    int getObjectCount() const { return count; }
    // This node's own objects in their order (a copy, for tests and tools).
    std::vector<GameObject*> getObjects() const;
    // The four children, or null before the node splits.
    const QuadTree* getChildren() const { return children ? children->data() : nullptr; }

    static constexpr int MAX_OBJECTS = 4; // a node with this many splits...
    static constexpr int MAX_LEVEL = 3;   // ...while its level is at most this

private:
    struct Pool;
    static constexpr int32_t NONE = -1;

    // The fit test of insert: does the object's box lie wholly inside node `c`?
    static bool fits(const GameObject* object, const QuadTree& c);
    Pool& pool();
    // Files an entry already made (insert makes one; subdivide moves them down).
    void insertEntry(int32_t entry);
    void link(int32_t entry);
    void unlink(int32_t entry);
    // The extent retrieve compares with the query box.
    static Rectangle extentOf(const GameObject* object);
    // Lays this node's list and its children's out in the pool's flat arrays; `part` is the
    // part of the plane a walk from the root must meet to reach this node.
    void layOut(Pool& p, const Rectangle& part) const;
    void collect(const Rectangle& box, std::vector<GameObject*>& out) const;

    int x = 0, y = 0;
    int right = 0, top = 0;
    int width = 0, height = 0;
    int level = 0;
    // The object list: first and last entry and how many.
    int32_t head = NONE, tail = NONE;
    int count = 0;
    // Where the list lies in the flat array while the layout is current.
    mutable int32_t flatBegin = 0, flatEnd = 0;
    std::array<QuadTree, 4>* children = nullptr; // the quadrants, made together; or null

    // Blocks and entries of the whole tree: the root keeps them, every node points at them.
    Pool* pool_ = nullptr;
    std::unique_ptr<Pool> ownPool_;
};
