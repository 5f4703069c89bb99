// The app from launch to a level in play, driven as a player would: through the headless
// platform with the game's own delegate, one fixed step per frame, fingers in design units.

#include "PagesFixture.h"
#include "app/AppDelegate.h"
#include "engine/platform/Device.h"
#include "engine/platform/HeadlessPlatform.h"
#include "game/Game.h"
#include "pages/LevelSelection.h"
#include "pages/StartPage.h"

#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <string>

using engine::Vec2;

namespace {

std::clock_t fakeTicks = 0;
std::clock_t readFakeTicks()
{
    return fakeTicks;
}

class StartToGameTest : public test::PagesFixture {
protected:
    AppDelegate app;
    std::unique_ptr<engine::HeadlessPlatform> platform;

    void SetUp() override
    {
        test::PagesFixture::SetUp();
        LevelSelection::ticks = &readFakeTicks;
        engine::Device::setDPIOverride(320);
        engine::Platform::Config config;
        config.width = 1136;
        config.height = 640;
        config.graphics = false;
        config.audio = engine::Platform::AudioMode::KEEP;
        platform = std::make_unique<engine::HeadlessPlatform>(app, config);
        std::string error;
        ASSERT_TRUE(platform->launch(&error)) << error;
    }

    void TearDown() override
    {
        platform.reset();
        engine::Device::setDPIOverride(std::nullopt);
        LevelSelection::ticks = &std::clock;
        test::PagesFixture::TearDown();
    }

    void frames(int count)
    {
        for (int i = 0; i < count; ++i)
            platform->fixedFrame();
    }

    // A finger that rests a few frames (and a tenth of a second of processor time).
    void tapScreen(Vec2 p)
    {
        platform->touchBegan(1, p);
        frames(3);
        fakeTicks += CLOCKS_PER_SEC / 10;
        platform->touchEnded(1, p);
    }
};

TEST_F(StartToGameTest, play_then_the_first_level_opens_the_game)
{
    engine::Size visible = director->getVisibleSize();
    ASSERT_FLOAT_EQ(visible.width, 1136);
    StartPage* start = pageOnStage<StartPage>();
    ASSERT_NE(start, nullptr);
    frames(30);

    // The play button, below the middle of the screen.
    tapScreen({visible.width / 2, visible.height / 2 - 80});
    frames(40);
    LevelSelection* selection = pageOnStage<LevelSelection>();
    ASSERT_NE(selection, nullptr);
    // A fresh store centres the first level, the harbour.
    EXPECT_EQ(selection->getFocusIndex(), 0);
    ASSERT_NE(selection->getIcon(0), nullptr);
    EXPECT_EQ(selection->getIcon(0)->getData().levelNumber, 1);

    // The centred icon.
    tapScreen({visible.width / 2, visible.height / 2});
    frames(40);
    Game* game = pageOnStage<Game>();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(AppData::getInstance()->currentGame, game);
    EXPECT_EQ(game->levelNumber, 1);
    EXPECT_EQ(director->getRunningScene(), game->getParent());
    EXPECT_FALSE(director->isPaused());
}

} // namespace
