// Content as a modder or a broken download leaves it, each fault put into a copy of the game's
// content as built: the game opening a level, the bot and the content check each stop with
// exit status 2 and name the file and the key, and none of them crashes, hangs or plays.

#include "ContentFiles.h"
#include "support/FontTables.h"
#include "support/LauncherRun.h"
#include "support/Sanitizers.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Fault {
    const char* name;
    const char* file;    // below each density folder
    const char* pattern; // the first match is replaced (an empty pattern replaces the whole file)
    std::string with;
    const char* fileNamed; // what the one message names
    const char* keyNamed;
};

std::string pngHeader(unsigned width, unsigned height)
{
    std::string bytes = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (unsigned v : {width, height})
        for (int shift : {24, 16, 8, 0})
            bytes.push_back(char((v >> shift) & 0xff));
    bytes += std::string("\x08\x06\0\0\0\0\0\0\0", 9);
    return bytes;
}

// The first half of a built picture: a download cut short.
std::string cutShort(const char* file)
{
    std::string bytes = content_test::readBytes(content_test::contentRoot("xxhdpi") / file);
    return bytes.substr(0, bytes.size() / 2);
}

// The game's font as built with the units per em of its "head" table set to 16, so that each
// glyph comes out tens of times larger than its size.
std::string fontOfTinyEm()
{
    std::string bytes =
        content_test::readBytes(content_test::contentRoot("xxhdpi") / "fonts/KomikaWexmoor.ttf");
    if (const std::optional<test::FontTable> head = test::findFontTable(bytes, "head")) {
        const size_t unitsPerEm = head->offset + test::UNITS_PER_EM_AT;
        bytes[unitsPerEm] = 0;
        bytes[unitsPerEm + 1] = 16;
    }
    return bytes;
}

const std::vector<Fault>& faults()
{
    static const std::vector<Fault> list = {
        {"speed not a number", "game-objects-data.xml", "<key>speed</key><real>[^<]*</real>",
         "<key>speed</key><real>nan</real>", "game-objects-data.xml", "speed"},
        {"touch radius huge", "game-objects-data.xml", "<key>rTouch</key><real>[^<]*</real>",
         "<key>rTouch</key><real>1e308</real>", "game-objects-data.xml", "rTouch"},
        {"speed negative", "game-objects-data.xml", "<key>speed</key><real>[^<]*</real>",
         "<key>speed</key><real>-5</real>", "game-objects-data.xml", "speed"},
        {"speed factor negative", "levels/harbour/level.xml", "<key>levelSpeedFaktor</key><real>[^<]*</real>",
         "<key>levelSpeedFaktor</key><real>-5</real>", "levels/harbour/level.xml", "levelSpeedFaktor"},
        {"runway angle infinite", "levels/harbour/level.xml", "<key>color</key>",
         "<key>runwayAngle</key><real>inf</real><key>color</key>", "levels/harbour/level.xml", "runwayAngle"},
        {"schedule interval not a number", "levels/harbour/incomings.xml", "<string>4,3,100,30</string>",
         "<string>nan,3,100,30</string>", "levels/harbour/incomings.xml", "incomingSequences"},
        {"schedule interval negative", "levels/harbour/incomings.xml", "<string>4,3,100,30</string>",
         "<string>-4,3,100,30</string>", "levels/harbour/incomings.xml", "incomingSequences"},
        {"schedule count huge", "levels/harbour/incomings.xml", "<string>4,3,100,30</string>",
         "<string>4,3,2147483647,30</string>", "levels/harbour/incomings.xml", "incomingSequences"},
        {"entry place infinite", "levels/harbour/incomings.xml", "<string>TOP,3,0.35</string>",
         "<string>TOP,3,1e39</string>", "levels/harbour/incomings.xml", "incomingPositions"},
        {"unknown model", "levels/harbour/incomings.xml", "A330,ATR-72", "Zeppelin-9,ATR-72",
         "levels/harbour/incomings.xml", "planes"},
        {"missing runway", "levels/harbour/incomings.xml", "<string>1,1,2,1,1,2</string>",
         "<string>9,1,2,1,1,2</string>", "levels/harbour/incomings.xml", "runways"},
        {"duplicate catalogue id", "levels/levels.xml", "<key>id</key><integer>2</integer>",
         "<key>id</key><integer>1</integer>", "levels/levels.xml", "[1].id"},
        {"catalogue id out of range", "levels/levels.xml", "<key>id</key><integer>2</integer>",
         "<key>id</key><integer>100000</integer>", "levels/levels.xml", "[1].id"},
        {"catalogue difficulty negative", "levels/levels.xml", "<key>difficulty</key><integer>1</integer>",
         "<key>difficulty</key><integer>-3</integer>", "levels/levels.xml", "[0].difficulty"},
        {"frame width negative", "sprites.plist", "<key>w</key><integer>[0-9]+</integer>",
         "<key>w</key><integer>-40</integer>", "sprites.plist", "frames."},
        {"frame outside its image", "sprites.plist", "<key>x</key><integer>[0-9]+</integer>",
         "<key>x</key><integer>2147483000</integer>", "sprites.plist", "frames."},
        {"zero-byte language file", "languages/english.xml", "", "", "languages/english.xml", ""},
        {"missing text key", "languages/english.xml", "<key>planes-landed</key><string>[^<]*</string>", "",
         "languages/english.xml", "game-score.planes-landed"},
        {"60000 x 60000 image", "textures/water.png", "", pngHeader(60000, 60000), "textures/water.png", ""},
        {"zero-byte image", "sprites.png", "", "", "sprites.png", ""},
        {"image cut short", "sprites.png", "", cutShort("sprites.png"), "sprites.png", ""},
        {"zero-byte font", "fonts/KomikaWexmoor.ttf", "", "", "fonts/KomikaWexmoor.ttf", ""},
        {"font of 16 units per em", "fonts/KomikaWexmoor.ttf", "", fontOfTinyEm(), "fonts/KomikaWexmoor.ttf",
         ""},
    };
    return list;
}

// A copy of the built content with the fault put into both density folders.
class HostileCopy {
public:
    explicit HostileCopy(const Fault& fault)
    {
        root_ = fs::temp_directory_path() / ("wexmoor-hostile-" + std::to_string(getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_);
        for (const char* density : content_test::DENSITIES) {
            fs::copy(content_test::contentRoot(density), root_ / density, fs::copy_options::recursive);
            const fs::path file = root_ / density / fault.file;
            std::string text = content_test::readBytes(file);
            if (std::string(fault.pattern).empty()) {
                text = fault.with;
            } else {
                std::smatch match;
                if (!std::regex_search(text, match, std::regex(fault.pattern))) {
                    ADD_FAILURE() << fault.pattern << " is not in " << file;
                    continue;
                }
                text.replace(size_t(match.position(0)), size_t(match.length(0)), fault.with);
            }
            std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
        }
    }
    ~HostileCopy()
    {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    std::string root() const { return root_.string(); }

private:
    fs::path root_;
};

using test::LaunchResult;

// Runs the launcher on the copy; `timeout` ends it should it play on or hang.
LaunchResult launch(const std::string& arguments)
{
    return test::runCommand("timeout -s KILL 30 " + test::launcherPath().string() +
                            " --no-gl --mute --store :memory: " + arguments + " 2>&1");
}

int linesWith(const std::string& text, const std::string& part)
{
    int count = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        if (text.substr(start, end - start).find(part) != std::string::npos) ++count;
        start = end + 1;
    }
    return count;
}

void expectNamed(const LaunchResult& run, const Fault& fault, const char* what)
{
    SCOPED_TRACE(what);
    EXPECT_EQ(run.status, 2) << run.out;
    EXPECT_NE(run.out.find(fault.fileNamed), std::string::npos) << run.out;
    if (*fault.keyNamed) {
        EXPECT_NE(run.out.find(fault.keyNamed), std::string::npos) << run.out;
    }
    EXPECT_EQ(run.out.find(": : "), std::string::npos) << run.out;
}

// The largest resident size of any program this test has run and waited for, in kilobytes.
long largestChildKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return usage.ru_maxrss;
}

#if defined(WEXMOOR_TEST_ASAN)
constexpr bool MEMORY_MEASURED = false; // the sanitizer's own bookkeeping dwarfs the game's
#else
constexpr bool MEMORY_MEASURED = true;
#endif

class HostileContentTest : public testing::TestWithParam<size_t> {};

} // namespace

TEST_P(HostileContentTest, game_bot_and_check_stop_with_one_message_naming_file_and_key)
{
    const Fault& fault = faults()[GetParam()];
    SCOPED_TRACE(fault.name);
    HostileCopy copy(fault);

    LaunchResult check = launch("--check-data --assets " + copy.root());
    expectNamed(check, fault, "--check-data");

    LaunchResult game = launch("--assets " + copy.root() + " --level 1");
    expectNamed(game, fault, "--level 1");
    EXPECT_EQ(linesWith(game.out, "data error in"), 1) << game.out;

    LaunchResult bot = launch("--assets " + copy.root() + " --level 1 --autoplay --seconds 5");
    expectNamed(bot, fault, "--autoplay");
    EXPECT_EQ(bot.out.find("autoplay level"), std::string::npos) << bot.out;

    // A refusal comes before anything large is allocated (the 60000 x 60000 picture would
    // need more than 13 GB).
    if (MEMORY_MEASURED) {
        EXPECT_LT(largestChildKilobytes(), 200 * 1024);
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, HostileContentTest, testing::Range(size_t(0), faults().size()),
                         [](const testing::TestParamInfo<size_t>& testCase) {
                             std::string name = faults()[testCase.param].name;
                             for (char& c : name)
                                 if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });
