// The forest fires of a fire level ("fires.xml"): every key read, the circles in reverse file
// order, and each broken section a data error naming the file and the key.

#include "data/FiresData.h"

#include "data/DefinitionText.h"
#include "engine/io/FatalError.h"
#include "engine/io/Files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A level folder of its own holding one "fires.xml" with that dictionary body.
class FiresDataTest : public ::testing::Test {
protected:
    // The process id in the name keeps test processes that run side by side out of each other's
    // folder. Anything left there under the same id is cleared before the test starts.
    void SetUp() override
    {
        root = fs::path(::testing::TempDir()) / ("fires-data-" + std::to_string(::getpid()));
        fs::remove_all(root);
    }
    void TearDown() override { fs::remove_all(root); }

    // Writes the body as the level's only file and returns a reader rooted at the test's folder.
    // Each call replaces the previous file, so one test can go through many bodies, but a reader
    // must be used before the next call.
    engine::Files write(const std::string& body)
    {
        // The stream does not create folders, so they must exist first. The stream is a temporary
        // that closes at the end of its statement, which puts the whole text on disk before anyone
        // reads it.
        fs::create_directories(root / "levels" / "forest");
        std::ofstream(root / "levels" / "forest" / "fires.xml")
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>" << body
            << "</dict></plist>";
        return engine::Files(root.string());
    }

    // Builds a complete body in which one part at a time can be spoiled. The time is bare text,
    // but positions and maxFires are whole elements, so a test can also pass a different number of
    // circles.
    static std::string section(const std::string& time, const std::string& positions,
                               const std::string& maxFires = "<integer>3</integer>")
    {
        return "<key>maxFires</key>" + maxFires + "<key>fire</key><dict><key>incomingTime</key><string>" +
               time + "</string><key>incomingPositions</key><array>" + positions + "</array></dict>";
    }

    fs::path root;
};

TEST_F(FiresDataTest, every_key_is_read_and_the_circles_come_last_to_first)
{
    const engine::Files files =
        write(section("14, 6", "<string>LEFT,TOP,200,-150,100</string><string>CENTER,BOTTOM,60</string>"));
    const FiresData data = FiresData::read(files, "forest");
    EXPECT_EQ(data.file, "levels/forest/fires.xml");
    EXPECT_EQ(data.maxFires, 3);
    // "14, 6" is a time and its spread; the space after the comma is ignored.
    EXPECT_EQ(data.incomingTime, 14);
    EXPECT_EQ(data.incomingTimeDelta, 6);
    ASSERT_EQ(data.incomingPositions.size(), 2u);
    EXPECT_EQ(data.incomingPositions[0].keyPath, "fire.incomingPositions[1]");
    EXPECT_EQ(data.incomingPositions[0].centreIn(960, 640), engine::Vec2(480, 0));
    EXPECT_EQ(data.incomingPositions[0].radius, 60);
    // LEFT,TOP with offsets 200 and -150 on a 960 by 640 screen gives 0 + 200 and 640 - 150 = 490.
    // It is first in the file and so last in the list.
    EXPECT_EQ(data.incomingPositions[1].centreIn(960, 640), engine::Vec2(200, 490));
}

// The list may be empty but not absent: the last case of the next test leaves the key out and gets
// an error. A spread of 0 is accepted as well.
TEST_F(FiresDataTest, an_empty_list_of_areas_is_a_level_whose_fires_come_anywhere)
{
    const FiresData data = FiresData::read(write(section("10,0", "")), "forest");
    EXPECT_TRUE(data.incomingPositions.empty());
    EXPECT_EQ(data.incomingTimeDelta, 0);
}

TEST_F(FiresDataTest, a_broken_fire_section_names_the_file_and_the_key)
{
    struct Case {
        std::string body;
        std::string key;
        std::string reason;
    };
    const std::string circle = "<string>CENTER,MIDDLE,50</string>";
    // A spread may not exceed its time, so "14,6" passes and "14,20" does not. When several keys
    // are missing the first one checked is reported, which is maxFires before anything inside
    // fire. A bad circle is named by its index in the file, so the second one is "[1]".
    const std::vector<Case> cases = {
        {"<key>fire</key><dict/>", "maxFires", ""},
        {"<key>maxFires</key><integer>2</integer>", "fire", ""},
        {section("14", circle), "fire.incomingTime", "2 are needed"},
        {section("0,0", circle), "fire.incomingTime", ""},
        {section("14,20", circle), "fire.incomingTime", "the spread is wider than the time"},
        {section("nan,1", circle), "fire.incomingTime", ""},
        {section("14,6", circle, "<integer>-1</integer>"), "maxFires", ""},
        {section("14,6", circle, "<integer>5000</integer>"), "maxFires", ""},
        {section("14,6", "<string>CENTER,MIDDLE,0,50</string>"), "fire.incomingPositions[0]", "3 fields"},
        {section("14,6", circle + "<string>WEST,MIDDLE,50</string>"), "fire.incomingPositions[1]", "WEST"},
        {"<key>maxFires</key><integer>2</integer><key>fire</key><dict><key>incomingTime</key>"
         "<string>14,6</string></dict>",
         "fire.incomingPositions", ""},
    };
    for (const Case& c : cases) {
        const engine::Files files = write(c.body);
        // While this object is in scope a data error arrives as an exception instead of ending the
        // process, so all cases can run in one test without child processes.
        engine::CatchDataErrors catching;
        try {
            FiresData::read(files, "forest");
            // Reached only when the read succeeds. It records the failure without leaving the
            // loop, so the remaining cases still run.
            ADD_FAILURE() << c.body << " was read";
        } catch (const engine::DataError& error) {
            EXPECT_EQ(error.file, "levels/forest/fires.xml") << c.body;
            EXPECT_EQ(error.key, c.key) << c.body << ": " << error.line;
            EXPECT_NE(error.reason.find(c.reason), std::string::npos) << error.line;
        }
    }
}

} // namespace
