// The desktop launcher as a user starts it: the wexmoor program of this build, run as a
// child process (skipped when it has not been built).

#include "engine/render/Image.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <tuple>
#include <vector>

// POSIX leaves it to the program to declare this. The child gets it, and so runs in the test's own
// environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// What a child left behind. A status of -1 means it was never started, since exit codes run from 0
// to 255 and a death by signal gives more than 128.
struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// Reads the bytes unchanged. A file that cannot be opened gives an empty string, not an error.
std::string slurp(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// SetUp finds the program and makes a folder named after the process id, so that test processes
// running side by side do not share files. launch() writes the child's output there.
class LauncherTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        program = fs::path(WEXMOOR_BUILD_DIR) / "wexmoor";
        if (!fs::exists(program)) GTEST_SKIP() << program << " is not built";
        work = fs::temp_directory_path() / ("wexmoor-launcher-" + std::to_string(::getpid()));
        fs::create_directories(work);
    }
    void TearDown() override
    {
        std::error_code ec;
        // TearDown also runs after a skip, when the path is still empty. The error code keeps a
        // failed removal from throwing.
        if (!work.empty()) fs::remove_all(work, ec);
    }

    // Runs the launcher with these arguments, no shell in between.
    Outcome launch(const std::vector<std::string>& args)
    {
        // The pointers in argv lead into these strings, so the list must be complete before the
        // first pointer is taken and must outlive the spawn.
        std::vector<std::string> all{program.string()};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& a : all)
            argv.push_back(a.data());
        argv.push_back(nullptr);

        fs::path out = work / "stdout", err = work / "stderr";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Files instead of pipes: a child that prints a lot cannot block on a full pipe while the
        // test waits for it. O_TRUNC drops the output of an earlier launch in the same test.
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = 0;
        Outcome outcome;
        int spawned = posix_spawn(&pid, all[0].c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) return outcome;
        int status = 0;
        waitpid(pid, &status, 0);
        // Folds both kinds of ending into one number, as shells do: an exit code stays as it is,
        // and signal 11 becomes 128 + 11 = 139.
        outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        outcome.out = slurp(out);
        outcome.err = slurp(err);
        return outcome;
    }

    fs::path program;
    fs::path work;
};

} // namespace

TEST_F(LauncherTest, help_and_bad_command_lines)
{
    Outcome help = launch({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("usage: wexmoor"), std::string::npos) << help.out;

    // A few bad lines are enough here: what counts is that status and message reach the exit code
    // and stderr, with nothing on stdout.
    for (const auto& [args, mentions] : std::vector<std::tuple<std::vector<std::string>, std::string>>{
             {{"--bogus"}, "unknown option --bogus"},
             {{"--frames", "0"}, "--frames"},
             {{"--window", "big"}, "--window"},
         }) {
        Outcome bad = launch(args);
        EXPECT_EQ(bad.status, 64) << args[0];
        EXPECT_NE(bad.err.find(mentions), std::string::npos) << bad.err;
        EXPECT_TRUE(bad.out.empty()) << bad.out;
    }
}

TEST_F(LauncherTest, runs_without_graphics_for_a_number_of_frames)
{
    // The frame limit ends the run by itself. launch() relies on that, as its wait has no timeout.
    Outcome run =
        launch({"--no-gl", "--frames", "30", "--seed", "7", "--store", (work / "store.db").string()});
    EXPECT_EQ(run.status, 0) << run.err;
}

TEST_F(LauncherTest, headless_screenshot_is_a_picture_of_the_first_page)
{
    fs::path shot = work / "shot.png";
    // Fresh stores of its own: without one the launcher would open the user's.
    Outcome run = launch({"--headless", "--screenshot", shot.string(), "--frames", "5", "--seed", "1",
                          "--store", (work / "shot.db").string()});
    ASSERT_EQ(run.status, 0) << run.err;
    engine::Image image;
    std::string error;
    ASSERT_TRUE(image.load(shot.string(), &error)) << error;
    EXPECT_EQ(image.getWidth(), 1136);
    EXPECT_EQ(image.getHeight(), 640);
    // Something was drawn: a page, not a cleared buffer.
    std::set<uint32_t> colours;
    // Every eighth pixel each way gives 142 x 80 = 11360 samples. Alpha is left out of the packed
    // value, so only differences in colour count.
    for (int y = 0; y < image.getHeight(); y += 8)
        for (int x = 0; x < image.getWidth(); x += 8) {
            engine::Color4B p = image.getPixel(x, y);
            colours.insert(uint32_t(p.r) << 16 | uint32_t(p.g) << 8 | p.b);
        }
    EXPECT_GT(colours.size(), 20u);

    // The same command line draws the same picture.
    fs::path again = work / "again.png";
    // The second run gets a new store too, so nothing the first one saved can change its picture.
    ASSERT_EQ(launch({"--headless", "--screenshot", again.string(), "--frames", "5", "--seed", "1", "--store",
                      (work / "again.db").string()})
                  .status,
              0);
    EXPECT_EQ(slurp(shot), slurp(again));
}
