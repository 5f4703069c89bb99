/*
 * Builds a minimal start screen that can only end the app or ask for the more page. The
 * constructor loads the sprite sheets, init() then assembles the nodes, and the destructor
 * releases two of the sheets again. createStartPageScene() wraps the finished page in a scene,
 * which keeps it alive as a child.
 */
#include "pages/PlaceholderStartPage.h"

#include "app/AppData.h"
#include "app/AppLanguage.h"
#include "app/AppSound.h"
#include "app/GoogleAnalyticsTracker.h"
#include "app/InterfaceUtils.h"
#include "app/SceneControl.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemLabel.h"

using namespace engine;

namespace {

constexpr const char* SPRITES_SHEET = "sprites.plist";
constexpr const char* MESSAGE_SHEET = "appMessage.plist";

} // namespace

RefPtr<Scene> PlaceholderStartPage::createStartPageScene()
{
    RefPtr<PlaceholderStartPage> page = createStartPage();
    // Gives null when the page could not be set up, so no empty scene is made.
    if (!page) return nullptr;
    RefPtr<Scene> scene = Scene::create();
    scene->addChild(page.get());
    return scene;
}

RefPtr<PlaceholderStartPage> PlaceholderStartPage::createStartPage()
{
    return createWith<PlaceholderStartPage>();
}

PlaceholderStartPage::PlaceholderStartPage()
{
    // Loaded here and not in init(), so the frames init() looks up by name are present by the time
    // it runs.
    SceneControl::loadSprites(SPRITES_SHEET);
    SceneControl::loadSprites(START_PAGE_SHEET);
    SceneControl::loadSprites(MESSAGE_SHEET);
}

PlaceholderStartPage::~PlaceholderStartPage()
{
    SceneControl::unloadSprites(SPRITES_SHEET);
    SceneControl::unloadSprites(START_PAGE_SHEET);
}

bool PlaceholderStartPage::init()
{
    if (!AppLayer::init()) return false;
    GoogleAnalyticsTracker::trackScene("START");
    setKeyboardEnabled(true);

    Size visible = Director::getInstance()->getVisibleSize();
    float scale = AppData::getInstance()->scale;

    addChild(InterfaceUtils::getBackgroundWithTexture("textures/water.png").get());

    // Light and logo are left out when their frames are missing; the page still opens with its
    // notice and exit button.
    RefPtr<Sprite> light = Sprite::createWithSpriteFrameName("start-page-light-effect");
    if (light) {
        light->setScale(2 * scale);
        light->setPosition(visible.width / 2, visible.height / 2);
        addChild(light.get());
    }
    RefPtr<Sprite> logo = Sprite::createWithSpriteFrameName("start-page-logo");
    if (logo) {
        logo->setScale(scale);
        logo->setPosition(visible.width / 2, 440);
        addChild(logo.get());
    }

    RefPtr<Label> notice = InterfaceUtils::getLabel("The menus are on their way", 30);
    notice->setPosition(visible.width / 2, visible.height / 2 - 80);
    addChild(notice.get());

    RefPtr<MenuItemLabel> exit = InterfaceUtils::getBackButton(
        [this](MenuItem*) { closeApp(); }, AppLanguage::getInstance()->getString("main-buttons", "exit"));
    RefPtr<Menu> menu = Menu::create({exit.get()});
    // With the menu at the origin, the button's position is also its position on the page.
    menu->setPosition(0, 0);
    addChild(menu.get());
    return true;
}

void PlaceholderStartPage::closeApp()
{
    AppSound::getInstance()->playSound("btn-press");
    Director::getInstance()->end();
}

void PlaceholderStartPage::onKeyReleased(KeyCode key, Event* event)
{
    // The back key ends the app without the press sound that closeApp() plays.
    if (key == KeyCode::KEY_BACK)
        Director::getInstance()->end();
    else if (key == KeyCode::KEY_MENU)
        SceneControl::gotoScene(SCENE_MORE);
}
