#pragma once

#include "app/AppLayer.h"
#include "engine/base/Ref.h"

namespace engine {
class Label;
class Menu;
class MenuItem;
class Scene;
} // namespace engine

// The page that asks whether to quit: the question over the water, "yes" and "no" below it.
// "Yes" (and the back key, which on this page means "yes, leave") asks the director to end, so
// the launcher's loop stops, the window goes and the process exits with status 0; every value
// the game keeps was stored when it changed, so nothing is lost. "No" returns to the start page,
// the menu key opens the settings.
//
// Units: design units, y up, the visible area from (0, 0). Ownership: the scene holds the page,
// the page its nodes. Sheets: loads "appMessage.plist" (which stays, as for every page).
class ExitPage final : public AppLayer {
public:
    static constexpr int MESSAGE_FONT_SIZE = 50;
    static constexpr int BUTTON_FONT_SIZE = 50;
    static constexpr float BUTTON_MARGIN = 20;
    // The two answers sit either side of the centre line, this far below the centre.
    static constexpr float BUTTON_SPREAD = 130;
    static constexpr float BUTTONS_DROP = 100;

    static engine::RefPtr<engine::Scene> createExitScene();
    // Constructed and started; null when the layer cannot be set up.
    static engine::RefPtr<ExitPage> createExitPage();

    void start();
    // Ends the app.
    void yesPress();
    // "btn-press", then the start page.
    void noPress();
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    engine::Label* getMessage() const { return message; }
    engine::MenuItem* getYesItem() const { return yesItem; }
    engine::MenuItem* getNoItem() const { return noItem; }

    // Public for the create helpers; use createExitPage().
    ExitPage();

private:
    engine::Label* message = nullptr;
    engine::MenuItem* yesItem = nullptr;
    engine::MenuItem* noItem = nullptr;
};
