#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Sprite.h"

#include <string>

// The rating request: once per installation, after enough finished games or landed
// aircraft, the end of a game asks the player to rate the app before the game-over overlay
// appears. "Yes" opens the app's store page; either answer removes the request and shows
// the game-over overlay in its place. Whether it is due, and counting that it was shown, is
// the playing scene's (Game::displayGameRateInterface, Game::showGameRateInterface).
//
// The store page is opened as an https address: the platform's URL opener refuses every
// other scheme, the store app's own "market:" scheme included, and the store's web page
// hands over to the store app where there is one.
//
// Units: design units, y up; the overlay node sits at the centre of the visible area, a
// child of the in-game interface. Everything it shows is its own child.
class GameInterfaceRate : public engine::Sprite {
public:
    static constexpr const char* PACKAGE_ID = "com.wexmoor.game";
    static constexpr const char* STORE_PAGE = "https://play.google.com/store/apps/details?id=";
    static constexpr float TEXT_FONT_SIZE = 35;
    static constexpr int BUTTON_FONT_SIZE = 50;

    // Null when the node's set-up fails.
    static engine::RefPtr<GameInterfaceRate> createGameInterfaceRate();
    // The store page's address.
    static std::string storeURL();

    void setup();
    // The answers: the request goes, "btn-press" plays, the analytics hear the answer, and
    // "yes" opens the store page.
    void rateYes();
    void rateNo();
    // Removes the request and shows the game-over overlay.
    void removeRate();

    // Public only for the create helper: use createGameInterfaceRate().
    GameInterfaceRate() = default;
};
