#pragma once

#include "app/TextKeys.h"
#include "data/LevelRecord.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/scene/Sprite.h"

#include <string>
#include <vector>

namespace engine {
class Label;
}

// One level on the level selection's strip, and the record of a level that the selection
// hands to the playing scene.
//
// The icon is an empty sprite whose children draw the level around its position: the card
// (grey for a level still to come), the level's picture above the card's centre, its
// localised name on the card's name plate, its record line below the card when the level
// has one, and either the difficulty text with a star per difficulty point (a playable
// level) or the clock and the "coming soon" tag over a greyed picture (a level still to
// come). The record line's text is the mode's format of the localisation section
// "level-selection-page", filled with the record's three numbers.
//
// Units: design units, y up, relative to the icon's position; every sprite is scaled by
// AppData's scale. Ownership: the icon holds its pieces as children; the plain pointers
// below name them.
//
// Sheets: the frames come from "interface/level-selection/level-selection-bg.plist",
// "interface/level-selection/level-selection.plist" (both loaded by the level selection)
// and "appMessage.plist" (the star); a missing frame is a fatal data error.
class LevelSelectionIcon : public engine::Sprite {
public:
    // One level of the catalogue "levels/levels.xml" (the record the playing scene is built from).
    using Data = LevelRecord;

    static constexpr const char* BG_SHEET = "interface/level-selection/level-selection-bg.plist";
    static constexpr const char* SHEET = "interface/level-selection/level-selection.plist";
    static constexpr const char* MESSAGE_SHEET = "appMessage.plist";
    static constexpr const char* TEXT_SECTION = Text::LevelSelection::SECTION;
    // Height of the card's centre above the icon's position.
    static constexpr float BASE = 10;
    static constexpr engine::Color4B DIFFICULTY_COLOR{255, 190, 60, 215};
    static constexpr engine::Color3B INACTIVE_PICTURE_COLOR{155, 155, 155};
    static constexpr uint8_t INACTIVE_PICTURE_OPACITY = 152;

    // The icon of the level; null when the node cannot be set up.
    static engine::RefPtr<LevelSelectionIcon> createLevelSelectionIcon(const Data& data);

    // The key of "level-selection-page" whose format shows the record of a level of that
    // kind: combat, alien and fire-fighting levels count more than landings.
    static const char* scoreFormatKey(Level level);
    // The record line of a level, or "" when the record is "0,0,0" (nothing to show).
    static std::string scoreText(const Data& data);

    const Data& getData() const { return data; }
    engine::Sprite* getFrame() const { return frame; }
    engine::Sprite* getPicture() const { return picture; }
    engine::Label* getNameLabel() const { return nameLabel; }
    // Null when the level has no record.
    engine::Label* getScoreLabel() const { return scoreLabel; }
    // Null for a level still to come.
    engine::Label* getDifficultyLabel() const { return difficultyLabel; }
    const std::vector<engine::Sprite*>& getStars() const { return stars; }
    // Null for a playable level.
    engine::Sprite* getClock() const { return clock; }
    engine::Sprite* getComingSoon() const { return comingSoon; }

    // Public for the create helper; use createLevelSelectionIcon().
    explicit LevelSelectionIcon(Data iconData) : data(std::move(iconData)) {}
    bool init() override;

private:
    Data data;
    engine::Sprite* frame = nullptr;
    engine::Sprite* picture = nullptr;
    engine::Label* nameLabel = nullptr;
    engine::Label* scoreLabel = nullptr;
    engine::Label* difficultyLabel = nullptr;
    std::vector<engine::Sprite*> stars;
    engine::Sprite* clock = nullptr;
    engine::Sprite* comingSoon = nullptr;
};
