#include "objects/QuadTree.h"

#include "objects/GameObject.h"

// Every block of four children a tree has ever made, and those free for reuse. Blocks are
// only made while the tree grows beyond its largest shape so far; after that a rebuild
// takes them back from `free` (last given up, first taken), with their object lists still
// holding the capacity they grew to.
struct QuadTree::Pool {
    using Block = std::array<QuadTree, 4>;
    std::vector<std::unique_ptr<Block>> blocks;
    std::vector<Block*> free;

    Block* take()
    {
        if (free.empty()) {
            blocks.push_back(std::make_unique<Block>());
            // Room for every block to come back, so giving one up never allocates.
            free.reserve(blocks.size());
            return blocks.back().get();
        }
        Block* block = free.back();
        free.pop_back();
        return block;
    }
};

QuadTree::QuadTree() = default;

QuadTree::~QuadTree() = default;

QuadTree::Pool& QuadTree::pool()
{
    if (!pool_) {
        ownPool_ = std::make_unique<Pool>();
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
}

void QuadTree::clear()
{
    if (children) {
        for (QuadTree& c : *children)
            c.clear();
        pool().free.push_back(children);
        children = nullptr;
    }
    objects.clear();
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

void QuadTree::insert(GameObject* object)
{
    if (children) {
        QuadTree& c = (*children)[size_t(findIndex(object->getPositionX(), object->getPositionY()))];
        if (fits(object, c))
            c.insert(object);
        else
            objects.push_back(object);
        return;
    }
    objects.push_back(object);
    if (level <= MAX_LEVEL && int(objects.size()) >= MAX_OBJECTS) subdivide();
}

void QuadTree::subdivide()
{
    if (!children) {
        int hw = width >> 1, hh = height >> 1;
        Pool& p = pool();
        children = p.take();
        const int origins[4][2] = {{x, y}, {x + hw, y}, {x, y + hh}, {x + hw, y + hh}};
        for (size_t i = 0; i < 4; ++i) {
            QuadTree& c = (*children)[i];
            c.pool_ = &p;
            c.init(origins[i][0], origins[i][1], hw, hh, level + 1);
        }
    }
    // From the last to the first, so removing one does not move those still to be seen.
    for (int i = int(objects.size()) - 1; i >= 0; --i) {
        GameObject* object = objects[size_t(i)];
        QuadTree& c = (*children)[size_t(findIndex(object->getPositionX(), object->getPositionY()))];
        if (fits(object, c)) {
            c.insert(object);
            objects.erase(objects.begin() + i);
        }
    }
}

void QuadTree::retrieve(const Rectangle& box, std::vector<GameObject*>& out) const
{
    if (children) {
        int i1 = findIndex(box.minX, box.minY);
        int i2 = findIndex(box.maxX, box.maxY);
        const std::array<QuadTree, 4>& c = *children;
        if (i1 == i2) {
            c[size_t(i1)].retrieve(box, out);
        } else if (i1 == 0 && i2 == 3) {
            for (const QuadTree& child : c)
                child.retrieve(box, out);
        } else {
            c[size_t(i1)].retrieve(box, out);
            c[size_t(i2)].retrieve(box, out);
        }
    }
    out.insert(out.end(), objects.begin(), objects.end());
}
