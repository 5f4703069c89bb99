#pragma once

#include "engine/base/Math.h"
#include "engine/input/KeyCode.h"

#include <SDL_events.h>

#include <cstdint>
#include <map>
#include <utility>

namespace engine {

class Platform;

// Turns SDL's events into what the engine understands and hands them to a Platform.
//
// Fingers: the left mouse button is a finger (down, moves while down, up); each
// touch-screen finger is one too. Fingers get the smallest number not held by another
// finger that is down, so the mouse alone is always finger 0 and the first finger of
// a touch screen too. The mouse events SDL makes up from touches are ignored (the
// touches themselves count).
//
// Coordinates: mouse positions are window points, finger positions fractions of the
// window; both become drawable pixels (points × drawable ÷ window, which differ on a
// high-density desktop) and then design units through the director (y up).
//
// Keys: Escape, Backspace and the Android back key are the device's back key; F1 and
// the Menu (or Application) key its menu key; the others are reported as the engine's
// key codes. Auto-repeats are dropped: a held key is pressed once.
//
// Window: minimised, hidden or unfocused → background; restored, shown or focused →
// foreground (the platform lets each change through once, whichever event reports it
// first). The same for the mobile events SDL_APP_WILLENTERBACKGROUND and
// SDL_APP_DIDENTERFOREGROUND.
class SdlEventTranslator {
public:
    enum class Outcome {
        NONE,
        RESIZED, // the window changed size: the caller updates the frame size
        QUIT,    // the window was closed or the app asked to quit
    };

    explicit SdlEventTranslator(Platform& platform);

    // The window's size in points and its drawable's in pixels, for the coordinate
    // conversion.
    void setGeometry(Size windowPoints, Size drawablePixels);
    Outcome handle(const SDL_Event& event);

    static KeyCode keyFromSdl(SDL_Keycode key);
    // Fingers down now (the mouse included while its button is held).
    size_t getFingersDown() const { return fingers_.size() + (mouseFinger_ >= 0 ? 1 : 0); }

private:
    using FingerKey = std::pair<int64_t, int64_t>; // touch device, finger
    Vec2 toDesign(Vec2 pixels) const;
    Vec2 fromWindowPoints(float x, float y) const;
    Vec2 fromFraction(float x, float y) const;
    int freeFingerNumber() const;
    void handleWindowEvent(const SDL_WindowEvent& event, Outcome& outcome);
    void handleFinger(const SDL_TouchFingerEvent& event);
    void handleMouse(const SDL_Event& event);
    void handleKey(const SDL_KeyboardEvent& event);

    Platform& platform_;
    Size window_{1, 1};
    Size drawable_{1, 1};
    int mouseFinger_ = -1;
    std::map<FingerKey, int> fingers_;
};

} // namespace engine
