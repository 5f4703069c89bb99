#pragma once

#include "app/AppLayer.h"
#include "engine/base/Ref.h"
#include "engine/ui/TableView.h"
#include "pages/LevelSelectionIcon.h"

#include <vector>

namespace engine {
class Files;
class Label;
class Menu;
class MenuItem;
class Scene;
} // namespace engine

// The level selection: the levels of the catalogue as a horizontal strip of large icons,
// one level per cell, with a row of navigation dots below. A swipe or a dot brings a level
// to the centre; a tap on the centred icon of a playable level builds that level's game
// scene and fades to it, once (further taps are ignored while the fade runs). The centred
// level is remembered across runs ("LAST_LEVEL_FOCUS").
//
// Where the strip comes to rest is decided here, not by the table's own gliding: the page
// listens to the same finger after the table (a swallowing listener at the page's priority)
// and, when the finger lifts, moves the strip to a whole level. The levels moved are the
// dragged distance in cells, rounded; a drag of less than half a cell that was quick
// enough (see FLICK_SPEED) still moves one level in its direction. The speed is measured on
// the page's frame clock (the frame time the director hands its update), so a flick feels
// the same however busy the machine is and however long its frames take.
//
// A tap on the centred card of a level still to come says so under the card for a moment
// (LOCKED_NOTE_SECONDS) instead of doing nothing.
//
// Units: design units, y up. The strip's offset of level i at the centre is −i × cellWidth;
// the first and the last cell are wider by half the visible width less half a cell, so
// both end levels can reach the centre. Every sprite is scaled by AppData's scale.
//
// Above the strip, on the right, the centred level offers today's daily challenge (a
// playable level) and its best game to watch (when one is kept); both follow the focus.
//
// Keys: back goes to the start page, menu to the more page.
//
// Ownership: the scene holds the page; the page holds its nodes as children (the table,
// the menus, the icons in the table's cells), retains the dots in `dotItems`, and is the
// data source and delegate of its own table, which it outlives.
//
// Sheets: loads "appMessage.plist", "interface/level-selection/level-selection.plist" and
// "interface/level-selection/level-selection-bg.plist", and releases the last two when it
// is destroyed.
class LevelSelection final : public AppLayer,
                             public engine::TableViewDataSource,
                             public engine::TableViewDelegate {
public:
    // Where the catalogue is read from; null: the process-wide file search. (Tests point it
    // at a catalogue of their own.)
    static inline const engine::Files* catalogueFiles = nullptr;

    // A navigation dot's cell, and the distance from one dot to the next.
    static constexpr float DOT_WIDTH = 50;
    static constexpr float DOT_HEIGHT = 150;
    static constexpr float DOT_SPACING = 60;
    static constexpr const char* DOT = "\xe2\x80\xa2";
    // A cell is the card's frame grown by this much.
    static constexpr float CELL_GROWTH = 1.2f;
    // Scale of the centred icon and of the others, and how long an icon takes to change.
    static constexpr float FOCUS_SCALE = 1.2f;
    static constexpr float REST_SCALE = 0.9f;
    static constexpr float EFFECT_SECONDS = 0.1f;
    // The icon's tag in its cell.
    static constexpr int ICON_TAG = 1;
    // Finger speed (design units per second of frame time, times AppData's scale) from which
    // a short drag moves one level; also the speed assumed when no frame passed.
    static constexpr float FLICK_SPEED = 1200.0f;
    // How long the note of a locked level stays, and where it sits below the strip's middle.
    static constexpr float LOCKED_NOTE_SECONDS = 2.5f;
    static constexpr float LOCKED_NOTE_DROP = 200;
    static constexpr int LOCKED_NOTE_FONT_SIZE = 26;
    // The longest move of the strip to its rest.
    static constexpr float SCROLL_SECONDS = 0.5f;
    // The icons change when a dot's scroll comes this close to its target.
    static constexpr float TARGET_TOLERANCE = 5;
    // The level buttons along the top edge: text size, touch margin, distance from the top
    // and the right edge, gap between them.
    static constexpr int LEVEL_BUTTON_FONT_SIZE = 24;
    static constexpr float LEVEL_BUTTON_MARGIN = 15;
    static constexpr float LEVEL_BUTTON_TOP = 40;
    static constexpr float LEVEL_BUTTON_EDGE = 25;
    static constexpr float LEVEL_BUTTON_GAP = 30;

    static engine::RefPtr<engine::Scene> createLevelSelectionScene();
    // Constructed, initialised and started; null when the layer cannot be set up.
    static engine::RefPtr<LevelSelection> createLevelSelection();

    // Builds the page and centres the remembered level.
    void start();
    // Reads the catalogue; an entry without one of its keys is a fatal data error.
    void readXml();
    // The record of the level at that index of the catalogue.
    LevelSelectionIcon::Data getLevelData(long index) const;

    // --- table view ---------------------------------------------------------------
    long numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, long index) override;
    engine::RefPtr<engine::TableViewCell> tableCellAtIndex(engine::TableView* table, long index) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    void tableCellHighlight(engine::TableView*, engine::TableViewCell*) override {}
    void tableCellUnhighlight(engine::TableView*, engine::TableViewCell*) override {}
    void scrollViewDidScroll(engine::ScrollView* view) override;

    // --- choosing -----------------------------------------------------------------
    // Opens the level's game when it is playable; ignored once a level was chosen.
    void selectLevel(long index);
    // Centres the level at once.
    void gotoLevel(long index);
    void navigationMenuItemPress(engine::MenuItem* item);
    void resetNavigationMenu();
    // Grows the centred icon and shrinks the others, over EFFECT_SECONDS when animated.
    void updateEffects(bool animated);
    static void setLastLevelFocus(long index);
    static long getLastLevelFocus();
    void backBtnPress();
    // The centred level's daily challenge, and its best game watched.
    void playDailyChallenge();
    void watchBest();
    engine::MenuItem* getDailyItem() const { return dailyItem; }
    engine::MenuItem* getWatchBestItem() const { return watchBestItem; }

    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;
    // Advances the frame clock.
    void update(float dt) override;
    // Seconds of frame time since the page started.
    double getFrameClock() const { return frameClock; }
    // The note of a locked level while it shows, else null.
    engine::Label* getLockedNote() const { return lockedNote; }

    // --- what the page shows --------------------------------------------------------
    engine::TableView* getTableView() const { return tableView; }
    engine::Menu* getNavigationMenu() const { return navigationMenu; }
    const std::vector<engine::RefPtr<engine::MenuItem>>& getDotItems() const { return dotItems; }
    engine::MenuItem* getBackItem() const { return backItem; }
    // The icon of a level whose cell is in view, or null.
    LevelSelectionIcon* getIcon(long index) const;
    long getCellCount() const { return cellCount; }
    int getCurrentIndex() const { return currentIndex; }
    int getFocusIndex() const { return focusIndex; }
    float getCellWidth() const { return cellWidth; }
    float getCellHeight() const { return cellHeight; }
    bool isSelecting() const { return selecting; }

    // Public for the create helpers; use createLevelSelection().
    LevelSelection();
    ~LevelSelection() override;

private:
    // The page's own hearing of a finger on the strip (or anywhere no button took it).
    void fingerDown();
    // The finger lifted or was cancelled: the strip comes to rest on a whole level.
    void fingerUp();
    void checkIndex(long index) const;
    void showLockedNote(const LevelSelectionIcon::Data& data);

    float dotWidth = DOT_WIDTH;
    int lastIndex = 0;
    float cellWidth = 0;
    float cellHeight = 0;
    engine::TableView* tableView = nullptr;
    float touchStartOffset = 0;
    double frameClock = 0;
    double touchStartTime = 0;
    engine::Label* lockedNote = nullptr; // child while it shows
    int currentIndex = 0;
    int focusIndex = 0;
    float targetOffset = 0;
    engine::Menu* navigationMenu = nullptr;
    std::vector<engine::RefPtr<engine::MenuItem>> dotItems;
    std::vector<LevelSelectionIcon::Data> levels;
    long cellCount = 0;
    bool selecting = false;
    engine::MenuItem* backItem = nullptr;
    engine::MenuItem* dailyItem = nullptr;
    engine::MenuItem* watchBestItem = nullptr;
    int buttonsFocus = -1; // the level the level buttons were last set for
    // Shows the level buttons the centred level has.
    void updateLevelButtons();
};
