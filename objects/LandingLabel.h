#pragma once

#include "engine/base/Math.h"
#include "engine/render/Label.h"

#include <string>
#include <vector>

// The word of praise that pops up where an aircraft touched down: one of the level's
// texts, picked at random, set in the game's font at half size, then growing tenfold,
// turning 30° clockwise and fading out over one second, after which it removes itself.
//
// Units: design units, y up; the rotation is clockwise degrees like every node's.
//
// Ownership: the scene adds the label to its landing-label layer, which owns it; the
// label's own animation takes it out of that layer when it ends.
class LandingLabel : public engine::Label {
public:
    static constexpr const char* FONT_FILE = "fonts/KomikaWexmoor.ttf";
    static constexpr float FONT_SIZE = 30;
    static constexpr float START_SCALE = 0.5f;
    static constexpr float END_SCALE = 5;
    static constexpr float TURN_DEGREES = 30;
    static constexpr float DURATION = 1.0f;

    // The texts of the current level, in the order of the level string.
    static inline std::vector<std::string> LANDING_LABELS;

    // Replaces the texts with the level's (the pieces of its file's comma-separated
    // "landingLabels", which the level's reader requires to hold at least one).
    static void setLandingLabels(std::vector<std::string> labels);

    // A started label at `position`, for the caller to add to its layer; null when the
    // engine's label set-up fails.
    static engine::RefPtr<LandingLabel> createLandingLabel(engine::Vec2 position);

    // Picks the text and runs the animation. Without the font file the label stays empty
    // (but still animates and goes).
    void start();
    void remove();

    // Public only so the create helper can reach it: use createLandingLabel().
    LandingLabel() = default;
};
