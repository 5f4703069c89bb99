/*
 * Checks the geometry that turns a polyline into a triangle strip: two vertices per point, left
 * then right, each half the width away from the line. Straight runs and corners are compared with
 * exact positions or distances, and degenerate input is only held to bounds. Both forms of the
 * builder are covered, the one writing bare positions and the one filling in full vertices.
 */
#include "engine/render/StripBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace engine {
namespace {

// The output starts as NaN, so a vertex the builder fails to write fails the comparisons instead
// of passing as zero.
std::vector<Vec2> strip(const std::vector<Vec2>& points, float width)
{
    std::vector<Vec2> out(points.size() * 2, Vec2(NAN, NAN));
    StripBuilder::build(points.data(), points.size(), width, out.data());
    return out;
}

// Distance of p from the infinite line through a and b.
float distanceToLine(Vec2 p, Vec2 a, Vec2 b)
{
    // The cross product is the area of the parallelogram on a→b and a→p; dividing by the base
    // leaves the height. The points a and b must differ, or this divides by zero.
    return std::fabs((b - a).cross(p - a)) / (b - a).length();
}

void expectNear(Vec2 actual, Vec2 expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

TEST(StripBuilderTest, a_straight_line_gets_a_pair_per_point_left_then_right)
{
    auto v = strip({{0, 0}, {10, 0}, {30, 0}}, 8);
    expectNear(v[0], {0, 4}, "first, left");
    expectNear(v[1], {0, -4}, "first, right");
    expectNear(v[2], {10, 4}, "middle, left");
    expectNear(v[3], {10, -4}, "middle, right");
    expectNear(v[4], {30, 4}, "last, left");
    expectNear(v[5], {30, -4}, "last, right");
}

TEST(StripBuilderTest, a_joint_keeps_the_full_width_along_both_segments)
{
    // Right angle, then a gentle bend.
    std::vector<Vec2> points = {{0, 0}, {20, 0}, {20, 20}, {40, 30}};
    auto v = strip(points, 6);
    // Only the inner points join two segments. Their vertices must lie half the width, 3, from
    // both lines.
    for (size_t i : {1u, 2u}) {
        for (size_t side : {0u, 1u}) {
            Vec2 p = v[2 * i + side];
            EXPECT_NEAR(distanceToLine(p, points[i - 1], points[i]), 3, 1e-4f) << i << " " << side;
            EXPECT_NEAR(distanceToLine(p, points[i], points[i + 1]), 3, 1e-4f) << i << " " << side;
        }
    }
    // The outside of the right-angle turn (a left turn) is on the right.
    expectNear(v[3], {23, -3}, "outer corner");
    // On the left the offset lines are y = 3 and x = 17, which meet here; on the right y = −3 and
    // x = 23 meet at the outer corner.
    expectNear(v[2], {17, 3}, "inner corner");
}

TEST(StripBuilderTest, odd_polylines_give_finite_vertices_within_the_miter_limit)
{
    struct Case {
        const char* what;
        std::vector<Vec2> points;
    };
    const std::vector<Case> cases = {
        {"doubles back", {{0, 0}, {10, 0}, {0, 0}}},
        {"very sharp", {{0, 0}, {10, 0}, {0, 0.5f}}},
        {"repeated first point", {{5, 5}, {5, 5}, {15, 5}}},
        {"repeated middle point", {{0, 0}, {10, 0}, {10, 0}, {20, 0}}},
        {"all one point", {{3, 3}, {3, 3}}},
        {"single point", {{3, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto v = strip(c.points, 10);
        for (size_t i = 0; i < c.points.size(); ++i) {
            for (size_t side : {0u, 1u}) {
                Vec2 p = v[2 * i + side];
                ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << i;
                // Half the width is 5. A sharp joint may reach further out, but no further than
                // the miter limit times that, and no vertex may come closer than 5.
                EXPECT_LE(p.distance(c.points[i]), 5 * StripBuilder::MITER_LIMIT + 1e-4f) << i;
                EXPECT_GE(p.distance(c.points[i]), 5 - 1e-4f) << i;
            }
        }
    }
    // Repeated points take their neighbours' direction: the strip stays horizontal.
    auto v = strip({{5, 5}, {5, 5}, {15, 5}}, 10);
    // Indices 0 and 2 are the left vertices of the two equal points; both take the direction
    // towards (15, 5), so left is 5 up.
    expectNear(v[0], {5, 10}, "repeated, left");
    expectNear(v[2], {5, 10}, "repeated, left");
}

TEST(StripBuilderTest, vertices_get_positions_and_keep_their_colour_and_texture_coordinates)
{
    std::vector<Vec2> points = {{0, 0}, {0, 10}};
    std::vector<Vertex> out(4);
    for (Vertex& vertex : out) {
        // Recognisable values, so that any write beyond the position would show.
        vertex.color = {1, 2, 3, 4};
        vertex.uv = {0.25f, 0.75f};
    }
    StripBuilder::build(points.data(), points.size(), 2, out.data());
    // Going up, left is −x.
    expectNear(out[0].pos, {-1, 0}, "left");
    expectNear(out[3].pos, {1, 10}, "right");
    EXPECT_EQ(out[2].color, Color4B(1, 2, 3, 4));
    EXPECT_EQ(out[2].uv, Vec2(0.25f, 0.75f));
}

} // namespace
} // namespace engine
