/*
 * Builds obstacles from level entries and checks their placement, collision circles, index box and
 * the ways creation can fail. The tests start from obstacleEntry, change or remove a key where
 * needed, and pass the map through test::objectRecord to Obstacle::createObstacle. An unknown
 * frame gives a null result, while an entry lacking its picture or circles ends the process with
 * code 2 and a message naming the key.
 */
#include "objects/Obstacle.h"
#include "support/LevelRecords.h"

#include "data/Collision.h"
#include "objects/AircraftFixture.h"
#include "objects/ScopedFrames.h"

#include <gtest/gtest.h>

using engine::PropertyList;
using engine::PropertyMap;
using engine::RefPtr;

namespace {

// Obstacles on the recording game's scene, with a 60 × 80 frame "test-tower".
class ObstacleTest : public test::AircraftFixture {
protected:
    // The coordinates are text because an entry may give an edge such as RIGHT or BOTTOM in place
    // of a number.
    static PropertyMap obstacleEntry(const char* x = "400", const char* y = "300")
    {
        PropertyList circles{PropertyMap{{"x", 0.0f}, {"y", 0.0f}, {"r", 30.0f}},
                             PropertyMap{{"x", 0.0f}, {"y", 25.0f}, {"r", 12.0f}}};
        return PropertyMap{
            {"type", "OBSTACLE"}, {"img", "test-tower"}, {"x", x}, {"y", y}, {"collisions", circles}};
    }

    test::ScopedFrames frames_{{"test-tower"}, 60, 80};
};

TEST_F(ObstacleTest, an_entry_makes_a_fixed_solid_object_of_the_level)
{
    AppData::getInstance()->scale = 0.5f;
    RefPtr<Obstacle> obstacle =
        Obstacle::createObstacle(test::objectRecord(obstacleEntry("RIGHT", "BOTTOM")));
    ASSERT_TRUE(obstacle);
    EXPECT_EQ(obstacle->type, OBJ_OBSTACLE);
    EXPECT_TRUE(obstacle->alive);
    EXPECT_FALSE(obstacle->dynamic);
    EXPECT_TRUE(obstacle->collidable);
    EXPECT_EQ(obstacle->getScale(), 0.5f);
    // Placed by its scaled box: 30 × 40 at the bottom right corner.
    EXPECT_EQ(obstacle->getPosition(), engine::Vec2(960 - 15, 20));
    // The circles in reverse file order; filed in the index by the square round them.
    ASSERT_EQ(obstacle->collisions.size(), 2u);
    EXPECT_EQ(obstacle->collisions[0].radius, 12);
    // The square reaches as far as the farthest circle: 25 + 12 = 37 beats 0 + 30 = 30. The scale
    // of 0.5 shrinks neither this box nor the radii.
    EXPECT_EQ(obstacle->quadTreeBoundingBox, (Geometrics::Rectangle{-37, -37, 37, 37}));
    EXPECT_TRUE(obstacle->getSpriteFrame());
}

TEST_F(ObstacleTest, a_box_of_its_own_replaces_the_square)
{
    PropertyMap map = obstacleEntry();
    map["quadTreeBoundingBox"] = "-50,-40,50,45";
    RefPtr<Obstacle> obstacle = Obstacle::createObstacle(test::objectRecord(map));
    ASSERT_TRUE(obstacle);
    EXPECT_EQ(obstacle->quadTreeBoundingBox, (Geometrics::Rectangle{-50, -40, 50, 45}));
    EXPECT_EQ(obstacle->getPosition(), engine::Vec2(400, 300));
}

TEST_F(ObstacleTest, an_aircraft_that_touches_it_crashes)
{
    RefPtr<Obstacle> obstacle = Obstacle::createObstacle(test::objectRecord(obstacleEntry()));
    ASSERT_TRUE(obstacle);
    scene->addChild(obstacle);
    // The B737's circles reach its nose; flying at the tower from the left, it hits it.
    Airplane* aircraft = addPlane(entry("B737", 300, 300, 0));
    ASSERT_TRUE(aircraft);
    // They start 100 units apart and not touching, so the loop has to fly the aircraft into
    // contact.
    EXPECT_FALSE(Collision::checkCollision(aircraft, obstacle));
    int frame = 0;
    // The cap of 600 frames keeps a miss from looping for ever; the assertion after the loop then
    // reports it.
    while (!Collision::checkCollision(aircraft, obstacle) && frame < 600) {
        frames(1);
        ++frame;
    }
    ASSERT_LT(frame, 600) << "never reached the obstacle";
    EXPECT_TRUE(aircraft->planeCrashed(obstacle));
}

TEST_F(ObstacleTest, a_missing_frame_makes_no_obstacle)
{
    PropertyMap map = obstacleEntry();
    map["img"] = "no-such-frame";
    EXPECT_FALSE(Obstacle::createObstacle(test::objectRecord(map)));
}

TEST_F(ObstacleTest, an_entry_without_picture_or_circles_is_a_data_error)
{
    PropertyMap noImage = obstacleEntry();
    noImage.erase("img");
    // EXPECT_EXIT runs the statement in a child process, so the exit does not end the test run,
    // and matches the pattern against the child's stderr.
    EXPECT_EXIT(Obstacle::createObstacle(test::objectRecord(noImage)), testing::ExitedWithCode(2),
                "levels/test/level\\.xml, key objects\\[0\\]\\.img");
    PropertyMap noCircles = obstacleEntry();
    noCircles.erase("collisions");
    EXPECT_EXIT(Obstacle::createObstacle(test::objectRecord(noCircles)), testing::ExitedWithCode(2),
                "levels/test/level\\.xml, key objects\\[0\\]\\.collisions");
    PropertyMap emptyCircles = obstacleEntry();
    // An empty list is refused like an absent one, under the same key.
    emptyCircles["collisions"] = PropertyList{};
    EXPECT_EXIT(Obstacle::createObstacle(test::objectRecord(emptyCircles)), testing::ExitedWithCode(2),
                "levels/test/level\\.xml, key objects\\[0\\]\\.collisions");
}

} // namespace
