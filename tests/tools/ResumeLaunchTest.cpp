// The launcher itself: a game in play is killed with SIGKILL (no notice, no last frame) and
// `--resume` brings it back in a new process at the step the store kept, paused; the best
// game is exported and replayed through `--replay` to the same result, and a file changed by
// hand is refused with its file and line.

#include "app/StoredKeys.h"
#include "engine/io/Store.h"
#include "game/GameRecording.h"
#include "game/GameResume.h"
#include "support/LauncherRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using Launch = test::LaunchResult;

class ResumeLaunchTest : public ::testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() / ("wexmoor-resume-launch-" + std::to_string(getpid()));
    fs::path launcher = test::launcherPath();

    void SetUp() override
    {
        if (!fs::exists(launcher)) GTEST_SKIP() << "the launcher is not built";
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string store() const { return (dir / "store.db").string(); }

    Launch launch(const std::string& arguments) const
    {
        return test::runCommand("SDL_AUDIODRIVER=dummy " + launcher.string() + " " + arguments,
                                dir / "stderr.txt");
    }

    // The game the store keeps to resume, read by a connection of our own.
    std::optional<GameRecording> kept() const
    {
        engine::Store reader(store());
        std::optional<std::string> text = GameResume::keptText(reader);
        std::string error;
        return text ? GameRecording::fromText(*text, error) : std::nullopt;
    }
};

} // namespace

TEST_F(ResumeLaunchTest, a_game_killed_with_sigkill_comes_back_where_the_store_kept_it)
{
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        const std::string path = launcher.string();
        const std::string storeOption = "--store=" + store();
        execl(path.c_str(), path.c_str(), "--headless", "--autoplay", "--level", "1", "--seed", "5",
              "--seconds", "3600", storeOption.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // Killed once the store holds a few seconds of play: the game runs at the frame clock, so on
    // a loaded machine that can take several times as long as it plays.
    std::optional<GameRecording> before;
    for (int i = 0; i < 1800; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (fs::exists(store()) && (before = kept()) && before->steps >= 600) break;
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    before = kept();
    ASSERT_TRUE(before) << "nothing kept before the kill";
    ASSERT_GE(before->steps, 600u);
    ASSERT_FALSE(before->result) << "the bot's game ended before the kill";

    // A new process, frames running: the game is back at the kept step and stays there, paused.
    Launch resumed = launch("--headless --resume --frames 30 --store=" + store());
    EXPECT_EQ(resumed.status, 0) << resumed.err;
    EXPECT_EQ(resumed.err, "");
    std::optional<GameRecording> after = kept();
    ASSERT_TRUE(after);
    EXPECT_EQ(after->steps, before->steps);
    EXPECT_EQ(after->toText(), before->toText());
}

TEST_F(ResumeLaunchTest, the_exported_best_game_replays_the_same_and_a_changed_one_is_refused)
{
    // Level 1 left to itself until two aircraft meet, for a player past the first-time tutorial.
    engine::Store(store()).setBoolForKey(StoredKeys::SHOW_FIRST_TIME_TUTORIAL.name(), false);
    Launch played = launch("--no-gl --level 1 --seed 5 --frames 20000 --store=" + store());
    ASSERT_EQ(played.status, 0) << played.err;
    const fs::path exported = dir / "best.wexmoor-game";
    Launch wrote = launch("--export-best 1 " + exported.string() + " --store=" + store());
    ASSERT_EQ(wrote.status, 0) << wrote.err;
    ASSERT_TRUE(fs::exists(exported));

    // On another player's fresh store.
    Launch replayed =
        launch("--no-gl --replay " + exported.string() + " --store=" + (dir / "other.db").string());
    EXPECT_EQ(replayed.status, 0) << replayed.err;
    EXPECT_NE(replayed.out.find(", as recorded"), std::string::npos) << replayed.out;

    // One number changed by hand: refused before anything is played, with the file and the
    // line of the digest that no longer matches.
    std::ifstream in(exported);
    std::stringstream text;
    text << in.rdbuf();
    std::string content = text.str();
    size_t random = content.find("\nrandom ");
    ASSERT_NE(random, std::string::npos);
    content[content.find(' ', random + 8) - 1] ^= 1; // the last digit of the first word
    const fs::path tampered = dir / "tampered.wexmoor-game";
    std::ofstream(tampered) << content;
    Launch refused =
        launch("--no-gl --replay " + tampered.string() + " --store=" + (dir / "third.db").string());
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_NE(refused.err.find(tampered.string() + ": line "), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find("changed"), std::string::npos) << refused.err;

    // Exporting a level with no best game says so.
    Launch none = launch("--export-best 2 " + (dir / "none.wexmoor-game").string() + " --store=" + store());
    EXPECT_EQ(none.status, 1);
    EXPECT_NE(none.err.find("no best game of level 2"), std::string::npos) << none.err;
}
