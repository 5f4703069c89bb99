#pragma once

#include "engine/base/Math.h"
#include "engine/base/Ref.h"

#include <string>

namespace engine {
class Label;
}

// How the banner and the page's rows show an achievement, so both look alike: the medal
// frames named after the id, and the two localised texts (section "achievements", keys
// "<id>-title" and "<id>-desc") in the game's font, white with a thin outline and a hard
// shadow, anchored at their bottom-left corner.

// "achievement-<id>" (earned, coloured) or "achievement-bw-<id>" (grey).
std::string achievementIconFrame(const std::string& id, bool earned);
std::string achievementTitleText(const std::string& id);
std::string achievementDescriptionText(const std::string& id);

constexpr float ACHIEVEMENT_TITLE_FONT_SIZE = 22;
constexpr float ACHIEVEMENT_DESCRIPTION_FONT_SIZE = 16;

// A label of that text and size; with a text box (width > 0) it wraps inside it, top-left
// aligned. Null when the font cannot be loaded.
engine::RefPtr<engine::Label> createAchievementLabel(const std::string& text, float fontSize,
                                                     engine::Size textBox = {});
