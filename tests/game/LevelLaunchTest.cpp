/*
 * Checks that a level number on the command line takes the game straight into that level. Each
 * test parses arguments with a parser holding the one level option; the tests that get valid
 * options then launch a headless platform with them. The outcome is read from the launch result
 * and from AppData's currentGame. Launching changes process-wide state, which the teardown puts
 * back for the next test.
 */
#include "app/AppData.h"
#include "app/ShellFixture.h"
#include "data/LevelCatalogue.h"
#include "engine/io/Files.h"
#include "engine/platform/Device.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/LaunchOptionParser.h"
#include "game/Game.h"
#include "shell/AppDelegate.h"
#include "support/HeadlessAppConfig.h"
#include "support/LinkedContentRoot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

namespace {

// The launcher's "--level N", registered as the launcher registers it, read by the game's
// application at launch.
class LevelLaunchTest : public test::ShellFixture {
protected:
    void TearDown() override
    {
        // The platform goes first, while the application and the fixture's state it was launched
        // on still exist.
        platform.reset();
        engine::Device::setDPIOverride(std::nullopt);
        Game::gameStatus = Game::STATUS_IDLE;
        test::ShellFixture::TearDown();
    }

    engine::LaunchOptionParser::Result parse(std::vector<std::string> args)
    {
        engine::LaunchOptionParser parser("wexmoor");
        parser.addGameOption(
            {Game::LEVEL_OPTION, "N", "open level N", engine::LaunchOptionParser::integerIn(1, 999)});
        return parser.parse(args);
    }

    bool launch(const engine::LaunchOptions& options)
    {
        engine::Device::setDPIOverride(320);
        app.setLaunchOptions(options);
        engine::Platform::Config config = test::headlessAppConfig(960, 640, false);
        platform = std::make_unique<engine::HeadlessPlatform>(app, config);
        std::string error;
        return platform->launch(&error);
    }

    AppDelegate app;
    // Built on app and declared after it, since members are destroyed in reverse order.
    std::unique_ptr<engine::HeadlessPlatform> platform;
};

TEST_F(LevelLaunchTest, a_level_number_opens_that_level_in_play)
{
    engine::LaunchOptionParser::Result parsed = parse({"--headless", "--level", "1"});
    ASSERT_EQ(parsed.outcome, engine::LaunchOptionParser::Outcome::RUN);
    ASSERT_TRUE(launch(parsed.options));
    Game* game = AppData::getInstance()->currentGame;
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->levelFolder, "harbour");
    EXPECT_EQ(game->levelNumber, 1);
}

TEST_F(LevelLaunchTest, a_level_that_cannot_be_played_ends_the_launch)
{
    // Every level of the game is playable: the built catalogue, with its last level marked
    // as still to come, in an asset root of its own.
    namespace fs = std::filesystem;
    test::LinkedContentRoot content("level-launch", {"levels"});
    const fs::path built = test::LinkedContentRoot::content() / "levels";
    fs::create_directories(content.folder() / "levels");
    // The catalogue itself is not linked: writing through a link would change the built content.
    for (const fs::directory_entry& entry : fs::directory_iterator(built))
        if (entry.path().filename() != "levels.xml")
            fs::create_symlink(entry.path(), content.folder() / "levels" / entry.path().filename());
    std::ifstream in(built / "levels.xml");
    std::stringstream text;
    text << in.rdbuf();
    std::string catalogue = text.str();
    const std::string active = "<key>active</key><true/>";
    // A plain text match, so it relies on the key and its value standing together without
    // whitespace; rfind picks the last active entry.
    const size_t last = catalogue.rfind(active);
    ASSERT_NE(last, std::string::npos);
    catalogue.replace(last, active.size(), "<key>active</key><false/>");
    // The temporary stream closes at the end of this statement, so the whole file is on disk
    // before the catalogue is read below.
    std::ofstream(content.folder() / "levels" / "levels.xml") << catalogue;

    // The number is taken from the edited catalogue, so the test holds when levels are added.
    std::optional<int> waiting;
    for (const LevelRecord& entry : LevelCatalogue::read(engine::Files::getInstance()))
        if (!entry.active) waiting = entry.levelNumber;
    ASSERT_TRUE(waiting);
    // Parsing succeeds because it checks only the range 1 to 999; the refusal comes from the
    // launch.
    engine::LaunchOptionParser::Result parsed = parse({"--level=" + std::to_string(*waiting)});
    ASSERT_EQ(parsed.outcome, engine::LaunchOptionParser::Outcome::RUN);
    EXPECT_FALSE(launch(parsed.options));
    EXPECT_EQ(AppData::getInstance()->currentGame, nullptr);
}

TEST_F(LevelLaunchTest, a_level_option_without_a_number_is_a_usage_error)
{
    // 0 and 1000 lie just outside the accepted range, and x is no integer.
    for (const char* value : {"0", "x", "1000"}) {
        engine::LaunchOptionParser::Result parsed = parse({"--level", value});
        EXPECT_TRUE(parsed.isError()) << value;
        EXPECT_EQ(parsed.exitStatus, engine::LaunchOptionParser::EXIT_USAGE) << value;
    }
}

} // namespace
