// The circles that level files place on the screen ("X,Y,radius" and "X,Y,dx,dy,radius"),
// and the alien schedule that reads them: every word of each axis, the offsets, and the
// malformed texts that stop the game naming the file and the key.

#include "data/CirclePlacement.h"
#include "data/TrafficData.h"

#include "data/DefinitionText.h"
#include "engine/io/Files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The width and height differ, so a result that mixed up the two axes would not match.
constexpr float W = 1136, H = 640;

// The origin is the bottom left corner, so TOP is the full height and BOTTOM is 0. Offsets are
// added to the anchor: "RIGHT,TOP,-150,-130,70" gives 1136 - 150 = 986 and 640 - 130 = 510. An
// anchor may be a plain number, may lie off the screen, and may have spaces around it.
TEST(CirclePlacementTest, every_word_and_number_of_both_axes_places_the_centre)
{
    const struct {
        const char* text;
        engine::Vec2 centre;
        float radius;
    } cases[] = {
        {"LEFT,TOP,30", {0, H}, 30},
        {"CENTER,MIDDLE,0", {W / 2, H / 2}, 0},
        {"RIGHT,BOTTOM,12.5", {W, 0}, 12.5f},
        {"RIGHT,TOP,0", {W, H}, 0},
        {"120.5,-40,8", {120.5f, -40}, 8},
        {" LEFT , 300 , 9 ", {0, 300}, 9},
        {"RIGHT,TOP,-150,-130,70", {W - 150, H - 130}, 70},
        {"CENTER,BOTTOM,10,20,5", {W / 2 + 10, 20}, 5},
        {"100,MIDDLE,-20,0.5,1", {80, H / 2 + 0.5f}, 1},
    };
    for (const auto& c : cases) {
        std::optional<CirclePlacementData> circle = CirclePlacementData::parse(c.text);
        ASSERT_TRUE(circle) << c.text;
        EXPECT_EQ(circle->centreIn(W, H), c.centre) << c.text;
        EXPECT_EQ(circle->radius, c.radius) << c.text;
        // The text is kept exactly as written, spaces included, even though the parser ignores
        // them when it reads the fields.
        EXPECT_EQ(circle->text, c.text);
    }
}

// The number of fields is judged first, then the fields themselves. An empty field between two
// commas still counts, so "RIGHT,TOP,1,,5" passes as five fields and fails on the fourth. Words
// are case-sensitive and belong to one axis: CENTER is for x, MIDDLE for y. A radius of 0 is
// accepted, a negative one is not.
TEST(CirclePlacementTest, malformed_circles_are_refused_with_the_reason)
{
    const struct {
        const char* text;
        const char* reason;
    } cases[] = {
        {"LEFT,TOP", "3 fields (x,y,radius) or 5 (x,y,dx,dy,radius), not 2"},
        {"LEFT,TOP,1,2", "not 4"},
        {"1,2,3,4,5,6", "not 6"},
        {"", "not 0"},
        {"TOP,LEFT,10", "x \"TOP\" is neither LEFT, CENTER, RIGHT nor a number"},
        {"left,TOP,10", "x \"left\""},
        {"RIGHT,CENTER,10", "y \"CENTER\" is neither TOP, MIDDLE, BOTTOM nor a number"},
        {"RIGHT,TOP,ten", "\"ten\" is no number"},
        {"RIGHT,TOP,1,,5", "\"\" is no number"},
        {"12px,TOP,5", "x \"12px\""},
        {"RIGHT,TOP,-5", "the radius is negative"},
    };
    for (const auto& c : cases) {
        std::string reason;
        EXPECT_FALSE(CirclePlacementData::parse(c.text, &reason)) << c.text;
        // Only a fragment has to match, so most cases name just the part of the message that sets
        // them apart.
        EXPECT_NE(reason.find(c.reason), std::string::npos) << c.text << ": " << reason;
    }
}

TEST(CirclePlacementTest, the_alien_schedule_reads_every_key)
{
    const engine::Files files(WEXMOOR_FIXTURES "/data");
    const AlienIncomingsData data = AlienIncomingsData::read(files, "alien-schedule");
    EXPECT_EQ(data.file, "levels/alien-schedule/enemy-incomings.xml");
    EXPECT_EQ(data.maxMotherships, 3);
    EXPECT_EQ(data.mothershipIncomingTimeMin, 10);
    EXPECT_EQ(data.mothershipIncomingTimeMax, 20);
    EXPECT_EQ(data.launchFightersTimeMin, 4.5f);
    EXPECT_EQ(data.launchFightersTimeMax, 9);
    EXPECT_EQ(data.launchFightersProbability, (std::vector<int>{0, 2, 0, 3}));
    ASSERT_EQ(data.incomingPositions.size(), 2u);
    // The positions are stored last to first, while keyPath keeps the index from the file. Entry 0
    // is therefore the file's second circle, "[1]", and an error about it points at the right line
    // of the data.
    const CirclePlacementData& last = data.incomingPositions[0];
    EXPECT_EQ(last.keyPath, "mothership.incomingPositions[1]");
    EXPECT_EQ(last.centreIn(W, H), engine::Vec2(W - 100, H / 2 + 20));
    EXPECT_EQ(last.radius, 75.5f);
    EXPECT_EQ(data.incomingPositions[1].centreIn(W, H), engine::Vec2(0, H));
    EXPECT_EQ(data.incomingPositions[1].radius, 50);
}

using CirclePlacementDeathTest = ::testing::Test;

// Each read ends the process with code 2, so it runs in a child process and its error output is
// matched. The expected text goes through literally() because the brackets and dots of a key path
// mean something else in a regular expression.
TEST(CirclePlacementDeathTest, a_broken_alien_schedule_names_the_file_and_the_key)
{
    const engine::Files gameFixtures(WEXMOOR_FIXTURES "/game");
    EXPECT_EXIT(AlienIncomingsData::read(gameFixtures, "bad-alien-circle"), ::testing::ExitedWithCode(2),
                literally("levels/bad-alien-circle/enemy-incomings.xml, key mothership.incomingPositions[1]: "
                          "\"RIGHT,TOP,-100,40\": a circle has 3 fields"));
    EXPECT_EXIT(AlienIncomingsData::read(gameFixtures, "bad-alien-range"), ::testing::ExitedWithCode(2),
                literally("levels/bad-alien-range/enemy-incomings.xml, key mothership.launchFightersTime: "
                          "\"5\" has 1 numbers, 2 are needed"));
    // The list form of the combat levels is no alien schedule.
    EXPECT_EXIT(AlienIncomingsData::read(gameFixtures, "bad-route"), ::testing::ExitedWithCode(2),
                literally("levels/bad-route/enemy-incomings.xml"));
}

} // namespace
