/*
 * Checks how a cloud definition is read and where its bounding box comes from: the file when it
 * gives one, otherwise the collision circles.
 */
#include "data/CloudData.h"

#include "data/DefinitionReader.h"
#include "data/DefinitionText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

CloudData readCloud(const std::string& extra)
{
    engine::PropertyMap map = definitionMap(R"(
        <key>id</key><string>cloud-01</string>
        <key>deceleration</key><real>0.6</real>
        <key>opacity</key><real>0.7</real>
        <key>collisions</key><array><string>0,0,50</string><string>30,40,20</string></array>)" +
                                            extra);
    return CloudData::read(DefinitionReader("game-objects-data.xml", map, "clouds[0]"));
}

TEST(CloudDataTest, box_is_computed_from_the_circles_when_absent)
{
    CloudData c = readCloud("");
    EXPECT_EQ(c.id, "cloud-01");
    EXPECT_EQ(c.type, OBJ_CLOUD);
    EXPECT_EQ(c.deceleration, 0.6f);
    EXPECT_EQ(c.opacity, 0.7f);
    ASSERT_EQ(c.collisions.size(), 2u);
    EXPECT_EQ(c.collisions[0].radius, 20.0f); // reverse file order
    // Half the side is the largest centre distance plus radius: 30,40,20 gives 50 + 20 = 70, and
    // 0,0,50 gives only 50. Being a square centred on the origin, the box still holds the circles
    // when they turn about it.
    EXPECT_EQ(c.quadTreeBoundingBox, (Geometrics::Rectangle{-70, -70, 70, 70}));
}

TEST(CloudDataTest, a_given_box_uses_its_first_four_numbers)
{
    EXPECT_EQ(
        readCloud("<key>quadTreeBoundingBox</key><string>-80,-50,80,50,99</string>").quadTreeBoundingBox,
        (Geometrics::Rectangle{-80, -50, 80, 50}));
    // Surplus numbers are ignored, like the 99 above, but fewer than four end the process.
    EXPECT_EXIT(readCloud("<key>quadTreeBoundingBox</key><string>-80,-50,80</string>"),
                testing::ExitedWithCode(2),
                definitionError("clouds[0](cloud-01).quadTreeBoundingBox",
                                "\"-80,-50,80\" has 3 numbers, 4 are needed"));
}

TEST(CloudDataTest, box_around_no_circles_is_empty)
{
    // Without circles the reach stays 0. In the second case 30 + 10 = 40 beats 0 + 35.
    EXPECT_EQ(CloudData::boxAround({}), (Geometrics::Rectangle{0, 0, 0, 0}));
    EXPECT_EQ(CloudData::boxAround({Collision("30,0,10"), Collision("0,0,35")}),
              (Geometrics::Rectangle{-40, -40, 40, 40}));
}

} // namespace
