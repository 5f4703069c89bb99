/*
 * Builds the rating request from a panel, two text lines and a two-button menu, and carries out
 * the player's answer. Both buttons run a callback holding the raw `this`, and both answers go
 * through removeRate(), which takes the node off its parent and then asks the running GameSession
 * for the game-over overlay. The answer methods hold a reference of their own, since leaving the
 * parent can drop the last one held elsewhere.
 */
#include "interface/GameInterfaceRate.h"

#include "app/AppData.h"
#include "app/AppLanguage.h"
#include "app/AppSound.h"
#include "app/GoogleAnalyticsTracker.h"
#include "app/InterfaceUtils.h"
#include "app/SoundNames.h"
#include "app/TextKeys.h"
#include "engine/platform/Device.h"
#include "engine/render/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemLabel.h"
#include "interface/GameSession.h"
#include "interface/OverlayParts.h"

using engine::RefPtr;

namespace {

std::string text(const Text::Key& key)
{
    return AppLanguage::getInstance()->getString(key);
}

} // namespace

RefPtr<GameInterfaceRate> GameInterfaceRate::createGameInterfaceRate()
{
    RefPtr<GameInterfaceRate> overlay = createWith<GameInterfaceRate>();
    if (!overlay) return nullptr;
    overlay->setup();
    return overlay;
}

std::string GameInterfaceRate::storeURL()
{
    // The conversion to std::string comes first because two C strings cannot be joined with +.
    return std::string(STORE_PAGE) + PACKAGE_ID;
}

void GameInterfaceRate::setup()
{
    setPosition(OverlayParts::screenCentre());
    // Without a panel picture the request still gets its texts and buttons, so it can be answered.
    if (RefPtr<engine::Sprite> background = OverlayParts::panel()) addChild(background);

    struct Line {
        Text::Key key;
        float y;
    };
    for (Line line :
         {Line{Text::GameInterface::RATE_LIKE, 90}, Line{Text::GameInterface::RATE_REQUEST, -30}}) {
        RefPtr<engine::Label> label = InterfaceUtils::getLabel(text(line.key), int(TEXT_FONT_SIZE));
        label->setAnchorPoint({0.5f, 0.5f});
        label->setHorizontalAlignment(engine::TextHAlignment::CENTER);
        label->setVerticalAlignment(engine::TextVAlignment::CENTER);
        label->setPosition(0, line.y);
        addChild(label);
    }

    const engine::Size margin{20, 20};
    RefPtr<engine::MenuItemLabel> yes = InterfaceUtils::getLabelButton(
        text(Text::GameInterface::RATE_YES), [this](engine::MenuItem*) { rateYes(); }, {0, 0.5f},
        BUTTON_FONT_SIZE, margin);
    yes->setPosition(-280, 0);
    RefPtr<engine::MenuItemLabel> no = InterfaceUtils::getLabelButton(
        text(Text::GameInterface::RATE_NO), [this](engine::MenuItem*) { rateNo(); }, {1, 0.5f},
        BUTTON_FONT_SIZE, margin);
    no->setPosition(280, 0);
    RefPtr<engine::Menu> menu = engine::Menu::create({yes.get(), no.get()});
    menu->setPosition(0, -140);
    addChild(menu);
}

void GameInterfaceRate::rateYes()
{
    // Keeps the node alive to the end of the method; removeRate()'s own reference is gone when
    // that call returns.
    RefPtr<GameInterfaceRate> self(this);
    removeRate();
    AppSound::getInstance()->playSound(Sound::BTN_PRESS);
    // A store page that cannot be opened is only a line on stderr: the game-over overlay
    // is already up.
    engine::Device::openURL(storeURL());
    // Both answers send the same event and differ in the last value: 1 for yes, 0 for no.
    GoogleAnalyticsTracker::trackEvent("SETTINGS", "LINK", "rate", 1);
}

void GameInterfaceRate::rateNo()
{
    RefPtr<GameInterfaceRate> self(this);
    removeRate();
    AppSound::getInstance()->playSound(Sound::BTN_PRESS);
    GoogleAnalyticsTracker::trackEvent("SETTINGS", "LINK", "rate", 0);
}

void GameInterfaceRate::removeRate()
{
    // The request leaves its parent before the game-over overlay goes there.
    RefPtr<GameInterfaceRate> self(this);
    removeFromParent();
    // With no running game the request just goes away and nothing replaces it.
    if (GameSession* game = GameSession::running()) game->showGameOverInterface();
}
