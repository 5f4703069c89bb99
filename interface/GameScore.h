#pragma once

#include "app/StoredKeys.h"
#include "data/Level.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/scene/Sprite.h"

#include <string>
#include <vector>

namespace engine {
class Label;
}

// A score display of the running game, and the keeper of every level's record. Two sit in
// the top corners of the in-game interface: the current score (aircraft landed) at the top
// left and the level's record, as it stood when the game started, at the top right. Each has
// a main line and, in the combat, alien and fire-fighting levels, a second line with the
// mode's two extra counters. The texts are formats of the localisation section "game-score".
//
// The record of a level is stored as "landed,extra1,extra2" in decimal under the level's key
// (StoredKeys::highScore); a missing key reads as "0,0,0". A merge keeps the larger value of
// each field.
//
// Units: design units, y up; the display hangs 20 units below the top edge and 20 in from
// its side. An invisible container node; its two labels are its children.
class GameScore : public engine::Sprite {
public:
    enum Type { CURRENT_SCORE = 0, TOP_SCORE = 1 };

    static constexpr float MARGIN = 20;
    static constexpr float MAIN_FONT_SIZE = 25;
    static constexpr float EXTRA_FONT_SIZE = 20;
    static constexpr uint8_t DIMMED_OPACITY = 50;

    // A display of that type for the running game's level; null when the node's set-up fails.
    static engine::RefPtr<GameScore> createGameScore(Type type);

    void setup(Type type);
    // Hangs the display in its top corner of the view (Director::getViewRect()).
    void placeInView();
    void setupTextFormat();
    // Counters to 0 (the top score: to the stored record), redrawn.
    void reset();
    void setLandedPlanes(long n);
    void setExtras(long a, long b);
    void updateContent();
    // Full opacity, or dimmed; the display stays on screen.
    void setVisibility(bool visible);

    // The stored record of a level, field by field.
    static std::vector<long> getHighScoreForLevel(int levelNumber);
    // The same under any key of that form (a daily challenge's best of the day).
    static std::vector<long> getRecord(const TextKey& key);
    static void mergeRecord(const TextKey& key, long landed, long extra1, long extra2);
    // Merges a result into the stored record, each field keeping the larger value.
    static void setHighScoreForLevel(int levelNumber, long landed, long extra1, long extra2);

    // --- state -----------------------------------------------------------------------------
    Type type = CURRENT_SCORE;
    int levelNumber = 0;
    Level level = 0;
    engine::Size margin{MARGIN, MARGIN};
    std::vector<long> counters;          // landed, first extra, second extra
    engine::Label* mainLabel = nullptr;  // child
    engine::Label* extraLabel = nullptr; // child
    std::string mainFormat;
    std::string extraFormat;

    // Public only for the create helper: use createGameScore().
    GameScore() = default;
};

// Appends the integer value of each field of the text (C decimal conversion, 0 for a field
// without digits); a trailing separator adds no field.
void split(const std::string& text, char separator, std::vector<long>& out);
