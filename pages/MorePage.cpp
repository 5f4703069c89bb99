/*
 * Shows the settings page: a panel with a language row and five on/off rows, buttons to the other
 * menu pages, the social links and, when one was received, a recorded game to watch. The
 * constructor loads the sprite sheets and start() then builds all the nodes, so the order of these
 * two matters. The switches hold no state of their own: a handler changes AppSound or a stored
 * key, and updateSwitches() reads the values back to choose which button of each pair is seen.
 * Most other buttons play the click and hand over to another scene.
 */
#include "pages/MorePage.h"

#include "game/BestGames.h"
#include "game/Game.h"

#include "app/AppData.h"
#include "app/AppLanguage.h"
#include "app/AppSound.h"
#include "app/FormatString.h"
#include "app/GoogleAnalyticsTracker.h"
#include "app/InterfaceUtils.h"
#include "app/SceneControl.h"
#include "app/SoundNames.h"
#include "app/StoredKeys.h"
#include "app/TextKeys.h"
#include "engine/render/DrawNode.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemLabel.h"
#include "engine/ui/MenuItemSprite.h"
#include "pages/MenuParts.h"
#include "pages/PageSprite.h"

using namespace engine;

namespace {

// The text in the language in use.
std::string text(const char* section, const char* key)
{
    return AppLanguage::getInstance()->getString(section, key);
}

constexpr const char* SECTION = "more-page";
constexpr const char* BUTTONS = "main-buttons";

std::string buttonText(const char* key)
{
    return text(BUTTONS, key);
}

} // namespace

RefPtr<Scene> MorePage::createMoreScene()
{
    // A page that cannot be made gives a null scene, which the caller has to expect.
    return menu_parts::sceneWith(&createMorePage);
}

RefPtr<MorePage> MorePage::createMorePage()
{
    RefPtr<MorePage> page = createWith<MorePage>();
    if (!page) return nullptr;
    // Called on a page that is already held by a RefPtr, and only once, since start() adds the
    // page's children each time it runs.
    page->start();
    return page;
}

MorePage::MorePage()
{
    // The sheets must be loaded before start(), where the panel, the switches and the link icons
    // look up their frames.
    SceneControl::loadSprites(menu_parts::SPRITES_SHEET);
    SceneControl::loadSprites(menu_parts::MESSAGE_SHEET);
    SceneControl::loadSprites(MORE_SHEET);
    SceneControl::loadSprites(SWITCH_SHEET);
}

MorePage::~MorePage()
{
    SceneControl::unloadSprites(menu_parts::SPRITES_SHEET);
    SceneControl::unloadSprites(MORE_SHEET);
    SceneControl::unloadSprites(SWITCH_SHEET);
}

std::string MorePage::getLanguageLine() const
{
    const AppLanguage* language = AppLanguage::getInstance();
    // The key of the language in use is itself looked up in "languages-page", so the line shows a
    // readable name instead of the key.
    std::string name = language->getString("languages-page", language->getLanguageString());
    return formatString(language->getString(SECTION, "language"), name);
}

void MorePage::start()
{
    GoogleAnalyticsTracker::trackScene("MORE");
    // Without this the page would not get the key event that onKeyReleased() waits for.
    setKeyboardEnabled(true);

    Size visible = Director::getInstance()->getVisibleSize();
    float scale = AppData::getInstance()->scale;
    Vec2 centre(visible.width / 2, visible.height / 2 - CENTRE_DROP);

    addChild(InterfaceUtils::getBackgroundWithTexture(menu_parts::WATER_TEXTURE).get());
    RefPtr<Sprite> panel = pageSprite(MORE_SHEET, "more-page-box");
    panel->setScale(scale);
    panel->setPosition(centre);
    addChild(panel.get());
    // Measured after scaling, so the rows and lines below are laid out on the panel as it is
    // drawn.
    Size box = panel->getBoundingBox().size;
    addChild(menu_parts::rowLines(centre, box, centre.y + box.height / 2 - FIRST_ROW_DROP, ROW_SPACING,
                                  ROW_COUNT, ROW_LINE_INSET)
                 .get());
    addChild(menu_parts::title(text(SECTION, "more")).get());

    RefPtr<Menu> menu = Menu::create();
    // With the menu at the origin, the item positions below are in the page's own coordinates,
    // like those of the panel.
    menu->setPosition(0, 0);
    // Hands the item to the menu, which keeps it, and returns the plain pointer for the page's
    // members. Those pointers are good only while the menu holds the items.
    auto add = [&](const RefPtr<MenuItem>& item) {
        menu->addItem(item.get());
        return item.get();
    };

    float left = centre.x - box.width / 2 + ROW_LEFT_INSET;
    float right = centre.x + box.width / 2 - ROW_RIGHT_INSET;
    // The height of the first row. Row k is at top - k * ROW_SPACING, and the lines above were
    // given the same start and spacing, so a change to one must be made to the other.
    float top = centre.y + box.height / 2 - FIRST_ROW_DROP;
    auto rowLabel = [&](const std::string& text, float y, MenuItem::Callback callback) {
        RefPtr<MenuItemLabel> item =
            InterfaceUtils::getLabelButton(text, std::move(callback), {0, 0.5f}, ROW_FONT_SIZE, {20, 10});
        item->setPosition(left, y);
        return add(item);
    };
    // The line and the arrow at the right both open the language page, so either end of the row
    // can be pressed.
    languageItem = rowLabel(getLanguageLine(), top, [this](MenuItem*) { changeLanguage(); });
    RefPtr<MenuItemLabel> arrow = InterfaceUtils::getLabelButton(
        " > ", [this](MenuItem*) { changeLanguage(); }, {0.5f, 0.5f}, ROW_FONT_SIZE, {20, 10});
    arrow->setPosition(right, top);
    languageArrow = add(arrow);

    std::string on = buttonText("on");
    std::string off = buttonText("off");
    // Makes one row of three items, the text and the two buttons, which all run the same handler.
    // The button pointers are passed by reference so that the row can fill in the page's members.
    auto switchRow = [&](const char* key, float y, void (MorePage::*handler)(), MenuItemSprite*& onButton,
                         MenuItemSprite*& offButton) {
        // Captures the handler by value because the callback outlives this function, unlike the
        // helper lambdas around it, which may capture locals by reference.
        MenuItem::Callback callback = [this, handler](MenuItem*) { (this->*handler)(); };
        MenuItem* row = rowLabel(text(SECTION, key), y, callback);
        RefPtr<MenuItemSprite> onItem = menu_parts::onOffButton(on, "button-on", callback);
        RefPtr<MenuItemSprite> offItem = menu_parts::onOffButton(off, "button-off", callback);
        // Both buttons take the same place, and updateSwitches() leaves just one of them visible.
        onItem->setPosition(right, y);
        offItem->setPosition(right, y);
        add(onItem);
        add(offItem);
        onButton = onItem.get();
        offButton = offItem.get();
        return row;
    };
    weatherRow = switchRow("weather-fx", top - ROW_SPACING, &MorePage::weatherFxSwitch, weatherOnButton,
                           weatherOffButton);
    musicRow =
        switchRow("music", top - 2 * ROW_SPACING, &MorePage::musicSwitch, musicOnButton, musicOffButton);
    soundRow =
        switchRow("sound-fx", top - 3 * ROW_SPACING, &MorePage::soundFxSwitch, soundOnButton, soundOffButton);
    colourBlindRow = switchRow("colour-blind", top - 4 * ROW_SPACING, &MorePage::colourBlindSwitch,
                               colourBlindOnButton, colourBlindOffButton);
    leftHandedRow = switchRow("left-handed", top - 5 * ROW_SPACING, &MorePage::leftHandedSwitch,
                              leftHandedOnButton, leftHandedOffButton);
    // Must come after the last switchRow(), since it uses all ten button pointers without testing
    // them for null.
    updateSwitches();

    // Left to right: about, credits, tutorial, the row centred on credits.
    auto bottomButton = [&](const char* key, MenuItem::Callback callback) {
        return InterfaceUtils::getButton(buttonText(key), 0, BUTTONS_Y, ROW_FONT_SIZE, std::move(callback),
                                         20, InterfaceUtils::TEXT_COLOR);
    };
    RefPtr<MenuItemLabel> credits = bottomButton("credits", [this](MenuItem*) { creditsBtnPress(); });
    RefPtr<MenuItemLabel> about = bottomButton("about", [this](MenuItem*) { aboutBtnPress(); });
    RefPtr<MenuItemLabel> tutorial = bottomButton("tutorial", [this](MenuItem*) { tutorialBtnPress(); });
    // The outer buttons are placed from the widths, which depend on the language, so all three are
    // made first at x 0. With a visible width of 1000, credits 200 wide, about 160 wide and a gap
    // of 20, about is centred at 500 - 100 - 80 - 20 = 300. Its right edge is then at 380, 20
    // short of the left edge of credits at 400.
    float c = credits->getContentSize().width;
    credits->setPosition(visible.width / 2, BUTTONS_Y);
    about->setPosition(visible.width / 2 - c / 2 - about->getContentSize().width / 2 - BUTTON_GAP, BUTTONS_Y);
    tutorial->setPosition(visible.width / 2 + c / 2 + tutorial->getContentSize().width / 2 + BUTTON_GAP,
                          BUTTONS_Y);
    aboutItem = add(about);
    creditsItem = add(credits);
    tutorialItem = add(tutorial);

    backItem = add(InterfaceUtils::getBackButton([this](MenuItem*) { backBtnPress(); }, buttonText("back")));

    // In the top-right corner, across from the back button: only when a game was received.
    receivedItem = nullptr;
    if (BestGames::newestReceived()) {
        RefPtr<MenuItemLabel> received = InterfaceUtils::getButton(
            AppLanguage::getInstance()->getString(Text::MainButtons::WATCH_RECEIVED), 0, 0, ROW_FONT_SIZE,
            [this](MenuItem*) { watchReceived(); }, 20, InterfaceUtils::TEXT_COLOR);
        // Half the width is taken off so that the right edge keeps its distance from the side
        // however long the translated text is.
        received->setPosition(visible.width - RECEIVED_EDGE - received->getContentSize().width / 2,
                              visible.height - RECEIVED_TOP);
        receivedItem = add(received);
    }

    // Kept in a member because the callbacks below read it long after start() has returned.
    links = MenuLinks::read().social;
    // Right of the title, the last icon LINKS_INSET in from the right edge.
    float x = visible.width - LINKS_INSET - LINK_SPACING * float(links.size() - 1);
    for (size_t i = 0; i < links.size(); ++i, x += LINK_SPACING) {
        RefPtr<Sprite> normal = pageSprite(MORE_SHEET, links[i].icon);
        RefPtr<Sprite> selected = pageSprite(MORE_SHEET, links[i].icon);
        normal->setScale(scale);
        selected->setScale(scale);
        // Pressed, the icon dims a little, so the finger sees it took.
        selected->setColor({200, 200, 200});
        // The index is captured by value, as the loop goes on changing i. Each callback looks up
        // its link when pressed, so links must keep its order and length while the page lives.
        RefPtr<MenuItemSprite> item = MenuItemSprite::create(normal.get(), selected.get(),
                                                             [this, i](MenuItem*) { linkPress(links[i]); });
        item->setPosition(x, visible.height - menu_parts::TITLE_DROP);
        linkItems.push_back(add(item));
    }

    addChild(menu.get());
}

void MorePage::updateSwitches()
{
    // Reads the settings afresh on each call, so a handler must store its new value before calling
    // this. Each pair is set from one value and its opposite, which keeps exactly one button
    // visible.
    const AppSound* sound = AppSound::getInstance();
    bool weather = StoredKeys::WEATHER_FX.get();
    soundOnButton->setVisible(sound->getSoundStatus());
    soundOffButton->setVisible(!sound->getSoundStatus());
    musicOnButton->setVisible(sound->getMusicStatus());
    musicOffButton->setVisible(!sound->getMusicStatus());
    weatherOnButton->setVisible(weather);
    weatherOffButton->setVisible(!weather);
    const bool colourBlind = StoredKeys::COLOUR_BLIND.get();
    colourBlindOnButton->setVisible(colourBlind);
    colourBlindOffButton->setVisible(!colourBlind);
    const bool leftHanded = StoredKeys::LEFT_HANDED.get();
    leftHandedOnButton->setVisible(leftHanded);
    leftHandedOffButton->setVisible(!leftHanded);
}

void MorePage::backBtnPress()
{
    menu_parts::pressSound();
    SceneControl::gotoScene(SCENE_START);
}

void MorePage::changeLanguage()
{
    menu_parts::pressSound();
    SceneControl::gotoScene(SCENE_LANGUAGE);
}

void MorePage::watchReceived()
{
    // Asked again and not remembered from start(), because the newest file changes once a refused
    // one has been set aside.
    std::optional<std::string> path = BestGames::newestReceived();
    if (!path) return;
    AppSound::getInstance()->playSound(Sound::BTN_PRESS);
    std::string error;
    // A file that does not load skips the block below and goes straight to being set aside, with
    // the error text passed to load().
    std::optional<GameRecording> recording = GameRecording::load(*path, error);
    if (recording) {
        // An empty text means that the recording fits. Only then is it opened, and when opening
        // succeeds the function returns with the file left in place.
        error = recording->checkFits();
        // Back here when it ends.
        if (error.empty() && Game::openRecording(*recording, Game::Playback::WATCH, [] {
                if (Game* game = AppData::getInstance()->currentGame) game->clearGame();
                SceneControl::gotoScene(SCENE_MORE);
            }))
            return;
        if (error.empty()) error = "its level cannot be shown";
    }
    // Refused files are set aside, so the next newest is offered next time.
    BestGames::setAside(*path, error);
    // The button stays while another received game is left and is hidden after the last one. The
    // next file is not opened until the player presses again.
    if (receivedItem) receivedItem->setVisible(BestGames::newestReceived().has_value());
}

void MorePage::aboutBtnPress()
{
    menu_parts::pressSound();
    SceneControl::gotoScene(SCENE_ABOUT);
}

void MorePage::creditsBtnPress()
{
    menu_parts::pressSound();
    SceneControl::gotoScene(SCENE_CREDITS);
}

void MorePage::tutorialBtnPress()
{
    menu_parts::pressSound();
    SceneControl::gotoScene(SCENE_TUTORIAL);
}

void MorePage::soundFxSwitch()
{
    AppSound* sound = AppSound::getInstance();
    sound->setSound(!sound->getSoundStatus());
    // After the change: switched on, the click is the first sound heard; switched off, silence.
    menu_parts::pressSound();
    updateSwitches();
    // The status is read after the change, so the event's number is the new state: 1 for on, 0 for
    // off.
    GoogleAnalyticsTracker::trackEvent("SETTINGS", "SOUND_FX", "on", sound->getSoundStatus() ? 1 : 0);
}

void MorePage::musicSwitch()
{
    AppSound* sound = AppSound::getInstance();
    sound->setMusic(!sound->getMusicStatus());
    // Whether this click is heard does not depend on the music setting just changed, as sound
    // effects have a switch of their own.
    menu_parts::pressSound();
    updateSwitches();
    GoogleAnalyticsTracker::trackEvent("SETTINGS", "MUSIC", "off", sound->getMusicStatus() ? 1 : 0);
}

void MorePage::weatherFxSwitch()
{
    menu_parts::pressSound();
    bool weather = !StoredKeys::WEATHER_FX.get();
    // Stored before the refresh, since updateSwitches() reads the key and would otherwise show the
    // old state.
    StoredKeys::WEATHER_FX.set(weather);
    updateSwitches();
    GoogleAnalyticsTracker::trackEvent("SETTINGS", "WEATHER_FX", "off", weather ? 1 : 0);
}

void MorePage::colourBlindSwitch()
{
    menu_parts::pressSound();
    // The new value is kept in a local so that the stored key and the event below are sure to
    // agree.
    const bool colourBlind = !StoredKeys::COLOUR_BLIND.get();
    StoredKeys::COLOUR_BLIND.set(colourBlind);
    updateSwitches();
    GoogleAnalyticsTracker::trackEvent("SETTINGS", "COLOUR_BLIND", "on", colourBlind ? 1 : 0);
}

void MorePage::leftHandedSwitch()
{
    menu_parts::pressSound();
    const bool leftHanded = !StoredKeys::LEFT_HANDED.get();
    // Only the stored key changes here; the layout of this page stays as it is, apart from the
    // pair of buttons.
    StoredKeys::LEFT_HANDED.set(leftHanded);
    updateSwitches();
    GoogleAnalyticsTracker::trackEvent("SETTINGS", "LEFT_HANDED", "on", leftHanded ? 1 : 0);
}

void MorePage::linkPress(const MenuLinks::SocialLink& link)
{
    menu_parts::pressSound();
    // The result is not looked at, so the event below counts presses, including those where the
    // opener refused the address.
    MenuLinks::open(link.url);
    GoogleAnalyticsTracker::trackEvent("SETTINGS", "LINK", link.id.c_str(), 0);
}

void MorePage::onKeyReleased(KeyCode key, Event*)
{
    // Does what the back button does, but without the click. Other keys are ignored.
    if (key == KeyCode::KEY_BACK) SceneControl::gotoScene(SCENE_START);
}
