// Frames of the whole app drawn offscreen and compared with reference pictures: every
// playable level a while into play (aircraft on drawn paths, weather, the modes' weapons
// and effects), the start page and the level selection. They hold the picture still while
// the renderer changes how it batches and blends; a frame that differs is kept under
// <build>/reference-frames/ beside a picture of the differing pixels.
//
// The references are made by running this program with WEXMOOR_UPDATE_REFERENCES=1; look
// at every one before committing it.

#include "app/AppData.h"
#include "app/SceneControl.h"
#include "app/ShellFixture.h"
#include "app/StoredKeys.h"
#include "engine/base/Random.h"
#include "engine/platform/Device.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Image.h"
#include "game/Game.h"
#include "objects/Airplane.h"
#include "pages/LevelSelection.h"
#include "shell/AppDelegate.h"
#include "support/GLTestContext.h"
#include "support/HeadlessAppConfig.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

using engine::Vec2;

namespace {

const std::string REFERENCES = std::string(WEXMOOR_FIXTURES) + "/shell/frames";
const std::string OUTPUT = std::string(WEXMOOR_BUILD_DIR) + "/reference-frames";

class ReferenceFrameTest : public test::ShellFixture {
protected:
    // Half the game's window: the whole picture at a quarter of the file size.
    static constexpr int WIDTH = 568, HEIGHT = 320;
    AppDelegate app;
    std::unique_ptr<engine::HeadlessPlatform> platform;

    void launch(int level)
    {
        StoredKeys::SHOW_FIRST_TIME_TUTORIAL.set(false);
        engine::Device::setDPIOverride(320);
        engine::LaunchOptions options;
        if (level > 0) options.gameOptions.push_back({Game::LEVEL_OPTION, std::to_string(level)});
        app.setLaunchOptions(options);
        engine::Random::seed(7);
        platform =
            std::make_unique<engine::HeadlessPlatform>(app, test::headlessAppConfig(WIDTH, HEIGHT, true));
        std::string error;
        if (!platform->launch(&error)) GTEST_SKIP() << "no offscreen GL here: " << error;
        engine::Random::seed(7);
    }

    void TearDown() override
    {
        platform.reset();
        engine::Device::setDPIOverride(std::nullopt);
        // A level leaves its speed behind, and the start page's aircraft fly by it too.
        Game::gameStatus = Game::STATUS_IDLE;
        Game::GAME_SPEED_FAKTOR = 1.0;
        Game::LEVEL_SPEED_FAKTOR = 1.0;
        Game::PLANES_SPEED_FAKTOR = 1.0;
        test::ShellFixture::TearDown();
    }

    void frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            platform->fixedFrame();
            routeNewArrivals();
        }
    }

    // Each aircraft a second after it shows: one finger from it in a wide bend through the
    // middle of the field, so paths and their trails are drawn over the level.
    void routeNewArrivals()
    {
        Game* game = AppData::getInstance()->currentGame;
        if (!game || Game::gameStatus != Game::STATUS_PLAYING) return;
        const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        for (const engine::RefPtr<GameObject>& object : game->aircraft) {
            auto* plane = dynamic_cast<Airplane*>(object.get());
            if (!plane || plane->player != USER || routed.count(plane->objectId) ||
                plane->state != GameObject::STATE_FLYING || plane->timeAlive < 1)
                continue;
            routed.insert(plane->objectId);
            const float side = routed.size() % 2 ? 0.3f : 0.7f;
            const Vec2 points[] = {{visible.width * 0.5f, visible.height * side},
                                   {visible.width * side, visible.height * 0.5f}};
            const int id = int(routed.size());
            Vec2 at = plane->getPosition();
            platform->touchBegan(id, at);
            for (Vec2 target : points) {
                for (int k = 1; k <= 8; ++k)
                    platform->touchMoved(id, at + (target - at) * (float(k) / 8));
                at = target;
            }
            platform->touchEnded(id, at);
        }
    }

    void expectReference(const std::string& name)
    {
        engine::GLRenderer* renderer = platform->getRenderer();
        ASSERT_NE(renderer, nullptr);
        auto result = wexmoor::test::compareWithReference(renderer->readPixels(),
                                                          REFERENCES + "/" + name + ".png", OUTPUT);
        EXPECT_TRUE(result.matches) << result.message;
    }

    std::set<long> routed;
};

class LevelReferenceFrameTest : public ReferenceFrameTest, public ::testing::WithParamInterface<int> {};

TEST_P(LevelReferenceFrameTest, twenty_seconds_into_play)
{
    launch(GetParam());
    ASSERT_NE(AppData::getInstance()->currentGame, nullptr);
    frames(20 * 60);
    expectReference("level-" + std::to_string(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(PlayableLevels, LevelReferenceFrameTest,
                         ::testing::Values(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11),
                         [](const ::testing::TestParamInfo<int>& level) {
                             return "level_" + std::to_string(level.param);
                         });

TEST_F(ReferenceFrameTest, the_start_page_and_the_level_selection)
{
    launch(0);
    StoredKeys::highScore(1).set("23,0,0");
    frames(400);
    expectReference("start-page");
    SceneControl::gotoScene(SCENE_LEVEL_SELECTION);
    frames(90);
    expectReference("level-selection");
}

} // namespace
