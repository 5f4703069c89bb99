#pragma once

#include "engine/scene/Node.h"

namespace engine {

// One row (or column) of a table view: a plain node that the table's data source fills
// with whatever the row shows. The table places it by its bottom-left corner in the
// table's container, gives it the row's size as content size and tells it its index;
// when the row scrolls out of view the table takes the cell out of the tree and keeps
// it for reuse (TableView::dequeueCell), with index −1.
class TableViewCell : public Node {
public:
    static RefPtr<TableViewCell> create();

    long getIndex() const { return index_; }
    void setIndex(long index) { index_ = index; }
    // Forgets the index, as when the cell goes back for reuse.
    void reset() { index_ = -1; }

    // Public for the create helpers; use create().
    TableViewCell() = default;

private:
    long index_ = -1;
};

} // namespace engine
