#include "data/Collision.h"

#include "objects/GameObject.h"
#include "support/DirectorFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using engine::RefPtr;
using engine::Vec2;

class CollisionTest : public test::DirectorFixture {
protected:
    static RefPtr<GameObject> at(Vec2 position, std::vector<Collision> circles, float heading = 0)
    {
        RefPtr<GameObject> object = GameObject::createGameObject();
        object->setPosition(position);
        object->setInitialDirection(heading);
        object->setCollisions(std::move(circles));
        return object;
    }
};

TEST_F(CollisionTest, circle_from_its_text)
{
    Collision c("30,40,5");
    EXPECT_EQ(c.x, 30);
    EXPECT_EQ(c.y, 40);
    EXPECT_EQ(c.radius, 5);
    EXPECT_EQ(c.radiusSquared, 25);
    // The centre lies sqrt(30² + 40²) = 50 from the object's middle, in the direction atan2(40,
    // 30).
    EXPECT_EQ(c.distance, 50);
    EXPECT_FLOAT_EQ(c.angleOffset, 0.9272952f);
}

TEST_F(CollisionTest, circles_touch_only_when_strictly_closer_than_their_radii)
{
    struct Case {
        float apart;
        bool touch;
    };
    // The radii add up to 20, so circles exactly 20 apart do not count as touching, while 19.99
    // does.
    for (Case c : {Case{20, false}, Case{19.99f, true}, Case{25, false}, Case{0, true}}) {
        SCOPED_TRACE(c.apart);
        RefPtr<GameObject> a = at({100, 100}, {Collision(0, 0, 10)});
        RefPtr<GameObject> b = at({100 + c.apart, 100}, {Collision(0, 0, 10)});
        EXPECT_EQ(Collision::checkCollision(a, b), c.touch);
        EXPECT_EQ(Collision::checkCollision(b, a), c.touch);
    }
}

TEST_F(CollisionTest, nothing_touches_itself_or_an_object_without_circles)
{
    RefPtr<GameObject> a = at({100, 100}, {Collision(0, 0, 10)});
    RefPtr<GameObject> empty = at({100, 100}, {});
    // By distance alone an object would always overlap itself, so this pair has to be ruled out
    // before distances matter.
    EXPECT_FALSE(Collision::checkCollision(a, a));
    EXPECT_FALSE(Collision::checkCollision(a, empty));
    EXPECT_FALSE(Collision::checkCollision(empty, a));
}

TEST_F(CollisionTest, circles_turn_clockwise_with_the_heading)
{
    const float PI = Geometrics::PI;
    struct Case {
        float heading;
        Collision circle;
        Vec2 centre;
    };
    const Case cases[] = {
        {0, Collision(20, 0, 1), {120, 100}},
        {PI / 2, Collision(20, 0, 1), {100, 80}}, // nose down the screen: 20 below
        {PI, Collision(20, 0, 1), {80, 100}},
        {-PI / 2, Collision(20, 0, 1), {100, 120}},
        {PI / 2, Collision(0, 10, 1), {110, 100}}, // the left side of a plane heading down faces +x
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        Vec2 centre = c.circle.placedAt({100, 100}, c.heading);
        EXPECT_NEAR(centre.x, c.centre.x, 1e-4f);
        EXPECT_NEAR(centre.y, c.centre.y, 1e-4f);
    }

    // A nose circle of a plane heading down touches what is just below it, not beside it.
    RefPtr<GameObject> plane = at({100, 100}, {Collision(20, 0, 5)}, PI / 2);
    // The turned nose circle sits at (100, 80), 8 away from this one, and the radii add up to 9.
    EXPECT_TRUE(Collision::checkCollision(plane, at({100, 72}, {Collision(0, 0, 4)})));
    // Without the turn the nose would be centred exactly here, so this fails if the heading is
    // ignored.
    EXPECT_FALSE(Collision::checkCollision(plane, at({120, 100}, {Collision(0, 0, 4)})));
}

TEST_F(CollisionTest, at_the_edge_the_float_distance_decides_to_the_last_bit)
{
    // Centres a few float steps either side of the sum of the radii across, nudged up by
    // small amounts so that the squared distance passes every float near the squared sum,
    // for small and large circles: each answer is the plain rule's, the float distance
    // strictly below the float sum, also where the distance rounds up to the sum.
    struct Case {
        float radiusA, radiusB;
    };
    for (Case c : {Case{10, 10}, Case{0.5f, 0.25f}, Case{3000, 1e-3f}}) {
        const float sum = c.radiusA + c.radiusB;
        float across = sum;
        for (int step = 0; step < 4; ++step)
            across = std::nextafter(across, 0.f);
        int rounded = 0;
        for (int step = 0; step < 6; ++step, across = std::nextafter(across, INFINITY))
            for (int nudge = 0; nudge < 60; ++nudge) {
                const Vec2 to{across, sum * 1e-4f * float(nudge)};
                SCOPED_TRACE(testing::Message() << sum << ": " << to.x << ", " << to.y);
                RefPtr<GameObject> a = at({0, 0}, {Collision(0, 0, c.radiusA)});
                RefPtr<GameObject> b = at(to, {Collision(0, 0, c.radiusB)});
                const bool plain = to.length() < sum;
                rounded += !plain && double(to.x) * to.x + double(to.y) * to.y < double(sum) * sum;
                EXPECT_EQ(Collision::checkCollision(a, b), plain);
                EXPECT_EQ(Collision::checkCollision(b, a), plain);
            }
        EXPECT_GT(rounded, 0) << "no distance rounded up to the sum of " << sum;
    }
}

} // namespace
