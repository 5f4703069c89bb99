#pragma once

#include "app/AppLayer.h"
#include "engine/base/Ref.h"

#include <string>

namespace engine {
class Menu;
class Node;
class Scene;
} // namespace engine

// The menu page of the player's lifetime figures: the best score of any level, the average
// score per finished game, the most aircraft in the air at once, the aircraft landed in all
// games, the games finished and the enemies shot down. It only reads what the score, the
// statistics and the achievements store; nothing here writes.
//
// Units: design units, y up, the visible area from (0, 0). Six rows of caption and value,
// the captions right-aligned and the values left-aligned 20 units either side of one
// vertical line; the block is centred on the screen by the widest caption.
//
// Keys: back returns to the start page, menu opens the more page.
//
// Ownership: the scene holds the page; the page holds its labels and the menu as children.
// Sheets: loads "appMessage.plist", which no page releases.
class StatsPage final : public AppLayer {
public:
    static constexpr const char* MESSAGE_SHEET = "appMessage.plist";
    static constexpr float TITLE_FONT_SIZE = 50;
    static constexpr float TITLE_DROP = 80;
    static constexpr float ROW_FONT_SIZE = 24;
    // Distance of captions and values from the line between them.
    static constexpr float COLUMN_GAP = 20;

    // One row: the caption's key in section "stats-page" and its height.
    struct Row {
        const char* captionKey;
        float y;
    };
    static constexpr Row ROWS[] = {
        {"high-score", 450},          {"average-score", 380}, {"top-planes-in-the-air", 310},
        {"total-planes-landed", 240}, {"games-played", 170},  {"enemies-shut-down", 100},
    };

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
    engine::Node* getContainer() const { return container; }
    engine::Menu* getMenu() const { return menu; }

    // Public for the create helpers; use createStatsPage().
    StatsPage();

private:
    engine::Node* container = nullptr; // child: the twelve labels
    engine::Menu* menu = nullptr;      // child
};
