/*
 * Parses a small tornado definition from inline XML text and checks the fields that come out,
 * including the order of the collision circles.
 */
#include "data/TornadoData.h"

#include "data/DefinitionReader.h"
#include "data/DefinitionText.h"

#include <gtest/gtest.h>

namespace {

TEST(TornadoDataTest, fields_and_circles_in_reverse_order)
{
    engine::PropertyMap map = definitionMap(R"(
        <key>id</key><string>tornado</string>
        <key>speed</key><real>25</real>
        <key>collisions</key><array><string>0,0,40</string><string>10,0,20</string></array>)");
    TornadoData t = TornadoData::read(DefinitionReader("game-objects-data.xml", map, "tornado"));
    EXPECT_EQ(t.id, "tornado");
    EXPECT_EQ(t.type, OBJ_TORNADO);
    EXPECT_EQ(t.speed, 25.0f);
    ASSERT_EQ(t.collisions.size(), 2u);
    // The circle written last, 10,0,20, comes out at index 0, and 0,0,40 moves to index 1.
    EXPECT_EQ(t.collisions[0].x, 10.0f);
    EXPECT_EQ(t.collisions[1].radius, 40.0f);
}

} // namespace
