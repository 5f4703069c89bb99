/*
 * Checks the plane geometry helpers with small tables of inputs and exact results: unit vectors,
 * the crossing of two segments, and angles brought back to the range from -pi to pi. The
 * degenerate inputs matter most, such as vectors with no usable length, segments that merely
 * touch, and angles too large for step-by-step subtraction.
 */
#include "data/Geometrics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using Geometrics::Point;

TEST(GeometricsTest, normalize)
{
    struct Case {
        Point in, out;
    };
    const Case cases[] = {
        {{3, 4}, {0.6f, 0.8f}}, {{0, 0}, {0, 0}},           {{1, 0}, {1, 0}},
        {{0, -2}, {0, -1}},     {{1e-38f, 0}, {1e-38f, 0}}, // too short to divide by
    };
    for (const Case& c : cases) {
        Point n = c.in.normalize();
        EXPECT_FLOAT_EQ(n.x, c.out.x) << c.in.x << ", " << c.in.y;
        EXPECT_FLOAT_EQ(n.y, c.out.y) << c.in.x << ", " << c.in.y;
    }
    Point p{3, 4};
    p.normalize();
    // The result is returned and the point itself stays as it was, so a caller that ignores the
    // return value gets nothing.
    EXPECT_EQ(p, (Point{3, 4}));
}

// The value t is the share of the way from a to b, not from c to d. In the quarter case the
// crossing (2,2) is 2/8 = 0.25 along the first segment but halfway along the second, so swapped
// segments would show.
TEST(GeometricsTest, segments_cross_only_properly)
{
    struct Case {
        const char* name;
        Point a, b, c, d;
        bool hit;
        float t;
        Point p;
    };
    const Case cases[] = {
        {"crossing in the middle", {0, 0}, {10, 0}, {5, -5}, {5, 5}, true, 0.5f, {5, 0}},
        {"crossing a quarter along", {0, 0}, {8, 8}, {0, 4}, {4, 0}, true, 0.25f, {2, 2}},
        {"touching at an end point", {0, 0}, {10, 0}, {10, 0}, {10, 5}, false, 0, {}},
        {"end on the other segment", {0, 0}, {10, 0}, {5, 0}, {5, 5}, false, 0, {}},
        {"on one line, overlapping", {0, 0}, {10, 0}, {5, 0}, {15, 0}, false, 0, {}},
        {"parallel", {0, 0}, {10, 0}, {0, 1}, {10, 1}, false, 0, {}},
        {"would cross if longer", {0, 0}, {4, 0}, {5, -5}, {5, 5}, false, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A hit has t between 0 and 1, so -1 can only be the value set here.
        float t = -1;
        Point p{-1, -1};
        EXPECT_EQ(Geometrics::segmentIntersectSegment(c.a, c.b, c.c, c.d, t, p), c.hit);
        if (c.hit) {
            EXPECT_FLOAT_EQ(t, c.t);
            EXPECT_FLOAT_EQ(p.x, c.p.x);
            EXPECT_FLOAT_EQ(p.y, c.p.y);
        } else {
            EXPECT_EQ(t, -1); // untouched on a miss
        }
    }
}

// Both ends of the range stay as they are, pi as well as -pi. Just past the end the sign flips: pi
// + 0.5 becomes 0.5 - pi, about -2.64.
TEST(GeometricsTest, wrapping_by_whole_turns)
{
    const double pi = Geometrics::PI, twoPi = Geometrics::TWO_PI;
    struct Case {
        double in, out;
    };
    const Case cases[] = {
        {0, 0},        {pi, pi}, {-pi, -pi}, {pi + 0.5, 0.5 + pi - twoPi}, {-4 * pi, -4 * pi + 2 * twoPi},
        {7, 7 - twoPi}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(Geometrics::wrapAngle(c.in), c.out) << c.in;
    // Large positive and negative angles come back by whole turns too, and at once.
    EXPECT_NEAR(Geometrics::wrapAngle(200 * twoPi + 1), 1, 1e-9);
    EXPECT_NEAR(Geometrics::wrapAngle(3 * pi), pi, 1e-12);
    EXPECT_NEAR(Geometrics::wrapAngle(-(200 * twoPi + 1)), -1, 1e-9);
    EXPECT_NEAR(Geometrics::wrapAngle(1e5), std::remainder(1e5, twoPi), 1e-9);
    // Near 1e300 neighbouring doubles lie much further apart than one turn, so subtracting turns
    // one by one would never change the value. Only the range is checked, as no exact angle is
    // meaningful there.
    for (double huge : {1e12, 1e300, -1e300}) {
        double wrapped = Geometrics::wrapAngle(huge);
        EXPECT_GE(wrapped, -pi) << huge;
        EXPECT_LE(wrapped, pi) << huge;
    }
    EXPECT_TRUE(std::isnan(Geometrics::wrapAngle(std::nan(""))));
    // Infinity comes back as infinity, whereas a plain remainder would turn it into NaN.
    EXPECT_TRUE(std::isinf(Geometrics::wrapAngle(std::numeric_limits<double>::infinity())));
}

} // namespace
