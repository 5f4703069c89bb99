/*
 * Builds the pause panel and turns its presses into calls on the game and on the sound settings.
 * Both settings have an ON and an OFF button at the same spot, and updateSoundButtons() shows the
 * one that matches AppSound. The overlay keeps no copy of the settings: a switch handler first
 * writes to AppSound, then has the buttons refreshed from it, then reports the change. The two
 * choices and the four switches share one menu, whose offset applies to the positions of them all.
 */
#include "interface/GameInterfacePause.h"

#include "app/AppData.h"
#include "app/AppLanguage.h"
#include "app/AppSound.h"
#include "app/GoogleAnalyticsTracker.h"
#include "app/InterfaceUtils.h"
#include "app/SoundNames.h"
#include "app/TextKeys.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemLabel.h"
#include "engine/ui/MenuItemSprite.h"
#include "interface/GameSession.h"
#include "interface/OverlayParts.h"

using engine::RefPtr;

namespace {

std::string text(const Text::Key& key)
{
    return AppLanguage::getInstance()->getString(key);
}

// A standard-style label of the overlay, anchored at its centre.
RefPtr<engine::Label> overlayLabel(const Text::Key& key, float fontSize)
{
    RefPtr<engine::Label> label = InterfaceUtils::getLabel(text(key), int(fontSize));
    label->setAnchorPoint({0.5f, 0.5f});
    return label;
}

// One face of a switch button: an empty node the size of the frame holding the frame and
// the text, and for the pressed face the selection halo over both.
RefPtr<engine::Node> switchFace(const std::string& caption, const std::string& frameName, bool pressed)
{
    // Without the frame there is no face, and so no button. setup() then keeps a null pointer for
    // it and leaves it out of the menu.
    RefPtr<engine::Sprite> picture = engine::Sprite::createWithSpriteFrameName(frameName);
    if (!picture) return nullptr;
    float scale = AppData::getInstance()->scale;
    picture->setScale(scale);
    // The content size does not include the sprite's scale, so it is applied here. The face itself
    // stays unscaled, which keeps the text at its own font size. A 200 by 80 frame at scale 0.5
    // gives a 100 by 40 face with its middle at (50, 20).
    engine::Size size = picture->getContentSize() * scale;
    engine::Vec2 middle(size.width / 2, size.height / 2);

    RefPtr<engine::Node> face = engine::Node::create();
    face->setContentSize(size);
    picture->setPosition(middle);
    face->addChild(picture);

    RefPtr<engine::Label> label = InterfaceUtils::getLabel(caption, int(GameInterfacePause::SWITCH_FONT_SIZE),
                                                           InterfaceUtils::TEXT_COLOR);
    label->enableShadow(InterfaceUtils::SHADOW_COLOR, {2, -2}, 0);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(middle.x, middle.y - 5);
    face->addChild(label);

    if (pressed) {
        // A missing halo frame is tolerated: the pressed face then looks like the normal one.
        if (RefPtr<engine::Sprite> halo =
                engine::Sprite::createWithSpriteFrameName(GameInterfacePause::SWITCH_HALO_FRAME)) {
            halo->setScale(scale);
            halo->setPosition(middle);
            face->addChild(halo);
        }
    }
    return face;
}

void playButtonSound()
{
    AppSound::getInstance()->playSound(Sound::BTN_PRESS);
}

} // namespace

RefPtr<GameInterfacePause> GameInterfacePause::createGameInterfacePause()
{
    RefPtr<GameInterfacePause> overlay = createWith<GameInterfacePause>();
    if (!overlay) return nullptr;
    overlay->setup();
    return overlay;
}

void GameInterfacePause::setup()
{
    setPosition(OverlayParts::screenCentre());
    // Added first, so that the heading, captions and buttons are drawn over it. If the panel
    // cannot be made, the rest of the overlay is still built.
    if (RefPtr<engine::Sprite> background = OverlayParts::panel()) addChild(background);

    RefPtr<engine::Label> heading = overlayLabel(Text::GameInterface::PAUSED, TITLE_FONT_SIZE);
    heading->setPosition(0, 130);
    addChild(heading);
    title = heading.get();

    RefPtr<engine::MenuItemLabel> menuItem =
        OverlayParts::choice(overlayLabel(Text::GameInterface::MENU, CHOICE_FONT_SIZE).get(),
                             [this](engine::MenuItem*) { menuPress(); });
    // Relative to the menu, which is moved to (0, -140) below. This choice ends up at (-200, -140)
    // from the overlay's centre and the resume choice at (180, -140).
    menuItem->setPosition(-200, 0);
    RefPtr<engine::MenuItemLabel> resumeItem =
        OverlayParts::choice(overlayLabel(Text::GameInterface::RESUME, CHOICE_FONT_SIZE).get(),
                             [this](engine::MenuItem*) { resumePress(); });
    resumeItem->setPosition(180, 0);
    // The members are plain pointers. Until addItem() below hands the items to the menu, the local
    // references keep them alive, so an early return in between would leave these members
    // dangling.
    menuLabel = menuItem.get();
    resumeLabel = resumeItem.get();

    RefPtr<engine::Label> soundCaption = overlayLabel(Text::GameInterface::SOUND_FX, CAPTION_FONT_SIZE);
    soundCaption->setPosition(-180, 20);
    addChild(soundCaption);
    RefPtr<engine::Label> musicCaption = overlayLabel(Text::GameInterface::MUSIC, CAPTION_FONT_SIZE);
    musicCaption->setPosition(185, 20);
    addChild(musicCaption);

    std::string on = text(Text::MainButtons::ON);
    std::string off = text(Text::MainButtons::OFF);
    RefPtr<engine::MenuItemSprite> soundOn =
        createOnOffButton(on, SWITCH_ON_FRAME, [this](engine::MenuItem*) { soundFxOff(); });
    RefPtr<engine::MenuItemSprite> soundOff =
        createOnOffButton(off, SWITCH_OFF_FRAME, [this](engine::MenuItem*) { soundFxOn(); });
    RefPtr<engine::MenuItemSprite> musicOnItem =
        createOnOffButton(on, SWITCH_ON_FRAME, [this](engine::MenuItem*) { musicOff(); });
    RefPtr<engine::MenuItemSprite> musicOffItem =
        createOnOffButton(off, SWITCH_OFF_FRAME, [this](engine::MenuItem*) { musicOn(); });
    soundOnButton = soundOn.get();
    soundOffButton = soundOff.get();
    musicOnButton = musicOnItem.get();
    musicOffButton = musicOffItem.get();
    // Both buttons of a pair get the same place. The menu's offset turns 110 into -30, which is 50
    // below the captions at 20; the captions are children of the overlay and not of the menu.
    for (engine::MenuItemSprite* item : {soundOnButton, soundOffButton})
        if (item) item->setPosition(-180, 110);
    for (engine::MenuItemSprite* item : {musicOnButton, musicOffButton})
        if (item) item->setPosition(180, 110);
    // Hides one button of each pair before the overlay is first shown; otherwise ON and OFF would
    // lie on top of each other.
    updateSoundButtons();

    RefPtr<engine::Menu> choices = engine::Menu::create();
    // The list's type is spelled out because it mixes label items and sprite items, from which the
    // compiler could not deduce a common type. Switches that could not be created are skipped.
    for (engine::MenuItem* item : std::initializer_list<engine::MenuItem*>{
             menuLabel, resumeLabel, soundOnButton, soundOffButton, musicOnButton, musicOffButton})
        if (item) choices->addItem(item);
    choices->setPosition(0, -140);
    addChild(choices);
    menu = choices.get();
}

RefPtr<engine::MenuItemSprite> GameInterfacePause::createOnOffButton(const std::string& text,
                                                                     const std::string& spriteFrameName,
                                                                     engine::MenuItem::Callback handler)
{
    RefPtr<engine::Node> normal = switchFace(text, spriteFrameName, false);
    RefPtr<engine::Node> pressed = switchFace(text, spriteFrameName, true);
    // Testing the normal face is enough for a missing frame, since both faces are built from the
    // same one.
    if (!normal) return nullptr;
    return engine::MenuItemSprite::create(normal.get(), pressed.get(), std::move(handler));
}

void GameInterfacePause::updateSoundButtons()
{
    AppSound* sound = AppSound::getInstance();
    bool effects = sound->getSoundStatus();
    bool music = sound->getMusicStatus();
    // The two buttons of a pair get opposite values from one reading, so they are never both
    // visible or both hidden. With effects on and music off, soundOnButton and musicOffButton
    // show.
    if (soundOnButton) soundOnButton->setVisible(effects);
    if (soundOffButton) soundOffButton->setVisible(!effects);
    if (musicOnButton) musicOnButton->setVisible(music);
    if (musicOffButton) musicOffButton->setVisible(!music);
}

void GameInterfacePause::menuPress()
{
    playButtonSound();
    // With no running game the press only makes its sound.
    if (GameSession* game = GameSession::running()) game->leaveGame();
}

void GameInterfacePause::resumePress()
{
    playButtonSound();
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    // Resuming removes this overlay: it stays alive until the call returns.
    RefPtr<GameInterfacePause> self(this);
    // The child is looked up by tag and then checked by type. If there is no such child, or it is
    // not a GameSession, the cast gives null and the overlay stays.
    if (auto* game = dynamic_cast<GameSession*>(scene->getChildByTag(GameSession::GAME_TAG)))
        game->resumeGame();
}

void GameInterfacePause::soundFxOff()
{
    // The click is requested while the effects are still switched on; the next call turns them
    // off.
    playButtonSound();
    AppSound::getInstance()->setSound(false);
    // Has to come after setSound(), because the buttons are set from what AppSound reports. In the
    // other order they would go on showing the old setting.
    updateSoundButtons();
    // Both handlers of a setting report under the same action name; the label and the number carry
    // the new state, "off" with 0 and "on" with 1.
    GoogleAnalyticsTracker::trackEvent("SETTINGS", "SOUND_FX", "off", 0);
}

void GameInterfacePause::soundFxOn()
{
    playButtonSound();
    AppSound::getInstance()->setSound(true);
    updateSoundButtons();
    GoogleAnalyticsTracker::trackEvent("SETTINGS", "SOUND_FX", "on", 1);
}

void GameInterfacePause::musicOff()
{
    playButtonSound();
    AppSound::getInstance()->setMusic(false);
    updateSoundButtons();
    GoogleAnalyticsTracker::trackEvent("SETTINGS", "MUSIC", "off", 0);
}

void GameInterfacePause::musicOn()
{
    playButtonSound();
    AppSound::getInstance()->setMusic(true);
    // Swaps the pair in place: the OFF button just pressed disappears and the ON button takes its
    // spot, so a second press there calls musicOff().
    updateSoundButtons();
    GoogleAnalyticsTracker::trackEvent("SETTINGS", "MUSIC", "on", 1);
}
