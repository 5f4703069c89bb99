// The overlays drawn for real (offscreen GL) over level 1 as the launcher opens it with
// `--level 1`: the pause overlay after a tap on the pause button, and the game-over overlay
// of a game that beat the level's record. Written to <build>/screenshots/ for a person to
// look at; the pictures in docs/screenshots are taken from there.

#include "OverlayLookup.h"
#include "app/AppData.h"
#include "app/ShellFixture.h"
#include "app/StoredKeys.h"
#include "engine/platform/Device.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/render/Image.h"
#include "game/Game.h"
#include "interface/GameInterface.h"
#include "interface/GameInterfacePause.h"
#include "interface/GameOverInterface.h"
#include "progress/GameStatistics.h"
#include "shell/AppDelegate.h"
#include "support/OffscreenApp.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class InterfaceScreenshotTest : public test::ShellFixture {
protected:
    static constexpr int WIDTH = test::SCREEN_WIDTH, HEIGHT = test::SCREEN_HEIGHT;
    AppDelegate app;
    std::unique_ptr<engine::HeadlessPlatform> platform;

    void SetUp() override
    {
        test::ShellFixture::SetUp();
        StoredKeys::SHOW_FIRST_TIME_TUTORIAL.set(false);
        // The record the game is to beat, shown from the start.
        StoredKeys::highScore(1).set("9,0,0");
        engine::LaunchOptions options;
        options.seed = 5;
        options.gameOptions.push_back({Game::LEVEL_OPTION, "1"});
        app.setLaunchOptions(options);
        std::string error;
        platform = test::launchOffscreen(app, &error);
        if (!platform) GTEST_SKIP() << "no offscreen GL here: " << error;
    }

    void TearDown() override
    {
        platform.reset();
        engine::Device::setDPIOverride(std::nullopt);
        Game::gameStatus = Game::STATUS_IDLE;
        Game::GAME_SPEED_FAKTOR = 1.0;
        Game::PLANES_SPEED_FAKTOR = 1.0;
        test::ShellFixture::TearDown();
    }

    void frames(int count)
    {
        for (int i = 0; i < count; ++i)
            platform->fixedFrame();
    }

    void tapScreen(engine::Vec2 p)
    {
        platform->touchBegan(1, p);
        frames(2);
        platform->touchEnded(1, p);
        frames(2);
    }

    engine::Image shoot(const std::string& name) { return test::shootFrame(*platform, name); }
};

TEST_F(InterfaceScreenshotTest, the_pause_overlay_and_the_game_over_overlay_with_a_new_record)
{
    Game* game = AppData::getInstance()->currentGame;
    ASSERT_NE(game, nullptr);
    // Some traffic is in the air by then (the first aircraft comes within 3 s), none of it
    // yet run into another unguided.
    frames(600);
    ASSERT_EQ(Game::gameStatus, Game::STATUS_PLAYING);

    // The pause button in the bottom-right corner.
    tapScreen({WIDTH - 60.f, 40});
    ASSERT_EQ(Game::gameStatus, Game::STATUS_PAUSED);
    ASSERT_NE(dynamic_cast<GameInterfacePause*>(game->pauseOverlay.get()), nullptr);
    engine::Image paused = shoot("pause-overlay.png");
    EXPECT_EQ(paused.getWidth(), WIDTH);

    // The resume choice, 140 below and 180 right of the middle.
    tapScreen({WIDTH / 2.f + 180, HEIGHT / 2.f - 140});
    ASSERT_EQ(Game::gameStatus, Game::STATUS_PLAYING);

    game->statistics->planesLanded = 14;
    game->gameInterface->updatePlanesLanded(14);
    game->endGame();
    frames(int(Game::END_GAME_DELAY * 60) + 5);
    ASSERT_EQ(Game::gameStatus, Game::STATUS_GAME_OVER);
    GameOverInterface* over = test::findChild<GameOverInterface>(game->gameInterface);
    ASSERT_NE(over, nullptr);
    EXPECT_NE(over->recordLabel, nullptr);
    EXPECT_EQ(StoredKeys::highScore(1).get(), "14,0,0");
    engine::Image ended = shoot("game-over-record.png");
    EXPECT_EQ(ended.getWidth(), WIDTH);
}

} // namespace
