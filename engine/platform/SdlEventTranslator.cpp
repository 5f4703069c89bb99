/*
 * Sorts SDL events by type and turns them into touch, key and background or foreground calls on
 * the platform. Only quitting and resizing go back to the caller, as an Outcome, since the
 * translator acts on neither itself. Mouse and touch screen share one set of finger numbers, held
 * in mouseFinger_ and fingers_ from press to release. Positions depend on the sizes last given to
 * setGeometry(), so these must be current before pointer events are handled.
 */
#include "engine/platform/SdlEventTranslator.h"

#include "engine/platform/Platform.h"
#include "engine/scene/Director.h"

#include <SDL_touch.h>

#include <set>

namespace engine {

SdlEventTranslator::SdlEventTranslator(Platform& platform) : platform_(platform) {}

// To be called again after a RESIZED outcome, or positions go on being scaled by the old sizes.
// Before the first call both sizes are 1 by 1, which leaves mouse points unscaled.
void SdlEventTranslator::setGeometry(Size windowPoints, Size drawablePixels)
{
    window_ = windowPoints;
    drawable_ = drawablePixels;
}

Vec2 SdlEventTranslator::toDesign(Vec2 pixels) const
{
    return Director::getInstance()->convertToDesign(pixels);
}

Vec2 SdlEventTranslator::fromWindowPoints(float x, float y) const
{
    // With a window 800 points wide and a drawable of 1600 pixels, sx is 2 and x = 100 becomes
    // pixel 200. A window without a size gets the factor 1 instead of a division by zero.
    float sx = window_.width > 0 ? drawable_.width / window_.width : 1;
    float sy = window_.height > 0 ? drawable_.height / window_.height : 1;
    return toDesign(Vec2(x * sx, y * sy));
}

Vec2 SdlEventTranslator::fromFraction(float x, float y) const
{
    // SDL gives touch positions as fractions, so the window's size in points plays no part: x =
    // 0.5 on a 1600 pixel drawable is pixel 800.
    return toDesign(Vec2(x * drawable_.width, y * drawable_.height));
}

int SdlEventTranslator::freeFingerNumber() const
{
    // Gathers the numbers in use and counts up from 0 to the first gap: with 0 and 2 held the
    // result is 1. The caller stores the number itself; nothing is reserved here.
    std::set<int> used;
    if (mouseFinger_ >= 0) used.insert(mouseFinger_);
    for (const auto& [key, number] : fingers_)
        used.insert(number);
    int n = 0;
    while (used.count(n))
        ++n;
    return n;
}

SdlEventTranslator::Outcome SdlEventTranslator::handle(const SDL_Event& event)
{
    Outcome outcome = Outcome::NONE;
    switch (event.type) {
    case SDL_QUIT:
        outcome = Outcome::QUIT;
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        platform_.enterBackground();
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        platform_.enterForeground();
        break;
    case SDL_WINDOWEVENT:
        handleWindowEvent(event.window, outcome);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
        handleMouse(event);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        handleFinger(event.tfinger);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        handleKey(event.key);
        break;
    default:
        break;
    }
    return outcome;
}

void SdlEventTranslator::handleWindowEvent(const SDL_WindowEvent& event, Outcome& outcome)
{
    switch (event.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
    case SDL_WINDOWEVENT_FOCUS_LOST:
        platform_.enterBackground();
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        platform_.enterForeground();
        break;
    // SDL sends SIZE_CHANGED for a resize by the user and for one made through its API, so
    // SDL_WINDOWEVENT_RESIZED needs no case of its own.
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        outcome = Outcome::RESIZED;
        break;
    case SDL_WINDOWEVENT_CLOSE:
        outcome = Outcome::QUIT;
        break;
    default:
        break;
    }
}

void SdlEventTranslator::handleMouse(const SDL_Event& event)
{
    if (event.type == SDL_MOUSEMOTION) {
        // Movement without the left button held is no finger, so hovering is dropped.
        if (event.motion.which == SDL_TOUCH_MOUSEID || mouseFinger_ < 0) return;
        platform_.touchMoved(mouseFinger_, fromWindowPoints(float(event.motion.x), float(event.motion.y)));
        return;
    }
    const SDL_MouseButtonEvent& b = event.button;
    // Other buttons are ignored for press and release alike, so letting go of the right button
    // does not lift the finger held by the left.
    if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT) return;
    Vec2 at = fromWindowPoints(float(b.x), float(b.y));
    if (event.type == SDL_MOUSEBUTTONDOWN) {
        // A press without its release (the release went to another window) ends the
        // old finger first.
        if (mouseFinger_ >= 0) platform_.touchEnded(mouseFinger_, at);
        // Cleared before asking for a number, or the old press would still count as held: a stale
        // 0 would make the new finger 1.
        mouseFinger_ = -1;
        mouseFinger_ = freeFingerNumber();
        platform_.touchBegan(mouseFinger_, at);
    } else if (mouseFinger_ >= 0) {
        int finger = mouseFinger_;
        // Cleared before the call, so getFingersDown() already leaves this finger out while
        // touchEnded() runs.
        mouseFinger_ = -1;
        platform_.touchEnded(finger, at);
    }
}

void SdlEventTranslator::handleFinger(const SDL_TouchFingerEvent& event)
{
    // The touch device is part of the key, so equal finger ids on two devices stay apart.
    FingerKey key{int64_t(event.touchId), int64_t(event.fingerId)};
    Vec2 at = fromFraction(event.x, event.y);
    auto found = fingers_.find(key);
    if (event.type == SDL_FINGERDOWN) {
        // A second down for a finger still held ends the first touch and erases it, which frees
        // its number for the new one.
        if (found != fingers_.end()) {
            platform_.touchEnded(found->second, at);
            fingers_.erase(found);
        }
        int number = freeFingerNumber();
        fingers_[key] = number;
        platform_.touchBegan(number, at);
        return;
    }
    // A move or release whose press was not seen has no number and is dropped, so the platform
    // gets no touch that did not begin.
    if (found == fingers_.end()) return;
    int number = found->second;
    if (event.type == SDL_FINGERMOTION) {
        platform_.touchMoved(number, at);
    } else {
        // The number was copied above because erasing makes `found` invalid.
        fingers_.erase(found);
        platform_.touchEnded(number, at);
    }
}

void SdlEventTranslator::handleKey(const SDL_KeyboardEvent& event)
{
    if (event.repeat) return;
    KeyCode key = keyFromSdl(event.keysym.sym);
    if (event.type == SDL_KEYDOWN)
        platform_.keyPressed(key);
    else
        platform_.keyReleased(key);
}

KeyCode SdlEventTranslator::keyFromSdl(SDL_Keycode key)
{
    // Relies on both SDL and KeyCode numbering the letters consecutively: SDLK_c is 2 past SDLK_a
    // and so gives KEY_A + 2. The digit and function key lines need the same of their ranges.
    if (key >= SDLK_a && key <= SDLK_z) return KeyCode(int(KeyCode::KEY_A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return KeyCode(int(KeyCode::KEY_0) + (key - SDLK_0));
    // The range starts at F2 because F1 is the menu key in the switch below.
    if (key >= SDLK_F2 && key <= SDLK_F12) return KeyCode(int(KeyCode::KEY_F2) + (key - SDLK_F2));
    switch (key) {
    case SDLK_ESCAPE:
    case SDLK_BACKSPACE:
    case SDLK_AC_BACK:
        return KeyCode::KEY_BACK;
    case SDLK_F1:
    case SDLK_MENU:
    case SDLK_APPLICATION:
        return KeyCode::KEY_MENU;
    case SDLK_TAB:
        return KeyCode::KEY_TAB;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return KeyCode::KEY_ENTER;
    case SDLK_SPACE:
        return KeyCode::KEY_SPACE;
    case SDLK_PAUSE:
        return KeyCode::KEY_PAUSE;
    case SDLK_DELETE:
        return KeyCode::KEY_DELETE;
    case SDLK_HOME:
        return KeyCode::KEY_HOME;
    case SDLK_END:
        return KeyCode::KEY_END;
    case SDLK_PAGEUP:
        return KeyCode::KEY_PAGE_UP;
    case SDLK_PAGEDOWN:
        return KeyCode::KEY_PAGE_DOWN;
    case SDLK_LEFT:
        return KeyCode::KEY_LEFT_ARROW;
    case SDLK_RIGHT:
        return KeyCode::KEY_RIGHT_ARROW;
    case SDLK_UP:
        return KeyCode::KEY_UP_ARROW;
    case SDLK_DOWN:
        return KeyCode::KEY_DOWN_ARROW;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
        return KeyCode::KEY_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
        return KeyCode::KEY_CTRL;
    case SDLK_LALT:
    case SDLK_RALT:
        return KeyCode::KEY_ALT;
    case SDLK_PLUS:
    case SDLK_KP_PLUS:
        return KeyCode::KEY_PLUS;
    case SDLK_MINUS:
    case SDLK_KP_MINUS:
        return KeyCode::KEY_MINUS;
    default:
        return KeyCode::KEY_OTHER;
    }
}

} // namespace engine
