#pragma once

#include "app/AppLayer.h"

namespace engine {
class Scene;
}

// What SCENE_START shows until the start page with its menus and demonstration flights is
// written (that page replaces this file and its entry in SceneControl's table). It is built
// the way every page is, from the interface kit: the water background, the start page's
// light effect and logo, a line saying the menus are still to come, and the exit button.
//
// Keys: the back key and the exit button end the app (there is no exit page yet to ask
// first); the menu key asks for the more page, which shows once it exists.
//
// Sheets: holds "sprites.plist" and "interface/start-page/start-page.plist" while it lives,
// and loads "appMessage.plist", which no page releases.
class PlaceholderStartPage final : public AppLayer {
public:
    static constexpr const char* START_PAGE_SHEET = "interface/start-page/start-page.plist";

    static engine::RefPtr<engine::Scene> createStartPageScene();
    static engine::RefPtr<PlaceholderStartPage> createStartPage();

    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    // Public for the create helpers; use createStartPage().
    PlaceholderStartPage();
    ~PlaceholderStartPage() override;
    bool init() override;

private:
    void closeApp();
};
