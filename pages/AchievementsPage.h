#pragma once

#include "app/AppLayer.h"
#include "engine/base/PropertyValue.h"
#include "engine/base/Ref.h"
#include "engine/ui/TableView.h"
#include "pages/AchievementsCell.h"

namespace engine {
class Label;
class Menu;
class Scene;
class Sprite;
} // namespace engine

// The menu page that lists every achievement of "achievements.xml" in file order, in a
// table that scrolls vertically over the water background, each row an AchievementsCell
// (in colour when earned, grey when not, with a bar of the way to its threshold where a
// lifetime figure earns it). A header band at the top holds the title and how many
// achievements are earned ("N / 29 earned"); the list scrolls below it, clipped to its own
// area, so no row ever passes under the title, and the two water masks fade it out at its
// edges. The last row is one and a half rows tall, keeping half a row free below it for the
// back button.
//
// Units: design units, y up, the visible area from (0, 0). Row height: the height of the
// frame "achievement-done-bg" less 10, times AppData's scale.
//
// Keys: back returns to the start page, menu opens the more page.
//
// Ownership: the scene holds the page; the page holds the table and its other pieces as
// children, and is the table's data source and delegate (the table, its child, never
// outlives it). Cells are built anew whenever a row scrolls into view.
//
// Sheets: holds "interface/water-texture-masks.plist",
// "interface/achievements/achievements-page.plist" and "achievements/achievements.plist"
// while it lives, and loads "appMessage.plist", which no page releases.
class AchievementsPage final : public AppLayer,
                               public engine::TableViewDataSource,
                               public engine::TableViewDelegate {
public:
    static constexpr const char* MASKS_SHEET = "interface/water-texture-masks.plist";
    static constexpr const char* PAGE_SHEET = "interface/achievements/achievements-page.plist";
    static constexpr const char* ACHIEVEMENTS_SHEET = "achievements/achievements.plist";
    static constexpr const char* MESSAGE_SHEET = "appMessage.plist";
    static constexpr float TITLE_FONT_SIZE = 50;
    static constexpr float TITLE_DROP = 80;
    static constexpr float COUNT_FONT_SIZE = 26;
    static constexpr float COUNT_DROP = 130;
    // The header band above the list: title and count.
    static constexpr float HEADER_HEIGHT = 160;
    // Taken off the plate's height for the rows' spacing: neighbouring plates overlap a bit.
    static constexpr float ROW_OVERLAP = 10;

    static engine::RefPtr<engine::Scene> createAchievementsScene();
    // Constructed, initialised, the list read and the page built; null when the layer
    // cannot be set up.
    static engine::RefPtr<AchievementsPage> createAchievementsPage();

    // The list file's entries that have an id, a title and a desc. A missing file lists
    // nothing; a broken one is a fatal data error.
    void readXml();
    void start();
    // The list entry of a row.
    AchievementsCell::Data getLevelData(long index) const;

    void backBtnPress();
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    // --- the table's data source and delegate --------------------------------------------
    long numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, long index) override;
    engine::RefPtr<engine::TableViewCell> tableCellAtIndex(engine::TableView* table, long index) override;
    void tableCellTouched(engine::TableView*, engine::TableViewCell*) override {}
    void tableCellHighlight(engine::TableView*, engine::TableViewCell*) override {}
    void tableCellUnhighlight(engine::TableView*, engine::TableViewCell*) override {}

    engine::TableView* getTableView() const { return tableView; }
    engine::Menu* getMenu() const { return menu; }
    engine::Label* getTitle() const { return title; }
    // "N / 29 earned".
    engine::Label* getCount() const { return count; }
    long getCellCount() const { return cellCount; }
    float getCellWidth() const { return cellWidth; }
    float getCellHeight() const { return cellHeight; }

    // Public for the create helpers; use createAchievementsPage().
    AchievementsPage();
    ~AchievementsPage() override;

private:
    engine::PropertyList items;
    long cellCount = 0;
    long lastIndex = -1;
    int activeLevels = 0; // of the catalogue, for world_traveller's bar
    float cellWidth = 0;
    float cellHeight = 0;
    engine::TableView* tableView = nullptr; // child
    engine::Menu* menu = nullptr;           // child
    engine::Label* title = nullptr;         // child
    engine::Label* count = nullptr;         // child
};
