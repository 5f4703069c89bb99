/*
 * Feeds handmade SDL events to an SdlEventTranslator and compares what reaches the platform with
 * the expected touches, keys and lifecycle changes. An event goes from feed() through handle()
 * into a launched HeadlessPlatform, whose observer appends it to seen, while the app records what
 * it is told in heard and calls. The builders at the top fill in the fields SDL would set for one
 * kind of event. handle() also returns an Outcome: NONE for ordinary input, QUIT or RESIZED for
 * what the loop has to act on.
 */
#include "engine/platform/SdlEventTranslator.h"

#include "RecordingApp.h"

#include "engine/platform/HeadlessPlatform.h"
#include "support/DirectorFixture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using engine::KeyCode;
using engine::PlatformEvent;
using engine::SdlEventTranslator;
using Kind = engine::PlatformEvent::Kind;
using wexmoor::test::RecordingApp;

namespace {

// Places are in window points with y counted down from the top, as SDL reports them. The mouse id
// in which is SDL_TOUCH_MOUSEID when SDL made the event from a touch.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0)
{
    SDL_Event e{};
    e.type = type;
    e.button.x = x;
    e.button.y = y;
    e.button.button = button;
    e.button.which = which;
    return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0)
{
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    return e;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y)
{
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 7;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// SDL sets repeat on the extra SDL_KEYDOWN events it sends while a key is held.
SDL_Event key(Uint32 type, SDL_Keycode sym, bool repeat = false)
{
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// Window events share one type, so what happened to the window is told by the sub-type in
// window.event.
SDL_Event window(Uint8 what)
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

SDL_Event plain(Uint32 type)
{
    SDL_Event e{};
    e.type = type;
    return e;
}

// A drawable of 1920 × 1280 pixels in a window of 960 × 640 points (a desktop that
// doubles pixels): two pixels per design unit.
class SdlEventTranslatorTest : public test::DirectorFixture {
protected:
    // The platform is launched before the observer is set, so seen holds nothing from the launch.
    // setGeometry() takes the window in points, then the drawable in pixels. 960 points are 1920
    // pixels, and those are 960 design units, so x keeps its number and y becomes 640 − y.
    void SetUp() override
    {
        test::DirectorFixture::SetUp();
        engine::Platform::Config config;
        config.width = 1920;
        config.height = 1280;
        config.graphics = false;
        platform = std::make_unique<engine::HeadlessPlatform>(app, config);
        ASSERT_TRUE(platform->launch());
        platform->setEventObserver([this](const PlatformEvent& e) { seen.push_back(e); });
        translator = std::make_unique<SdlEventTranslator>(*platform);
        translator->setGeometry({960, 640}, {1920, 1280});
    }
    void TearDown() override
    {
        // Reverse order of SetUp(): the translator was built on the platform, and the platform
        // runs on what the base class set up.
        translator.reset();
        platform.reset();
        test::DirectorFixture::TearDown();
    }

    // Events that should yield QUIT or RESIZED can't go through here, since an outcome other than
    // NONE fails the test.
    void feed(const std::vector<SDL_Event>& events)
    {
        for (const auto& e : events)
            EXPECT_EQ(translator->handle(e), SdlEventTranslator::Outcome::NONE);
    }

    // Declared before the platform that is built on it: members are destroyed in reverse order, so
    // the app outlives it.
    RecordingApp app;
    std::unique_ptr<engine::HeadlessPlatform> platform;
    std::unique_ptr<SdlEventTranslator> translator;
    std::vector<PlatformEvent> seen;
};

} // namespace

// A press at (100, 40) from the top becomes (100, 640 − 40 = 600), and the release at y 60 gives
// 580. Motion counts only between the left button's press and release; the right button's press in
// between neither starts a second touch nor ends the first.
TEST_F(SdlEventTranslatorTest, the_left_mouse_button_is_finger_0_in_design_units)
{
    feed({
        mouseMotion(5, 5), // no button: nothing
        mouseButton(SDL_MOUSEBUTTONDOWN, 100, 40),
        mouseMotion(150, 40),
        mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT),
        mouseButton(SDL_MOUSEBUTTONUP, 150, 60),
        mouseMotion(200, 60),
        // Made up by SDL from a touch: the touch itself counts.
        mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
        mouseMotion(2, 2, SDL_TOUCH_MOUSEID),
    });
    const std::vector<PlatformEvent> expected = {
        PlatformEvent::touch(Kind::TOUCH_BEGAN, 0, {100, 600}),
        PlatformEvent::touch(Kind::TOUCH_MOVED, 0, {150, 600}),
        PlatformEvent::touch(Kind::TOUCH_ENDED, 0, {150, 580}),
    };
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(translator->getFingersDown(), 0u);
    // And the listener heard them as touches.
    ASSERT_EQ(app.heard.size(), 3u);
    EXPECT_EQ(app.heard[0].what, "began");
    EXPECT_EQ(app.heard[2].what, "ended");
}

// SDL's finger ids can be huge or negative, so they are mapped to small numbers, and a number is
// free again once its finger is lifted. Here a takes 0 and b takes 1; the release of a frees 0 for
// c, and the mouse, which shares the pool, takes 2.
TEST_F(SdlEventTranslatorTest, touch_fingers_get_the_smallest_free_numbers)
{
    const SDL_FingerID a = 0x7fff00001111, b = 42, c = -5;
    feed({
        finger(SDL_FINGERDOWN, a, 0.5f, 0.5f),
        finger(SDL_FINGERDOWN, b, 0.25f, 0.75f),
        finger(SDL_FINGERMOTION, a, 0.5f, 0.25f),
        finger(SDL_FINGERUP, a, 0.5f, 0.25f),
        finger(SDL_FINGERMOTION, 999, 0.1f, 0.1f), // never went down
        finger(SDL_FINGERDOWN, c, 0.0f, 0.0f),
        mouseButton(SDL_MOUSEBUTTONDOWN, 480, 320),
    });
    // Fractions are scaled by 960 × 640 and y is turned over: (0.25, 0.75) gives x = 240 and y =
    // 640 − 480 = 160. Finger 999 adds nothing, as it has no number.
    const std::vector<PlatformEvent> expected = {
        PlatformEvent::touch(Kind::TOUCH_BEGAN, 0, {480, 320}),
        PlatformEvent::touch(Kind::TOUCH_BEGAN, 1, {240, 160}),
        PlatformEvent::touch(Kind::TOUCH_MOVED, 0, {480, 480}),
        PlatformEvent::touch(Kind::TOUCH_ENDED, 0, {480, 480}),
        PlatformEvent::touch(Kind::TOUCH_BEGAN, 0, {0, 640}),
        PlatformEvent::touch(Kind::TOUCH_BEGAN, 2, {480, 320}),
    };
    EXPECT_EQ(seen, expected);
    // b, c and the mouse are still down.
    EXPECT_EQ(translator->getFingersDown(), 3u);
}

TEST_F(SdlEventTranslatorTest, keys_map_to_the_device_keys_and_repeats_are_dropped)
{
    struct Case {
        SDL_Keycode sym;
        KeyCode key;
    };
    // Several SDL keys fold into one code, such as Escape and Backspace into KEY_BACK. A key
    // without a code of its own, like Caps Lock, becomes KEY_OTHER.
    const Case cases[] = {
        {SDLK_ESCAPE, KeyCode::KEY_BACK},
        {SDLK_BACKSPACE, KeyCode::KEY_BACK},
        {SDLK_AC_BACK, KeyCode::KEY_BACK},
        {SDLK_F1, KeyCode::KEY_MENU},
        {SDLK_MENU, KeyCode::KEY_MENU},
        {SDLK_APPLICATION, KeyCode::KEY_MENU},
        {SDLK_F2, KeyCode::KEY_F2},
        {SDLK_F12, KeyCode::KEY_F12},
        {SDLK_a, KeyCode::KEY_A},
        {SDLK_z, KeyCode::KEY_Z},
        {SDLK_0, KeyCode::KEY_0},
        {SDLK_9, KeyCode::KEY_9},
        {SDLK_SPACE, KeyCode::KEY_SPACE},
        {SDLK_RETURN, KeyCode::KEY_ENTER},
        {SDLK_KP_ENTER, KeyCode::KEY_ENTER},
        {SDLK_LEFT, KeyCode::KEY_LEFT_ARROW},
        {SDLK_KP_PLUS, KeyCode::KEY_PLUS},
        {SDLK_RSHIFT, KeyCode::KEY_SHIFT},
        {SDLK_CAPSLOCK, KeyCode::KEY_OTHER},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SdlEventTranslator::keyFromSdl(c.sym), c.key) << SDL_GetKeyName(c.sym);

    // One press, two repeats and one release leave two events. The F1 release has no press before
    // it and still comes through, so releases aren't matched against earlier presses.
    feed({key(SDL_KEYDOWN, SDLK_ESCAPE), key(SDL_KEYDOWN, SDLK_ESCAPE, true),
          key(SDL_KEYDOWN, SDLK_ESCAPE, true), key(SDL_KEYUP, SDLK_ESCAPE), key(SDL_KEYUP, SDLK_F1)});
    const std::vector<PlatformEvent> expected = {
        PlatformEvent::keyEvent(Kind::KEY_PRESSED, KeyCode::KEY_BACK),
        PlatformEvent::keyEvent(Kind::KEY_RELEASED, KeyCode::KEY_BACK),
        PlatformEvent::keyEvent(Kind::KEY_RELEASED, KeyCode::KEY_MENU),
    };
    EXPECT_EQ(seen, expected);
}

TEST_F(SdlEventTranslatorTest, minimise_and_focus_loss_are_one_trip_to_the_background)
{
    auto count = [this](const char* what) { return std::count(app.calls.begin(), app.calls.end(), what); };
    feed({window(SDL_WINDOWEVENT_SHOWN), window(SDL_WINDOWEVENT_FOCUS_GAINED)});
    EXPECT_EQ(count("foreground"), 0) << "a window that appears was never away";

    // One minimising can arrive as several SDL events; together they must make a single trip, or
    // the app would be told twice.
    feed({window(SDL_WINDOWEVENT_FOCUS_LOST), window(SDL_WINDOWEVENT_MINIMIZED),
          window(SDL_WINDOWEVENT_HIDDEN)});
    EXPECT_EQ(count("background"), 1);
    feed({window(SDL_WINDOWEVENT_SHOWN), window(SDL_WINDOWEVENT_RESTORED),
          window(SDL_WINDOWEVENT_FOCUS_GAINED)});
    EXPECT_EQ(count("foreground"), 1);

    // Focus alone, and the mobile events, count the same way.
    feed({window(SDL_WINDOWEVENT_FOCUS_LOST), plain(SDL_APP_WILLENTERBACKGROUND)});
    feed({plain(SDL_APP_DIDENTERFOREGROUND), window(SDL_WINDOWEVENT_FOCUS_GAINED)});
    // The whole list also fixes the order and shows that no event above led to a further call. The
    // first two entries come from launch() in SetUp().
    EXPECT_EQ(app.calls, (std::vector<std::string>{"attributes", "launch", "background", "foreground",
                                                   "background", "foreground"}));
}

// handle() is called directly, as feed() accepts only NONE. A size change is reported because the
// sizes given to setGeometry() may no longer hold, while a move leaves them as they are.
TEST_F(SdlEventTranslatorTest, closing_and_resizing_are_reported_to_the_loop)
{
    EXPECT_EQ(translator->handle(window(SDL_WINDOWEVENT_CLOSE)), SdlEventTranslator::Outcome::QUIT);
    EXPECT_EQ(translator->handle(plain(SDL_QUIT)), SdlEventTranslator::Outcome::QUIT);
    EXPECT_EQ(translator->handle(window(SDL_WINDOWEVENT_SIZE_CHANGED)), SdlEventTranslator::Outcome::RESIZED);
    EXPECT_EQ(translator->handle(window(SDL_WINDOWEVENT_MOVED)), SdlEventTranslator::Outcome::NONE);
}
