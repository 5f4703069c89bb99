// The arctic drawn for real (offscreen GL) with four aircraft of four runway colours waiting
// for their paths, each with its runway's symbol: in the default palette, in the colour-blind
// palette, and with the left-handed controls. The pictures go to <build>/screenshots/; the
// README's pictures of the colour coding are taken from there.

#include "app/AppData.h"
#include "app/ShellFixture.h"
#include "app/StoredKeys.h"
#include "engine/base/Random.h"
#include "engine/platform/Device.h"
#include "engine/platform/HeadlessPlatform.h"
#include "game/Game.h"
#include "interface/GameInterface.h"
#include "objects/Airplane.h"
#include "objects/Runway.h"
#include "shell/AppDelegate.h"
#include "support/OffscreenApp.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

using engine::Vec2;

namespace {

// Each Picture is one run: SetUp stores its two settings and launches the app offscreen with level
// 11 as a launch option, the test body places aircraft by hand and checks their badges, and the
// frame is then saved under the picture's file name. The order matters, since the settings are
// written before the app starts and the schedule is silenced before the first frame runs. Where no
// offscreen GL can be had, the run is skipped instead of failed.
struct Picture {
    const char* file;
    bool colourBlind;
    bool leftHanded;
};

class ColourScreenshotTest : public test::ShellFixture, public testing::WithParamInterface<Picture> {
protected:
    static constexpr int WIDTH = test::SCREEN_WIDTH;
    AppDelegate app;
    std::unique_ptr<engine::HeadlessPlatform> platform;

    void SetUp() override
    {
        test::ShellFixture::SetUp();
        // All three keys are written before the launch below, so the app starts with them in
        // place.
        StoredKeys::SHOW_FIRST_TIME_TUTORIAL.set(false);
        StoredKeys::COLOUR_BLIND.set(GetParam().colourBlind);
        StoredKeys::LEFT_HANDED.set(GetParam().leftHanded);
        engine::LaunchOptions options;
        options.gameOptions.push_back({Game::LEVEL_OPTION, "11"});
        app.setLaunchOptions(options);
        std::string error;
        platform = test::launchOffscreen(app, &error);
        if (!platform) GTEST_SKIP() << "no offscreen GL here: " << error;
        // A fixed seed makes the random draws after the launch repeat from run to run.
        engine::Random::seed(3);
    }

    void TearDown() override
    {
        // Also reached after a skip in SetUp, when the pointer is null and reset does nothing.
        platform.reset();
        // The override and the game status are static, so they would otherwise carry over into the
        // next test.
        engine::Device::setDPIOverride(std::nullopt);
        Game::gameStatus = Game::STATUS_IDLE;
        test::ShellFixture::TearDown();
    }
};

TEST_P(ColourScreenshotTest, aircraft_of_four_colours_wait_with_their_symbols)
{
    Game* game = AppData::getInstance()->currentGame;
    ASSERT_NE(game, nullptr);
    // No traffic of the schedule's: only the four placed here.
    game->controller->nextSpawnTimer = 1e9f;
    platform->fixedFrame();

    // One aircraft for each runway colour of the level, out over the ice.
    const GameController& traffic = *game->controller;
    const Vec2 spots[] = {{150, 480}, {560, 540}, {800, 450}, {990, 240}, {330, 110}};
    std::set<int> colours;
    size_t placed = 0;
    // planeIds and runwayIds are read in parallel: one index gives a model and its runway. The
    // loop ends with the list or when all five spots are taken.
    for (size_t i = 0; i < traffic.planeIds.size() && placed < std::size(spots); ++i) {
        const int runwayId = traffic.runwayIds[i];
        // insert reports false for a runway already seen, so runway ids 1, 1, 2 would place the
        // first and third entries only.
        if (!colours.insert(runwayId).second) continue;
        GameObject::IncomingObjectData data;
        data.x = spots[placed].x;
        data.y = spots[placed].y;
        data.angle = 0.6f * float(placed);
        data.planeId = traffic.planeIds[i];
        data.runwayId = runwayId;
        data.player = USER;
        game->addPlane(data, {});
        // The new aircraft is picked up as the last in the list, so this must directly follow
        // addPlane.
        auto* plane = dynamic_cast<Airplane*>(game->aircraft.back().get());
        ASSERT_NE(plane, nullptr);
        plane->setPosition(spots[placed]);
        plane->setRunwayColor();
        ASSERT_NE(plane->getSymbolBadge(), nullptr) << plane->definitionId;
        EXPECT_EQ(plane->getSymbolBadge()->getFillColour(), Game::RUNWAY_COLOR.at(runwayId));
        ++placed;
    }
    EXPECT_GE(placed, 3u);
    for (int i = 0; i < 3; ++i)
        platform->fixedFrame();

    const bool leftHanded = GetParam().leftHanded;
    ASSERT_NE(game->gameInterface, nullptr);
    // The pause button's left edge must lie in the left half exactly when the controls are
    // left-handed.
    EXPECT_EQ(game->gameInterface->pauseButton->getBoundingBox().getMinX() < WIDTH / 2, leftHanded);
    test::shootFrame(*platform, GetParam().file);
}

INSTANTIATE_TEST_SUITE_P(Palettes, ColourScreenshotTest,
                         testing::Values(Picture{"colours-symbols.png", false, false},
                                         Picture{"colours-colour-blind.png", true, false},
                                         Picture{"colours-left-handed.png", false, true}),
                         [](const testing::TestParamInfo<Picture>& testCase) {
                             // GoogleTest allows only letters, digits and underscores here:
                             // "colours-left-handed.png" becomes "colours_left_handed".
                             std::string name = testCase.param.file;
                             name = name.substr(0, name.find('.'));
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

} // namespace
