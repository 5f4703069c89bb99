/*
 * Tests the loading and lookup of aircraft, cloud and tornado definitions. The fixture loads a
 * small data set afresh for each test, so exact values can be compared, and random picks are made
 * repeatable by seeding the shared generator. Bad data ends the process, so those cases run as
 * death tests in a child process. The last test loads the shipped definitions and checks rules
 * that their entries must meet.
 */
#include "app/AppData.h"

#include "data/DefinitionText.h"
#include "engine/base/Random.h"
#include "engine/io/Files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

class AppDataTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A Java VM may run in this test program; death tests must not fork its threads.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        data.loadData(files);
    }

    engine::Files files{WEXMOOR_FIXTURES "/data"};
    AppData data;
};

// Holds only while no earlier test in this process has set a current game or layer.
TEST_F(AppDataTest, the_singleton_starts_empty)
{
    AppData* app = AppData::getInstance();
    EXPECT_EQ(app, AppData::getInstance());
    EXPECT_EQ(app->currentGame, nullptr);
    EXPECT_EQ(app->currentLayer, nullptr);
}

TEST_F(AppDataTest, aircraft_are_stored_by_id_and_the_earlier_duplicate_wins)
{
    // The ids come out in ascending order, and one that is defined twice appears once. The speed
    // below tells which of the two entries was kept.
    std::vector<std::string> ids;
    for (auto& [id, plane] : data.getPlanesData())
        ids.push_back(id);
    EXPECT_EQ(ids, (std::vector<std::string>{"Cessna-orange", "F-14", "Seaking"}));

    PlaneData cessna = data.getPlaneData("Cessna-orange");
    EXPECT_EQ(cessna.speed, 22.0f);
    EXPECT_EQ(cessna.type, OBJ_PLANE);
    EXPECT_EQ(cessna.collisions.size(), 2u);
}

TEST_F(AppDataTest, a_full_entry_reads_every_part)
{
    PlaneData seaking = data.getPlaneData("Seaking");
    EXPECT_EQ(seaking.type, OBJ_HELICOPTER);
    EXPECT_EQ(seaking.rTouch, 45.0f); // written as text
    EXPECT_EQ(seaking.damage, 250.0f);
    EXPECT_FLOAT_EQ(seaking.forwardAngleSpring, 2.4f);
    ASSERT_EQ(seaking.rotors.size(), 2u);
    EXPECT_EQ(seaking.rotors[1].spriteFrame, "rotor-seaking");
    EXPECT_EQ(seaking.landingLightsPosition, engine::Vec2(24, -1));

    PlaneData f14 = data.getPlaneData("F-14");
    // A weapon kind that the loader does not know is read as GUN, which the first entry shows.
    ASSERT_EQ(f14.weapons.size(), 3u);
    // Reverse file order: the unknown kind that comes last in the file is first here.
    EXPECT_EQ(f14.weapons[0].type, GUN);
    EXPECT_EQ(f14.weapons[0].fireMode, WeaponData::FIRE_SEQUENCE);
    // Angles are kept in radians: 180 degrees become about 3.1416, and the third weapon's
    // 1.5707964 is 90 degrees.
    EXPECT_EQ(f14.weapons[0].sensorAngle, 180.0f * 3.1415927f / 180.0f);
    EXPECT_EQ(f14.weapons[1].type, MISSILE);
    EXPECT_EQ(f14.weapons[1].fireMode, WeaponData::FIRE_SIMULTANEOUS);
    EXPECT_EQ(f14.weapons[2].sensorAngle, 1.5707964f);
    EXPECT_TRUE(f14.weapons[2].canAim);
    EXPECT_EQ(f14.exhaust[0].name, "exhaust-jet");
    EXPECT_EQ(engine::lookup(f14.extras, "dropPower").asInt(), 20);
}

TEST_F(AppDataTest, clouds_and_the_tornado)
{
    std::vector<std::string> ids;
    for (auto& [id, cloud] : data.getCloudsData())
        ids.push_back(id);
    EXPECT_EQ(ids, (std::vector<std::string>{"cloud-01", "cloud-02", "cloud-03"}));
    EXPECT_EQ(data.getCloudData("cloud-01").quadTreeBoundingBox, (Geometrics::Rectangle{-70, -70, 70, 70}));
    EXPECT_EQ(data.getCloudData("cloud-02").quadTreeBoundingBox, (Geometrics::Rectangle{-80, -50, 80, 50}));
    EXPECT_EQ(data.getCloudData("cloud-03").quadTreeBoundingBox, (Geometrics::Rectangle{0, 0, 0, 0}));

    TornadoData tornado = data.getTornadoData();
    EXPECT_EQ(tornado.id, "tornado");
    EXPECT_EQ(tornado.type, OBJ_TORNADO);
    EXPECT_EQ(tornado.speed, 25.0f);
    EXPECT_EQ(tornado.collisions.size(), 2u);
}

TEST_F(AppDataTest, random_cloud_is_the_draw_modulo_the_count_in_id_order)
{
    const std::string byId[] = {"cloud-01", "cloud-02", "cloud-03"};
    engine::Random::seed(20240611);
    std::vector<std::string> expected;
    for (int i = 0; i < 50; ++i)
        expected.push_back(byId[engine::Random::next32() % 3]);

    // Seeding again replays the numbers used for expected. The match holds only if each lookup
    // draws exactly one number: a draw of 7 gives 7 % 3 = 1, so cloud-02.
    engine::Random::seed(20240611);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(data.getCloudData("RANDOM").id, expected[std::size_t(i)]) << "draw " << i;
}

TEST_F(AppDataTest, random_clouds_come_up_about_equally_often)
{
    engine::Random::seed(7);
    std::map<std::string, int> seen;
    const int draws = 3000;
    for (int i = 0; i < draws; ++i)
        ++seen[data.getCloudData("RANDOM").id];
    // Checked first, because a cloud that was not drawn has no entry and the loop would miss it.
    ASSERT_EQ(seen.size(), 3u);
    for (auto& [id, count] : seen) {
        // Each cloud should come up about 1000 times, and 851 to 1149 passes. The standard
        // deviation is near 26, and the fixed seed gives the same counts on each run.
        EXPECT_GT(count, draws / 3 - 150) << id;
        EXPECT_LT(count, draws / 3 + 150) << id;
    }
}

// With one cloud the remainder of every draw is 0. Only clouds are loaded, so loadCloudsData()
// must work without the other parts.
TEST_F(AppDataTest, random_with_one_cloud_always_gives_it)
{
    AppData one;
    one.loadCloudsData(definitionMap(R"(<key>clouds</key><array><dict>
        <key>id</key><string>cloud-05</string><key>deceleration</key><real>0.5</real>
        <key>opacity</key><real>1</real><key>collisions</key><array/></dict></array>)"));
    engine::Random::seed(3);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(one.getCloudData("RANDOM").id, "cloud-05");
}

// Each statement runs in a child process, which must end with code 2 and print the matching text;
// the test process itself goes on.
TEST_F(AppDataTest, undefined_ids_are_fatal_data_errors)
{
    EXPECT_EXIT(data.getPlaneData("Concorde"), testing::ExitedWithCode(2),
                definitionError("planes", "no aircraft \"Concorde\" is defined"));
    EXPECT_EXIT(data.getCloudData("cloud-09"), testing::ExitedWithCode(2),
                definitionError("clouds", "no cloud \"cloud-09\" is defined"));
    // With no clouds a draw modulo the count would divide by zero, so the empty case needs its own
    // error.
    AppData empty;
    EXPECT_EXIT(empty.getCloudData("RANDOM"), testing::ExitedWithCode(2),
                definitionError("clouds", "no cloud is defined to pick from"));
}

TEST_F(AppDataTest, a_missing_file_or_part_is_fatal)
{
    AppData fresh;
    engine::Files nowhere(WEXMOOR_FIXTURES "/app");
    EXPECT_EXIT(fresh.loadData(nowhere), testing::ExitedWithCode(2), "game-objects-data\\.xml");
    // Two different faults: a required key that is absent, and then a key that is there but holds
    // a dictionary where an array belongs.
    EXPECT_EXIT(fresh.loadTornadoData(definitionMap("")), testing::ExitedWithCode(2),
                definitionError("tornado", "required key is missing"));
    EXPECT_EXIT(fresh.loadPlanesData(definitionMap("<key>planes</key><dict/>")), testing::ExitedWithCode(2),
                definitionError("planes", "expected an array, found a dictionary"));
}

// The definition file the game ships loads, and every frame it names is drawn.
TEST(ShippedDefinitionsTest, load_and_name_only_drawn_frames)
{
    AppData shipped;
    shipped.loadData(engine::Files(WEXMOOR_SOURCE_DIR "/assets/data"));
    // Maps a frame name to its source drawing, so rotor-seaking needs
    // assets/svg/sprites/rotor-seaking.svg.
    auto drawn = [](const std::string& frame) {
        return std::filesystem::exists(WEXMOOR_SOURCE_DIR "/assets/svg/sprites/" + frame + ".svg");
    };

    // A lower bound, so aircraft can be added without touching the test.
    EXPECT_GE(shipped.getPlanesData().size(), 10u);
    for (auto& [id, plane] : shipped.getPlanesData()) {
        EXPECT_TRUE(drawn(id)) << id;
        EXPECT_FALSE(plane.collisions.empty()) << id;
        EXPECT_GT(plane.speed, 0.0f) << id;
        EXPECT_GT(plane.rWarning, 0.0f) << id;
        // Compares two truth values: a helicopter must have rotors, and an aircraft of another
        // type must have none.
        EXPECT_EQ(plane.rotors.empty(), plane.type != OBJ_HELICOPTER) << id;
        for (const RotorData& rotor : plane.rotors)
            EXPECT_TRUE(drawn(rotor.spriteFrame)) << id << " " << rotor.spriteFrame;
        for (const ExhaustData& exhaust : plane.exhaust)
            EXPECT_TRUE(drawn(exhaust.name)) << id << " " << exhaust.name;
    }
    EXPECT_EQ(shipped.getPlaneData("F-14").weapons.size(), 2u);

    EXPECT_GE(shipped.getCloudsData().size(), 3u);
    for (auto& [id, cloud] : shipped.getCloudsData()) {
        EXPECT_TRUE(drawn(id)) << id;
        // Fails for an all-zero box such as the one the fixture's cloud-03 has.
        EXPECT_GT(cloud.quadTreeBoundingBox.maxX, 0.0f) << id;
    }
    EXPECT_TRUE(drawn(shipped.getTornadoData().id));
    EXPECT_FALSE(shipped.getTornadoData().collisions.empty());
}

} // namespace
