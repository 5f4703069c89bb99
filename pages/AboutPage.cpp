/*
 * Builds the about screen: a background and title, then a column of captions and links that flows
 * down from the top left corner, and a back button. start() does the whole layout once, after the
 * page has been created. The web addresses it reads stay in members, because the link callbacks
 * open them later. Both the back button and the back or menu key lead to the "more" scene.
 */
#include "pages/AboutPage.h"

#include "app/AppLanguage.h"
#include "app/GoogleAnalyticsTracker.h"
#include "app/InterfaceUtils.h"
#include "app/SceneControl.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemLabel.h"
#include "pages/MenuLinks.h"
#include "pages/MenuParts.h"

using namespace engine;

namespace {

// The text in the language in use.
std::string text(const char* section, const char* key)
{
    return AppLanguage::getInstance()->getString(section, key);
}
constexpr const char* SECTION = "about-page";
} // namespace

RefPtr<Scene> AboutPage::createAboutScene()
{
    return menu_parts::sceneWith(&createAboutPage);
}

RefPtr<AboutPage> AboutPage::createAboutPage()
{
    RefPtr<AboutPage> page = createWith<AboutPage>();
    if (!page) return nullptr;
    page->start();
    return page;
}

AboutPage::AboutPage()
{
    SceneControl::loadSprites(menu_parts::SPRITES_SHEET);
    SceneControl::loadSprites(menu_parts::MESSAGE_SHEET);
}

AboutPage::~AboutPage()
{
    SceneControl::unloadSprites(menu_parts::SPRITES_SHEET);
}

void AboutPage::start()
{
    GoogleAnalyticsTracker::trackScene("ABOUT");
    setKeyboardEnabled(true);
    Size visible = Director::getInstance()->getVisibleSize();
    MenuLinks links = MenuLinks::read();
    site = links.site;
    privacy = links.privacy;

    addChild(InterfaceUtils::getBackgroundWithTexture(menu_parts::WATER_TEXTURE).get());
    addChild(menu_parts::title(text(SECTION, "about")).get());

    RefPtr<MenuItemLabel> back =
        InterfaceUtils::getBackButton([this](MenuItem*) { backBtnPress(); }, text("main-buttons", "back"));
    RefPtr<Menu> menu = Menu::create({back.get()});
    // At the origin the menu's coordinates match the page's, so links placed in the menu line up
    // with captions added straight to the page.
    menu->setPosition(0, 0);
    backItem = back.get();

    // Everything hangs from its top-left corner; y is the top of the next piece.
    float y = TOP;
    // Each call moves y down by the node's height: a piece 60 high placed at 400 leaves y at 340.
    // The node must therefore have its final size before it is placed.
    auto place = [&](Node* node) {
        node->setAnchorPoint({0, 1});
        node->setPosition(LEFT, y);
        y -= node->getContentSize().height;
    };
    auto caption = [&](const char* key) {
        RefPtr<Label> label = InterfaceUtils::getLabel(text(SECTION, key), FONT_SIZE);
        // The width is set before place(), since wrapping decides the height that place()
        // subtracts. It leaves a margin of LEFT on both sides.
        label->setDimensions(visible.width - 2 * LEFT, 0);
        place(label.get());
        addChild(label.get());
        return label;
    };
    auto link = [&](const std::string& url, MenuItem::Callback callback) {
        RefPtr<MenuItemLabel> item =
            InterfaceUtils::getButton(url, 0, 0, FONT_SIZE, std::move(callback), 0, LINK_COLOR);
        place(item.get());
        menu->addItem(item.get());
        return item.get();
    };

    caption("text");
    // Without an address the gap, caption and link are all left out, and the pieces below move up.
    // The privacy block works the same way.
    if (!site.empty()) {
        y -= BLOCK_GAP;
        caption("learn-more");
        siteItem = link(site, [this](MenuItem*) { aboutLinkPress(); });
    }
    if (!privacy.empty()) {
        y -= BLOCK_GAP;
        caption("privacy");
        privacyItem = link(privacy, [this](MenuItem*) { privacyLinkPress(); });
    }
    y -= BLOCK_GAP;
    // The page keeps a plain pointer; the label stays alive as its child.
    copyRight = caption("copy-right").get();

    addChild(menu.get());
}

void AboutPage::aboutLinkPress()
{
    menu_parts::pressSound();
    MenuLinks::open(site);
}

void AboutPage::privacyLinkPress()
{
    menu_parts::pressSound();
    MenuLinks::open(privacy);
}

void AboutPage::backBtnPress()
{
    menu_parts::pressSound();
    SceneControl::gotoScene(SCENE_MORE);
}

void AboutPage::onKeyReleased(KeyCode key, Event*)
{
    // Acts on release and, unlike the back button, plays no press sound.
    if (key == KeyCode::KEY_BACK || key == KeyCode::KEY_MENU) SceneControl::gotoScene(SCENE_MORE);
}
