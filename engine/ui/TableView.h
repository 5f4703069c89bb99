#pragma once

#include "engine/ui/ScrollView.h"
#include "engine/ui/TableViewCell.h"

#include <map>
#include <utility>
#include <vector>

namespace engine {

class TableView;

// Tells a table view what it shows: how many rows, how large each is, and the cell of a
// row on demand. The table does not own its data source; whoever sets one keeps it alive
// while the table may call it.
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual long numberOfCellsInTableView(TableView* table) = 0;
    // Size of row `index` in design units; by default every row is cellSizeForTable.
    virtual Size tableCellSizeForIndex(TableView* table, long index) { return cellSizeForTable(table); }
    virtual Size cellSizeForTable(TableView* table) { return {}; }
    // The cell that shows row `index`: a new one, or one from table->dequeueCell()
    // filled anew. Null shows nothing there.
    virtual RefPtr<TableViewCell> tableCellAtIndex(TableView* table, long index) = 0;
};

// Hears what happens to a table's rows, besides its scrolling.
class TableViewDelegate : public ScrollViewDelegate {
public:
    // A finger tapped the cell (landed and lifted on it without dragging).
    virtual void tableCellTouched(TableView* table, TableViewCell* cell) {}
    // A finger landed on the cell / left it again (lifted, cancelled, or began a drag).
    virtual void tableCellHighlight(TableView* table, TableViewCell* cell) {}
    virtual void tableCellUnhighlight(TableView* table, TableViewCell* cell) {}
    // The cell scrolled out of view and goes back for reuse.
    virtual void tableCellWillRecycle(TableView* table, TableViewCell* cell) {}
};

// A scroll view showing a list of rows, one after the other along one direction
// (horizontal: left to right; vertical: top down by default, or bottom up), laid out
// from the sizes its data source gives. Only the cells of rows that are at least partly
// inside the view exist as children of the container; a cell whose row scrolls out is
// taken out and kept for reuse, and the data source is asked for the cells of rows that
// scroll in. The container is as long as all rows together and as wide as the view.
//
// reloadData reads the data source again from scratch (every cell goes back for reuse);
// a vertical top-down table that is loaded the first time shows its first row at the
// top, and later loads keep the offset within the new ends. A table that enters the
// stage unloaded loads itself.
//
// Fingers: as the scroll view; in addition a tap on a cell (the finger lands and lifts
// on the same cell without having dragged) tells the delegate tableCellTouched, and the
// cell under a landing finger is highlighted until the finger lifts or starts a drag.
class TableView : public ScrollView {
public:
    enum class VerticalFillOrder { TOP_DOWN, BOTTOM_UP };

    // Kept cells beyond what a screen needs are dropped.
    static constexpr size_t MAX_REUSABLE_CELLS = 16;

    // A vertical table of `viewSize`, not loaded yet.
    static RefPtr<TableView> create(TableViewDataSource* dataSource, Size viewSize);

    void setDataSource(TableViewDataSource* source) { dataSource_ = source; }
    TableViewDataSource* getDataSource() const { return dataSource_; }
    // Also the scroll view's delegate.
    void setDelegate(TableViewDelegate* delegate);
    TableViewDelegate* getDelegate() const { return tableDelegate_; }

    // Horizontal or vertical; BOTH counts as vertical. A loaded table lays out anew.
    void setDirection(Direction direction) override;
    void setVerticalFillOrder(VerticalFillOrder order);
    VerticalFillOrder getVerticalFillOrder() const { return fillOrder_; }

    void reloadData();
    bool isLoaded() const { return loaded_; }
    long getNumberOfCells() const { return long(starts_.size()) - 1; }

    // A cell kept for reuse, taken out of the pool; null when there is none.
    RefPtr<TableViewCell> dequeueCell();
    // The live cell of row `index`, or null when that row is out of view.
    TableViewCell* cellAtIndex(long index) const;
    // Asks the data source again for the cell of row `index` when it is in view.
    void updateCellAtIndex(long index);
    // Where row `index` starts: its cell's bottom-left corner in the container.
    Vec2 offsetFromIndex(long index) const;
    // The row under a point of the container, or −1.
    long indexAtPoint(Vec2 containerPoint) const;

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void onEnter() override;

    // Public for the create helpers; use create().
    TableView() = default;

protected:
    void onScroll() override;

private:
    bool isHorizontal() const { return getDirection() == Direction::HORIZONTAL; }
    // Distance from the start of the rows (left, or the top for top-down) of a point of
    // the container along the rows' direction.
    float alongRows(Vec2 containerPoint) const;
    // The first and last row at least partly inside the view (first > last: none).
    std::pair<long, long> visibleRows() const;
    void layoutCells();
    void recycle(long index);
    void placeCell(long index);
    void unhighlight();

    TableViewDataSource* dataSource_ = nullptr;
    TableViewDelegate* tableDelegate_ = nullptr;
    VerticalFillOrder fillOrder_ = VerticalFillOrder::TOP_DOWN;
    bool loaded_ = false;
    bool layingOut_ = false;
    // starts_[i]: where row i starts along the rows; the last entry is the total length.
    std::vector<float> starts_{0.f};
    std::vector<Size> sizes_;
    std::map<long, RefPtr<TableViewCell>> cells_;
    std::vector<RefPtr<TableViewCell>> reusable_;
    RefPtr<TableViewCell> touched_;
};

} // namespace engine
