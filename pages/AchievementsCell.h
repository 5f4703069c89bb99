#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Sprite.h"

#include <cstdint>
#include <string>

namespace engine {
class DrawNode;
class Label;
} // namespace engine

// One achievement as a row of the achievements page shows it: a plate, the medal and the
// two texts, in colour when the achievement is earned, grey with dimmed texts when not.
// Whether it is earned is read from the store when the cell is built, so a page opened
// after an unlock shows it earned.
//
// Units: design units, y up. The cell is an empty sprite placed at the middle of its plate;
// plate, medal and texts are its children, each scaled by AppData's scale. The medal's left
// edge sits 25 units inside the plate's, 15 units above its middle; the title sits above
// the plate's middle line and the description in a text box below it. An achievement not
// yet earned whose threshold is a lifetime figure shows a bar of the way there across the
// plate's foot, with "current / target" at its right end.
//
// Content: "achievement-done-bg" / "achievement-undone-bg" and "achievement-bw-<id>" of
// "interface/achievements/achievements-page.plist", "achievement-<id>" of
// "achievements/achievements.plist" (the page loads both); the texts are the localised
// "<id>-title" and "<id>-desc" of section "achievements".
class AchievementsCell final : public engine::Sprite {
public:
    // One entry of the list file; only the id decides what is shown.
    struct Data {
        std::string id;
        std::string title;
        std::string desc;
        // The lifetime figure towards its threshold; target 0: no threshold to show.
        long progress = 0;
        long target = 0;
    };

    static constexpr uint8_t UNEARNED_TEXT_OPACITY = 175;
    static constexpr float ICON_INSET = 25;
    static constexpr float ICON_RAISE = 15;
    static constexpr float TEXT_GAP = 20;
    static constexpr float TEXT_RAISE = 10;
    // Taken off the plate's size (times the asset scale) for the text box.
    static constexpr float TEXT_MARGIN = 50;
    // The progress bar: how far above the plate's foot, how tall, and its colours.
    static constexpr float BAR_RAISE = 27;
    static constexpr float BAR_HEIGHT = 8;
    static constexpr float BAR_FONT_SIZE = 16;
    static constexpr engine::Color4F BAR_TRACK_COLOR{1, 1, 1, 0.22f};
    static constexpr engine::Color4F BAR_FILL_COLOR{1.0f, 0.78f, 0.2f, 1};

    // Null when a frame of the achievement or the font is missing.
    static engine::RefPtr<AchievementsCell> createAchievementsCell(const Data& data);

    bool start(const Data& data);

    bool isEarned() const { return earned; }
    const std::string& getId() const { return id; }
    engine::Sprite* getBackground() const { return background; }
    engine::Sprite* getIcon() const { return icon; }
    engine::Label* getTitle() const { return title; }
    engine::Label* getDescription() const { return description; }
    // The progress bar and its figures, or null when the row shows none.
    engine::DrawNode* getProgressBar() const { return progressBar; }
    engine::Label* getProgressText() const { return progressText; }
    // The share of the bar filled, 0 to 1.
    float getProgressShare() const { return progressShare; }

    // Public for the create helper; use createAchievementsCell().
    AchievementsCell() = default;

private:
    void addProgressBar(const Data& data, engine::Size plateSize, float left);

    std::string id;
    bool earned = false;
    engine::Sprite* background = nullptr; // children of the cell
    engine::Sprite* icon = nullptr;
    engine::Label* title = nullptr;
    engine::Label* description = nullptr;
    engine::DrawNode* progressBar = nullptr;
    engine::Label* progressText = nullptr;
    float progressShare = 0;
};
