/*
 * Checks which rows of a table have live cells, where those cells sit, how they are reused and
 * what the delegate hears about touches. One object serves the table as data source and delegate;
 * the fixture loads a table over given row lengths, and the tests scroll, reload or touch it. The
 * expected rows are those whose span overlaps the viewport, so most of the numbers follow from the
 * row lengths and the offset.
 */
#include "engine/ui/TableView.h"
#include "UiTestSupport.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Layer.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Rows of the given lengths along the table; the cross size is the view's. Reuses
// cells as a data source should, and logs what the table tells it.
class Rows : public TableViewDataSource, public TableViewDelegate {
public:
    // A change here reaches the table with the next reloadData().
    std::vector<float> lengths;
    Size view;
    // Together they count the requests for a cell, since each request raises exactly one of them.
    int created = 0, reused = 0;
    std::vector<std::string> log;

    long numberOfCellsInTableView(TableView*) override { return long(lengths.size()); }
    Size tableCellSizeForIndex(TableView* table, long i) override
    {
        float l = lengths[size_t(i)];
        return table->getDirection() == ScrollView::Direction::HORIZONTAL ? Size(l, view.height)
                                                                          : Size(view.width, l);
    }
    // The row number is ignored: the source hands back a blank or pooled cell, and the table gives
    // it its index, size and position.
    RefPtr<TableViewCell> tableCellAtIndex(TableView* table, long) override
    {
        RefPtr<TableViewCell> cell = table->dequeueCell();
        if (cell) {
            ++reused;
            return cell;
        }
        ++created;
        return TableViewCell::create();
    }
    void tableCellTouched(TableView*, TableViewCell* cell) override { note("touched", cell); }
    void tableCellHighlight(TableView*, TableViewCell* cell) override { note("highlight", cell); }
    void tableCellUnhighlight(TableView*, TableViewCell* cell) override { note("unhighlight", cell); }

private:
    void note(const char* what, TableViewCell* cell)
    {
        log.push_back(what + (" " + std::to_string(cell->getIndex())));
    }
};

class TableViewTest : public test::UiFixture {
protected:
    Rows rows;
    RefPtr<TableView> table;

    // A table of `view` at (100, 200) over rows of `lengths`.
    void make(ScrollView::Direction direction, Size view, std::vector<float> lengths, Node* parent = nullptr)
    {
        rows.lengths = std::move(lengths);
        rows.view = view;
        table = TableView::create(&rows, view);
        table->setDirection(direction);
        table->setDelegate(&rows);
        table->setPosition(100, 200);
        // Keeps the offset after a drag equal to the finger's travel; a test about gliding has to
        // turn this on again.
        table->setDecelerationEnabled(false);
        // Comes after the direction is set, because row sizes and places depend on it.
        table->reloadData();
        (parent ? parent : scene.get())->addChild(table);
    }

    // The rows with a live cell, checked against the container's children.
    std::set<long> liveRows() const
    {
        std::set<long> live;
        for (auto& child : table->getContainer()->getChildren()) {
            auto* cell = dynamic_cast<TableViewCell*>(child.get());
            EXPECT_NE(cell, nullptr);
            if (!cell) continue;
            live.insert(cell->getIndex());
            // Also catches two children carrying the same index, which the set would merge: the
            // table can return just one of them.
            EXPECT_EQ(table->cellAtIndex(cell->getIndex()), cell);
        }
        return live;
    }

    // Row i must have a live cell, as the null returned for other rows is not checked here.
    Vec2 cellPosition(long i) const { return table->cellAtIndex(i)->getPosition(); }
};

} // namespace

TEST_F(TableViewTest, horizontal_rows_run_left_to_right_and_only_visible_ones_exist)
{
    make(ScrollView::Direction::HORIZONTAL, {300, 120}, {150, 100, 100, 100, 100, 100, 150});
    EXPECT_EQ(table->getContainerSize(), Size(800, 120));
    // Rows start at 0, 150, 250 and 350. Row 2 is partly inside the 300 wide view and counts; row
    // 3 begins beyond it.
    EXPECT_EQ(liveRows(), (std::set<long>{0, 1, 2}));
    EXPECT_EQ(cellPosition(0), Vec2(0, 0));
    EXPECT_EQ(cellPosition(1), Vec2(150, 0));
    EXPECT_EQ(cellPosition(2), Vec2(250, 0));
    EXPECT_EQ(table->cellAtIndex(2)->getContentSize(), Size(100, 120));
    EXPECT_EQ(table->cellAtIndex(3), nullptr);

    table->setContentOffset({-300, 0}); // x 300 … 600 in view
    EXPECT_EQ(liveRows(), (std::set<long>{2, 3, 4, 5}));
    EXPECT_EQ(cellPosition(5), Vec2(550, 0));
    EXPECT_EQ(rows.reused, 2); // the cells of rows 0 and 1 came back for 4 and 5
    // Three cells were made on loading. Rows 3, 4 and 5 then needed cells while two were free, so
    // one more was made.
    EXPECT_EQ(rows.created, 4);

    table->setContentOffset({-500, 0});
    EXPECT_EQ(liveRows(), (std::set<long>{4, 5, 6}));
    EXPECT_EQ(cellPosition(6), Vec2(650, 0));
    EXPECT_EQ(table->offsetFromIndex(6), Vec2(650, 0));
}

TEST_F(TableViewTest, vertical_rows_fill_from_the_top_and_show_the_first_row_when_loaded)
{
    make(ScrollView::Direction::VERTICAL, {100, 120}, {50, 50, 50, 50, 50, 50});
    EXPECT_EQ(table->getContainerSize(), Size(100, 300));
    // The top of the container is in view at 120 − 300 = −180. Container y runs upward, so row 0
    // sits at 300 − 50 = 250.
    EXPECT_EQ(table->getContentOffset(), Vec2(0, -180));
    EXPECT_EQ(liveRows(), (std::set<long>{0, 1, 2}));
    EXPECT_EQ(cellPosition(0), Vec2(0, 250));
    EXPECT_EQ(cellPosition(2), Vec2(0, 150));

    table->setContentOffset({0, 0}); // the bottom
    // The view covers container y 0 to 120: row 5 from 0, row 4 from 50, and the lower part of row
    // 3 from 100.
    EXPECT_EQ(liveRows(), (std::set<long>{3, 4, 5}));
    EXPECT_EQ(cellPosition(5), Vec2(0, 0));

    // A reload keeps the offset it has.
    table->reloadData();
    EXPECT_EQ(table->getContentOffset(), Vec2(0, 0));
    EXPECT_EQ(liveRows(), (std::set<long>{3, 4, 5}));
}

TEST_F(TableViewTest, vertical_rows_may_fill_from_the_bottom)
{
    make(ScrollView::Direction::VERTICAL, {100, 120}, {50, 50, 50, 50, 50, 50});
    table->setVerticalFillOrder(TableView::VerticalFillOrder::BOTTOM_UP);
    // Loading from the top left the offset at −180; with the order reversed, row 0 is at the
    // container's bottom, which offset 0 shows.
    table->setContentOffset({0, 0});
    EXPECT_EQ(liveRows(), (std::set<long>{0, 1, 2}));
    EXPECT_EQ(cellPosition(0), Vec2(0, 0));
    EXPECT_EQ(cellPosition(2), Vec2(0, 100));
}

TEST_F(TableViewTest, rows_shorter_than_the_view_sit_at_the_top)
{
    make(ScrollView::Direction::VERTICAL, {100, 120}, {50});
    EXPECT_EQ(liveRows(), (std::set<long>{0}));
    // The view's top edge is at 200 + 120 = 320 on the stage, and a row 50 high hanging from it
    // starts at 270.
    EXPECT_EQ(table->getContainer()->convertToWorldSpace(cellPosition(0)), Vec2(100, 270));
}

TEST_F(TableViewTest, reload_with_fewer_rows_keeps_the_offset_within_the_ends)
{
    make(ScrollView::Direction::HORIZONTAL, {300, 120}, {100, 100, 100, 100, 100, 100});
    table->setContentOffset({-300, 0});
    rows.lengths = {100, 100, 100, 100};
    table->reloadData();
    // Four rows are 400 long, so the lowest offset is now 300 − 400 = −100 and the old −300 is
    // pulled in to it. Row 0 ends exactly at the view's left edge and gets no cell.
    EXPECT_EQ(table->getContentOffset(), Vec2(-100, 0));
    EXPECT_EQ(liveRows(), (std::set<long>{1, 2, 3}));
    rows.lengths.clear();
    table->reloadData();
    EXPECT_TRUE(liveRows().empty());
    EXPECT_EQ(table->getNumberOfCells(), 0);
}

TEST_F(TableViewTest, update_asks_for_a_visible_row_again)
{
    make(ScrollView::Direction::HORIZONTAL, {300, 120}, {100, 100, 100, 100, 100, 100});
    TableViewCell* before = table->cellAtIndex(1);
    int asked = rows.created + rows.reused;
    table->updateCellAtIndex(1);
    EXPECT_EQ(rows.created + rows.reused, asked + 1);
    EXPECT_EQ(table->cellAtIndex(1), before); // handed back through the pool
    table->updateCellAtIndex(5);              // out of view: nothing to do
    EXPECT_EQ(rows.created + rows.reused, asked + 1);
    EXPECT_EQ(liveRows(), (std::set<long>{0, 1, 2}));
}

TEST_F(TableViewTest, a_tap_on_a_cell_tells_the_delegate_and_a_drag_does_not)
{
    make(ScrollView::Direction::HORIZONTAL, {300, 120}, {150, 100, 100, 100, 100, 100, 150});
    // Row 2 spans x 250 … 350 of the container: 350 … 400 of the screen are in view.
    tap({375, 260});
    EXPECT_EQ(rows.log, (std::vector<std::string>{"highlight 2", "unhighlight 2", "touched 2"}));

    rows.log.clear();
    // Once the finger drags, the cell loses its highlight and no touch is reported.
    drag({375, 260}, {300, 260}, 5, 2);
    EXPECT_EQ(rows.log, (std::vector<std::string>{"highlight 2", "unhighlight 2"}));
    EXPECT_EQ(table->getContentOffset(), Vec2(-75, 0));

    // A small wobble is still a tap, on the row now under the finger.
    rows.log.clear();
    // The last drag left the offset at −75, hence 200 − 100 + 75 = 175, inside row 1, which spans
    // 150 to 250.
    down({200, 260}); // x 175 of the container
    move({203, 262});
    up({203, 262});
    EXPECT_EQ(rows.log, (std::vector<std::string>{"highlight 1", "unhighlight 1", "touched 1"}));

    rows.log.clear();
    tap({90, 260}); // outside the view
    EXPECT_TRUE(rows.log.empty());
}

TEST_F(TableViewTest, an_unloaded_table_loads_when_it_enters_the_stage)
{
    rows.lengths = {100, 100};
    rows.view = {300, 120};
    // Built by hand because make() would already load it.
    auto t = TableView::create(&rows, {300, 120});
    EXPECT_FALSE(t->isLoaded());
    scene->addChild(t);
    EXPECT_TRUE(t->isLoaded());
    EXPECT_NE(t->cellAtIndex(1), nullptr);
}

TEST_F(TableViewTest, a_page_listening_below_decides_where_the_strip_comes_to_rest)
{
    // As the level selection does: the page holding the table has a swallowing
    // listener of its own, hears the same finger after the table, and on release
    // replaces the table's gliding with its own move to a whole cell.
    auto page = Layer::create();
    scene->addChild(page);
    make(ScrollView::Direction::HORIZONTAL, {300, 120}, {100, 100, 100, 100, 100, 100}, page);
    table->setDecelerationEnabled(true);
    // A value the offset does not have when the finger lands, so the later check for 0 also shows
    // that the page heard the touch.
    float startOffset = 1;
    auto l = EventListenerTouchOneByOne::create();
    l->setSwallowTouches(true);
    l->onTouchBegan = [&](Touch*, Event*) {
        startOffset = table->getContentOffset().x;
        return true;
    };
    l->onTouchEnded = [&](Touch*, Event*) {
        EXPECT_TRUE(table->isScrolling()); // gliding, until the page says otherwise
        // Ends the glide before the page's own move starts.
        table->stopAnimatedScroll();
        table->setContentOffsetInDuration({-200, 0}, 0.5f);
    };
    page->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, page);

    // Three moves of 50 units, one step apart, leave the content moving when the finger lifts, so
    // there is a glide to replace.
    drag({350, 260}, {200, 260}, 3, 1);
    EXPECT_EQ(startOffset, 0);
    steps(30);
    EXPECT_EQ(table->getContentOffset(), Vec2(-200, 0));
    // Another half second shows that nothing of the old glide carries on after the page's move has
    // arrived.
    steps(30);
    EXPECT_EQ(table->getContentOffset(), Vec2(-200, 0));
    EXPECT_EQ(liveRows(), (std::set<long>{2, 3, 4}));
}
