/*
 * Runs whole applications through Application::run and checks the exit status, the calls the
 * application received and the effect of the launch options. RecordingApp is the application under
 * test: it notes its calls and what was set up at launch, and offers a hook in which a test can
 * look at state while the run is going on. The runs go without graphics, except the one that
 * writes a screenshot.
 */
#include "engine/platform/Application.h"

#include "RecordingApp.h"

#include "engine/base/Random.h"
#include "engine/platform/Device.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "support/DirectorFixture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

using engine::Application;
using engine::Device;
using engine::LaunchOptions;
using wexmoor::test::RecordingApp;

namespace {

class ApplicationTest : public test::DirectorFixture {
protected:
    // The overrides are static state of Device and would carry over into the next test, so they
    // are cleared before the base fixture is taken down.
    void TearDown() override
    {
        Device::setDPIOverride(std::nullopt);
        Device::setLanguageOverride(std::nullopt);
        test::DirectorFixture::TearDown();
    }
};

} // namespace

TEST_F(ApplicationTest, the_application_made_last_is_the_instance)
{
    EXPECT_EQ(Application::getInstance(), nullptr);
    {
        RecordingApp app;
        EXPECT_EQ(Application::getInstance(), &app);
    }
    EXPECT_EQ(Application::getInstance(), nullptr);
}

TEST_F(ApplicationTest, default_context_attributes_are_rgba8_depth24_stencil8)
{
    engine::GLContextAttributes a;
    EXPECT_EQ(a.redBits + a.greenBits + a.blueBits + a.alphaBits, 32);
    EXPECT_EQ(a.redBits, 8);
    EXPECT_EQ(a.alphaBits, 8);
    EXPECT_EQ(a.depthBits, 24);
    EXPECT_EQ(a.stencilBits, 8);
}

TEST_F(ApplicationTest, a_run_without_graphics_applies_the_options_and_runs_the_frames)
{
    RecordingApp app;
    int steps = 0;
    // The starting values differ from the options set below, so a hook that did not run would fail
    // the checks.
    int dpiSeen = 0, languageSeen = -1;
    uint64_t seedSeen = 0;
    app.afterLaunch = [&] {
        dpiSeen = Device::getDPI();
        languageSeen = Device::getLanguageCode();
        seedSeen = engine::Random::currentSeed();
        // Interval 0 calls back on each step, so five frames should count to 5. The counter is
        // captured by reference and outlives the run.
        engine::Director::getInstance()->getRunningScene()->schedule([&](float) { ++steps; }, 0, "count");
    };
    LaunchOptions options;
    options.noGL = true;
    options.frames = 5;
    options.windowWidth = 640;
    options.windowHeight = 480;
    options.dpi = 200;
    options.languageCode = Device::SPANISH;
    options.seed = 1234;
    EXPECT_EQ(app.run(options), 0);
    // The application is asked for context attributes even though no context is made.
    EXPECT_EQ(app.calls, (std::vector<std::string>{"attributes", "launch"}));
    EXPECT_EQ(app.frameAtLaunch, engine::Size(640, 480));
    EXPECT_FALSE(app.rendererAtLaunch);
    EXPECT_EQ(steps, 5);
    EXPECT_EQ(dpiSeen, 200);
    EXPECT_EQ(languageSeen, Device::SPANISH);
    EXPECT_EQ(seedSeen, 1234u);
    EXPECT_EQ(app.getLaunchOptions().frames, 5);
}

TEST_F(ApplicationTest, a_headless_screenshot_run_writes_the_last_frame)
{
    RecordingApp app;
    app.layerColor = {200, 40, 10, 255};
    const TempDir dir;
    const std::string path = dir.file("shot.png");
    LaunchOptions options;
    options.headless = true;
    options.windowWidth = 100;
    options.windowHeight = 80;
    options.frames = 2;
    options.screenshotPath = path;
    EXPECT_EQ(app.run(options), 0);
    EXPECT_TRUE(app.rendererAtLaunch);

    engine::Image shot;
    std::string error;
    ASSERT_TRUE(shot.load(path, &error)) << error;
    EXPECT_EQ(shot.getWidth(), 100);
    EXPECT_EQ(shot.getHeight(), 80);
    // The middle of the 100 by 80 picture. Comparing alpha as well shows that the file is opaque.
    EXPECT_EQ(shot.getPixel(50, 40), (engine::Color4B{200, 40, 10, 255}));
}

TEST_F(ApplicationTest, a_refused_launch_ends_the_run_with_status_1)
{
    RecordingApp app;
    app.launchSucceeds = false;
    LaunchOptions options;
    options.noGL = true;
    testing::internal::CaptureStderr();
    // The refusal becomes the exit status, and the reason goes to stderr.
    EXPECT_EQ(app.run(options), 1);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("did not finish launching"), std::string::npos) << err;
}
