/*
 * Builds the controls above the playfield once and then passes the playing scene's calls on to
 * them. start() creates the parts, hands them to the child list, which keeps them alive, and
 * remembers raw pointers to them. A part that could not be created leaves its pointer null, so the
 * forwarding methods test the pointer and do nothing without it. The hit tests only answer; acting
 * on a hit is the caller's part.
 */
#include "interface/GameInterface.h"

#include "app/InterfaceUtils.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"
#include "interface/GameScore.h"
#include "interface/GameSpeedControl.h"

using engine::RefPtr;

RefPtr<GameInterface> GameInterface::createGameInterface()
{
    RefPtr<GameInterface> interface = createWith<GameInterface>();
    if (!interface) return nullptr;
    interface->start();
    return interface;
}

void GameInterface::start()
{
    pauseTouchId = speedTouchId = -1;

    if (RefPtr<GameSpeedControl> control = GameSpeedControl::createGameSpeedControl()) {
        addChild(control);
        speedControl = control.get();
    }

    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    RefPtr<engine::Sprite> button = engine::Sprite::create();
    button->setContentSize(PAUSE_BUTTON_SIZE);
    // Anchored at its bottom right corner, so with a width of 150 the box runs from visible.width
    // - 150 to visible.width and from 0 up to 100.
    button->setAnchorPoint({1, 0});
    button->setPosition(visible.width, 0);
    RefPtr<engine::Label> icon = engine::Label::createWithTTF(PAUSE_GLYPH, InterfaceUtils::FONT, 50);
    if (icon) {
        icon->setAnchorPoint({1, 0.5f});
        icon->setHorizontalAlignment(engine::TextHAlignment::RIGHT);
        icon->enableOutline(engine::Color4B::BLACK, 3);
        // Relative to the button's own corner: the glyph's right edge ends 20 units short of the
        // button's 150.
        icon->setPosition(130, 30);
        button->addChild(icon);
        pauseIcon = icon.get();
    }
    addChild(button);
    pauseButton = button.get();

    if (RefPtr<GameScore> top = GameScore::createGameScore(GameScore::TOP_SCORE)) {
        addChild(top);
        topScore = top.get();
    }
    if (RefPtr<GameScore> current = GameScore::createGameScore(GameScore::CURRENT_SCORE)) {
        addChild(current);
        currentScore = current.get();
    }
}

void GameInterface::updatePlanesLanded(long n)
{
    if (currentScore) currentScore->setLandedPlanes(n);
}

void GameInterface::updateExtraCounter(long a, long b)
{
    if (currentScore) currentScore->setExtras(a, b);
}

bool GameInterface::clickInPause(engine::Vec2 point) const
{
    // The bounding box is in the parent's coordinates, that is the interface's, so the point must
    // be too. Without a button no point hits.
    return pauseButton && pauseButton->getBoundingBox().containsPoint(point);
}

bool GameInterface::clickInSpeedControl(engine::Vec2 point) const
{
    return speedControl && speedControl->getBoundingBox().containsPoint(point);
}

void GameInterface::speedControlTrigger(float time)
{
    if (speedControl) speedControl->click(time);
}

void GameInterface::warningTrigger()
{
    if (speedControl) speedControl->warningTrigger();
}

void GameInterface::reset()
{
    if (speedControl) speedControl->reset(false);
    if (topScore) topScore->reset();
    if (currentScore) currentScore->reset();
}

// Puts the pause glyph back even when dimming, which undoes showPlayIcon(). To show the play glyph
// over dimmed scores, call this first and showPlayIcon() afterwards.
void GameInterface::displayGameIcons(bool show)
{
    if (pauseIcon) {
        pauseIcon->setString(PAUSE_GLYPH);
        pauseIcon->setOpacity(show ? 255 : DIMMED_OPACITY);
    }
    if (currentScore) currentScore->setVisibility(show);
    if (topScore) topScore->setVisibility(show);
    if (speedControl) speedControl->displayIcons(show);
}

void GameInterface::showPlayIcon()
{
    if (!pauseIcon) return;
    pauseIcon->setOpacity(255);
    pauseIcon->setString(PLAY_GLYPH);
}
