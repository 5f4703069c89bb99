#pragma once

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/scene/Sprite.h"

namespace engine {
class Label;
}

class GameScore;
class GameSpeedControl;

// The in-game interface: the layer of controls above the playfield. It holds the two score
// displays (the current score top left, the level's record top right), the speed control in
// the bottom-left corner and the pause button's touch area in the bottom-right corner with
// its pause/play glyph. The playing scene routes touches to it through the two touch ids and
// the hit tests, and tells it the landed count and the game's state; the pause, rating and
// game-over overlays go on top of it. The left-handed layout ("leftHanded") swaps the two
// bottom controls; every control follows the edges of the view when the window is resized.
//
// Units: design units, y up, in the playing scene's coordinates (the interface sits at the
// origin). A child of the game layer; everything it shows is its own child.
class GameInterface : public engine::Sprite {
public:
    static constexpr const char* PAUSE_GLYPH = "\xe2\x89\x88"; // ≈
    static constexpr const char* PLAY_GLYPH = "\xe2\x89\xa5";  // ≥
    static constexpr engine::Size PAUSE_BUTTON_SIZE{150, 100};
    // The pause glyph's distance from the screen's edge and its height in the button.
    static constexpr float PAUSE_GLYPH_INSET = 20;
    static constexpr float PAUSE_GLYPH_Y = 30;
    static constexpr uint8_t DIMMED_OPACITY = 50;

    // Null when the node's set-up fails.
    static engine::RefPtr<GameInterface> createGameInterface();

    void start();
    void updatePlanesLanded(long n);
    void updateExtraCounter(long a, long b);
    // Hit tests in the interface's coordinates.
    bool clickInPause(engine::Vec2 point) const;
    bool clickInSpeedControl(engine::Vec2 point) const;
    // A completed tap on the speed control at that game time.
    void speedControlTrigger(float time);
    void warningTrigger();
    // Normal speed, both scores afresh.
    void reset();
    // The pause glyph, full or dimmed with the scores and the speed glyphs.
    void displayGameIcons(bool show);
    void showPlayIcon();
    // Hangs the controls on the view's edges (Director::getViewRect()): at the start and
    // after a live resize. The left-handed setting swaps the pause button (then bottom left)
    // and the speed control (then bottom right).
    void layout();
    void onViewResized() override;

    // --- state -----------------------------------------------------------------------------
    int pauseTouchId = -1; // the finger that began on the pause button; -1 when none
    int speedTouchId = -1; // the finger that began on the speed control; -1 when none
    GameSpeedControl* speedControl = nullptr;
    engine::Sprite* pauseButton = nullptr;
    GameScore* topScore = nullptr;
    GameScore* currentScore = nullptr;
    engine::Label* pauseIcon = nullptr;

    // Public only for the create helper: use createGameInterface().
    GameInterface() = default;
};
