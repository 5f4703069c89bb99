/*
 * Builds the page of language entries and applies the one pressed. setup reads the language in use
 * once, marks its entry and gives each item a tag; changeLanguage turns that tag back into a
 * language code, sets it and then opens the settings scene. The marks are not refreshed here, so a
 * change shows by leaving the page, not by redrawing it.
 */
#include "pages/LanguagePage.h"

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
constexpr const char* SECTION = "languages-page";
} // namespace

// The tags must match the numbers tested in changeLanguage, which does not read this table: a new
// or renumbered entry needs both places changed, or pressing it selects English.
const std::array<LanguagePage::Entry, 3> LanguagePage::ENTRIES = {{
    {1, "english", AppLanguage::ENGLISH, ENTRY_SPACING},
    {2, "spanish", AppLanguage::SPANISH, 0},
    {3, "german", AppLanguage::GERMAN, -ENTRY_SPACING},
}};

RefPtr<Scene> LanguagePage::createLanguageScene()
{
    return menu_parts::sceneWith(&createLanguagePage);
}

RefPtr<LanguagePage> LanguagePage::createLanguagePage()
{
    RefPtr<LanguagePage> page = createWith<LanguagePage>();
    if (!page) return nullptr;
    page->setup();
    return page;
}

LanguagePage::LanguagePage()
{
    SceneControl::loadSprites(menu_parts::SPRITES_SHEET);
    SceneControl::loadSprites(menu_parts::MESSAGE_SHEET);
}

LanguagePage::~LanguagePage()
{
    SceneControl::unloadSprites(menu_parts::SPRITES_SHEET);
}

void LanguagePage::setup()
{
    const int inUse = AppLanguage::getInstance()->getLanguage();
    GoogleAnalyticsTracker::trackScene("LANGUAGE");
    setKeyboardEnabled(true);

    Size visible = Director::getInstance()->getVisibleSize();
    Vec2 centre(visible.width / 2, visible.height / 2 - CENTRE_DROP);

    addChild(InterfaceUtils::getBackgroundWithTexture(menu_parts::WATER_TEXTURE).get());
    addChild(menu_parts::title(text(SECTION, "select-language")).get());

    RefPtr<MenuItemLabel> back =
        InterfaceUtils::getBackButton([this](MenuItem*) { backBtnPress(); }, text("main-buttons", "back"));
    RefPtr<Menu> menu = Menu::create({back.get()});
    backItem = back.get();
    for (size_t i = 0; i < ENTRIES.size(); ++i) {
        const Entry& entry = ENTRIES[i];
        std::string name = text(SECTION, entry.key);
        if (entry.code == inUse) name = "> " + name + " <";
        RefPtr<MenuItemLabel> item =
            InterfaceUtils::getLabelButton(name, [this](MenuItem* pressed) { changeLanguage(pressed); },
                                           {0.5f, 0.5f}, ENTRY_FONT_SIZE, {0, 0});
        item->setTag(entry.tag);
        // In an area 640 high the centre is y 300, so the entries stand at 390, 300 and 210.
        item->setPosition(centre.x, centre.y + entry.dy);
        menu->addItem(item.get());
        entries[i] = item.get();
    }
    // With the menu at the origin, the item positions computed above in page coordinates need no
    // conversion.
    menu->setPosition(0, 0);
    addChild(menu.get());
}

// Needs an index from 0 to 2, as the array access does not check it, and a page that setup has
// filled.
std::string LanguagePage::getEntryText(size_t index) const
{
    return menu_parts::itemText(entries[index]);
}

void LanguagePage::changeLanguage(MenuItem* item)
{
    // A null item ends as English too, like an unknown tag.
    int code = AppLanguage::ENGLISH;
    if (item && item->getTag() == 2)
        code = AppLanguage::SPANISH;
    else if (item && item->getTag() == 3)
        code = AppLanguage::GERMAN;
    AppLanguage::getInstance()->setLanguage(code);
    SceneControl::gotoScene(SCENE_MORE);
}

void LanguagePage::backBtnPress()
{
    menu_parts::pressSound();
    SceneControl::gotoScene(SCENE_MORE);
}

void LanguagePage::onKeyReleased(KeyCode key, Event*)
{
    if (key == KeyCode::KEY_BACK || key == KeyCode::KEY_MENU) SceneControl::gotoScene(SCENE_MORE);
}
