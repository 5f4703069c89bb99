/*
 * Runs AppDelegate on a headless platform and checks four things: the surface it asks for, the
 * view and asset folder a launch picks, what leaving and returning does to game, loop and music,
 * and the identity behind the data path and message prefix. The fixture holds the delegate, a
 * clock the tests move by hand, and the platform. launch() creates that platform, so it has to run
 * before a test enters the background or foreground. Outcomes are then read from the shared
 * director, AppData, AppSound and Files.
 */
#include "shell/AppDelegate.h"

#include "app/AppData.h"
#include "app/AppLayer.h"
#include "app/AppSound.h"
#include "app/ShellFixture.h"
#include "engine/base/Diagnostics.h"
#include "engine/io/Files.h"
#include "engine/io/Store.h"
#include "engine/platform/Device.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/scene/Scene.h"
#include "game/Game.h"
#include "support/ScopedProgramIdentity.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using engine::HeadlessPlatform;
using engine::Platform;

namespace {

// A game that only counts how often it is asked to pause.
class PauseCountingGame final : public Game {
public:
    int pauses = 0;
    void pauseGame() override { ++pauses; }
    GameObject* findObjectWithId(long) override { return nullptr; }
    void endGame() override {}
    void addExplosion(AnimationBuilder::Animations, engine::Vec2, int, float) override {}
    void notifyPlaneShutDown(GameObject*, Projectile*) override {}
};

// A page that keeps what the foreground notices told it.
class ForegroundRecordingLayer final : public AppLayer {
public:
    static engine::RefPtr<ForegroundRecordingLayer> create()
    {
        return createWith<ForegroundRecordingLayer>();
    }
    // One entry per notice, so comparing the whole vector catches a missed notice as well as a
    // repeated one.
    std::vector<int> seconds;
    void applicationWillEnterForeground(int away) override { seconds.push_back(away); }
};

class AppDelegateTest : public test::ShellFixture {
protected:
    // The delegate's clock lambda reads this member at each call, so a test passes time by adding
    // to it instead of sleeping. It is declared before app and therefore initialised before the
    // delegate that can read it.
    std::time_t now = 1'700'000'000;
    AppDelegate app{[this] { return now; }};

    void TearDown() override
    {
        // The platform was built on app and goes first, while the delegate and the shell fixture's
        // set-up still exist. The density override is static state and would otherwise carry over
        // into the next test.
        platform.reset();
        engine::Device::setDPIOverride(std::nullopt);
        test::ShellFixture::TearDown();
    }

    // Launches the application as the launcher does, without graphics, in a frame of that
    // many pixels, on a screen of that density.
    void launch(int width, int height, int dpi)
    {
        // Set before the platform launches, because the launch chooses the asset folder by
        // density.
        engine::Device::setDPIOverride(dpi);
        Platform::Config config;
        config.width = width;
        config.height = height;
        config.graphics = false;
        config.audio = Platform::AudioMode::KEEP;
        platform = std::make_unique<HeadlessPlatform>(app, config);
        std::string error;
        // ASSERT_TRUE needs a function returning void and leaves only launch(); the calling test
        // body carries on with the failure recorded.
        ASSERT_TRUE(platform->launch(&error)) << error;
    }

    // Null until launch() is called. Being declared after app, it is also destroyed before it.
    std::unique_ptr<HeadlessPlatform> platform;
};

// Needs no launch: the attributes are read straight from the delegate, and must equal those of the
// static surfaceAttributes().
TEST_F(AppDelegateTest, the_context_asks_for_colour_only)
{
    app.initGLContextAttributes();
    const engine::GLContextAttributes& attributes = app.getGLContextAttributes();
    EXPECT_EQ(attributes.redBits, 8);
    EXPECT_EQ(attributes.greenBits, 8);
    EXPECT_EQ(attributes.blueBits, 8);
    EXPECT_EQ(attributes.alphaBits, 8);
    EXPECT_EQ(attributes.depthBits, 0);
    EXPECT_EQ(attributes.stencilBits, 0);
    EXPECT_EQ(attributes.multisamplingCount, 0);
    EXPECT_EQ(attributes, AppDelegate::surfaceAttributes());
}

// A frame in pixels and a density, followed by what the launch should make of them. The content
// scale is the height over the design height of 640, and the visible width is the frame width over
// that scale: 1280x960 gives 960 / 640 = 1.5 and 1280 / 1.5 = 853.33.
struct LaunchCase {
    int width, height, dpi;
    const char* folder;
    float contentScale;
    float assetScale;
    float visibleWidth;
};

class AppDelegateLaunchTest : public AppDelegateTest, public testing::WithParamInterface<LaunchCase> {};

TEST_P(AppDelegateLaunchTest, sets_up_the_view_and_the_asset_folder_by_density)
{
    const LaunchCase& c = GetParam();
    launch(c.width, c.height, c.dpi);

    EXPECT_EQ(engine::Files::getInstance().getSearchPath(), c.folder);
    AppData* data = AppData::getInstance();
    EXPECT_FLOAT_EQ(data->dpi, float(c.dpi));
    EXPECT_FLOAT_EQ(data->scale, c.assetScale);

    EXPECT_FLOAT_EQ(director->getContentScaleFactor(), c.contentScale);
    // The design size is the same for every frame; the visible height stays at 640 and only the
    // visible width follows the frame's shape.
    EXPECT_EQ(director->getDesignResolutionSize(), engine::Size(960, 640));
    EXPECT_FLOAT_EQ(director->getVisibleSize().height, 640);
    EXPECT_FLOAT_EQ(director->getVisibleSize().width, c.visibleWidth);
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60);
    EXPECT_FALSE(director->isDisplayStats());

    // The definitions are read, the sound is up and the start page is on stage.
    EXPECT_FALSE(data->getPlanesData().empty());
    ASSERT_NE(director->getRunningScene(), nullptr);
    ASSERT_NE(data->currentLayer, nullptr);
    EXPECT_EQ(data->currentLayer->getParent(), director->getRunningScene());
}

// The first two cases share a frame and differ by one dpi, so only the density can change the
// folder. In the hdpi cases the asset scale is twice the content scale (0.5 gives 1.0); in the
// xxhdpi cases the two are equal.
INSTANTIATE_TEST_SUITE_P(Densities, AppDelegateLaunchTest,
                         testing::Values(LaunchCase{1136, 640, 240, "hdpi", 1.0f, 2.0f,
                                                    1136}, // at the limit: hdpi
                                         LaunchCase{1136, 640, 241, "xxhdpi", 1.0f, 1.0f, 1136},
                                         LaunchCase{960, 640, 120, "hdpi", 1.0f, 2.0f, 960},
                                         LaunchCase{1280, 960, 480, "xxhdpi", 1.5f, 1.5f, 853.3333f},
                                         LaunchCase{480, 320, 160, "hdpi", 0.5f, 1.0f, 960}));

struct AwayCase {
    std::time_t secondsAway;
};

class AppDelegateAwayTest : public AppDelegateTest, public testing::WithParamInterface<AwayCase> {};

TEST_P(AppDelegateAwayTest, the_page_on_stage_hears_the_whole_seconds_away)
{
    launch(1136, 640, 320);
    // Music has to be playing beforehand, or the paused state checked below would prove nothing.
    AppSound::getInstance()->setMusic(true);
    ASSERT_EQ(AppSound::getInstance()->getMusicState(), AppSound::MUSIC_PLAYING);
    PauseCountingGame game;
    AppData::getInstance()->currentGame = &game;
    // Created after the launch, whose start page would otherwise be the current one; creating it
    // is all the test does to have it hear the notice.
    engine::RefPtr<ForegroundRecordingLayer> layer = ForegroundRecordingLayer::create();

    platform->enterBackground();
    EXPECT_EQ(game.pauses, 1);
    EXPECT_FALSE(director->isAnimating());
    EXPECT_EQ(AppSound::getInstance()->getMusicState(), AppSound::MUSIC_PAUSED);
    EXPECT_EQ(app.getLaunchTime(), now);

    // The clock moves only between the two platform calls, so the time away is exactly the
    // parameter.
    now += GetParam().secondsAway;
    platform->enterForeground();
    EXPECT_TRUE(director->isAnimating());
    EXPECT_EQ(AppSound::getInstance()->getMusicState(), AppSound::MUSIC_PLAYING);
    // Exactly one notice is expected, even for no time away: 0 gives {0}, and 59 gives {59}.
    EXPECT_EQ(layer->seconds, std::vector<int>{int(GetParam().secondsAway)});
    // The game stays paused: the player resumes it from the pause overlay.
    EXPECT_EQ(game.pauses, 1);
}

// 0: back within the same second of the clock, which counts as no time away.
INSTANTIATE_TEST_SUITE_P(Seconds, AppDelegateAwayTest,
                         testing::Values(AwayCase{0}, AwayCase{1}, AwayCase{59}, AwayCase{86'400}));

TEST_F(AppDelegateTest, without_a_game_the_background_only_stops_the_loop_and_the_music)
{
    launch(1136, 640, 320);
    // Covers the branch with no game to pause: entering the background must cope with the null
    // pointer and still stop the loop and the music.
    AppData::getInstance()->currentGame = nullptr;
    AppSound::getInstance()->setMusic(true);
    platform->enterBackground();
    EXPECT_FALSE(director->isAnimating());
    EXPECT_EQ(AppSound::getInstance()->getMusicState(), AppSound::MUSIC_PAUSED);
    platform->enterForeground();
    EXPECT_TRUE(director->isAnimating());
}

} // namespace

// What players and scripts already rely on: the folder their progress is kept in, the
// variable that points at other assets, the name in front of each message.
TEST(AppDelegateIdentityTest, the_game_is_filed_and_named_as_before)
{
    engine::ProgramIdentity identity = AppDelegate::identity();
    EXPECT_EQ(identity.displayName, "Wexmoor");
    EXPECT_EQ(identity.organisation, "Wexmoor");
    EXPECT_EQ(identity.programName, "wexmoor");
    EXPECT_EQ(identity.assetRootVariable, "WEXMOOR_ASSETS");

    const TempDir scratch;
    const std::filesystem::path dataHome = scratch.path / "data";
    const char* before = std::getenv("XDG_DATA_HOME");
    // Copied before setenv, which may invalidate the pointer getenv returned.
    std::string saved = before ? before : "";
    setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
    {
        // The identity applies within this block only, so both the store path and the prefix are
        // read inside it.
        wexmoor::test::ScopedProgramIdentity given(identity);
        EXPECT_EQ(engine::Store::defaultPath(), (dataHome / "Wexmoor/Wexmoor/store.db").string());
        EXPECT_EQ(engine::diagnosticPrefix(), "wexmoor: ");
    }
    // A variable that was unset is removed again rather than left empty, so later tests in this
    // process see the environment as it was.
    if (before)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}
