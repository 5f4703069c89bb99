// Sessions recorded once and kept: the bot on five classic levels and on the combat level
// (its shots, hits and shoot-downs) for two minutes, one bot game on the alien level (its
// jets against fighters and motherships) until it was lost, one bot game on the arctic that
// crashes, and a game played through a real window with the mouse until it crashed. Each
// must replay through the launcher to the end it was recorded with (frames, landings, crash
// frame, record) and leave the store exactly as the recorded game left it. Any change that
// moves code without meaning to change play has to keep them.

#include "support/LauncherRun.h"
#include "support/TempDir.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

fs::path fixture(const std::string& name)
{
    return fs::path(WEXMOOR_FIXTURES) / "replays" / name;
}

// The store as "key|quoted value" lines in key order, the form the .store files are kept in.
std::string dumpStore(const fs::path& path)
{
    sqlite3* db = nullptr;
    std::string out;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return "cannot open " + path.string();
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, quote(value) FROM kv ORDER BY key", -1, &statement, nullptr) ==
        SQLITE_OK) {
        while (sqlite3_step(statement) == SQLITE_ROW)
            out += std::string(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))) + "|" +
                   reinterpret_cast<const char*>(sqlite3_column_text(statement, 1)) + "\n";
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return out;
}

std::string readFile(const fs::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The kept game to resume names the program's version and a fingerprint of the content, and
// ends on a digest of both: they change with any edit of the data files, not with play, so
// they are left out of the comparison.
std::string withoutFingerprints(const std::string& store)
{
    static const std::regex fingerprint("\n(program|content|digest) [^\n']+");
    return std::regex_replace(store, fingerprint, "\n$1 *");
}

class RecordedSessionsTest : public testing::TestWithParam<const char*> {};

} // namespace

TEST_P(RecordedSessionsTest, replays_to_its_recorded_end_and_store)
{
    const std::string name = GetParam();
    // A folder of its own: the game keeps its best games beside the store, and the fixtures
    // replay side by side.
    const TempDir dir;
    const fs::path store = dir.path / "store.db";
    const test::LaunchResult run =
        test::runCommand(test::launcherPath().string() + " --no-gl --mute --replay " +
                         fixture(name + ".replay").string() + " --store " + store.string() + " 2>&1");
    const std::string& out = run.out;
    EXPECT_EQ(run.status, 0) << out;
    EXPECT_NE(out.find(", as recorded"), std::string::npos) << out;
    EXPECT_EQ(withoutFingerprints(dumpStore(store)), withoutFingerprints(readFile(fixture(name + ".store"))));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, RecordedSessionsTest,
                         testing::Values("bot-level-1", "bot-level-4", "bot-level-6", "bot-level-7",
                                         "bot-level-9", "bot-level-11", "bot-level-8", "bot-level-10",
                                         "bot-level-11-crash", "window-level-1"),
                         [](const testing::TestParamInfo<const char*>& testCase) {
                             std::string name = testCase.param;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });
