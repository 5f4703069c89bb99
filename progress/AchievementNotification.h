#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Sprite.h"
#include "progress/Achievements.h"

#include <array>
#include <string>

namespace engine {
class Label;
}

// The banner that announces a newly earned achievement over whatever is on screen: its
// medal, title and description on a plate, centred across the screen in one of five rows
// that stack upwards from the bottom edge. It fades in over 0.5 s, stays 4.0 s, fades out
// over 0.5 s and then takes itself off its parent, 5.0 s in all. A banner takes the lowest
// free row; while all five are taken it is drawn in row 0, over the one already there.
//
// Units: design units, y up. The banner is an empty sprite placed at the middle of its
// plate; plate, medal and texts are its children, each scaled by AppData's scale. The
// medal's left edge sits 25 units inside the plate's left edge, the title above the
// plate's middle line, the description in a text box below it.
//
// Ownership: the running scene holds the banner (Achievements adds it there), so it lasts
// only as long as that scene. The rows taken are process-wide (positions); a banner frees
// the row it took when it is gone, or when its scene leaves the stage first.
//
// Content: the frames "achievement-notification-bg" and "achievement-<id>" of
// "achievements/achievements.plist" (the playing scene holds that sheet); the texts are
// the localised "<id>-title" and "<id>-desc" of section "achievements".
class AchievementNotification final : public engine::Sprite {
public:
    static constexpr int ROWS = 5;
    static constexpr float FADE_SECONDS = 0.5f;
    static constexpr float SHOW_SECONDS = 4.0f;
    // Above everything a page or the game adds to the scene (overlays included).
    static constexpr int Z_ORDER = 1000;
    static constexpr float ICON_INSET = 25;
    static constexpr float TEXT_GAP = 20;
    // Taken off the plate's size (times the asset scale) for the text box.
    static constexpr float TEXT_MARGIN = 50;

    // Rows in use: true while a banner occupies the row.
    static inline std::array<bool, ROWS> positions{};

    // A banner for the achievement, fading in; null when its frames or font are missing.
    static engine::RefPtr<AchievementNotification>
    createAchievementNotification(const Achievements::Achievement& achievement);

    // Builds the banner, takes a row and starts its timeline; false when a piece is missing.
    bool start(const Achievements::Achievement& achievement);
    // The end of the stay: everything fades out, and the banner goes 0.5 s later.
    void notificationTimeOut();
    // Frees the row and leaves the parent.
    void notificationGone();

    void onExit() override;

    const std::string& getAchievementId() const { return achievementId; }
    int getSlot() const { return slot; }
    engine::Sprite* getBackground() const { return background; }
    engine::Sprite* getIcon() const { return icon; }
    engine::Label* getTitle() const { return title; }
    engine::Label* getDescription() const { return description; }

    // Public for the create helper; use createAchievementNotification().
    AchievementNotification() = default;
    ~AchievementNotification() override;

private:
    void releaseRow();

    std::string achievementId;
    engine::Sprite* background = nullptr; // children of the banner
    engine::Sprite* icon = nullptr;
    engine::Label* title = nullptr;
    engine::Label* description = nullptr;
    int slot = 0;
    // Only a banner that marked its row frees it: one drawn over row 0 while all rows were
    // taken must not free the row of the banner below it.
    bool holdsRow = false;
};
