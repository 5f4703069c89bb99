// The bot plays through the launcher, without graphics, for a minute of game time: on level 1
// it lands aircraft without a crash, and the same seed plays the same game (the summary
// differs only in the measured step times); on every playable classic level of the catalogue
// it lands aircraft and loses nothing in that minute. On the alien level it plays two minutes
// and its jets bring motherships down while nothing is lost.

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

fs::path launcher()
{
    return fs::path(WEXMOOR_BUILD_DIR) / "wexmoor";
}

// The store of one bot game: a folder of its own in the test's, since the game keeps its
// best games beside its store.
fs::path storeFor(const TempDir& dir, int level, int run)
{
    const fs::path folder = dir.path / (std::to_string(level) + "-" + std::to_string(run));
    fs::create_directories(folder);
    return folder / "store.db";
}

// The launcher's command line for one bot game (no part of it comes from outside the test).
std::string command(int level, int seed, const fs::path& store, int seconds = 60)
{
    return launcher().string() + " --no-gl --autoplay --level " + std::to_string(level) + " --seed " +
           std::to_string(seed) + " --seconds " + std::to_string(seconds) + " --mute --store " +
           store.string() + " 2>/dev/null";
}

// Reads a started game's output to its end; the exit status must be 0.
std::string collect(FILE* pipe)
{
    std::string out;
    if (!pipe) return out;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe))
        out += buffer;
    EXPECT_EQ(pclose(pipe), 0) << out;
    return out;
}

std::string runAutoplay(int level, int seed, const fs::path& store, int seconds = 60)
{
    return collect(popen(command(level, seed, store, seconds).c_str(), "r"));
}

std::string withoutTimings(const std::string& line)
{
    return line.substr(0, line.find(", step mean"));
}

int landedIn(const std::string& line)
{
    size_t at = line.find("landed ");
    return at == std::string::npos ? -1 : std::stoi(line.substr(at + 7));
}

// The numbers of the catalogue's active levels of the classic kind (every level but the
// fire-fighting, combat and alien ones, 6, 8 and 10), from the built content.
std::vector<int> activeClassicLevels()
{
    std::ifstream file(fs::path(WEXMOOR_BUILD_DIR) / "assets" / "xxhdpi" / "levels" / "levels.xml");
    std::stringstream text;
    text << file.rdbuf();
    const std::string catalogue = text.str();
    const std::regex entry(R"(<dict>([\s\S]*?)</dict>)");
    const std::regex id(R"(<key>id</key>\s*<integer>(\d+)</integer>)");
    const std::regex active(R"(<key>active</key>\s*<true\s*/>)");
    std::vector<int> levels;
    for (auto it = std::sregex_iterator(catalogue.begin(), catalogue.end(), entry);
         it != std::sregex_iterator(); ++it) {
        const std::string body = (*it)[1];
        std::smatch number;
        if (!std::regex_search(body, number, id) || !std::regex_search(body, active)) continue;
        int level = std::stoi(number[1]);
        if (level != 6 && level != 8 && level != 10) levels.push_back(level);
    }
    return levels;
}

} // namespace

TEST(AutoplayTest, LandsAircraftOnLevelOneAndReplaysTheSameGame)
{
    if (!fs::exists(launcher())) GTEST_SKIP() << "the launcher is not built";
    TempDir dir;
    const std::string first = runAutoplay(1, 3, storeFor(dir, 1, 0));
    const std::string second = runAutoplay(1, 3, storeFor(dir, 1, 1));
    ASSERT_EQ(first.rfind("autoplay level 1 seed 3: landed ", 0), 0u) << first;
    EXPECT_GE(landedIn(first), 2) << first;
    EXPECT_NE(first.find("crashed no at 60.0 s"), std::string::npos) << first;
    EXPECT_NE(first.find("frames "), std::string::npos) << first;
    EXPECT_EQ(withoutTimings(first), withoutTimings(second));
}

TEST(AutoplayTest, LandsAircraftWithoutACrashInTheFirstMinuteOfEveryClassicLevel)
{
    if (!fs::exists(launcher())) GTEST_SKIP() << "the launcher is not built";
    const std::vector<int> levels = activeClassicLevels();
    ASSERT_FALSE(levels.empty());
    // All games at once, one process each.
    TempDir dir;
    std::vector<FILE*> games;
    for (int level : levels)
        games.push_back(popen(command(level, 1, storeFor(dir, level, 2)).c_str(), "r"));
    for (size_t i = 0; i < levels.size(); ++i) {
        const std::string out = collect(games[i]);
        const std::string start = "autoplay level " + std::to_string(levels[i]) + " seed 1: landed ";
        EXPECT_EQ(out.rfind(start, 0), 0u) << out;
        EXPECT_GE(landedIn(out), 1) << out;
        EXPECT_NE(out.find("crashed no at 60.0 s"), std::string::npos) << out;
    }
}

TEST(AutoplayTest, ShootsMothershipsDownOnTheAlienLevelWithoutLosingTheGame)
{
    if (!fs::exists(launcher())) GTEST_SKIP() << "the launcher is not built";
    TempDir dir;
    const std::string out = runAutoplay(10, 3, storeFor(dir, 10, 0), 120);
    ASSERT_EQ(out.rfind("autoplay level 10 seed 3: landed ", 0), 0u) << out;
    EXPECT_GE(landedIn(out), 1) << out;
    EXPECT_NE(out.find("crashed no at 120.0 s"), std::string::npos) << out;
    std::smatch motherships;
    ASSERT_TRUE(std::regex_search(out, motherships, std::regex(R"(\(motherships (\d+)\))"))) << out;
    EXPECT_GE(std::stoi(motherships[1]), 1) << out;
}
