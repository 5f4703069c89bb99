#pragma once

#include "app/AppLayer.h"
#include "engine/base/Ref.h"

#include <string>

namespace engine {
class Menu;
class Node;
class Scene;
class Sprite;
} // namespace engine

// The menu page of the player's lifetime figures: the best score of any level, the average
// score per finished game, the most aircraft in the air at once, the aircraft landed in all
// games, the games finished and the enemies shot down. It only reads what the score, the
// statistics and the achievements store; nothing here writes.
//
// Units: design units, y up, the visible area from (0, 0). The figures sit on the panel the
// settings page uses, centred at (W ÷ 2, H ÷ 2 − 20): six rows spread evenly down it, each
// its caption flush left and its value flush right, ROW_INSET inside the panel's edges.
//
// Keys: back returns to the start page, menu opens the more page.
//
// Ownership: the scene holds the page; the page holds its labels and the menu as children.
// Sheets: holds "interface/more/more-page.plist" (the panel) while it lives; loads
// "appMessage.plist", which no page releases.
class StatsPage final : public AppLayer {
public:
    static constexpr const char* MESSAGE_SHEET = "appMessage.plist";
    static constexpr const char* PANEL_SHEET = "interface/more/more-page.plist";
    static constexpr const char* PANEL_FRAME = "more-page-box";
    static constexpr float CENTRE_DROP = 20;
    // Captions and values keep this far inside the panel's sides; the first and the last
    // row this far inside its top and bottom.
    static constexpr float ROW_INSET = 40;
    static constexpr float ROW_MARGIN = 45;
    static constexpr float TITLE_FONT_SIZE = 50;
    static constexpr float TITLE_DROP = 80;
    static constexpr float ROW_FONT_SIZE = 24;
    static constexpr size_t ROW_COUNT = 6;

    static engine::RefPtr<engine::Scene> createStatsScene();
    // Constructed, initialised and started; null when the layer cannot be set up.
    static engine::RefPtr<StatsPage> createStatsPage();

    // Reads the figures from the store (and the level count from the catalogue).
    void getData();
    void start();

    void backBtnPress();
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    // --- the figures, as getData leaves them ----------------------------------------------
    long gamesPlayed = 0;
    long planesLanded = 0;
    std::string enemiesShutDown = "0"; // shown as stored
    long averageScore = 0;             // planesLanded ÷ gamesPlayed, whole; 0 without games
    long bestScore = 0;                // the highest landed count of any level's record
    int topPlanesInTheAir = 0;

    // The value texts in row order, as shown.
    std::string valueText(size_t row) const;
    // The rows' labels, caption then value for each row from the top; placed at the panel's
    // centre.
    engine::Node* getContainer() const { return container; }
    engine::Sprite* getPanel() const { return panel; }
    engine::Menu* getMenu() const { return menu; }

    // Public for the create helpers; use createStatsPage().
    StatsPage();
    ~StatsPage() override;

private:
    engine::Sprite* panel = nullptr;   // child
    engine::Node* container = nullptr; // child: the twelve labels
    engine::Menu* menu = nullptr;      // child
};
