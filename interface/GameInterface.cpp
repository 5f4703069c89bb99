/*
 * Creates the controls shown during play, hangs them on the edges of the view and passes the
 * game's news on to them. start() makes the children and calls layout() at the end; a resize calls
 * layout() again. A control that could not be created leaves its pointer null, and the later
 * methods test for that and carry on with the rest. The hit tests only answer whether a point is
 * inside; storing a finger in the touch ids is left to the caller.
 */
#include "interface/GameInterface.h"

#include "app/InterfaceUtils.h"
#include "app/StoredKeys.h"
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
    // Within this class only start() sets the touch ids; reset() leaves them as they are.
    pauseTouchId = speedTouchId = -1;

    if (RefPtr<GameSpeedControl> control = GameSpeedControl::createGameSpeedControl()) {
        addChild(control);
        speedControl = control.get();
    }

    RefPtr<engine::Sprite> button = engine::Sprite::create();
    // The button has no picture of its own, so this size is what gives clickInPause() an area to
    // test. It works even when the glyph could not be made.
    button->setContentSize(PAUSE_BUTTON_SIZE);
    RefPtr<engine::Label> icon = engine::Label::createWithTTF(PAUSE_GLYPH, InterfaceUtils::FONT, 50);
    if (icon) {
        icon->enableOutline(engine::Color4B::BLACK, 3);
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
    // Must follow the creation of the controls: layout() skips pointers that are still null, and a
    // control added later would stay unplaced.
    layout();
}

void GameInterface::layout()
{
    const engine::Rect view = engine::Director::getInstance()->getViewRect();
    const bool leftHanded = StoredKeys::LEFT_HANDED.get();
    if (pauseButton) {
        // The anchor changes sides together with the position, so the button always lies inside
        // the view. With a view from 0 to 960 it covers 810 to 960, or 0 to 150 when left-handed.
        pauseButton->setAnchorPoint({leftHanded ? 0.0f : 1.0f, 0});
        pauseButton->setPosition(leftHanded ? view.getMinX() : view.getMaxX(), 0);
    }
    if (pauseIcon) {
        // The glyph towards the screen's edge, under the thumb.
        pauseIcon->setAnchorPoint({leftHanded ? 0.0f : 1.0f, 0.5f});
        pauseIcon->setHorizontalAlignment(leftHanded ? engine::TextHAlignment::LEFT
                                                     : engine::TextHAlignment::RIGHT);
        // Measured from the button's lower left corner. Right-handed, the glyph's right edge is at
        // 150 - 20 = 130; left-handed, its left edge is at 20.
        pauseIcon->setPosition(leftHanded ? PAUSE_GLYPH_INSET : PAUSE_BUTTON_SIZE.width - PAUSE_GLYPH_INSET,
                               PAUSE_GLYPH_Y);
    }
    if (speedControl) speedControl->placeInView(leftHanded);
    if (topScore) topScore->placeInView();
    if (currentScore) currentScore->placeInView();
}

void GameInterface::onViewResized()
{
    layout();
    Sprite::onViewResized();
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
    // The bounding box is in the coordinates of the button's parent, which is this interface, so
    // the point is compared without conversion.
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

void GameInterface::displayGameIcons(bool show)
{
    if (pauseIcon) {
        // The pause glyph comes back for either value of show, only its opacity differs. To show
        // the play glyph over dimmed scores, call showPlayIcon() after displayGameIcons(false);
        // the other order would overwrite it.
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
