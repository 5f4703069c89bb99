// Records games of the bot through the launcher and replays them into fresh stores: the
// replay ends as the game did (landed count, crash and its frame, every stored value), and
// files that do not fit are refused before anything is opened.

#include "app/StoredKeys.h"
#include "engine/io/Store.h"
#include "engine/platform/ReplayLog.h"
#include "interface/GameOverInterface.h"
#include "support/LauncherRun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using Launch = test::LaunchResult;

class ReplayTest : public ::testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() / ("wexmoor-replay-test-" + std::to_string(getpid()));
    fs::path launcher = test::launcherPath();

    void SetUp() override
    {
        // A skip here leaves out the test body, but TearDown() still runs; removing a folder that
        // was never made does no harm.
        if (!fs::exists(launcher)) GTEST_SKIP() << "the launcher is not built";
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    Launch launch(const std::string& arguments) const
    {
        return test::runCommand(launcher.string() + " " + arguments, dir / "stderr.txt");
    }

    fs::path file(const std::string& name) const { return dir / name; }
};

// Every key of a store with its value as text.
std::map<std::string, std::string> contents(const fs::path& path)
{
    // Open the file only after the launcher that wrote it has ended, as launch() ensures by
    // waiting.
    engine::Store store(path.string());
    std::map<std::string, std::string> values;
    for (const std::string& key : store.keys())
        values[key] = store.getStringForKey(key);
    return values;
}

// Gives the text between the first "name " and the next comma, semicolon or line end: from "landed
// 4, crashed no at 60.0 s" the field "landed" is "4" and "crashed" is "no at 60.0 s". A name that
// is not there gives an empty string.
std::string field(const std::string& line, const std::string& name)
{
    size_t at = line.find(name + " ");
    if (at == std::string::npos) return "";
    size_t start = at + name.size() + 1;
    return line.substr(start, line.find_first_of(",;\n", start) - start);
}

} // namespace

TEST_F(ReplayTest, a_recorded_bot_game_replays_to_the_same_end)
{
    const fs::path replay = file("game.replay");
    Launch bot = launch("--no-gl --autoplay --level 1 --seed 3 --seconds 60 --mute --store " +
                        file("played.db").string() + " --record " + replay.string());
    ASSERT_EQ(bot.status, 0) << bot.err;
    // rfind() with position 0 can match only at the very start, so this asks for a prefix without
    // searching the rest.
    ASSERT_EQ(bot.out.rfind("autoplay level 1 seed 3: landed ", 0), 0u) << bot.out;

    Launch played =
        launch("--no-gl --replay " + replay.string() + " --store " + file("replayed.db").string());
    ASSERT_EQ(played.status, 0) << played.out << played.err;
    const std::string line = played.out;
    EXPECT_EQ(line.rfind("replay " + replay.string() + ": frames ", 0), 0u) << line;
    EXPECT_NE(line.find(", as recorded\n"), std::string::npos) << line;
    EXPECT_EQ(field(line, "landed"), field(bot.out, "landed")) << bot.out << line;
    EXPECT_EQ(field(line, "frames"), field(bot.out, "frames")) << bot.out << line;
    // Only "ye" or "no" is compared: the bot's line goes on with seconds and the replay's with a
    // frame number.
    EXPECT_EQ(field(line, "crashed").substr(0, 2), field(bot.out, "crashed").substr(0, 2)) << bot.out << line;
    // Two lines that both lack the field would pass the comparison above with empty strings; here
    // std::stoi() throws on one. A game without a landing would also prove little.
    EXPECT_GE(std::stoi(field(line, "landed")), 1) << line;

    std::map<std::string, std::string> original = contents(file("played.db"));
    // Two empty stores would be equal as well, so the comparison counts only once something was
    // written.
    EXPECT_FALSE(original.empty());
    EXPECT_EQ(contents(file("replayed.db")), original);

    // Twice gives the same line: nothing of it comes from the machine.
    fs::remove(file("replayed.db"));
    // The store had to be removed first, since a replay onto a store with content is turned down.
    EXPECT_EQ(launch("--no-gl --replay " + replay.string() + " --store " + file("replayed.db").string()).out,
              line);
}

TEST_F(ReplayTest, an_unplayed_game_replays_to_its_crash_and_game_over)
{
    // A player who has seen the first-time tutorial: the recording takes the store along, so
    // the replay on a fresh store opens straight into the game too.
    {
        // The inner block ends this store's life before the launcher opens the same file.
        engine::Store store(file("played.db").string());
        StoredKeys::SHOW_FIRST_TIME_TUTORIAL.set(false, store);
    }
    const fs::path replay = file("game.replay");
    // No --autoplay here: nobody touches the screen, so the aircraft fly on until two meet, and
    // the 8000 frames leave room for the overlay after that.
    Launch recorded = launch("--no-gl --level 1 --seed 5 --frames 8000 --mute --store " +
                             file("played.db").string() + " --record " + replay.string());
    ASSERT_EQ(recorded.status, 0) << recorded.err;

    Launch played =
        launch("--no-gl --replay " + replay.string() + " --store " + file("replayed.db").string());
    ASSERT_EQ(played.status, 0) << played.out << played.err;
    EXPECT_EQ(
        played.out.rfind("replay " + replay.string() + ": frames 8000, landed 0, crashed yes at frame ", 0),
        0u)
        << played.out;
    EXPECT_NE(played.out.find(", as recorded\n"), std::string::npos) << played.out;
    // The game-over overlay came and counted the game: those writes match too.
    std::map<std::string, std::string> original = contents(file("played.db"));
    // Without this count, two stores that both missed the game-over write would still compare
    // equal.
    EXPECT_EQ(original.count(StoredKeys::TOTAL_GAMES_PLAYED.name()), 1u);
    EXPECT_EQ(contents(file("replayed.db")), original);

    // The same session with a tap on the overlay's instant replay, and time to watch it: it
    // ends as the game did, and the store holds the game once.
    std::string error;
    std::optional<engine::ReplayLog> log = engine::ReplayLog::load(replay.string(), error);
    ASSERT_TRUE(log) << error;
    // The recording's info is taken over while its frames are built by hand below, so the tap is
    // the only input in them.
    engine::ReplayLog watched;
    watched.info = log->info;
    // What the game came to, the replay must come to as well.
    watched.result = log->result;
    const double step = 1.0 / 60;
    // The centre of a 1136 by 640 view is (568, 320), so the tap goes to (568 + REPLAY_X, 180). It
    // has to follow the overlay's layout if that moves.
    const engine::Vec2 button(1136 / 2 + GameOverInterface::REPLAY_X, 640 / 2 - 140);
    // As many frames as were recorded, or the "frames 8000" compared at the end would differ.
    for (int frame = 1; frame <= 8000; ++frame) {
        std::vector<engine::ReplayLog::Item> items;
        // The overlay must be up by now; the 4000 frames that remain, about 67 seconds at this
        // step, are for watching.
        if (frame == 4000) {
            items.push_back(engine::ReplayLog::Item::ofEvent(
                engine::PlatformEvent::touch(engine::PlatformEvent::Kind::TOUCH_BEGAN, 1, button)));
            items.push_back(engine::ReplayLog::Item::ofEvent(
                engine::PlatformEvent::touch(engine::PlatformEvent::Kind::TOUCH_ENDED, 1, button)));
        }
        watched.addFrame(step, std::move(items));
    }
    const fs::path watchedFile = file("watched.replay");
    ASSERT_TRUE(watched.save(watchedFile.string(), error)) << error;
    Launch again =
        launch("--no-gl --replay " + watchedFile.string() + " --store " + file("watched.db").string());
    ASSERT_EQ(again.status, 0) << again.err;
    // The text before ": frames" names the replay file, which differs between the two runs, so
    // only the rest is compared.
    EXPECT_EQ(again.out.substr(again.out.find(": frames")), played.out.substr(played.out.find(": frames")));
    EXPECT_EQ(contents(file("watched.db")), original);
}

TEST_F(ReplayTest, refuses_a_file_that_does_not_fit_and_touches_nothing)
{
    const fs::path replay = file("game.replay");
    // A sound recording is needed first: half of it makes the "cut short" case, and the whole of
    // it is tried on a used store below.
    ASSERT_EQ(launch("--no-gl --autoplay --level 1 --seed 2 --seconds 5 --mute --store " +
                     file("played.db").string() + " --record " + replay.string())
                  .status,
              0);
    std::ifstream in(replay);
    std::stringstream whole;
    whole << in.rdbuf();
    const std::string text = whole.str();

    // The error is matched as the start of what follows the file's path, so ": line " accepts
    // whichever line the cut falls on.
    struct Case {
        const char* what;
        std::string content;
        const char* error;
    };
    // The first literal is split after \x7f because the E that follows is a hex digit and would be
    // read as part of the escape.
    const Case cases[] = {
        {"garbage",
         "\x7f"
         "ELF\x02\x01\x01",
         ": line 1: not a replay file"},
        {"cut short", text.substr(0, text.size() / 2), ": line "},
        {"no seed", "wexmoor-replay 1\nend 0\n", ": the recording has no seed"},
        {"a bad level", "wexmoor-replay 1\ninfo seed 1\ninfo level 0\nend 0\n",
         ": info level '0' is no level number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path bad = file("bad.replay");
        // The unnamed stream closes at the end of this statement, so the launcher finds the whole
        // file; opening it also wipes the case before.
        std::ofstream(bad, std::ios::binary) << c.content;
        Launch run = launch("--no-gl --replay " + bad.string() + " --store " + file("fresh.db").string());
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.rfind("wexmoor: replay " + bad.string() + c.error, 0), 0u) << run.err;
        // The store path was given but no file may appear there: the refusal has to come before
        // the store is opened.
        EXPECT_FALSE(fs::exists(file("fresh.db")));
    }

    // A replay starts from the recorded store, never over someone's progress.
    Launch onUsedStore =
        launch("--no-gl --replay " + replay.string() + " --store " + file("played.db").string());
    EXPECT_EQ(onUsedStore.status, 1);
    EXPECT_NE(onUsedStore.err.find("is not empty"), std::string::npos) << onUsedStore.err;

    // Options that exclude each other end with a status of their own, 64, apart from the 1 for a
    // replay that cannot be used.
    Launch withBot = launch("--no-gl --autoplay --replay " + replay.string());
    EXPECT_EQ(withBot.status, 64);
    EXPECT_NE(withBot.err.find("--autoplay cannot go with --replay"), std::string::npos) << withBot.err;
}
