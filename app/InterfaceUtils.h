#pragma once

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/ui/MenuItem.h"

#include <string>

namespace engine {
class Label;
class MenuItemLabel;
class MenuItemSprite;
class Node;
class Sprite;
} // namespace engine

// The pieces every page is made of, so that all pages look alike: the tiled full-screen
// background, text in the game's font with its outline and shadow, text buttons, the back
// button in the top-left corner, and the stacked blocks of the credits page. All static;
// each returns a new node the caller adds to its page (the page then owns it).
//
// Sizes are design units. Buttons are menu items (add them to a Menu); their callbacks get
// the pressed item. The font, the background textures and icon frames are the app's own
// content: one that cannot be loaded is a fatal data error.
class InterfaceUtils {
public:
    static constexpr const char* FONT = "fonts/KomikaWexmoor.ttf";
    static constexpr engine::Color4B TEXT_COLOR{255, 255, 255, 255};
    static constexpr engine::Color4B OUTLINE_COLOR{0, 0, 0, 124};
    static constexpr float OUTLINE_WIDTH = 2;
    static constexpr engine::Color4B SHADOW_COLOR{0, 0, 0, 255};
    static constexpr engine::Size SHADOW_OFFSET{1, -1};
    // The colour of the names in a credits block.
    static constexpr engine::Color4B CREDITS_NAMES_COLOR{255, 190, 60, 255};
    // The back button's touch area in the top-left corner, and its text size.
    static constexpr engine::Size BACK_BUTTON_SIZE{200, 100};
    static constexpr int BACK_BUTTON_FONT_SIZE = 24;

    // A sprite anchored at the origin covering the visible area with the texture repeated.
    // The sprite is scaled by AppData's scale, so the texture keeps its size relative to
    // the other art of the density folder however large the screen is.
    static engine::RefPtr<engine::Sprite> getBackgroundWithTexture(const std::string& textureFile);
    // Makes a background of getBackgroundWithTexture fill the director's view (after a live
    // resize), its tiles where they were.
    static void coverView(engine::Sprite* background);

    // A 200 × 100 item filling the top-left corner of the visible area, with the text at
    // size 24 whose top-left corner is 20 units in from the corner.
    static engine::RefPtr<engine::MenuItemLabel> getBackButton(engine::MenuItem::Callback callback,
                                                               const std::string& text);

    // An item centred at (x, y): the text with `margin` units of touch area around it.
    static engine::RefPtr<engine::MenuItemLabel> getButton(const std::string& text, float x, float y,
                                                           int fontSize, engine::MenuItem::Callback callback,
                                                           float margin, engine::Color4B textColor);

    // An item anchored at `anchor` (place it with setPosition): white text with the margin
    // (width and height) around it.
    static engine::RefPtr<engine::MenuItemLabel> getLabelButton(const std::string& text,
                                                                engine::MenuItem::Callback callback,
                                                                engine::Vec2 anchor, int fontSize,
                                                                engine::Size margin);

    // A button of the kit drawn on a frame of a sheet the page has loaded: the frame (scaled
    // by the asset scale) with the text in the middle of its face, shrunk to fit; pressed,
    // the frame darkens. Anchored at its centre. A missing frame is a fatal data error.
    static engine::RefPtr<engine::MenuItemSprite> getFramedButton(const std::string& text, const char* sheet,
                                                                  const char* frame, int fontSize,
                                                                  engine::MenuItem::Callback callback);
    // Of a pill frame's height, how far above its middle its face's middle lies (the shadow
    // and the bevel sit below the face): 5 units of the 66 of the game's pills.
    static constexpr float FRAMED_FACE_RAISE = 5.0f / 66;
    static constexpr engine::Color3B FRAMED_PRESSED_COLOR{190, 190, 190};

    // Text in the game's font, colour, outline and shadow; anchored at its centre.
    static engine::RefPtr<engine::Label> getLabel(const std::string& text, int fontSize,
                                                  engine::Color4B textColor = TEXT_COLOR);

    // A block as wide as the visible area, anchored at its bottom centre: the names (one
    // line per "\n"-separated line, bottom line first) in the credits colour, the title in
    // white above them, and the icon frame (none when empty) 20 units above the title, all
    // centred. Its height is what it holds.
    static engine::RefPtr<engine::Node> getCredits(const std::string& title, const std::string& names,
                                                   int fontSize, const std::string& iconFrame);
};
