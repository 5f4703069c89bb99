/*
 * Turns clicks into normal, double or locked double speed and shows the outcome with corner glyphs
 * and briefly flashed pictures. click() sorts clicks by the time between them; the handlers call
 * setSpeed() and then updateIcon(), in that order because the icons are chosen from the new
 * values. The speed itself lives in Playfield's static factors, while `state` tells the plain fast
 * speed from the locked one.
 */
#include "interface/GameSpeedControl.h"

#include "app/AppData.h"
#include "app/InterfaceUtils.h"
#include "engine/actions/Actions.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"
#include "objects/Playfield.h"

using engine::RefPtr;

namespace {

constexpr engine::Color3B MARK_COLOR{226, 226, 226};

// The glyphs share one font, size and position, so the fast and lock marks are drawn at the same
// spot as the base glyph.
RefPtr<engine::Label> glyph(const char* text)
{
    RefPtr<engine::Label> label =
        engine::Label::createWithTTF(text, InterfaceUtils::FONT, GameSpeedControl::GLYPH_SIZE);
    if (!label) return nullptr;
    label->setAnchorPoint({0, 0.5f});
    label->setHorizontalAlignment(engine::TextHAlignment::LEFT);
    label->enableOutline(engine::Color4B::BLACK, 3);
    label->setPosition(GameSpeedControl::GLYPH_INSET, GameSpeedControl::GLYPH_Y);
    return label;
}

} // namespace

RefPtr<GameSpeedControl> GameSpeedControl::createGameSpeedControl()
{
    RefPtr<GameSpeedControl> control = createWith<GameSpeedControl>();
    if (!control) return nullptr;
    control->fadeDuration = 1.0f;
    control->indicatorOpacity = 90;
    control->doubleClickInterval = 0.3f;
    control->start();
    return control;
}

void GameSpeedControl::start()
{
    lastClickTime = 0;
    state = SPEED_NORMAL;

    RefPtr<engine::Label> base = glyph("\xc2\xac"); // ¬
    RefPtr<engine::Label> fast = glyph("\xc6\x92"); // ƒ
    RefPtr<engine::Label> lock = glyph("\xc3\xb8"); // ø
    if (fast) fast->setTextColor({MARK_COLOR.r, MARK_COLOR.g, MARK_COLOR.b, 255});
    if (lock) lock->setTextColor({MARK_COLOR.r, MARK_COLOR.g, MARK_COLOR.b, 255});
    baseGlyph = base.get();
    fastGlyph = fast.get();
    lockGlyph = lock.get();
    // Passing false sets just the glyphs' visibility; the pictures are created further down.
    updateIcon(false);

    setContentSize({150, 100});
    setPosition(0, 0);
    setAnchorPoint({0, 0});
    // The members are raw pointers, so the glyphs must become children before the local references
    // end.
    for (engine::Label* label : {baseGlyph, fastGlyph, lockGlyph})
        if (label) addChild(label);

    float scale = AppData::getInstance()->scale;
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    RefPtr<engine::Sprite> holder = engine::Sprite::create();
    holder->setPosition(visible.width / 2, visible.height / 2);
    auto picture = [&](const char* frame) -> engine::Sprite* {
        RefPtr<engine::Sprite> sprite = engine::Sprite::createWithSpriteFrameName(frame);
        if (!sprite) return nullptr;
        sprite->setVisible(false);
        holder->addChild(sprite);
        return sprite.get();
    };
    fastForwardImage = picture("speed-interface-fast-forward");
    warningImage = picture("speed-interface-warning");
    lockImage = picture("speed-interface-lock");
    playImage = picture("speed-interface-play");
    for (engine::Sprite* mark : {warningImage, lockImage}) {
        if (!mark) continue;
        mark->setColor(MARK_COLOR);
        // The holder is scaled by `scale`, so dividing by it here keeps the shift at 20 units: at
        // scale 2, -10 in the holder is -20 outside it.
        mark->setPositionX(-20 / scale);
    }
    // An invisible holder: its pictures show with their own opacity.
    holder->setCascadeOpacityEnabled(false);
    holder->setOpacity(0);
    holder->setScale(scale);
    addChild(holder);
    indicator = holder.get();
}

void GameSpeedControl::placeInView(bool rightCorner)
{
    const engine::Rect view = engine::Director::getInstance()->getViewRect();
    const float width = getContentSize().width;
    // With a view reaching to x = 1000 and a width of 150, the right corner puts the control at x
    // = 850.
    setPosition(rightCorner ? view.getMaxX() - width : view.getMinX(), 0);
    for (engine::Label* label : {baseGlyph, fastGlyph, lockGlyph}) {
        if (!label) continue;
        label->setAnchorPoint({rightCorner ? 1.0f : 0.0f, 0.5f});
        label->setHorizontalAlignment(rightCorner ? engine::TextHAlignment::RIGHT
                                                  : engine::TextHAlignment::LEFT);
        label->setPosition(rightCorner ? width - GLYPH_INSET : GLYPH_INSET, GLYPH_Y);
    }
    // The holder is a child, so the control's position is subtracted to land on the view's centre:
    // 500 - 850 = -350 in that example. This has to follow setPosition() above.
    if (indicator) indicator->setPosition(engine::Vec2(view.getMidX(), view.getMidY()) - getPosition());
}

// A click acts at once instead of waiting for a possible second one. With an interval of 0.3,
// clicks at 10.0 and 10.2 run singleClick() and then doubleClick(); a gap of exactly the interval
// counts as single.
void GameSpeedControl::click(float time)
{
    float d = time - lastClickTime;
    lastClickTime = time;
    if (d < doubleClickInterval)
        doubleClick();
    else
        singleClick(time);
}

void GameSpeedControl::setSpeed(int newState, double gameSpeed)
{
    state = newState;
    Playfield::GAME_SPEED_FAKTOR = gameSpeed;
    // The planes' factor is a product, so it must be renewed whenever the game factor changes: a
    // level factor of 1.5 at double speed gives 3.0.
    Playfield::PLANES_SPEED_FAKTOR = Playfield::GAME_SPEED_FAKTOR * Playfield::LEVEL_SPEED_FAKTOR;
}

void GameSpeedControl::singleClick(float)
{
    // The values set here, 1.0 and 2.0, are exact as doubles, so == works. From either fast state,
    // locked or not, a single click goes back to normal.
    if (Playfield::GAME_SPEED_FAKTOR == 1.0)
        setSpeed(SPEED_FAST, 2.0);
    else
        setSpeed(SPEED_NORMAL, 1.0);
    updateIcon(true);
}

void GameSpeedControl::doubleClick()
{
    // Sets a fixed state rather than toggling, because the first click of the pair has already
    // changed the speed. From locked, that click goes to normal and this one locks again.
    setSpeed(SPEED_FAST_LOCKED, 2.0);
    updateIcon(true);
}

void GameSpeedControl::warningTrigger()
{
    // A warning ends just the plain fast speed; the locked one carries on through it.
    if (state != SPEED_FAST) return;
    setSpeed(SPEED_NORMAL, 1.0);
    updateIcon(true);
}

void GameSpeedControl::reset(bool animate)
{
    setSpeed(SPEED_NORMAL, 1.0);
    updateIcon(animate);
    // Forgets the last click, so that the next one is not paired with a click from before the
    // reset.
    lastClickTime = 0;
}

void GameSpeedControl::updateIcon(bool animate)
{
    if (lockGlyph) lockGlyph->setVisible(state == SPEED_FAST_LOCKED);
    if (fastGlyph) fastGlyph->setVisible(state == SPEED_FAST);
    if (!animate) return;

    engine::Sprite* pictures[] = {fastForwardImage, warningImage, lockImage, playImage};
    // Fades still running from an earlier change are stopped first, or they would go on altering
    // the opacity of the new flash.
    for (engine::Sprite* picture : pictures)
        if (picture) picture->stopAllActions();
    auto flash = [this](engine::Sprite* picture) {
        if (!picture) return;
        // The previous fade left the picture at opacity 0, so the starting value is restored
        // before fading again.
        picture->setOpacity(indicatorOpacity);
        picture->runAction(engine::FadeOut::create(fadeDuration));
    };
    if (Playfield::GAME_SPEED_FAKTOR != 2.0) {
        for (engine::Sprite* picture : pictures)
            if (picture) picture->setVisible(picture == playImage);
        flash(playImage);
        return;
    }
    if (playImage) playImage->setVisible(false);
    if (fastForwardImage) fastForwardImage->setVisible(true);
    // The fast-forward picture appears with one companion: the lock when locked, the warning when
    // not. The fade also runs on the hidden one, without showing.
    if (lockImage) lockImage->setVisible(state == SPEED_FAST_LOCKED);
    if (warningImage) warningImage->setVisible(state == SPEED_FAST);
    flash(fastForwardImage);
    flash(lockImage);
    flash(warningImage);
}

void GameSpeedControl::displayIcons(bool show)
{
    // Changes opacity alone; which glyphs are visible stays with updateIcon().
    uint8_t opacity = show ? 255 : 50;
    for (engine::Label* label : {baseGlyph, fastGlyph, lockGlyph})
        if (label) label->setOpacity(opacity);
}
