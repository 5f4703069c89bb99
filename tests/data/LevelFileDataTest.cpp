// The level file's record: every key read into its field with its default, lists in reverse
// file order, degrees turned into radians, and every fault named by the real file and the
// path of the key inside it.

#include "data/LevelFileData.h"

#include "data/DefinitionReader.h"
#include "data/DefinitionText.h"
#include "engine/io/Files.h"
#include "support/LevelRecords.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::PropertyList;
using engine::PropertyMap;

namespace {

// The files object is made at the first call and then shared by the tests below. The folder is
// joined from two adjacent string literals, so WEXMOOR_FIXTURES has to be defined as a quoted
// string.
const engine::Files& fixtureFiles()
{
    static const engine::Files files(WEXMOOR_FIXTURES "/data");
    return files;
}

// The list indexes below are those of the record, while keyPath keeps the index in the file.
// Changing the order of the fixture's entries therefore moves the expectations to other indexes.
TEST(LevelFileDataTest, a_fixture_level_reads_into_every_field_of_its_record)
{
    const LevelFileData level = LevelFileData::read(fixtureFiles(), "roundtrip");
    EXPECT_EQ(level.file, "levels/roundtrip/level.xml");
    // The parentheses around the expected vector are needed: without them the preprocessor would
    // take the comma inside the braces as the start of another macro argument.
    EXPECT_EQ(level.landingLabels, (std::vector<std::string>{"Nice!", "Smooth"}));
    // The comparison is exact and the literal is a double. A value that had passed through a float
    // would come back as about 1.10000002 and fail here.
    EXPECT_EQ(level.levelSpeedFaktor, 1.1); // kept in double precision
    EXPECT_EQ(level.bgTexture, "textures/water.png");
    EXPECT_TRUE(level.night); // present, whatever its value
    EXPECT_EQ(level.weather, "heavy rain");
    EXPECT_EQ(level.lowOnFuel, (std::vector<int>{4, 5, 6}));
    EXPECT_TRUE(level.friendlyPlanes);
    EXPECT_EQ(level.clouds, 3);
    EXPECT_EQ(level.tornadoes, 2);
    EXPECT_EQ(level.windMinSpeed, 8);
    EXPECT_EQ(level.windMaxSpeed, 16);
    EXPECT_EQ(level.windDirection, degreesToRadians(-15));
    EXPECT_EQ(level.spriteSheets, (std::vector<std::string>{"second-sheet", "first-sheet"}));

    // Objects last to first: the unknown kind, the obstacle, the decoration.
    ASSERT_EQ(level.objects.size(), 3u);
    // A type the reader does not know is no fault: the object stays in the list as OTHER and keeps
    // its text, so later code can still see what was asked for.
    EXPECT_EQ(level.objects[0].kind, LevelObjectData::Kind::OTHER);
    EXPECT_EQ(level.objects[0].type, "SWAMP");
    const LevelObjectData& obstacle = level.objects[1];
    EXPECT_EQ(obstacle.kind, LevelObjectData::Kind::OBSTACLE);
    EXPECT_EQ(obstacle.keyPath, "objects[1]");
    EXPECT_EQ(obstacle.img, "radar");
    EXPECT_EQ(obstacle.placement.x, "150");
    EXPECT_EQ(obstacle.placement.y, "TOP");
    EXPECT_EQ(obstacle.placement.offsetX, -8.0f);
    EXPECT_FALSE(obstacle.placement.offsetY);
    // ASSERT stops this test at once, where EXPECT would go on. It stands before the indexed reads
    // because a list that came out too short would otherwise be read past its end.
    ASSERT_EQ(obstacle.collisions.size(), 2u);
    EXPECT_EQ(obstacle.collisions[0].x, 4);
    EXPECT_EQ(obstacle.collisions[0].radius, 6);
    EXPECT_EQ(obstacle.collisions[1].y, 2);
    EXPECT_EQ(obstacle.quadTreeBoundingBox, (Geometrics::Rectangle{-10, -20.5f, 30, 40}));
    const LevelObjectData& decoration = level.objects[2];
    EXPECT_EQ(decoration.kind, LevelObjectData::Kind::DECORATION);
    EXPECT_EQ(decoration.img, "lighthouse");
    EXPECT_EQ(decoration.placement.y, "90"); // a number is kept as its text
    EXPECT_TRUE(decoration.collisions.empty());

    // Airports last to first, and so are their runways.
    ASSERT_EQ(level.airports.size(), 2u);
    // With two airports in the file, element 0 becomes record 1 and element 1 becomes record 0.
    // The key path checked next is still airports[0], so a fault message leads to the right place
    // in the file.
    const AirportData& turning = level.airports[1];
    EXPECT_EQ(turning.keyPath, "airports[0]");
    EXPECT_EQ(turning.img, "airport-harbour");
    EXPECT_EQ(turning.placement.offsetY, 4.5f);
    EXPECT_EQ(turning.targetOffset, engine::Vec2(10, -20));
    EXPECT_EQ(turning.rotationSpeed, degreesToRadians(90));
    EXPECT_FALSE(turning.randomInitialRotation);
    EXPECT_EQ(turning.initialRotation, degreesToRadians(180));
    EXPECT_EQ(turning.anchorPoint, engine::Vec2(0.5f, 0)); // a missing number reads as 0
    ASSERT_EQ(turning.runways.size(), 2u);
    // The same reversal holds one level down: the runway at index 1 of the file is record 0, and
    // its path carries both file indexes, that of the airport and its own.
    const RunwayData& pad = turning.runways[0];
    EXPECT_EQ(pad.keyPath, "airports[0].runways[1]");
    EXPECT_EQ(pad.id, 2);
    EXPECT_EQ(pad.type, "helipad");
    // A missing tolerance tests false and is not given as an angle of 0, so the two cases stay
    // apart. The distance and angle checked next do fall back to 0.
    EXPECT_FALSE(pad.landingTolerance);
    EXPECT_EQ(pad.runwayDistance, 0);
    EXPECT_EQ(pad.runwayAngle, 0);
    // The two forms of lights are kept in separate fields. The helipad has lights, with a rotation
    // and a name, and no runwayLights; the other runway below has it the other way round.
    EXPECT_FALSE(pad.runwayLights);
    // The checks that follow read through the pointer-like field, so its presence has to be
    // asserted first.
    ASSERT_TRUE(pad.lights);
    EXPECT_EQ(pad.lights->rotation, 45);
    EXPECT_EQ(pad.lights->name, "pad-glow");
    const RunwayData& runway = turning.runways[1];
    EXPECT_EQ(runway.color, "RED");
    EXPECT_EQ(runway.position, engine::Vec2(-88, 40));
    EXPECT_EQ(runway.captureRadius, 30);
    // The tolerance is in radians. Both sides go through degreesToRadians, so the exact comparison
    // holds even though 30 degrees has no exact value in binary.
    EXPECT_EQ(runway.landingTolerance, degreesToRadians(30));
    EXPECT_EQ(runway.runwayDistance, 170);
    EXPECT_EQ(runway.runwayAngle, degreesToRadians(180));
    ASSERT_TRUE(runway.runwayLights);
    EXPECT_EQ(runway.runwayLights->x, 170);
    EXPECT_EQ(runway.runwayLights->y, 150);
    EXPECT_EQ(runway.runwayLights->name, "runway-red");
    EXPECT_FALSE(runway.lights);

    // This is the file's second airport. It pairs a true randomInitialRotation with no
    // initialRotation, while the first one has a fixed angle of 180 degrees and a false flag.
    const AirportData& plain = level.airports[0];
    EXPECT_FALSE(plain.img);
    EXPECT_FALSE(plain.targetOffset);
    EXPECT_FALSE(plain.rotationSpeed);
    EXPECT_TRUE(plain.randomInitialRotation);
    EXPECT_FALSE(plain.initialRotation);
    ASSERT_EQ(plain.runways.size(), 1u);
    ASSERT_TRUE(plain.runways[0].lights);
    EXPECT_EQ(plain.runways[0].lights->rotation, 0); // only the four-piece form turns
    EXPECT_EQ(plain.runways[0].lights->name, "pad-glow");
}

// levelRecord is called with no additional keys, so what is checked here comes from the reader's
// defaults and not from a value in a file.
TEST(LevelFileDataTest, a_level_with_only_its_required_keys_has_every_default)
{
    const LevelFileData level = test::levelRecord({});
    EXPECT_FALSE(level.night);
    EXPECT_EQ(level.weather, "");
    // No countdown at all is a valid state and tests false. It differs from a key that is there
    // but blank, which is a fatal fault in the death test below.
    EXPECT_FALSE(level.lowOnFuel);
    EXPECT_FALSE(level.friendlyPlanes);
    EXPECT_EQ(level.clouds, 0);
    EXPECT_EQ(level.tornadoes, 0);
    EXPECT_EQ(level.windMinSpeed, 0);
    EXPECT_EQ(level.windMaxSpeed, 0);
    EXPECT_EQ(level.windDirection, 0);
    EXPECT_TRUE(level.spriteSheets.empty());
    EXPECT_TRUE(level.objects.empty());
    ASSERT_EQ(level.airports.size(), 1u);
    // An airport that says nothing of rotation has no speed and no random start either; the random
    // start in the fixture level is not what a bare airport gets.
    EXPECT_FALSE(level.airports[0].rotationSpeed);
    EXPECT_FALSE(level.airports[0].randomInitialRotation);
}

// The number 3 is dropped without a fault and leaves the weather empty. The reader is stricter
// with spriteSheets, where a number in the list ends the program.
TEST(LevelFileDataTest, a_weather_that_is_no_text_is_no_weather)
{
    EXPECT_EQ(test::levelRecord({{"weather", 3}}).weather, "");
}

TEST(LevelFileDataTest, a_box_may_also_be_a_list_of_numbers)
{
    // The circle is there because an obstacle without one is fatal, which would end the read. It
    // gives only a radius, so a circle's x and y may be left out.
    const LevelObjectData obstacle =
        test::objectRecord({{"type", "OBSTACLE"},
                            {"img", "radar"},
                            {"x", "1"},
                            {"y", "2"},
                            {"collisions", PropertyList{PropertyMap{{"r", 5.0f}}}},
                            {"quadTreeBoundingBox", PropertyList{-1.0f, -2.0f, 3.0f, 4.0f}}});
    EXPECT_EQ(obstacle.quadTreeBoundingBox, (Geometrics::Rectangle{-1, -2, 3, 4}));
}

// A minimal valid level with one key replaced (or, with a null value, removed).
PropertyMap levelWith(const std::string& key, const engine::PropertyValue& value)
{
    // One airport with one runway is the least that passes: an empty airport list is a fault, and
    // so is an airport without the runways key.
    PropertyMap runway{{"id", 1}, {"color", "RED"}, {"pos", "0,0,20"}, {"type", "runway"}};
    PropertyMap airport{{"x", "1"}, {"y", "2"}, {"runways", PropertyList{runway}}};
    PropertyMap level{{"landingLabels", "Nice!"},
                      {"levelSpeedFaktor", 1.0},
                      {"bgTexture", "textures/water.png"},
                      {"airports", PropertyList{airport}}};
    // Only a null value, written as {} by the callers, removes the key. An empty text or an empty
    // list is stored like other values, which is how the cases tell "required key is missing" from
    // "no text".
    if (value.isNull())
        level.erase(key);
    else
        level[key] = value;
    return level;
}

using LevelFileDataDeathTest = ::testing::Test;

// EXPECT_EXIT runs its statement in a child process, so the reader may end the program there while
// this test goes on to the next case. GoogleTest runs suites whose names end in DeathTest ahead of
// the others.
TEST(LevelFileDataDeathTest, every_fault_names_the_level_file_and_the_path_of_its_key)
{
    PropertyMap runwayWithoutColor{{"id", 1}, {"pos", "0,0,20"}, {"type", "runway"}};
    PropertyMap shortPos{{"id", 1}, {"color", "RED"}, {"pos", "0,0"}, {"type", "runway"}};
    PropertyMap shortLights{
        {"id", 1}, {"color", "RED"}, {"pos", "0,0,9"}, {"type", "pad"}, {"lights", "1,2"}};
    // The faulty airport goes second, behind one with an empty runway list. The expected path then
    // holds airports[1], and a reader that reported index 0 each time would not pass.
    auto airportWith = [](const PropertyMap& runway) {
        PropertyMap airport{{"x", "1"}, {"y", "2"}, {"runways", PropertyList{runway}}};
        return PropertyList{PropertyMap{{"x", "1"}, {"y", "2"}, {"runways", PropertyList{}}}, airport};
    };
    // This obstacle breaks two rules, as it has neither a picture nor a circle. The case expects
    // the message about img, so the picture has to be read before the circles are counted.
    PropertyMap obstacleNoImg{{"type", "OBSTACLE"}, {"x", "1"}, {"y", "2"}, {"collisions", PropertyList{}}};
    // Here the picture is given, which lets the read get as far as the empty circle list.
    PropertyMap obstacleNoCircles{
        {"type", "OBSTACLE"}, {"img", "radar"}, {"x", "1"}, {"y", "2"}, {"collisions", PropertyList{}}};
    PropertyMap decorationNoY{{"type", "DECORATION"}, {"img", "tree"}, {"x", "1"}};
    // Everything but the box is valid, the circle included, so that the box with its three numbers
    // is the first fault met.
    PropertyMap shortBox{{"type", "OBSTACLE"},
                         {"img", "radar"},
                         {"x", "1"},
                         {"y", "2"},
                         {"collisions", PropertyList{PropertyMap{{"r", 5.0f}}}},
                         {"quadTreeBoundingBox", "1,2,3"}};

    // The field what labels a failed case in the test output. The field message holds just the
    // part after the file name, which the loop puts in front.
    const struct {
        const char* what;
        PropertyMap level;
        std::string message;
    } cases[] = {
        {"no labels", levelWith("landingLabels", {}), "key landingLabels: required key is missing"},
        {"empty labels", levelWith("landingLabels", ""), "key landingLabels: no text"},
        {"speed of the wrong kind", levelWith("levelSpeedFaktor", PropertyList{}),
         "key levelSpeedFaktor: expected a number, found an array"},
        {"no background", levelWith("bgTexture", {}), "key bgTexture: required key is missing"},
        {"no airports", levelWith("airports", {}), "key airports: required key is missing"},
        {"an empty list of airports", levelWith("airports", PropertyList{}),
         "key airports: the level has no airport"},
        {"empty low fuel", levelWith("lowOnFuel", " "), "key lowOnFuel: no countdown values"},
        {"sheet no text", levelWith("spriteSheets", PropertyList{"a", 3}),
         "key spriteSheets[1]: expected text"},
        {"object no dictionary", levelWith("objects", PropertyList{"tree"}),
         "key objects[0]: expected a dictionary, found text"},
        {"obstacle without picture", levelWith("objects", PropertyList{obstacleNoImg}),
         "key objects[0].img: required key is missing"},
        {"obstacle without circles", levelWith("objects", PropertyList{PropertyMap{}, obstacleNoCircles}),
         "key objects[1].collisions: an obstacle needs at least one collision circle"},
        {"decoration without y", levelWith("objects", PropertyList{decorationNoY}),
         "key objects[0].y: required key is missing"},
        {"short box", levelWith("objects", PropertyList{shortBox}),
         "key objects[0].quadTreeBoundingBox: \"1,2,3\" has 3 numbers, 4 are needed"},
        {"airport without runways", levelWith("airports", PropertyList{PropertyMap{{"x", "1"}, {"y", "2"}}}),
         "key airports[0].runways: required key is missing"},
        {"runway without colour", levelWith("airports", airportWith(runwayWithoutColor)),
         "key airports[1].runways[0].color: required key is missing"},
        {"short pos", levelWith("airports", airportWith(shortPos)),
         "key airports[1].runways[0].pos: \"0,0\" has 2 numbers, 3 are needed"},
        {"short lights", levelWith("airports", airportWith(shortLights)),
         "key airports[1].runways[0].lights: \"1,2\" has 2 fields, 3 are needed"},
    };
    // The reader is built on a map in memory, so no harbour level has to exist on disk; the path
    // only serves as the name in the message. EXPECT_EXIT takes a regular expression, in which
    // brackets and dots have a meaning of their own, so the expected text goes through literally
    // first.
    for (const auto& c : cases) {
        EXPECT_EXIT(LevelFileData::read(DefinitionReader("levels/harbour/level.xml", c.level)),
                    ::testing::ExitedWithCode(2),
                    literally("data error in levels/harbour/level.xml, " + c.message))
            << c.what;
    }
}

TEST(LevelFileDataDeathTest, an_obstacle_circle_that_is_no_dictionary_is_fatal)
{
    // An "x,y,r" text (the form of the definition file's circles) would leave the obstacle
    // without its shape: the reader stops on it, naming the file and the element.
    PropertyMap circle{{"x", 0.0f}, {"y", 0.0f}, {"r", 22.0f}};
    // The second case puts a valid circle in front of the bad element. One good circle is thus not
    // enough to let the rest of the list pass, and the path has to say collisions[1].
    const struct {
        const char* what;
        PropertyList circles;
        std::string message;
    } cases[] = {
        {"a text", PropertyList{"0,0,22"}, "key objects[0].collisions[0]: expected a dictionary, found text"},
        {"a number after a circle", PropertyList{circle, 22.0f},
         "key objects[0].collisions[1]: expected a dictionary, found a number"},
    };
    for (const auto& c : cases) {
        PropertyMap obstacle{
            {"type", "OBSTACLE"}, {"img", "radar"}, {"x", "1"}, {"y", "2"}, {"collisions", c.circles}};
        // The obstacle is the only object handed over, hence objects[0] in both messages.
        EXPECT_EXIT(test::objectRecord(obstacle), ::testing::ExitedWithCode(2),
                    literally(std::string("data error in ") + test::LEVEL_FILE + ", " + c.message))
            << c.what;
    }
}

// Only the path is matched, because the expression may be found anywhere in the error output. The
// wording around it can change without breaking this test.
TEST(LevelFileDataDeathTest, a_missing_level_file_names_its_path)
{
    EXPECT_EXIT(LevelFileData::read(fixtureFiles(), "nowhere"), ::testing::ExitedWithCode(2),
                literally("levels/nowhere/level.xml"));
}

} // namespace
