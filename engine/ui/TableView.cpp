/*
 * Shows a long list with few nodes: only rows that reach into the view have a cell in the
 * container. reloadData reads every row's size and sums them up in starts_, which the later
 * position and hit tests search. Scrolling reaches layoutCells through onScroll; it compares the
 * visible rows with cells_, moves the cells that left to reusable_ and asks the data source for
 * those that came in. Touches pass through the scroll view first, and touched_ holds the
 * highlighted cell.
 */
#include "engine/ui/TableView.h"

#include "engine/input/Touch.h"

#include <algorithm>

namespace engine {

namespace {
// A data source that scrolls the table while handing out cells makes the layout run
// again; this many passes settle anything reasonable.
constexpr int MAX_LAYOUT_PASSES = 4;
} // namespace

RefPtr<TableView> TableView::create(TableViewDataSource* dataSource, Size viewSize)
{
    RefPtr<TableView> table(new TableView);
    if (!table->initWithViewSize(viewSize, nullptr)) return nullptr;
    table->ScrollView::setDirection(Direction::VERTICAL);
    table->setDataSource(dataSource);
    return table;
}

void TableView::setDelegate(TableViewDelegate* delegate)
{
    // The same object is kept twice: here for the calls about cells, in the scroll view for those
    // about scrolling.
    tableDelegate_ = delegate;
    ScrollView::setDelegate(delegate);
}

void TableView::setDirection(Direction direction)
{
    // Folded before the comparison, so asking a vertical table for BOTH costs no reload.
    if (direction == Direction::BOTH) direction = Direction::VERTICAL;
    if (direction == getDirection()) return;
    ScrollView::setDirection(direction);
    if (loaded_) reloadData();
}

void TableView::setVerticalFillOrder(VerticalFillOrder order)
{
    if (order == fillOrder_) return;
    fillOrder_ = order;
    // layoutCells leaves cells that are already placed where they are, so only a reload moves them
    // to the other order.
    if (loaded_) reloadData();
}

void TableView::onEnter()
{
    ScrollView::onEnter();
    if (!loaded_ && dataSource_) reloadData();
}

// --- layout --------------------------------------------------------------------

void TableView::reloadData()
{
    // The delegate and the data source are called below and may drop the last outside handle to
    // the table.
    RefPtr<TableView> keep(this);
    unhighlight();
    // Looks up the first entry anew each round, as recycle erases it and calls the delegate, which
    // may change the map too.
    while (!cells_.empty())
        recycle(cells_.begin()->first);

    long count = dataSource_ ? std::max(0L, dataSource_->numberOfCellsInTableView(this)) : 0;
    // One entry more than there are rows: heights 40, 60 and 40 give 0, 40, 100, 140.
    starts_.assign(1, 0.f);
    sizes_.clear();
    for (long i = 0; i < count; ++i) {
        Size size = dataSource_->tableCellSizeForIndex(this, i);
        // Negative sizes count as 0, so starts_ never decreases; the binary searches need it
        // sorted.
        size = Size(std::max(0.f, size.width), std::max(0.f, size.height));
        sizes_.push_back(size);
        starts_.push_back(starts_.back() + (isHorizontal() ? size.width : size.height));
    }
    Size view = getViewSize();
    getContainer()->setContentSize(isHorizontal() ? Size(starts_.back(), view.height)
                                                  : Size(view.width, starts_.back()));

    bool first = !loaded_;
    // Set before the offset is touched, since layoutCells does nothing on an unloaded table.
    loaded_ = true;
    Vec2 offset = getContentOffset();
    Vec2 target = clampOffset(offset);
    if (first && !isHorizontal() && fillOrder_ == VerticalFillOrder::TOP_DOWN)
        target.y = getMinContainerOffset().y;
    if (target != offset)
        setContentOffset(target); // lays the cells out
    else
        layoutCells();
}

float TableView::alongRows(Vec2 p) const
{
    if (isHorizontal()) return p.x;
    if (fillOrder_ == VerticalFillOrder::BOTTOM_UP) return p.y;
    // y grows upwards while top-down rows count from the upper end: with 140 in total, y = 100 is
    // 40 along.
    return starts_.back() - p.y;
}

std::pair<long, long> TableView::visibleRows() const
{
    // The offset is where the container sits in the view, so its negative is the view's corner in
    // the container: offset −300 with a view 200 high covers 300 to 500.
    Vec2 offset = getContentOffset();
    Size view = getViewSize();
    // The view's two edges across the rows, in the container.
    float a, b;
    if (isHorizontal()) {
        a = alongRows({-offset.x, 0});
        b = alongRows({-offset.x + view.width, 0});
    } else {
        a = alongRows({0, -offset.y});
        b = alongRows({0, -offset.y + view.height});
    }
    float from = std::min(a, b), to = std::max(a, b);
    long count = getNumberOfCells();
    // The first row ending after `from` and the last one starting before `to`.
    long first = long(std::upper_bound(starts_.begin() + 1, starts_.end(), from) - starts_.begin()) - 1;
    // With starts 0, 40, 100, 140 and a view from 40 to 100, both searches stop at 100 and give
    // row 1: rows that merely touch an edge stay out. An empty table gives 0 and −1, so no row.
    long last = long(std::lower_bound(starts_.begin(), starts_.end() - 1, to) - starts_.begin()) - 1;
    return {std::max(first, 0L), std::min(last, count - 1)};
}

void TableView::onScroll()
{
    layoutCells();
}

void TableView::layoutCells()
{
    // A scroll made by a callback during the layout ends here; the running loop sees the changed
    // offset and goes round again.
    if (!loaded_ || layingOut_) return;
    RefPtr<TableView> keep(this);
    layingOut_ = true;
    for (int pass = 0; pass < MAX_LAYOUT_PASSES; ++pass) {
        Vec2 offset = getContentOffset();
        auto [first, last] = visibleRows();
        // Collected first, as recycle erases from the map being walked. Recycling before placing
        // lets the data source dequeue these cells for the rows coming in.
        std::vector<long> gone;
        for (auto& [index, cell] : cells_)
            if (index < first || index > last) gone.push_back(index);
        for (long index : gone)
            recycle(index);
        for (long i = first; i <= last; ++i)
            if (!cells_.count(i)) placeCell(i);
        if (getContentOffset() == offset) break;
    }
    layingOut_ = false;
}

void TableView::recycle(long index)
{
    auto it = cells_.find(index);
    if (it == cells_.end()) return;
    RefPtr<TableViewCell> cell = it->second;
    // Out of the map before the delegate is told, so cellAtIndex no longer finds it and a nested
    // recycle of the row does nothing.
    cells_.erase(it);
    if (cell == touched_) unhighlight();
    if (tableDelegate_) tableDelegate_->tableCellWillRecycle(this, cell);
    // The cell's own actions and timers end with its time on screen.
    cell->removeFromParent(true);
    // Comes after the delegate's call, which can thus still read the index.
    cell->reset();
    reusable_.push_back(cell);
    // Drops the cell kept longest; dequeueCell takes from the other end.
    if (reusable_.size() > MAX_REUSABLE_CELLS) reusable_.erase(reusable_.begin());
}

void TableView::placeCell(long index)
{
    if (!dataSource_) return;
    RefPtr<TableViewCell> cell = dataSource_->tableCellAtIndex(this, index);
    if (!cell) return;
    // A data source may hand back a cell without dequeuing it, or one that shows
    // another row: it moves here.
    reusable_.erase(std::remove(reusable_.begin(), reusable_.end(), cell), reusable_.end());
    // One cell never stands for two rows: its former row stays empty until a later layout fills
    // it.
    for (auto it = cells_.begin(); it != cells_.end(); ++it)
        if (it->second == cell) {
            cells_.erase(it);
            break;
        }
    Node* container = getContainer();
    if (cell->getParent() && cell->getParent() != container) cell->removeFromParent(false);
    cell->setIndex(index);
    // Together these make the position mean the bottom-left corner, whatever a reused cell was set
    // to before.
    cell->setAnchorPoint(Vec2());
    cell->setIgnoreAnchorPointForPosition(false);
    cell->setContentSize(sizes_[size_t(index)]);
    cell->setPosition(offsetFromIndex(index));
    if (!cell->getParent()) container->addChild(cell);
    cells_[index] = cell;
}

// --- rows ----------------------------------------------------------------------

RefPtr<TableViewCell> TableView::dequeueCell()
{
    if (reusable_.empty()) return nullptr;
    RefPtr<TableViewCell> cell = std::move(reusable_.back());
    reusable_.pop_back();
    return cell;
}

TableViewCell* TableView::cellAtIndex(long index) const
{
    auto it = cells_.find(index);
    return it == cells_.end() ? nullptr : it->second.get();
}

void TableView::updateCellAtIndex(long index)
{
    if (!loaded_ || index < 0 || index >= getNumberOfCells()) return;
    auto [first, last] = visibleRows();
    if (index < first || index > last) return;
    // The old cell enters the pool first, so the data source may get the same one back. The row
    // keeps the size read by the last reloadData; a changed size needs a reload.
    recycle(index);
    placeCell(index);
}

Vec2 TableView::offsetFromIndex(long index) const
{
    if (index < 0 || index >= getNumberOfCells()) return {};
    float start = starts_[size_t(index)];
    if (isHorizontal()) return {start, 0};
    if (fillOrder_ == VerticalFillOrder::BOTTOM_UP) return {0, start};
    // The cell's lower edge is where its row ends: with heights 40, 60 and 40, row 0 sits at 140 −
    // 40 = 100 and row 2 at 0.
    return {0, starts_.back() - starts_[size_t(index) + 1]};
}

long TableView::indexAtPoint(Vec2 p) const
{
    Size container = getContainerSize();
    float across = isHorizontal() ? p.y : p.x;
    float acrossSize = isHorizontal() ? container.height : container.width;
    float along = alongRows(p);
    if (across < 0 || across > acrossSize || along < 0 || along >= starts_.back()) return -1;
    // A boundary belongs to the row that starts there: with starts 0, 40, 100, 140, a point 40
    // along gives row 1.
    long index = long(std::upper_bound(starts_.begin(), starts_.end(), along) - starts_.begin()) - 1;
    return index < getNumberOfCells() ? index : -1;
}

// --- fingers -------------------------------------------------------------------

void TableView::unhighlight()
{
    if (!touched_) return;
    // Moved out before the delegate hears of it, so a nested call finds nothing left to
    // unhighlight.
    RefPtr<TableViewCell> cell = std::move(touched_);
    if (tableDelegate_) tableDelegate_->tableCellUnhighlight(this, cell);
}

bool TableView::onTouchBegan(Touch* touch, Event* event)
{
    if (!ScrollView::onTouchBegan(touch, event)) return false;
    unhighlight();
    long index = indexAtPoint(getContainer()->convertToNodeSpace(touch->getLocation()));
    if (TableViewCell* cell = cellAtIndex(index)) {
        touched_ = cell;
        if (tableDelegate_) tableDelegate_->tableCellHighlight(this, cell);
    }
    return true;
}

void TableView::onTouchMoved(Touch* touch, Event* event)
{
    if (!isTrackedTouch(touch)) return;
    ScrollView::onTouchMoved(touch, event);
    if (isDragging()) unhighlight();
}

void TableView::onTouchEnded(Touch* touch, Event* event)
{
    if (!isTrackedTouch(touch)) return;
    RefPtr<TableView> keep(this);
    // Read before unhighlight empties touched_ and before the scroll view handles the lift.
    bool tapped = touched_ && !isDragging();
    RefPtr<TableViewCell> cell = touched_;
    unhighlight();
    ScrollView::onTouchEnded(touch, event);
    if (!tapped || !tableDelegate_ || !isInsideViewport(touch)) return;
    // Still the same live cell under the finger.
    long index = indexAtPoint(getContainer()->convertToNodeSpace(touch->getLocation()));
    // A recycled cell has index −1, as has a point outside the rows, so equal indices alone prove
    // nothing; the lookup finds no cell for −1.
    if (index == cell->getIndex() && cellAtIndex(index) == cell) tableDelegate_->tableCellTouched(this, cell);
}

void TableView::onTouchCancelled(Touch* touch, Event* event)
{
    if (!isTrackedTouch(touch)) return;
    unhighlight();
    ScrollView::onTouchCancelled(touch, event);
}

} // namespace engine
