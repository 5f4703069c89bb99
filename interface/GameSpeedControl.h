#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Sprite.h"

namespace engine {
class Label;
}

// The double-speed control of the playing scene: a touch area in the bottom-left corner
// with the speed glyph (a fast-forward mark while fast, a padlock while locked fast), and a
// large picture in the middle of the screen that flashes and fades when the speed changes.
// A tap toggles normal and double speed; a second tap within 0.3 s of game time locks double
// speed; a collision warning drops unlocked double speed back to normal. The left-handed
// layout moves it to the bottom-right corner.
//
// The speed itself is the game's: the control sets Game::GAME_SPEED_FAKTOR (1 or 2) and
// keeps Game::PLANES_SPEED_FAKTOR at GAME_SPEED_FAKTOR × LEVEL_SPEED_FAKTOR.
//
// Units: design units, y up; the touch area is 150 × 100 at the interface's origin. A child
// of the in-game interface; its glyphs and pictures are its own children.
class GameSpeedControl : public engine::Sprite {
public:
    static constexpr int SPEED_NORMAL = 0;
    static constexpr int SPEED_FAST_LOCKED = 1;
    static constexpr int SPEED_FAST = 2;
    static constexpr float GLYPH_SIZE = 50;
    // The glyphs' distance from the screen's edge and their height in the touch area.
    static constexpr float GLYPH_INSET = 20;
    static constexpr float GLYPH_Y = 30;

    // Null when the node's set-up fails.
    static engine::RefPtr<GameSpeedControl> createGameSpeedControl();

    void start();
    // A completed tap at that game time (seconds since the game started).
    void click(float time);
    void singleClick(float time);
    void doubleClick();
    void warningTrigger();
    // Normal speed; the tap clock starts again.
    void reset(bool animate);
    void updateIcon(bool animate);
    void displayIcons(bool show);
    // Puts the touch area in the view's bottom-left corner, or its bottom-right one (the
    // left-handed layout), the glyphs towards the screen's edge, and keeps the flashing
    // picture in the middle of the view.
    void placeInView(bool rightCorner);

    // --- state -----------------------------------------------------------------------------
    int state = SPEED_NORMAL;
    float lastClickTime = 0;
    float fadeDuration = 1.0f;
    uint8_t indicatorOpacity = 90;
    float doubleClickInterval = 0.3f;
    engine::Label* baseGlyph = nullptr;
    engine::Label* lockGlyph = nullptr;
    engine::Label* fastGlyph = nullptr;
    engine::Sprite* indicator = nullptr;
    engine::Sprite* fastForwardImage = nullptr;
    engine::Sprite* warningImage = nullptr;
    engine::Sprite* lockImage = nullptr;
    engine::Sprite* playImage = nullptr;

    // Public only for the create helper: use createGameSpeedControl().
    GameSpeedControl() = default;

private:
    void setSpeed(int newState, double gameSpeed);
};
