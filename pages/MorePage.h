#pragma once

#include "app/AppLayer.h"
#include "engine/base/Ref.h"
#include "pages/MenuLinks.h"

#include <string>
#include <vector>

namespace engine {
class Label;
class Menu;
class MenuItem;
class MenuItemSprite;
class Scene;
class Sprite;
} // namespace engine

// The settings page ("more" in the menus): on a panel over the water, the language line
// (opening the language page) and five on/off switches — weather effects, music, sound
// effects, the colour-blind palette, the left-handed layout — each shown by the one of its two
// buttons that names the current setting; below the panel the about, credits and tutorial
// buttons; right of the title the social links.
//
// The switches write through at once: sound effects and music through AppSound ("soundOn",
// "musicOn"), weather effects, the palette and the layout as the stored "weatherFx",
// "colourBlind" and "leftHanded", which the next level opened reads.
// The social links come from the links file (MenuLinks): only those that can be followed are
// shown, centred in the band, and each opens through the platform's URL opener.
//
// A game received from someone else (a recorded game put into the data folder's "received"
// folder) is offered in the top-right corner; it plays back in the game and returns here.
//
// Units: design units, y up; the panel is centred at C = (W ÷ 2, H ÷ 2 − 20). Keys: back
// returns to the start page, the menu key does nothing here. Ownership: the scene holds the
// page, the page its nodes. Sheets: holds "sprites.plist", "interface/more/more-page.plist" and
// "game-interface/game-interface.plist" while it lives; loads "appMessage.plist".
class MorePage final : public AppLayer {
public:
    static constexpr const char* MORE_SHEET = "interface/more/more-page.plist";
    static constexpr const char* SWITCH_SHEET = "game-interface/game-interface.plist";
    static constexpr int TITLE_FONT_SIZE = 50;
    static constexpr int ROW_FONT_SIZE = 24;
    static constexpr float CENTRE_DROP = 20;
    static constexpr float ROW_SPACING = 56;
    // Row labels start this far in from the panel's left edge; the switches sit this far in
    // from its right edge; the first row this far below its top.
    static constexpr float ROW_LEFT_INSET = 40;
    static constexpr float ROW_RIGHT_INSET = 100;
    static constexpr float FIRST_ROW_DROP = 56;
    static constexpr float BUTTON_GAP = 30;
    static constexpr float BUTTONS_Y = 50;
    static constexpr float LINKS_INSET = 60;
    static constexpr int ROW_COUNT = 6;
    // The lines between the rows keep this far in from the panel's sides.
    static constexpr float ROW_LINE_INSET = 30;
    static constexpr float LINK_SPACING = 90;
    // The received game's button: from the right edge and the top.
    static constexpr float RECEIVED_EDGE = 25;
    static constexpr float RECEIVED_TOP = 40;

    static engine::RefPtr<engine::Scene> createMoreScene();
    // Constructed and started; null when the layer cannot be set up.
    static engine::RefPtr<MorePage> createMorePage();

    void start();
    // One button of each switch visible, by the current settings.
    void updateSwitches();

    // --- handlers; each plays "btn-press" (the switches after changing, so that turning the
    // sound on is heard) ---------------------------------------------------------------------
    void backBtnPress();
    void changeLanguage();
    void aboutBtnPress();
    void creditsBtnPress();
    void tutorialBtnPress();
    // Watches the newest received game; one that cannot be played is set aside.
    void watchReceived();
    void soundFxSwitch();
    void musicSwitch();
    void weatherFxSwitch();
    void colourBlindSwitch();
    void leftHandedSwitch();
    // Opens the link and reports ("SETTINGS", "LINK", its id, 0).
    void linkPress(const MenuLinks::SocialLink& link);
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    // The language line as shown ("Language: English").
    std::string getLanguageLine() const;
    engine::MenuItem* getLanguageItem() const { return languageItem; }
    engine::MenuItem* getLanguageArrow() const { return languageArrow; }
    engine::MenuItem* getWeatherRow() const { return weatherRow; }
    engine::MenuItem* getMusicRow() const { return musicRow; }
    engine::MenuItem* getSoundRow() const { return soundRow; }
    engine::MenuItem* getColourBlindRow() const { return colourBlindRow; }
    engine::MenuItem* getLeftHandedRow() const { return leftHandedRow; }
    engine::MenuItem* getAboutItem() const { return aboutItem; }
    engine::MenuItem* getCreditsItem() const { return creditsItem; }
    engine::MenuItem* getTutorialItem() const { return tutorialItem; }
    engine::MenuItem* getBackItem() const { return backItem; }
    // Null when no game was received.
    engine::MenuItem* getReceivedItem() const { return receivedItem; }
    // The link buttons shown, left to right, and the links they open.
    const std::vector<engine::MenuItem*>& getLinkItems() const { return linkItems; }
    const std::vector<MenuLinks::SocialLink>& getLinks() const { return links; }

    engine::MenuItemSprite* soundOnButton = nullptr;
    engine::MenuItemSprite* soundOffButton = nullptr;
    engine::MenuItemSprite* musicOnButton = nullptr;
    engine::MenuItemSprite* musicOffButton = nullptr;
    engine::MenuItemSprite* weatherOnButton = nullptr;
    engine::MenuItemSprite* weatherOffButton = nullptr;
    engine::MenuItemSprite* colourBlindOnButton = nullptr;
    engine::MenuItemSprite* colourBlindOffButton = nullptr;
    engine::MenuItemSprite* leftHandedOnButton = nullptr;
    engine::MenuItemSprite* leftHandedOffButton = nullptr;

    // Public for the create helpers; use createMorePage().
    MorePage();
    ~MorePage() override;

private:
    engine::MenuItem* languageItem = nullptr;
    engine::MenuItem* languageArrow = nullptr;
    engine::MenuItem* weatherRow = nullptr;
    engine::MenuItem* musicRow = nullptr;
    engine::MenuItem* soundRow = nullptr;
    engine::MenuItem* colourBlindRow = nullptr;
    engine::MenuItem* leftHandedRow = nullptr;
    engine::MenuItem* aboutItem = nullptr;
    engine::MenuItem* creditsItem = nullptr;
    engine::MenuItem* tutorialItem = nullptr;
    engine::MenuItem* backItem = nullptr;
    engine::MenuItem* receivedItem = nullptr;
    std::vector<engine::MenuItem*> linkItems;
    std::vector<MenuLinks::SocialLink> links;
};
