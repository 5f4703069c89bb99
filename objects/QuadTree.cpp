#include "objects/QuadTree.h"

#include "objects/GameObject.h"

#include <algorithm>

namespace {

// Blocks of children a tree can need at most: one per node of levels 0 to MAX_LEVEL.
constexpr int maxBlocks()
{
    int blocks = 0;
    for (int level = 0, nodes = 1; level <= QuadTree::MAX_LEVEL; ++level, nodes *= 4)
        blocks += nodes;
    return blocks;
}

} // namespace

// What a tree keeps for reuse. Blocks: all it can need, made with the pool, and those free
// (last given up, first taken). Entries: one per filed object, linked into the list of the
// node that holds it; all dropped together when the root is cleared. Flat: the lists laid
// out side by side for the queries, redone after any change.
struct QuadTree::Pool {
    using Block = std::array<QuadTree, 4>;

    struct Entry {
        GameObject* object;
        int32_t previous, next;
    };

    explicit Pool(const QuadTree* root_) : root(root_)
    {
        blocks.reserve(size_t(maxBlocks()));
        free.reserve(size_t(maxBlocks()));
        for (int i = 0; i < maxBlocks(); ++i) {
            blocks.push_back(std::make_unique<Block>());
            free.push_back(blocks.back().get());
        }
    }

    Block* take()
    {
        // Only a tree re-initialised without being cleared can run out.
        if (free.empty()) {
            blocks.push_back(std::make_unique<Block>());
            free.reserve(blocks.size());
            return blocks.back().get();
        }
        Block* block = free.back();
        free.pop_back();
        return block;
    }

    const QuadTree* root;
    std::vector<std::unique_ptr<Block>> blocks;
    std::vector<Block*> free;
    std::vector<Entry> entries;
    std::vector<GameObject*> flat;
    // The extent of each object of `flat`, side by side with it.
    std::vector<Rectangle> flatExtents;
    bool laidOut = false;
};

QuadTree::QuadTree() = default;

QuadTree::~QuadTree() = default;

QuadTree::Pool& QuadTree::pool()
{
    if (!pool_) {
        ownPool_ = std::make_unique<Pool>(this);
        pool_ = ownPool_.get();
    }
    return *pool_;
}

void QuadTree::init(int x_, int y_, int width_, int height_, int level_)
{
    x = x_;
    y = y_;
    width = width_;
    height = height_;
    right = x_ + width_;
    top = y_ + height_;
    level = level_;
    children = nullptr;
    if (pool_) pool_->laidOut = false;
}

void QuadTree::clear()
{
    if (children) {
        for (QuadTree& c : *children)
            c.clear();
        pool().free.push_back(children);
        children = nullptr;
    }
    head = tail = NONE;
    count = 0;
    // Only the root's clear drops the entries: a child's clear runs inside it.
    if (ownPool_) ownPool_->entries.clear();
    if (pool_) pool_->laidOut = false;
}

int QuadTree::findIndex(float px, float py) const
{
    int midX = x + (width >> 1);
    int midY = y + (height >> 1);
    bool upper = py > float(midY);
    if (px > float(midX)) return upper ? 3 : 1;
    return upper ? 2 : 0;
}

bool QuadTree::fits(const GameObject* object, const QuadTree& c)
{
    float px = object->getPositionX(), py = object->getPositionY();
    const Geometrics::Rectangle& b = object->quadTreeBoundingBox;
    return px + b.minX >= float(c.x) && px + b.maxX <= float(c.right) && py + b.minY >= float(c.y) &&
           py + b.maxY <= float(c.top);
}

void QuadTree::link(int32_t e)
{
    std::vector<Pool::Entry>& entries = pool().entries;
    entries[size_t(e)].previous = tail;
    entries[size_t(e)].next = NONE;
    if (tail == NONE)
        head = e;
    else
        entries[size_t(tail)].next = e;
    tail = e;
    ++count;
}

void QuadTree::unlink(int32_t e)
{
    std::vector<Pool::Entry>& entries = pool().entries;
    Pool::Entry& entry = entries[size_t(e)];
    if (entry.previous == NONE)
        head = entry.next;
    else
        entries[size_t(entry.previous)].next = entry.next;
    if (entry.next == NONE)
        tail = entry.previous;
    else
        entries[size_t(entry.next)].previous = entry.previous;
    --count;
}

void QuadTree::insert(GameObject* object)
{
    pool().laidOut = false;
    std::vector<Pool::Entry>& entries = pool().entries;
    entries.push_back({object, NONE, NONE});
    insertEntry(int32_t(entries.size() - 1));
}

void QuadTree::insertEntry(int32_t e)
{
    GameObject* object = pool().entries[size_t(e)].object;
    if (children) {
        QuadTree& c = (*children)[size_t(findIndex(object->getPositionX(), object->getPositionY()))];
        if (fits(object, c))
            c.insertEntry(e);
        else
            link(e);
        return;
    }
    link(e);
    if (level <= MAX_LEVEL && count >= MAX_OBJECTS) subdivide();
}

void QuadTree::subdivide()
{
    Pool& p = pool();
    p.laidOut = false;
    if (!children) {
        int hw = width >> 1, hh = height >> 1;
        children = p.take();
        const int origins[4][2] = {{x, y}, {x + hw, y}, {x, y + hh}, {x + hw, y + hh}};
        for (size_t i = 0; i < 4; ++i) {
            QuadTree& c = (*children)[i];
            c.pool_ = &p;
            c.init(origins[i][0], origins[i][1], hw, hh, level + 1);
        }
    }
    // From the last to the first; an object that moves down leaves the others in order.
    for (int32_t e = tail; e != NONE;) {
        int32_t previous = p.entries[size_t(e)].previous;
        GameObject* object = p.entries[size_t(e)].object;
        QuadTree& c = (*children)[size_t(findIndex(object->getPositionX(), object->getPositionY()))];
        if (fits(object, c)) {
            unlink(e);
            c.insertEntry(e);
        }
        e = previous;
    }
}

QuadTree::Rectangle QuadTree::extentOf(const GameObject* object)
{
    // The box, and the square its circles can reach at any heading, a unit wider all
    // round: far more than the rounding of placing the circles.
    const float px = object->getPositionX(), py = object->getPositionY();
    const Rectangle& b = object->quadTreeBoundingBox;
    const float reach = object->getCollisionReach() + 1;
    return {px + std::min(b.minX, -reach), py + std::min(b.minY, -reach), px + std::max(b.maxX, reach),
            py + std::max(b.maxY, reach)};
}

void QuadTree::layOut(Pool& p) const
{
    flatBegin = int32_t(p.flat.size());
    for (int32_t e = head; e != NONE; e = p.entries[size_t(e)].next) {
        GameObject* object = p.entries[size_t(e)].object;
        p.flat.push_back(object);
        p.flatExtents.push_back(extentOf(object));
    }
    flatEnd = int32_t(p.flat.size());
    if (children)
        for (const QuadTree& c : *children)
            c.layOut(p);
}

void QuadTree::retrieve(const Rectangle& box, std::vector<GameObject*>& out) const
{
    if (!pool_) return; // nothing was ever filed
    if (!pool_->laidOut) {
        pool_->flat.clear();
        pool_->flatExtents.clear();
        pool_->root->layOut(*pool_);
        pool_->laidOut = true;
    }
    collect(box, out);
}

void QuadTree::collect(const Rectangle& box, std::vector<GameObject*>& out) const
{
    if (children) {
        int i1 = findIndex(box.minX, box.minY);
        int i2 = findIndex(box.maxX, box.maxY);
        const std::array<QuadTree, 4>& c = *children;
        if (i1 == i2) {
            c[size_t(i1)].collect(box, out);
        } else if (i1 == 0 && i2 == 3) {
            for (const QuadTree& child : c)
                child.collect(box, out);
        } else {
            c[size_t(i1)].collect(box, out);
            c[size_t(i2)].collect(box, out);
        }
    }
    const GameObject* const* objects = pool_->flat.data();
    const Rectangle* extents = pool_->flatExtents.data();
    for (int32_t i = flatBegin; i < flatEnd; ++i) {
        const Rectangle& e = extents[i];
        if (e.minX <= box.maxX && e.maxX >= box.minX && e.minY <= box.maxY && e.maxY >= box.minY)
            out.push_back(const_cast<GameObject*>(objects[i]));
    }
}

std::vector<GameObject*> QuadTree::getObjects() const
{
    std::vector<GameObject*> out;
    if (count == 0) return out;
    const std::vector<Pool::Entry>& entries = pool_->entries;
    for (int32_t e = head; e != NONE; e = entries[size_t(e)].next)
        out.push_back(entries[size_t(e)].object);
    return out;
}
