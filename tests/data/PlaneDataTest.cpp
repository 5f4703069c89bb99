/*
 * Checks how one plane entry, written as key and value text, becomes a PlaneData record. The text
 * goes through definitionMap into a property map, and PlaneData::read takes it from there by way
 * of a DefinitionReader that knows the file name and the entry's path. Most tests call readPlane,
 * which adds optional keys to the complete entry in REQUIRED; those that need a broken required
 * value edit a copy of that text. Faults are expected to end the process with exit code 2 and a
 * message that holds the key path and the reason.
 */
#include "data/PlaneData.h"

#include "data/DefinitionReader.h"
#include "data/DefinitionText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Some tests below search this text, so its form matters. The first "PLANE" has to be the value of
// type, the circle "8,0,7" has to be spelled just so, and the numbers that get replaced have to be
// real elements.
const char* const REQUIRED = R"(
    <key>id</key><string>Test-1</string>
    <key>type</key><string>PLANE</string>
    <key>rTouch</key><real>40</real>
    <key>rWarning</key><real>30</real>
    <key>rSize</key><real>20</real>
    <key>speed</key><real>22</real>
    <key>warningScale</key><real>0.7</real>
    <key>forwardAngleDamping</key><real>0.85</real>
    <key>forwardAngleSpring</key><real>0.05</real>
    <key>collisions</key><array><string>8,0,7</string><string>-6,0,5</string></array>)";

// The reader is given the path planes[0] only. Once the id is read, messages add it to the path,
// which is why the tests expect planes[0](Test-1).
PlaneData readPlane(const std::string& extraKeys)
{
    engine::PropertyMap map = definitionMap(std::string(REQUIRED) + extraKeys);
    return PlaneData::read(DefinitionReader("game-objects-data.xml", map, "planes[0]"));
}

TEST(PlaneDataTest, required_keys_only_give_the_defaults)
{
    PlaneData p = readPlane("");
    EXPECT_EQ(p.id, "Test-1");
    EXPECT_EQ(p.type, OBJ_PLANE);
    EXPECT_EQ(p.rTouch, 40.0f);
    EXPECT_EQ(p.rWarning, 30.0f);
    EXPECT_EQ(p.rSize, 20.0f);
    EXPECT_EQ(p.speed, 22.0f);
    EXPECT_EQ(p.warningScale, 0.7f);
    EXPECT_EQ(p.forwardAngleDamping, 0.85f);
    // From here on the values are defaults, as REQUIRED has no such keys: 10 for both path
    // distances, 100 for the damage, empty lists, and zero for the lights.
    EXPECT_EQ(p.pathFrontalDistance, 10.0f);
    EXPECT_EQ(p.pathRearDistance, 10.0f);
    EXPECT_EQ(p.damage, 100.0f);
    EXPECT_TRUE(p.rotors.empty());
    EXPECT_TRUE(p.exhaust.empty());
    EXPECT_TRUE(p.weapons.empty());
    EXPECT_TRUE(p.extras.empty());
    EXPECT_EQ(p.navigationLightsPosition, engine::Vec2(0, 0));
    EXPECT_EQ(p.landingLightsPosition, engine::Vec2(0, 0));
    EXPECT_EQ(p.navigationLightsScale, 0.0f);
    EXPECT_EQ(p.landingLightsScale, 0.0f);
}

// The file's 0.05 becomes 3.0, a factor of 60, while forwardAngleDamping keeps its 0.85 unchanged.
// The comparison allows a small rounding error because 0.05 has no exact binary form.
TEST(PlaneDataTest, the_spring_is_stored_per_second)
{
    EXPECT_FLOAT_EQ(readPlane("").forwardAngleSpring, 3.0f);
}

// The second rotor is written with blanks around its pieces on purpose: " rotor-tail " has to
// arrive as "rotor-tail", or the frame name would not match.
TEST(PlaneDataTest, lists_hold_the_file_order_reversed)
{
    PlaneData p = readPlane(R"(
        <key>rotors</key><array>
            <string>4,0,rotor-seaking,700</string>
            <string>-22, 1.5, rotor-tail , 900.0</string>
        </array>
        <key>exhaust</key><array>
            <string>-30,4.8,exhaust-afterburner</string>
            <string>-30,-4.8,exhaust-jet</string>
        </array>)");

    ASSERT_EQ(p.collisions.size(), 2u);
    // The circles come from REQUIRED, where 8,0,7 stands first and -6,0,5 second, so the record
    // starts with x = -6.
    EXPECT_EQ(p.collisions[0].x, -6.0f);
    EXPECT_EQ(p.collisions[1].x, 8.0f);

    ASSERT_EQ(p.rotors.size(), 2u);
    EXPECT_EQ(p.rotors[0].position, engine::Vec2(-22, 1.5f));
    EXPECT_EQ(p.rotors[0].spriteFrame, "rotor-tail");
    EXPECT_EQ(p.rotors[0].speed, 900.0f);
    EXPECT_EQ(p.rotors[1].spriteFrame, "rotor-seaking");

    ASSERT_EQ(p.exhaust.size(), 2u);
    EXPECT_EQ(p.exhaust[0].position, engine::Vec2(-30, -4.8f));
    EXPECT_EQ(p.exhaust[0].name, "exhaust-jet");
    EXPECT_EQ(p.exhaust[1].name, "exhaust-afterburner");
}

// The entry mixes real, integer and string elements. A number written as text, such as the 8 of
// pathRearDistance, is read like a real one.
TEST(PlaneDataTest, optional_keys_lights_and_extras)
{
    PlaneData p = readPlane(R"(
        <key>pathFrontalDistance</key><real>12.5</real>
        <key>pathRearDistance</key><string>8</string>
        <key>damage</key><integer>250</integer>
        <key>navigationLights</key><string>0.36,0,0</string>
        <key>landingLights</key><string>0.4, 24, -1</string>
        <key>extras</key><dict><key>dropTime</key><real>1.5</real><key>dropInterval</key><real>4</real>
            <key>dropPower</key><string>25</string><key>livery</key><string>red</string></dict>)");
    EXPECT_EQ(p.pathFrontalDistance, 12.5f);
    EXPECT_EQ(p.pathRearDistance, 8.0f);
    EXPECT_EQ(p.damage, 250.0f);
    // In a lights text the scale comes first and the position after it: "0.4, 24, -1" gives scale
    // 0.4 at (24, -1).
    EXPECT_EQ(p.navigationLightsScale, 0.36f);
    EXPECT_EQ(p.navigationLightsPosition, engine::Vec2(0, 0));
    EXPECT_EQ(p.landingLightsScale, 0.4f);
    EXPECT_EQ(p.landingLightsPosition, engine::Vec2(24, -1));
    // The dictionary stays available as it was read, and the water values are also taken out into
    // fireFighter. Both views have to agree on dropTime.
    EXPECT_EQ(engine::lookup(p.extras, "dropTime").asFloat(), 1.5f);
    ASSERT_TRUE(p.fireFighter);
    EXPECT_EQ(p.fireFighter->dropTime, 1.5f);
    EXPECT_EQ(p.fireFighter->dropInterval, 4.0f);
    EXPECT_EQ(p.fireFighter->dropPower, 25.0f);
}

// Having extras is not enough: a dictionary that holds only a livery leaves fireFighter unset,
// just like an entry without extras.
TEST(PlaneDataTest, extras_without_water_make_no_fire_fighter)
{
    EXPECT_FALSE(readPlane("").fireFighter);
    EXPECT_FALSE(
        readPlane("<key>extras</key><dict><key>livery</key><string>red</string></dict>").fireFighter);
}

// A dropTime alone already makes the other two values required. The lower limits differ: dropTime
// has to be at least 0.05, while dropInterval and dropPower may be 0.
TEST(PlaneDataTest, a_fire_fighter_needs_all_three_water_values_in_their_ranges)
{
    struct Case {
        const char* extras;
        const char* key;
        const char* reason;
    };
    // The first case lacks both other values and expects dropInterval to be named, so it has to be
    // asked for before dropPower.
    const Case cases[] = {
        {"<key>dropTime</key><real>1.5</real>", "dropInterval", "missing"},
        {"<key>dropTime</key><real>1.5</real><key>dropInterval</key><real>4</real>", "dropPower", "missing"},
        {"<key>dropTime</key><real>0</real><key>dropInterval</key><real>4</real><key>dropPower</"
         "key><real>25</real>",
         "dropTime", "0 is not a number from 0.05 to 60"},
        {"<key>dropTime</key><real>1</real><key>dropInterval</key><real>-1</real><key>dropPower</"
         "key><real>25</real>",
         "dropInterval", "-1 is not a number from 0 to 600"},
        {"<key>dropTime</key><real>1</real><key>dropInterval</key><real>4</real><key>dropPower</"
         "key><real>-5</real>",
         "dropPower", "-5 is not a number from 0 to 10000"},
    };
    for (const Case& c : cases) {
        const std::string extras = std::string("<key>extras</key><dict>") + c.extras + "</dict>";
        // Only the front part goes through literally, since its brackets would otherwise act as a
        // regular expression. The ".*" has to stay outside to match the text between the key and
        // the reason.
        EXPECT_EXIT(readPlane(extras), testing::ExitedWithCode(2),
                    literally("data error in game-objects-data.xml, key planes[0](Test-1).extras.") + c.key +
                        ".*" + c.reason)
            << c.extras;
    }
}

// Names match in exact case, so "plane" is refused just like the unknown "GLIDER". Both give a
// result that tests false instead of ending the program; the fatal message comes from the read
// itself.
TEST(PlaneDataTest, type_names)
{
    EXPECT_EQ(PlaneData::typeFromName("PLANE"), OBJ_PLANE);
    EXPECT_EQ(PlaneData::typeFromName("HELICOPTER"), OBJ_HELICOPTER);
    EXPECT_EQ(PlaneData::typeFromName("ALIEN_MOTHERSHIP"), OBJ_ALIEN_MOTHERSHIP);
    EXPECT_FALSE(PlaneData::typeFromName("plane"));
    EXPECT_FALSE(PlaneData::typeFromName("GLIDER"));
}

TEST(PlaneDataTest, broken_entries_are_fatal_data_errors_naming_the_key)
{
    struct Case {
        const char* body;
        const char* key;
        const char* reason;
    };
    // The path shows how far the read got. A bad id leaves it at planes[0], while a good one turns
    // it into planes[0](X). The second case lacks the other required keys too and names speed, so
    // speed is the first of them to be asked for.
    const Case cases[] = {
        {R"(<key>id</key><integer>747</integer>)", "planes[0].id", "expected text, found a number"},
        {R"(<key>id</key><string>X</string>)", "planes[0](X).speed", "required key is missing"},
        {R"(<key>id</key><string>X</string><key>speed</key><dict/>)", "planes[0](X).speed",
         "expected a number, found a dictionary"},
    };
    for (const Case& c : cases) {
        engine::PropertyMap map = definitionMap(c.body);
        EXPECT_EXIT(PlaneData::read(DefinitionReader("game-objects-data.xml", map, "planes[0]")),
                    testing::ExitedWithCode(2), definitionError(c.key, c.reason))
            << c.body;
    }
}

// The required keys are all valid here, so the read reaches the optional ones. The counts show
// what each text needs: four fields for a rotor, three for an exhaust, three numbers for lights.
TEST(PlaneDataTest, malformed_values_of_a_complete_entry_are_fatal)
{
    struct Case {
        const char* extra;
        const char* key;
        const char* reason;
    };
    // Each adds one broken optional key to an otherwise complete entry.
    const Case cases[] = {
        {"<key>rotors</key><array><string>4,0,rotor-bell</string></array>", "planes[0](Test-1).rotors[0]",
         "\"4,0,rotor-bell\" has 3 fields, 4 are needed"},
        {"<key>exhaust</key><array><string>-30,4.8</string></array>", "planes[0](Test-1).exhaust[0]",
         "\"-30,4.8\" has 2 fields, 3 are needed"},
        {"<key>navigationLights</key><string>0.5,0</string>", "planes[0](Test-1).navigationLights",
         "\"0.5,0\" has 2 numbers, 3 are needed"},
        {"<key>weapons</key><array><string>gun</string></array>", "planes[0](Test-1).weapons[0]",
         "expected a dictionary, found text"},
        {"<key>extras</key><array/>", "planes[0](Test-1).extras", "expected a dictionary, found an array"},
    };
    for (const Case& c : cases) {
        EXPECT_EXIT(readPlane(c.extra), testing::ExitedWithCode(2), definitionError(c.key, c.reason))
            << c.extra;
    }
}

TEST(PlaneDataTest, short_circles_and_unknown_types_are_fatal)
{
    std::string body = REQUIRED;
    std::string shortCircle = body;
    // The 5 is the length of "8,0,7". The other circle stays whole and, being last in the file, is
    // read without a fault before this one.
    shortCircle.replace(shortCircle.find("8,0,7"), 5, "8,0");
    engine::PropertyMap circleMap = definitionMap(shortCircle);
    // The list is walked from its end, so the circle text is element 0 of the file.
    EXPECT_EXIT(PlaneData::read(DefinitionReader("game-objects-data.xml", circleMap, "planes[0]")),
                testing::ExitedWithCode(2),
                definitionError("planes[0](Test-1).collisions[0]", "\"8,0\" has 2 fields, 3 are needed"));

    std::string glider = body;
    // The search is case-sensitive and stops at the first match, the value of type; 5 is the
    // length of "PLANE".
    glider.replace(glider.find("PLANE"), 5, "GLIDER");
    engine::PropertyMap gliderMap = definitionMap(glider);
    EXPECT_EXIT(
        PlaneData::read(DefinitionReader("game-objects-data.xml", gliderMap, "planes[0]")),
        testing::ExitedWithCode(2),
        definitionError("planes[0](Test-1).type", "\"GLIDER\" is not PLANE, HELICOPTER or ALIEN_MOTHERSHIP"));
}

} // namespace

// A required number replaced by one outside its range: the message names the key and the range.
TEST(PlaneDataTest, numbers_outside_their_range_are_fatal)
{
    struct Case {
        const char* key;
        const char* value;
        const char* reason;
    };
    // The nan in a real element is reported as 0, which speed refuses because its range starts at
    // 0.01. The 1e308 appears in full in the message, so it is checked before it is narrowed to a
    // float, where it would no longer fit. The inf given as text does arrive as infinity and fails
    // the upper limit.
    const Case cases[] = {
        {"speed", "<real>nan</real>", "0 is not a number from 0.01 to 10000"},
        {"speed", "<real>-5</real>", "-5 is not a number from 0.01 to 10000"},
        {"rTouch", "<real>1e308</real>", "1e+308 is not a number from 0 to 1e+06"},
        {"warningScale", "<string>inf</string>", "inf is not a number from 0 to 1e+06"},
    };
    for (const Case& c : cases) {
        std::string body = REQUIRED;
        const std::string key = std::string("<key>") + c.key + "</key>";
        // Points just behind the key's closing tag, where its value starts. The key has to exist
        // in REQUIRED, since a failed find would make this sum meaningless.
        const std::size_t at = body.find(key) + key.size();
        // Replaces the whole value element, from there to the end of the next closing tag, whose
        // length is the 7. For speed this takes out the 15 characters of <real>22</real>.
        body.replace(at, body.find("</real>", at) + 7 - at, c.value);
        engine::PropertyMap map = definitionMap(body);
        EXPECT_EXIT(PlaneData::read(DefinitionReader("game-objects-data.xml", map, "planes[0]")),
                    testing::ExitedWithCode(2),
                    definitionError(std::string("planes[0](Test-1).") + c.key, c.reason))
            << c.key << " " << c.value;
    }
}
