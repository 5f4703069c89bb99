/*
 * Drives the headless platform step by step: launch, frames, injected input, background changes,
 * screenshots and shutdown. Most tests use a configuration without graphics and watch the results
 * through RecordingApp, which logs its delegate calls and the input its listeners hear, and
 * through the director, which the fixture provides and the platforms share. The last group makes a
 * real offscreen GLES2 context and reads the picture back. Nothing works before launch has
 * succeeded, so the tests assert it first, and the application is declared ahead of the platform
 * so that it outlives it.
 */
#include "engine/platform/HeadlessPlatform.h"

#include "RecordingApp.h"

#include "engine/platform/Device.h"
#include "engine/platform/GLSurface.h"
#include "engine/render/GLContext.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/DirectorFixture.h"
#include "support/TempDir.h"

#include <GLES2/gl2.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

using engine::HeadlessPlatform;
using engine::KeyCode;
using engine::Platform;
using engine::PlatformEvent;
using engine::Vec2;
using wexmoor::test::RecordingApp;

namespace {

// With graphics off the platform makes no renderer, so these tests need no GL driver.
Platform::Config logicOnly(int w = 800, int h = 600)
{
    Platform::Config config;
    config.width = w;
    config.height = h;
    config.graphics = false;
    return config;
}

int count(const std::vector<std::string>& calls, const std::string& what)
{
    return int(std::count(calls.begin(), calls.end(), what));
}

class HeadlessPlatformTest : public test::DirectorFixture {};

} // namespace

TEST_F(HeadlessPlatformTest, launches_the_application_after_asking_for_context_attributes)
{
    RecordingApp app;
    HeadlessPlatform platform(app, logicOnly(800, 600));
    std::string error;
    // The message is passed on, so a failed launch says why in the test output.
    ASSERT_TRUE(platform.launch(&error)) << error;
    EXPECT_TRUE(platform.isLaunched());
    EXPECT_EQ(app.calls, (std::vector<std::string>{"attributes", "launch"}));
    EXPECT_EQ(app.frameAtLaunch, engine::Size(800, 600));
    EXPECT_FALSE(app.rendererAtLaunch);
    EXPECT_EQ(platform.getRenderer(), nullptr);
    EXPECT_NE(director->getRunningScene(), nullptr);
}

TEST_F(HeadlessPlatformTest, frames_advance_the_time_they_are_given)
{
    RecordingApp app;
    HeadlessPlatform platform(app, logicOnly());
    ASSERT_TRUE(platform.launch());
    EXPECT_EQ(platform.run(5), 0);
    EXPECT_EQ(platform.getFrameCount(), 5u);
    EXPECT_EQ(director->getTotalSteps(), 5u);
    // 2.5 / 60 seconds holds two whole steps of 1/60, so the call returns 2. With 5 before and 1
    // after, the total is 8.
    EXPECT_EQ(platform.frame(2.5 / 60), 2);
    EXPECT_EQ(platform.fixedFrame(), 1);
    EXPECT_EQ(director->getTotalSteps(), 8u);
}

TEST_F(HeadlessPlatformTest, the_run_ends_when_the_director_is_asked_to)
{
    RecordingApp app;
    HeadlessPlatform platform(app, logicOnly());
    ASSERT_TRUE(platform.launch());
    director->getRunningScene()->scheduleOnce([](float) { engine::Director::getInstance()->end(); }, 0.1f,
                                              "end");
    // A count of 0 sets no limit on frames; the scheduled call to end() is what stops the loop.
    EXPECT_EQ(platform.run(0), 0);
    EXPECT_TRUE(director->isEnding());
    // 0.1 s at 60 steps a second.
    EXPECT_GE(platform.getFrameCount(), 6u);
    // 0.1 * 60 is 6 steps. One more is allowed because the summed float steps may fall just short
    // of 0.1.
    EXPECT_LE(platform.getFrameCount(), 7u);
}

TEST_F(HeadlessPlatformTest, injected_touches_and_keys_reach_the_listeners)
{
    RecordingApp app;
    HeadlessPlatform platform(app, logicOnly());
    ASSERT_TRUE(platform.launch());
    platform.fixedFrame();
    platform.touchBegan(0, {100, 200});
    platform.fixedFrame();
    platform.touchBegan(1, {500, 300});
    platform.touchMoved(0, {110, 190});
    platform.fixedFrame();
    platform.touchEnded(0, {120, 180});
    platform.touchCancelled(1, {500, 300});
    // One tap gives two events, a press and a release, as the last two expected rows show.
    platform.keyTap(KeyCode::KEY_BACK);
    platform.fixedFrame();

    // One thing a listener should have heard. Key rows leave id and position at zero, and touch
    // rows carry KEY_NONE, so each row can be compared in full.
    struct Expected {
        const char* what;
        int id;
        Vec2 at;
        KeyCode key;
    };
    const std::vector<Expected> expected = {
        {"began", 0, {100, 200}, KeyCode::KEY_NONE},     {"began", 1, {500, 300}, KeyCode::KEY_NONE},
        {"moved", 0, {110, 190}, KeyCode::KEY_NONE},     {"ended", 0, {120, 180}, KeyCode::KEY_NONE},
        {"cancelled", 1, {500, 300}, KeyCode::KEY_NONE}, {"pressed", 0, {}, KeyCode::KEY_BACK},
        {"released", 0, {}, KeyCode::KEY_BACK},
    };
    // Fatal, because the loop below indexes the heard list by the expected size.
    ASSERT_EQ(app.heard.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(app.heard[i].what, expected[i].what) << i;
        EXPECT_EQ(app.heard[i].id, expected[i].id) << i;
        EXPECT_EQ(app.heard[i].location, expected[i].at) << i;
        EXPECT_EQ(app.heard[i].key, expected[i].key) << i;
    }
}

TEST_F(HeadlessPlatformTest, background_and_foreground_reach_the_delegate_once_per_change)
{
    RecordingApp app;
    HeadlessPlatform platform(app, logicOnly());
    ASSERT_TRUE(platform.launch());
    platform.enterForeground(); // already there
    EXPECT_EQ(count(app.calls, "foreground"), 0);

    // Leaves a finger down, so that going to the background has a touch to cancel.
    platform.touchBegan(3, {10, 10});
    platform.enterBackground();
    platform.enterBackground();
    EXPECT_TRUE(platform.isInBackground());
    EXPECT_EQ(count(app.calls, "background"), 1);
    // Fatal, because back() on an empty vector is undefined.
    ASSERT_FALSE(app.heard.empty());
    EXPECT_EQ(app.heard.back().what, "cancelled") << "a finger down when the app leaves is cancelled";

    // The delegate stopped the animation: frames advance nothing.
    uint64_t steps = director->getTotalSteps();
    EXPECT_EQ(platform.fixedFrame(), 0);
    EXPECT_EQ(director->getTotalSteps(), steps);

    platform.enterForeground();
    platform.enterForeground();
    EXPECT_FALSE(platform.isInBackground());
    EXPECT_EQ(count(app.calls, "foreground"), 1);
    EXPECT_EQ(platform.fixedFrame(), 1);

    // A second round trip shows that calls are made per change and not just once per run.
    platform.enterBackground();
    platform.enterForeground();
    EXPECT_EQ(app.calls, (std::vector<std::string>{"attributes", "launch", "background", "foreground",
                                                   "background", "foreground"}));
}

TEST_F(HeadlessPlatformTest, the_observer_hears_every_event_that_is_let_through)
{
    RecordingApp app;
    HeadlessPlatform platform(app, logicOnly());
    ASSERT_TRUE(platform.launch());
    std::vector<PlatformEvent> seen;
    // Collects copies, which can be replayed after this platform has shut down.
    platform.setEventObserver([&](const PlatformEvent& e) { seen.push_back(e); });
    platform.touchBegan(0, {1, 2});
    platform.keyPressed(KeyCode::KEY_MENU);
    platform.enterBackground();
    platform.enterBackground();
    platform.enterForeground();

    using Kind = PlatformEvent::Kind;
    // Five calls but four events: the second enterBackground changes nothing and is not reported.
    // The cancelled touch is not reported either; it follows from entering the background and
    // arises again on replay.
    const std::vector<PlatformEvent> expected = {
        PlatformEvent::touch(Kind::TOUCH_BEGAN, 0, {1, 2}),
        PlatformEvent::keyEvent(Kind::KEY_PRESSED, KeyCode::KEY_MENU),
        PlatformEvent::lifecycle(Kind::ENTER_BACKGROUND),
        PlatformEvent::lifecycle(Kind::ENTER_FOREGROUND),
    };
    EXPECT_EQ(seen, expected);

    // Replaying what was seen into a fresh run gives the listeners the same.
    std::vector<RecordingApp::Heard> first = app.heard;
    // The director is shared, so the first platform has to let go of it before the second
    // launches.
    platform.shutdown();
    RecordingApp again;
    HeadlessPlatform replay(again, logicOnly());
    ASSERT_TRUE(replay.launch());
    for (const auto& e : seen)
        replay.post(e);
    ASSERT_EQ(again.heard.size(), first.size());
    for (size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(again.heard[i].what, first[i].what);
}

TEST_F(HeadlessPlatformTest, a_refused_launch_takes_everything_down)
{
    RecordingApp app;
    app.launchSucceeds = false;
    HeadlessPlatform platform(app, logicOnly());
    std::string error;
    EXPECT_FALSE(platform.launch(&error));
    EXPECT_NE(error.find("did not finish launching"), std::string::npos) << error;
    // Tells a refusal by the application from a failure of the platform itself.
    EXPECT_TRUE(platform.didApplicationRefuse());
    EXPECT_FALSE(platform.isLaunched());
    EXPECT_EQ(director->getRenderer(), nullptr);
}

TEST_F(HeadlessPlatformTest, links_are_recorded_instead_of_opened)
{
    RecordingApp app;
    {
        HeadlessPlatform platform(app, logicOnly());
        ASSERT_TRUE(platform.launch());
        testing::internal::CaptureStderr();
        EXPECT_TRUE(engine::Device::openURL("https://example.org/about"));
        EXPECT_TRUE(engine::Device::openURL("mailto:hello@example.org"));
        // The scheme decides: web and mail links are accepted, a file link is refused and so is
        // missing from the list below.
        EXPECT_FALSE(engine::Device::openURL("file:///etc/passwd"));
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(platform.openedURLs(),
                  (std::vector<std::string>{"https://example.org/about", "mailto:hello@example.org"}));
    }
    // After the platform, refused addresses are still refused.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(engine::Device::openURL("javascript:void(0)"));
    testing::internal::GetCapturedStderr();
}

TEST_F(HeadlessPlatformTest, without_graphics_there_is_no_screenshot)
{
    RecordingApp app;
    HeadlessPlatform platform(app, logicOnly());
    ASSERT_TRUE(platform.launch());
    std::string error;
    // Called directly, a failed screenshot comes back as false with a reason.
    EXPECT_FALSE(platform.saveScreenshot("/tmp/never.png", &error));
    EXPECT_FALSE(error.empty());
    testing::internal::CaptureStderr();
    // Within a run the same failure turns into exit status 1 and a line on stderr.
    EXPECT_EQ(platform.run(1, "/tmp/never.png"), 1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot write the screenshot"), std::string::npos);
}

// --- with an offscreen GLES2 context ---------------------------------------------------------

TEST_F(HeadlessPlatformTest, offscreen_context_draws_the_scene_into_the_screenshot)
{
    RecordingApp app;
    app.layerColor = {30, 160, 90, 255};
    Platform::Config config;
    config.width = 320;
    config.height = 200;
    config.graphics = true;
    const TempDir dir;
    // The platform lives in the block below, so that what its destruction leaves behind can be
    // checked afterwards.
    const std::string path = dir.file("shot.png");
    {
        HeadlessPlatform platform(app, config);
        std::string error;
        ASSERT_TRUE(platform.launch(&error)) << error;
        EXPECT_TRUE(engine::GLContext::isAvailable());
        EXPECT_TRUE(app.rendererAtLaunch);
        EXPECT_EQ(app.frameAtLaunch, engine::Size(320, 200));
        ASSERT_NE(platform.getRenderer(), nullptr);
        EXPECT_EQ(director->getRenderer(), static_cast<engine::Renderer*>(platform.getRenderer()));

        const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        // Without a current context glGetString returns null, which must not reach std::string.
        ASSERT_NE(version, nullptr);
        // rfind with position 0 can match only at the start, which makes it a prefix test.
        EXPECT_EQ(std::string(version).rfind("OpenGL ES", 0), 0u) << version;
        int depth = 0, stencil = 0;
        SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &depth);
        SDL_GL_GetAttribute(SDL_GL_STENCIL_SIZE, &stencil);
        // A driver may grant more bits than were asked for, so these are lower limits.
        EXPECT_GE(depth, 24);
        EXPECT_GE(stencil, 8);

        EXPECT_EQ(platform.run(3, path), 0);
        EXPECT_EQ(platform.getFrameCount(), 3u);
    }
    EXPECT_FALSE(engine::GLContext::isAvailable()) << "the context goes with the platform";
    EXPECT_EQ(director->getRenderer(), nullptr);

    engine::Image shot;
    std::string error;
    ASSERT_TRUE(shot.load(path, &error)) << error;
    ASSERT_EQ(shot.getWidth(), 320);
    ASSERT_EQ(shot.getHeight(), 200);
    // The four corners and the centre. The last column is 320 - 1 = 319 and the last row 200 - 1 =
    // 199, so a picture drawn too small or shifted would miss at least one point.
    for (auto [x, y] : {std::pair{0, 0}, {319, 0}, {0, 199}, {319, 199}, {160, 100}}) {
        engine::Color4B p = shot.getPixel(x, y);
        EXPECT_EQ(p, (engine::Color4B{30, 160, 90, 255}))
            << x << "," << y << " is " << int(p.r) << " " << int(p.g) << " " << int(p.b) << " " << int(p.a);
    }
}

TEST_F(HeadlessPlatformTest, an_unwritable_screenshot_fails_the_run)
{
    RecordingApp app;
    Platform::Config config;
    config.width = 64;
    config.height = 64;
    HeadlessPlatform platform(app, config);
    ASSERT_TRUE(platform.launch());
    testing::internal::CaptureStderr();
    // The folder does not exist, so the picture cannot be written. The path must appear in the
    // message, so that the user can see which file failed.
    EXPECT_EQ(platform.run(1, "/no/such/folder/shot.png"), 1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("/no/such/folder/shot.png"), std::string::npos);
}
