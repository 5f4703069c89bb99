#include "objects/QuadTree.h"

#include "objects/GameObject.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

// Blocks of children a tree can need at most: one per node of levels 0 to MAX_LEVEL.
constexpr int maxBlocks()
{
    // For MAX_LEVEL 3 this adds up 1 + 4 + 16 + 64 = 85 blocks.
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
            // Makes room for every block to come back, so that the push in clear() need not
            // allocate.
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
    // And what a query of the root compares instead, side by side with it too: the extent
    // narrowed to the part of the plane a walk from the root must cross to reach the
    // object's node (below).
    std::vector<Rectangle> flatReach;
    bool laidOut = false;

    // The cells, when the tree holds enough objects to use them: the root's region cut into
    // squares, each listing (in `flat` order) the objects whose reach has its lower-left
    // corner there (corners outside the region count to the nearest cell). Objects too
    // large, or too far out, for the cells are listed apart in `loose`.
    bool gridded = false;
    float gridX = 0, gridY = 0, cellInverse = 1;
    int columns = 1, rows = 1;
    // The widest and tallest reach among the objects in the cells.
    float spanX = 0, spanY = 0;
    std::vector<int32_t> cellStart; // cell k lists cellEntries[cellStart[k] .. cellStart[k + 1])
    std::vector<int32_t> cellEntries;
    std::vector<int32_t> cellOfEntry; // while the cells are made
    std::vector<int32_t> loose;
    // A query's work: what it found, and the same as bits by place in `flat`.
    std::vector<int32_t> found;
    std::vector<uint64_t> foundBits;

    void layOutCells();
    int column(float px) const;
    int row(float py) const;
};

namespace {

// Below this many objects a query walks the nodes' lists: the cells cost more than they save.
constexpr size_t CELLS_FROM = 48;
// About half an aircraft's extent: a query looks through a handful of cells a side.
constexpr float CELL_SIZE = 32;
constexpr int MAX_CELLS_A_SIDE = 256;
// Reaches wider than this (clouds), or lying this far out, are looked at by every query.
constexpr float LOOSE_SPAN = 256;
constexpr float FAR_OUT = 1e6f;

} // namespace

int QuadTree::Pool::column(float px) const
{
    float c = std::floor((px - gridX) * cellInverse);
    return int(std::clamp(c, 0.f, float(columns - 1)));
}

int QuadTree::Pool::row(float py) const
{
    float r = std::floor((py - gridY) * cellInverse);
    return int(std::clamp(r, 0.f, float(rows - 1)));
}

void QuadTree::Pool::layOutCells()
{
    if (!gridded) return;
    gridX = float(root->x);
    gridY = float(root->y);
    const int longest = std::max({root->width, root->height, 1});
    const float cellSize = std::max(CELL_SIZE, float(longest) / float(MAX_CELLS_A_SIDE));
    cellInverse = 1 / cellSize;
    columns = std::clamp(int(std::ceil(float(std::max(root->width, 1)) * cellInverse)), 1, MAX_CELLS_A_SIDE);
    rows = std::clamp(int(std::ceil(float(std::max(root->height, 1)) * cellInverse)), 1, MAX_CELLS_A_SIDE);

    const size_t cells = size_t(columns) * size_t(rows);
    cellStart.assign(cells + 1, 0);
    cellOfEntry.resize(flat.size());
    loose.clear();
    spanX = spanY = 0;
    for (size_t i = 0; i < flat.size(); ++i) {
        const Rectangle& e = flatReach[i];
        // Inside out (a node's part of the plane narrower than the extent) counts as no width.
        const float w = std::max(e.maxX - e.minX, 0.f), h = std::max(e.maxY - e.minY, 0.f);
        // Not finite, or far out: kept apart, where the plain compares decide as always.
        const bool ordinary = std::fabs(e.minX) < FAR_OUT && std::fabs(e.minY) < FAR_OUT &&
                              std::fabs(e.maxX) < FAR_OUT && std::fabs(e.maxY) < FAR_OUT && w <= LOOSE_SPAN &&
                              h <= LOOSE_SPAN;
        if (!ordinary) {
            cellOfEntry[i] = NONE;
            loose.push_back(int32_t(i));
            continue;
        }
        spanX = std::max(spanX, w);
        spanY = std::max(spanY, h);
        const int cell = row(e.minY) * columns + column(e.minX);
        cellOfEntry[i] = cell;
        ++cellStart[size_t(cell) + 1];
    }
    for (size_t k = 1; k <= cells; ++k)
        cellStart[k] += cellStart[k - 1];
    cellEntries.resize(size_t(cellStart[cells]));
    // Filled in `flat` order, so each cell lists its objects in that order; cellStart[k]
    // walks up to where cell k's list ends and is put back after.
    for (size_t i = 0; i < flat.size(); ++i)
        if (cellOfEntry[i] != NONE) cellEntries[size_t(cellStart[size_t(cellOfEntry[i])]++)] = int32_t(i);
    for (size_t k = cells; k > 0; --k)
        cellStart[k] = cellStart[k - 1];
    cellStart[0] = 0;
    found.resize(flat.size());
    foundBits.assign((flat.size() + 63) / 64, 0);
}

QuadTree::QuadTree() = default;

QuadTree::~QuadTree() = default;

QuadTree::Pool& QuadTree::pool()
{
    // Made on first use and only by the root, since children get pool_ from subdivide(). Making it
    // in the constructor would never end, as a pool's blocks hold further nodes.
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
        // Children are emptied before their block is given up, so blocks on the free list hold
        // only empty nodes. subdivide() relies on that, because init() does not reset the object
        // list.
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
    // Halves are rounded down: a node 5 wide at x 0 has its middle at 2. A point outside the node
    // still gets a quadrant, and fits() is what turns it away.
    int midX = x + (width >> 1);
    int midY = y + (height >> 1);
    bool upper = py > float(midY);
    if (px > float(midX)) return upper ? 3 : 1;
    return upper ? 2 : 0;
}

bool QuadTree::fits(const GameObject* object, const QuadTree& c)
{
    // Edges may touch: with c.right at 100, an object at x 90 fits with maxX 10 but not with 11.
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
    // Once split, a node keeps what no quadrant holds whole and does not split again, however many
    // objects that is.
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
        // An odd size leaves a strip uncovered: width 5 gives children over 0 to 2 and 2 to 4, and
        // a box reaching past 4 stays in this node.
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
        // Read before the move, as link() rewrites the entry's links. Children receive objects in
        // reverse: a, b, c, d all fitting one quadrant arrive as d, c, b, a, and the fourth can
        // split that child in turn.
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

void QuadTree::layOut(Pool& p, const Rectangle& part) const
{
    // Children first, in quadrant order, then the node's own: the order in which a walk
    // returns them, so that what any query returns lies in `flat` in its order.
    if (children && !p.gridded) {
        for (const QuadTree& c : *children)
            c.layOut(p, part);
    } else if (children) {
        // A walk goes on to the left quadrants when the box's min x is at most the middle,
        // to the right ones when its max x is above it (and the same upwards), so it reaches
        // a node exactly when the box meets the node's part of the plane: the region
        // (low x, high x] × (low y, high y] the middle lines above it cut out. `part` keeps
        // the low bounds a step up, so that "above low" reads "at least low" like the rest.
        const float midX = float(x + (width >> 1)), midY = float(y + (height >> 1));
        const float leftX = std::min(part.maxX, midX), lowerY = std::min(part.maxY, midY);
        const float rightX = std::max(part.minX, std::nextafter(midX, INFINITY));
        const float upperY = std::max(part.minY, std::nextafter(midY, INFINITY));
        const Rectangle parts[4] = {{part.minX, part.minY, leftX, lowerY},
                                    {rightX, part.minY, part.maxX, lowerY},
                                    {part.minX, upperY, leftX, part.maxY},
                                    {rightX, upperY, part.maxX, part.maxY}};
        for (size_t i = 0; i < 4; ++i)
            (*children)[i].layOut(p, parts[i]);
    }
    flatBegin = int32_t(p.flat.size());
    for (int32_t e = head; e != NONE; e = p.entries[size_t(e)].next) {
        GameObject* object = p.entries[size_t(e)].object;
        const Rectangle extent = extentOf(object);
        p.flat.push_back(object);
        p.flatExtents.push_back(extent);
        // A root query returns the object when the box meets its extent and the box meets
        // its node's part: four compares against the larger of the low bounds and the smaller
        // of the high ones. std::max and std::min keep a NaN of the extent, which then
        // meets nothing, as before.
        if (p.gridded)
            p.flatReach.push_back({std::max(extent.minX, part.minX), std::max(extent.minY, part.minY),
                                   std::min(extent.maxX, part.maxX), std::min(extent.maxY, part.maxY)});
    }
    flatEnd = int32_t(p.flat.size());
}

void QuadTree::retrieve(const Rectangle& box, std::vector<GameObject*>& out) const
{
    if (!pool_) return; // nothing was ever filed
    Pool& p = *pool_;
    if (!p.laidOut) {
        p.flat.clear();
        p.flatExtents.clear();
        p.flatReach.clear();
        // Every filed object has one entry.
        p.gridded = p.entries.size() >= CELLS_FROM;
        const Rectangle everywhere{-FLT_MAX, -FLT_MAX, INFINITY, INFINITY};
        p.root->layOut(p, everywhere);
        p.layOutCells();
        p.laidOut = true;
    }
    // The reaches stand for walks from the root only. A box with a coordinate that is not
    // finite goes the plain way too, which then finds what its compares say.
    if (!p.gridded || this != p.root || !std::isfinite(box.minX) || !std::isfinite(box.minY) ||
        !std::isfinite(box.maxX) || !std::isfinite(box.maxY)) {
        collect(box, out);
        return;
    }

    // Each object is written down and kept or not without a branch: which way the compares
    // go is as good as random.
    int32_t* found = p.found.data();
    size_t kept = 0;
    const Rectangle* reach = p.flatReach.data();
    auto consider = [&](int32_t i) {
        const Rectangle& e = reach[i];
        found[kept] = i;
        kept +=
            size_t((e.minX <= box.maxX) & (e.maxX >= box.minX) & (e.minY <= box.maxY) & (e.maxY >= box.minY));
    };
    // A reach that meets the box has its lower-left corner at most its own size (and a unit
    // for rounding) below and left of the box's, and never above or right of the box's
    // upper-right corner (nor, when inside out, below or left of the box's lower-left one).
    const int c0 = p.column(box.minX - p.spanX - 1), c1 = p.column(box.maxX);
    const int r0 = p.row(box.minY - p.spanY - 1), r1 = p.row(box.maxY);
    for (int r = r0; r <= r1; ++r) {
        const size_t first = size_t(r) * size_t(p.columns);
        const int32_t end = p.cellStart[first + size_t(c1) + 1];
        for (int32_t k = p.cellStart[first + size_t(c0)]; k < end; ++k)
            consider(p.cellEntries[size_t(k)]);
    }
    for (int32_t i : p.loose)
        consider(i);
    if (kept == 0) return;

    // Back into `flat` order by their bits, which are left cleared again.
    uint64_t* bits = p.foundBits.data();
    int32_t low = found[0], high = found[0];
    for (size_t k = 0; k < kept; ++k) {
        bits[found[k] >> 6] |= uint64_t(1) << (found[k] & 63);
        low = std::min(low, found[k]);
        high = std::max(high, found[k]);
    }
    for (int32_t w = low >> 6; w <= high >> 6; ++w) {
        for (uint64_t word = bits[w]; word; word &= word - 1)
            out.push_back(p.flat[size_t(w) * 64 + size_t(__builtin_ctzll(word))]);
        bits[w] = 0;
    }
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
    // pool_ may still be null here, so an empty node returns before reading it.
    if (count == 0) return out;
    const std::vector<Pool::Entry>& entries = pool_->entries;
    for (int32_t e = head; e != NONE; e = entries[size_t(e)].next)
        out.push_back(entries[size_t(e)].object);
    return out;
}
