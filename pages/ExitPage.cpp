/*
 * Builds the page that asks whether to quit and routes both answers and two keys. createExitScene
 * hands createExitPage to the shared scene helper; the page is constructed first, which loads its
 * sprites, and start then adds the nodes, so start must run once per page. The yes button and the
 * back key share yesPress, while the no button and the menu key lead to other scenes.
 */
#include "pages/ExitPage.h"

#include "app/AppLanguage.h"
#include "app/GoogleAnalyticsTracker.h"
#include "app/InterfaceUtils.h"
#include "app/SceneControl.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemLabel.h"
#include "pages/MenuParts.h"

using namespace engine;

namespace {

// The text in the language in use.
std::string text(const char* section, const char* key)
{
    return AppLanguage::getInstance()->getString(section, key);
}
constexpr const char* SECTION = "exit-page";
} // namespace

RefPtr<Scene> ExitPage::createExitScene()
{
    return menu_parts::sceneWith(&createExitPage);
}

RefPtr<ExitPage> ExitPage::createExitPage()
{
    RefPtr<ExitPage> page = createWith<ExitPage>();
    if (!page) return nullptr;
    page->start();
    return page;
}

ExitPage::ExitPage()
{
    SceneControl::loadSprites(menu_parts::MESSAGE_SHEET);
}

void ExitPage::start()
{
    GoogleAnalyticsTracker::trackScene("EXIT");
    setKeyboardEnabled(true);
    Size visible = Director::getInstance()->getVisibleSize();

    addChild(InterfaceUtils::getBackgroundWithTexture(menu_parts::WATER_TEXTURE).get());

    RefPtr<Label> question = InterfaceUtils::getLabel(text(SECTION, "msg"), MESSAGE_FONT_SIZE);
    question->setAlignment(TextHAlignment::CENTER);
    // Lifting the label by half its height puts its lower edge on the centre line, given a centred
    // anchor: in a 960 by 640 area a question 60 high sits at y 350 and spans 320 to 380, clear of
    // the answers at 220.
    question->setPosition(visible.width / 2, visible.height / 2 + question->getContentSize().height / 2);
    addChild(question.get());
    message = question.get();

    auto answer = [](const char* key, float x, MenuItem::Callback callback) {
        return InterfaceUtils::getButton(text(SECTION, key), x, 0, BUTTON_FONT_SIZE, std::move(callback),
                                         BUTTON_MARGIN, InterfaceUtils::TEXT_COLOR);
    };
    RefPtr<MenuItemLabel> yes = answer("yes", -BUTTON_SPREAD, [this](MenuItem*) { yesPress(); });
    RefPtr<MenuItemLabel> no = answer("no", BUTTON_SPREAD, [this](MenuItem*) { noPress(); });
    RefPtr<Menu> answers = Menu::create({yes.get(), no.get()});
    answers->setPosition(visible.width / 2, visible.height / 2 - BUTTONS_DROP);
    addChild(answers.get());
    // The members are plain pointers; the page's child tree keeps the nodes alive once the local
    // references end.
    yesItem = yes.get();
    noItem = no.get();
}

void ExitPage::yesPress()
{
    Director::getInstance()->end();
}

void ExitPage::noPress()
{
    menu_parts::pressSound();
    SceneControl::gotoScene(SCENE_START);
}

void ExitPage::onKeyReleased(KeyCode key, Event*)
{
    if (key == KeyCode::KEY_BACK)
        yesPress();
    else if (key == KeyCode::KEY_MENU)
        SceneControl::gotoScene(SCENE_MORE);
}
