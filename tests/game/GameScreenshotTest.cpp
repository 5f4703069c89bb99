// Level 1 drawn for real (offscreen GL) as a player plays it: paths drawn to the runway and the
// helipad, then a crash and the game-over overlay. The pictures go to <build>/screenshots/
// for a person to look at; the README's picture of a game in play is taken from there.

#include "app/AppData.h"
#include "app/ShellFixture.h"
#include "app/StoredKeys.h"
#include "engine/base/Random.h"
#include "engine/platform/Device.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/render/Image.h"
#include "game/Game.h"
#include "objects/Airplane.h"
#include "objects/Runway.h"
#include "progress/GameStatistics.h"
#include "shell/AppDelegate.h"
#include "support/OffscreenApp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>

using engine::Vec2;

namespace {

class GameScreenshotTest : public test::ShellFixture {
protected:
    static constexpr int WIDTH = test::SCREEN_WIDTH;
    AppDelegate app;
    std::unique_ptr<engine::HeadlessPlatform> platform;
    Game* game = nullptr;

    void SetUp() override
    {
        test::ShellFixture::SetUp();
        StoredKeys::SHOW_FIRST_TIME_TUTORIAL.set(false);
        engine::LaunchOptions options;
        options.gameOptions.push_back({Game::LEVEL_OPTION, "1"});
        app.setLaunchOptions(options);
        std::string error;
        platform = test::launchOffscreen(app, &error);
        if (!platform) GTEST_SKIP() << "no offscreen GL here: " << error;
        engine::Random::seed(4);
        game = AppData::getInstance()->currentGame;
    }

    void TearDown() override
    {
        platform.reset();
        engine::Device::setDPIOverride(std::nullopt);
        Game::gameStatus = Game::STATUS_IDLE;
        test::ShellFixture::TearDown();
    }

    void frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            platform->fixedFrame();
            routeNewArrivals();
        }
    }

    // One finger from the aircraft through the points, a move every 30 units, then lifted
    // after a few frames (so the path shows while it is drawn).
    void drag(Airplane* plane, const std::vector<Vec2>& points)
    {
        int id = nextTouch++;
        Vec2 at = plane->getPosition();
        platform->touchBegan(id, at);
        for (Vec2 target : points) {
            Vec2 d = target - at;
            int moves = std::max(1, int(std::ceil(std::sqrt(d.x * d.x + d.y * d.y) / 30)));
            for (int k = 1; k <= moves; ++k)
                platform->touchMoved(id, at + d * (float(k) / float(moves)));
            at = target;
        }
        platform->touchEnded(id, at);
    }

    // Planes come onto the red runway from the west, helicopters straight to the pad.
    void routeNewArrivals()
    {
        if (!routing) return;
        for (const engine::RefPtr<GameObject>& object : game->aircraft) {
            auto* plane = dynamic_cast<Airplane*>(object.get());
            if (!plane || routed.count(plane->objectId) || plane->state != GameObject::STATE_FLYING) continue;
            if (plane->timeAlive < 1.5) continue;
            routed[plane->objectId] = true;
            Runway* runway = game->getRunwayWithId(plane->runwayId);
            if (!runway) continue;
            Vec2 landing = runway->getAbsolutePosition();
            if (plane->type == OBJ_HELICOPTER)
                drag(plane, {landing});
            else
                drag(plane, {{landing.x - 140, landing.y - 90}, {landing.x - 60, landing.y}, landing});
        }
    }

    engine::Image shoot(const std::string& name) { return test::shootFrame(*platform, name); }

    int nextTouch = 1;
    bool routing = true;
    std::map<long, bool> routed;
};

TEST_F(GameScreenshotTest, level_1_in_play_and_after_a_crash)
{
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->levelFolder, "harbour");

    // The first landing, its label rising, the next aircraft on their paths in.
    int waited = 0;
    while (game->getStatistics()->getPlanesLanded() == 0 && Game::gameStatus == Game::STATUS_PLAYING &&
           waited < 60 * 90) {
        frames(1);
        ++waited;
    }
    frames(20);
    ASSERT_EQ(Game::gameStatus, Game::STATUS_PLAYING);
    ASSERT_EQ(game->getStatistics()->getPlanesLanded(), 1);
    engine::Image play = shoot("level-1.png");
    EXPECT_EQ(play.getWidth(), WIDTH);

    // Two aircraft sent at each other; three seconds after the crash the game is over.
    routing = false;
    std::vector<Airplane*> flying;
    for (const engine::RefPtr<GameObject>& object : game->aircraft) {
        auto* plane = dynamic_cast<Airplane*>(object.get());
        if (plane && plane->state == GameObject::STATE_FLYING) flying.push_back(plane);
    }
    ASSERT_GE(flying.size(), 2u);
    Vec2 a = flying[0]->getPosition(), b = flying[1]->getPosition();
    drag(flying[0], {b});
    drag(flying[1], {a});
    waited = 0;
    while (Game::gameStatus != Game::STATUS_GAME_OVER && waited < 60 * 60) {
        frames(1);
        ++waited;
    }
    ASSERT_EQ(Game::gameStatus, Game::STATUS_GAME_OVER);
    frames(30);
    shoot("level-1-game-over.png");
}

} // namespace
