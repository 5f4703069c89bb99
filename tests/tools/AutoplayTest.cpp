// The bot plays level 1 through the launcher, without graphics, for a minute of game time:
// it lands aircraft, and the same seed plays the same game (the summary differs only in the
// measured step times).

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The launcher's output for a fixed command line (no part of it comes from outside the test).
std::string runAutoplay(const fs::path& store)
{
    fs::remove(store);
    const std::string command = (fs::path(WEXMOOR_BUILD_DIR) / "wexmoor").string() +
                                " --no-gl --autoplay --level 1 --seed 3 --seconds 60 --mute --store " +
                                store.string() + " 2>/dev/null";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe))
            out += buffer;
        EXPECT_EQ(pclose(pipe), 0);
    }
    fs::remove(store);
    return out;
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

} // namespace

TEST(AutoplayTest, LandsAircraftOnLevelOneAndReplaysTheSameGame)
{
    if (!fs::exists(fs::path(WEXMOOR_BUILD_DIR) / "wexmoor")) GTEST_SKIP() << "the launcher is not built";
    const fs::path store = fs::temp_directory_path() / ("wexmoor-autoplay-test-" + std::to_string(getpid()) + ".db");
    const std::string first = runAutoplay(store);
    const std::string second = runAutoplay(store);
    ASSERT_EQ(first.rfind("autoplay level 1 seed 3: landed ", 0), 0u) << first;
    EXPECT_GE(landedIn(first), 3) << first;
    EXPECT_NE(first.find("frames "), std::string::npos) << first;
    EXPECT_EQ(withoutTimings(first), withoutTimings(second));
}
