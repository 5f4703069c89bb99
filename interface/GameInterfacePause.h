#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/MenuItem.h"

#include <string>

namespace engine {
class Label;
class Menu;
class MenuItemLabel;
class MenuItemSprite;
} // namespace engine

// The pause overlay: the panel in the middle of the screen with the "paused" heading, the
// two choices (back to the menu, resume) and the two switches of the sound effects and the
// music, each shown by the one of its two buttons that names the current setting. Pressing
// a switch turns its setting over; AppSound stores it at once.
//
// The playing scene makes it when the player pauses and puts it on the running scene, above
// the game layer; resuming (here, through the pause button or a key) removes it again. The
// choices reach the game as the running scene's child with Game::GAME_TAG (resume) and as
// AppData's currentGame (leave).
//
// Units: design units, y up; the overlay node sits at the centre of the visible area and
// everything it shows is placed relative to that centre. Everything is its own child.
class GameInterfacePause : public engine::Sprite {
public:
    static constexpr float TITLE_FONT_SIZE = 70;
    static constexpr float CHOICE_FONT_SIZE = 50;
    static constexpr float CAPTION_FONT_SIZE = 26;
    static constexpr float SWITCH_FONT_SIZE = 22;
    static constexpr const char* SWITCH_ON_FRAME = "button-on";
    static constexpr const char* SWITCH_OFF_FRAME = "button-off";
    // Shown over a switch while a finger is on it.
    static constexpr const char* SWITCH_HALO_FRAME = "planeSelected";

    // Null when the node's set-up fails.
    static engine::RefPtr<GameInterfacePause> createGameInterfacePause();

    // Each switch shows the button of its current setting and hides the other.
    void updateSoundButtons();

    // --- the buttons; each plays "btn-press" first -------------------------------------------
    void menuPress();
    void resumePress();
    void soundFxOff();
    void soundFxOn();
    void musicOff();
    void musicOn();

    // A switch button: the frame (scaled by the asset scale) with the text on it, and while
    // pressed the same with the selection halo over it. Null when the frame is not loaded.
    static engine::RefPtr<engine::MenuItemSprite> createOnOffButton(const std::string& text,
                                                                    const std::string& spriteFrameName,
                                                                    engine::MenuItem::Callback handler);

    // --- state: children, not owned here -----------------------------------------------------
    engine::Label* title = nullptr;
    engine::MenuItemLabel* resumeLabel = nullptr;
    engine::MenuItemLabel* menuLabel = nullptr;
    engine::MenuItemSprite* soundOnButton = nullptr;  // sound on; pressing turns it off
    engine::MenuItemSprite* soundOffButton = nullptr; // sound off; pressing turns it on
    engine::MenuItemSprite* musicOnButton = nullptr;
    engine::MenuItemSprite* musicOffButton = nullptr;
    engine::Menu* menu = nullptr;

    // Public only for the create helper: use createGameInterfacePause().
    GameInterfacePause() = default;

private:
    void setup();
};
