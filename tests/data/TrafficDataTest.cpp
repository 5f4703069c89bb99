// The traffic files' records: pieces without their blanks, lists in reverse file order, and
// every fault named by the real file and the place inside it.

#include "data/TrafficData.h"

#include "data/DefinitionText.h"
#include "engine/io/Files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Made once, at the first call, and shared by the tests that read the valid fixture levels. The
// death test opens a different folder for its broken ones.
const engine::Files& fixtureFiles()
{
    static const engine::Files files(WEXMOOR_FIXTURES "/data");
    return files;
}

// Only the exact upper-case words and their first letters are known. What matches none of them,
// such as "top" or the empty text, ends up as BOTTOM without a fault.
TEST(TrafficDataTest, the_words_of_an_edge_read_as_their_axis)
{
    const std::vector<std::pair<std::string, Axis>> table = {
        {"TOP", TOP}, {"T", TOP},         {"LEFT", LEFT},  {"L", LEFT}, {"RIGHT", RIGHT},
        {"R", RIGHT}, {"BOTTOM", BOTTOM}, {"top", BOTTOM}, {"", BOTTOM}};
    for (const auto& [word, axis] : table)
        EXPECT_EQ(axisForWord(word), axis) << word;
}

// Position 0 of the record is element 1 of the file, as its key path says. The text "T, 0, 0.25"
// shows the order of the pieces: the edge, the index of the plane and the place along the edge.
// The text itself is kept with its blanks.
TEST(TrafficDataTest, incomings_read_with_spots_and_steps_last_to_first)
{
    const IncomingsData data = IncomingsData::read(fixtureFiles(), "traffic-roundtrip");
    EXPECT_EQ(data.file, "levels/traffic-roundtrip/incomings.xml");
    EXPECT_EQ(data.planeIds, (std::vector<std::string>{"B737", "Seaking"}));
    EXPECT_EQ(data.runwayIds, (std::vector<int>{1, 2}));
    ASSERT_EQ(data.positions.size(), 2u);
    EXPECT_EQ(data.positions[0].axis, RIGHT);
    EXPECT_EQ(data.positions[0].planeIndex, 1);
    EXPECT_EQ(data.positions[0].position, 0.75f);
    EXPECT_EQ(data.positions[0].keyPath, "incomingPositions[1]");
    EXPECT_EQ(data.positions[1].axis, TOP);
    EXPECT_EQ(data.positions[1].position, 0.25f);
    EXPECT_EQ(data.positions[1].text, "T, 0, 0.25");
    ASSERT_EQ(data.sequences.size(), 2u);
    EXPECT_EQ(data.sequences[0].interval, 1.5f);
    EXPECT_EQ(data.sequences[0].stepDelay, 0.5f);
    EXPECT_EQ(data.sequences[0].count, 0);
    EXPECT_EQ(data.sequences[0].specialInterval, 7);
    EXPECT_EQ(data.sequences[1].count, 3);
}

// Each model carries its own runway id, so the two cannot drift apart when the list is used.
TEST(TrafficDataTest, friendly_traffic_pairs_models_with_runways_and_reverses_the_routes)
{
    const FriendlyIncomingsData data = FriendlyIncomingsData::read(fixtureFiles(), "traffic-roundtrip");
    ASSERT_EQ(data.models.size(), 2u);
    EXPECT_EQ(data.models[0].planeId, "Cessna");
    EXPECT_EQ(data.models[0].runwayId, 1);
    EXPECT_EQ(data.models[1].planeId, "Seaking");
    EXPECT_EQ(data.models[1].runwayId, 2);
    EXPECT_EQ(data.turns, (std::vector<int>{3, 4}));
    ASSERT_EQ(data.routes.size(), 2u);
    const AutoPlaneRouteData& landing = data.routes[0];
    EXPECT_EQ(landing.axis, TOP);
    EXPECT_EQ(landing.steps, 12);
    EXPECT_EQ(landing.start, engine::Vec2(0.5f, 1.1f));
    EXPECT_EQ(landing.end, engine::Vec2(0.5f, 0.2f));
    EXPECT_EQ(landing.runwayId, 2);
    EXPECT_EQ(data.routes[1].axis, LEFT);
    EXPECT_EQ(data.routes[1].control1, engine::Vec2(0.2f, 0.5f));
    // The runway is an optional piece after the first ten, and -1 stands for a route without one.
    EXPECT_EQ(data.routes[1].runwayId, -1); // ten pieces
}

using TrafficDataDeathTest = ::testing::Test;

// Where the message starts with levels/, the folder given to the reader has already been turned
// into the path of the real file. For the missing level only that path is checked.
TEST(TrafficDataDeathTest, faults_name_the_traffic_file_and_the_place_inside_it)
{
    const struct {
        const char* folder;
        std::string message;
    } cases[] = {
        {"bad-runways", "levels/bad-runways/incomings.xml, key runways: fewer runway ids than models"},
        {"no-sequences", "levels/no-sequences/incomings.xml, key incomingSequences: no schedule steps"},
        {"missing", "levels/missing/incomings.xml"},
    };
    const engine::Files gameFixtures(WEXMOOR_FIXTURES "/game");
    for (const auto& c : cases)
        EXPECT_EXIT(IncomingsData::read(gameFixtures, c.folder), ::testing::ExitedWithCode(2),
                    literally(c.message))
            << c.folder;
    // The key path is a bare [0] because the routes lie directly in the file's outermost list. The
    // quoted text has nine pieces, one short of the ten a route needs.
    EXPECT_EXIT(
        EnemyIncomingsData::read(gameFixtures, "bad-route"), ::testing::ExitedWithCode(2),
        literally("levels/bad-route/enemy-incomings.xml, key [0]: \"R,20,1,0.2,0.7,0.2,0.3,0.8,0\" has 9 "
                  "fields, 10 are needed"));
    EXPECT_EXIT(FriendlyIncomingsData::read(gameFixtures, "bad-route"), ::testing::ExitedWithCode(2),
                literally("levels/bad-route/friendly-incomings.xml"));
}

} // namespace
