#pragma once

#include "app/AppLayer.h"
#include "engine/base/Ref.h"

#include <string>

namespace engine {
class Label;
class Menu;
class MenuItem;
class Scene;
} // namespace engine

// The about page: a few lines on the game, the game's web site and privacy policy as links
// (each under its caption, the address itself as the button's text), and the copyright line.
// The addresses come from the links file (MenuLinks); a link that is not shown there takes its
// caption with it, and what remains closes up, so the page never points at nothing.
//
// Units: design units, y up. Everything is left-aligned at x = 100 and flows down from
// y = 480: the text, then each caption with its link directly below it, BLOCK_GAP between the
// blocks, the copyright line last. Keys: back and menu return to the settings page.
// Ownership: the scene holds the page, the page its nodes. Sheets: holds "sprites.plist" while
// it lives; loads "appMessage.plist".
class AboutPage final : public AppLayer {
public:
    static constexpr int FONT_SIZE = 24;
    static constexpr float LEFT = 100;
    static constexpr float TOP = 480;
    static constexpr float BLOCK_GAP = 50;
    // The link colour, as the names of the credits.
    static constexpr engine::Color4B LINK_COLOR{255, 190, 60, 255};

    static engine::RefPtr<engine::Scene> createAboutScene();
    // Constructed and started; null when the layer cannot be set up.
    static engine::RefPtr<AboutPage> createAboutPage();

    void start();
    // Each plays "btn-press" first; the links open through the platform's URL opener.
    void aboutLinkPress();
    void privacyLinkPress();
    void backBtnPress();
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    // Null when the link is not shown.
    engine::MenuItem* getSiteItem() const { return siteItem; }
    engine::MenuItem* getPrivacyItem() const { return privacyItem; }
    engine::MenuItem* getBackItem() const { return backItem; }
    engine::Label* getCopyRight() const { return copyRight; }

    // Public for the create helpers; use createAboutPage().
    AboutPage();
    ~AboutPage() override;

private:
    std::string site;
    std::string privacy;
    engine::MenuItem* siteItem = nullptr;
    engine::MenuItem* privacyItem = nullptr;
    engine::MenuItem* backItem = nullptr;
    engine::Label* copyRight = nullptr;
};
