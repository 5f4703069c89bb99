#include "objects/SimplexNoise.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <vector>

namespace {

// Single precision against values worked out in double: a few ulps of each step add up.
constexpr float TOLERANCE = 2e-5f;

TEST(SimplexNoiseTest, permutation_is_perlins_reference_twice)
{
    const int* p = SimplexNoise::perm;
    EXPECT_EQ((std::vector<int>{p[0], p[1], p[2], p[3], p[4], p[5]}),
              (std::vector<int>{151, 160, 137, 91, 90, 15}));
    EXPECT_EQ(p[255], 180);
    std::vector<int> first(p, p + 256);
    std::sort(first.begin(), first.end());
    std::vector<int> all(256);
    std::iota(all.begin(), all.end(), 0);
    EXPECT_EQ(first, all);
    EXPECT_TRUE(std::equal(p, p + 256, p + 256));
}

TEST(SimplexNoiseTest, gradients_are_edge_midpoints)
{
    // Cube edges: one zero and two ±1; tesseract edges: one zero and three ±1, all distinct.
    auto check = [](const int* g, int n) {
        int zeros = 0;
        for (int i = 0; i < n; ++i) {
            if (g[i] == 0)
                ++zeros;
            else
                EXPECT_EQ(std::abs(g[i]), 1);
        }
        EXPECT_EQ(zeros, 1);
    };
    for (const auto& g : SimplexNoise::grad3)
        check(g, 3);
    for (const auto& g : SimplexNoise::grad4)
        check(g, 4);
    std::vector<std::array<int, 4>> seen;
    for (const auto& g : SimplexNoise::grad4)
        seen.push_back({g[0], g[1], g[2], g[3]});
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(std::unique(seen.begin(), seen.end()), seen.end());
}

TEST(SimplexNoiseTest, simplex_table_holds_the_ranks_of_every_ordering)
{
    // Every order of four distinct offsets: the comparison bits index the ranks; the other
    // indices cannot occur and hold zeros.
    std::array<int, 4> v{0, 1, 2, 3};
    std::vector<bool> reachable(64, false);
    do {
        int x = v[0], y = v[1], z = v[2], w = v[3];
        int c = (x > y) * 32 + (x > z) * 16 + (y > z) * 8 + (x > w) * 4 + (y > w) * 2 + (z > w);
        reachable[c] = true;
        for (int a = 0; a < 4; ++a)
            EXPECT_EQ(SimplexNoise::simplex[c][a], v[a]) << "index " << c;
    } while (std::next_permutation(v.begin(), v.end()));
    for (int c = 0; c < 64; ++c) {
        if (reachable[c]) continue;
        for (int a = 0; a < 4; ++a)
            EXPECT_EQ(SimplexNoise::simplex[c][a], 0) << "index " << c;
    }
}

TEST(SimplexNoiseTest, fastfloor_takes_one_off_at_and_below_zero)
{
    struct Case {
        float x;
        int floor;
    };
    for (Case c : {Case{2.5f, 2}, Case{2.0f, 2}, Case{0.25f, 0}, Case{0.0f, -1}, Case{-0.5f, -1},
                   Case{-1.0f, -2}, Case{-1.5f, -2}})
        EXPECT_EQ(fastfloor(c.x), c.floor) << c.x;
}

TEST(SimplexNoiseTest, dot_products)
{
    const int g[4] = {1, -1, 0, 1};
    EXPECT_FLOAT_EQ(dot(g, 2, 3), -1);
    EXPECT_FLOAT_EQ(dot(g, 2, 3, 7), -1);
    EXPECT_FLOAT_EQ(dot(g, 2, 3, 7, 4), 3);
}

// Worked through by hand, corner by corner.
TEST(SimplexNoiseTest, raw_3d_at_a_worked_point)
{
    // (0.1, 0.2, 0.3): skew s = 0.2 keeps the point in cell (0, 0, 0) with t = 0, so the
    // offsets are the coordinates. z > y > x: the corners are (0,0,0), (0,0,1), (0,1,1),
    // (1,1,1), each offset shifted by a further 1/6.
    //   corner 0: (0.1, 0.2, 0.3), t = 0.6 − 0.14 = 0.46, gradient perm[perm[perm[0]]] % 12 = 36 % 12 = 0
    //     → (1, 1, 0): dot 0.3
    //   corner 1: (0.1 + 1/6, 0.2 + 1/6, −0.7 + 1/6), t = 0.11, gradient (1, −1, 0): dot −0.1
    //   corner 2: (0.1 + 1/3, −0.8 + 1/3, −0.7 + 1/3), t = 0.06, gradient (0, 1, 1): dot −5/6
    //   corner 3: (−0.4, −0.3, −0.2), t = 0.31, gradient (−1, −1, 0): dot 0.7
    // 32 × (0.46⁴ × 0.3 − 0.11⁴ × 0.1 − 0.06⁴ × 5/6 + 0.31⁴ × 0.7) = 0.6358904
    EXPECT_NEAR(raw_noise_3d(0.1f, 0.2f, 0.3f), 0.6358904f, TOLERANCE);
}

TEST(SimplexNoiseTest, raw_2d_at_a_worked_point)
{
    // (0.5, 0.5): cell (0, 0), t = 0, offset (0.5, 0.5) on the diagonal, so the middle corner
    // is (0, 1). Corner 0 lies exactly on the radius (t = 0.5 − 0.5 = 0) and corner 1 beyond it
    // (|(0.5 + G2, −0.5 + G2)|² = 0.589); only corner 2 counts: offset (−0.5 + 2 G2) on both
    // axes = −0.0773503, t = 0.5 − 2 × 0.0773503² = 0.4880339, gradient perm[1 + perm[1]] % 12
    // = 248 % 12 = 8 → (0, 1): dot −0.0773503. 70 × 0.4880339⁴ × −0.0773503 = −0.3071565.
    EXPECT_NEAR(raw_noise_2d(0.5f, 0.5f), -0.3071565f, TOLERANCE);
}

TEST(SimplexNoiseTest, raw_values_elsewhere)
{
    // Same steps (negative cells, other orderings), worked out in double precision.
    EXPECT_NEAR(raw_noise_2d(0.25f, 0.75f), 0.2222894f, TOLERANCE);
    EXPECT_NEAR(raw_noise_2d(-1.3f, 2.7f), -0.4168564f, TOLERANCE);
    EXPECT_NEAR(raw_noise_3d(-0.75f, 1.25f, 0.4f), -0.000485024f, TOLERANCE);
    EXPECT_NEAR(raw_noise_4d(0.1f, 0.2f, 0.3f, 0.4f), 0.2276296f, TOLERANCE);
    EXPECT_NEAR(raw_noise_4d(1.5f, -2.25f, 0.75f, 3.1f), 0.1215201f, TOLERANCE);
}

TEST(SimplexNoiseTest, noise_vanishes_at_the_corners_of_the_simplex_grid)
{
    // At a corner its own offset is 0 and every other corner is beyond the radius. The
    // corners are the whole points of the skewed grid, unskewed: (i − t, j − t) with
    // t = (i + j) G2, and likewise in 3-D and 4-D.
    const float G2 = (3 - std::sqrt(3.0f)) / 6;
    EXPECT_NEAR(raw_noise_2d(0, 0), 0, 1e-6f);
    EXPECT_NEAR(raw_noise_2d(2 - 3 * G2, 1 - 3 * G2), 0, 1e-6f);
    EXPECT_NEAR(raw_noise_3d(0.5f, 0.5f, 0.5f), 0, 1e-6f);
    EXPECT_NEAR(raw_noise_3d(1, 1, 1), 0, 1e-6f);
    EXPECT_NEAR(raw_noise_4d(0, 0, 0, 0), 0, 1e-6f);
    // Whole points of the plane in general are not corners.
    EXPECT_GT(std::fabs(raw_noise_3d(3, -2, 7)), 0.1f);
}

TEST(SimplexNoiseTest, two_octaves_of_persistence_one_are_the_mean_of_two_frequencies)
{
    for (float x : {0.3f, -1.7f, 4.25f})
        for (float z : {0.0f, 0.51f}) {
            float y = 0.6f - x / 3;
            float expected = (raw_noise_3d(x, y, z) + raw_noise_3d(2 * x, 2 * y, 2 * z)) / 2;
            EXPECT_NEAR(octave_noise_3d(2, 1, 1, x, y, z), expected, 1e-6f) << x << ", " << z;
        }
    EXPECT_NEAR(octave_noise_3d(2, 1, 1, 0.3f, 0.6f, 0.9f), 0.1648405f, TOLERANCE);
}

TEST(SimplexNoiseTest, octaves_weigh_by_persistence_from_the_scale)
{
    float x = 0.37f, y = -0.81f, z = 1.3f, w = 0.05f;
    // Three octaves at scale 0.5, persistence 0.5: amplitudes 1, 0.5, 0.25 at 0.5, 1, 2.
    float expected2 =
        (raw_noise_2d(0.5f * x, 0.5f * y) + 0.5f * raw_noise_2d(x, y) + 0.25f * raw_noise_2d(2 * x, 2 * y)) /
        1.75f;
    EXPECT_NEAR(octave_noise_2d(3, 0.5f, 0.5f, x, y), expected2, 1e-6f);
    // A fractional count rounds up: 2.5 octaves are three.
    EXPECT_FLOAT_EQ(octave_noise_2d(2.5f, 0.5f, 0.5f, x, y), octave_noise_2d(3, 0.5f, 0.5f, x, y));
    EXPECT_FLOAT_EQ(octave_noise_4d(1, 0.3f, 2, x, y, z, w), raw_noise_4d(2 * x, 2 * y, 2 * z, 2 * w));
    EXPECT_FLOAT_EQ(octave_noise_3d(1, 0.3f, 1, x, y, z), raw_noise_3d(x, y, z));
}

TEST(SimplexNoiseTest, scaled_variants_map_the_unit_range)
{
    float x = 0.25f, y = 0.75f, z = 0.4f, w = -0.6f;
    float r2 = raw_noise_2d(x, y);
    EXPECT_FLOAT_EQ(scaled_raw_noise_2d(0, 10, x, y), 5 + r2 * 5);
    EXPECT_FLOAT_EQ(scaled_raw_noise_3d(-2, 2, x, y, z), raw_noise_3d(x, y, z) * 2);
    EXPECT_FLOAT_EQ(scaled_raw_noise_4d(1, 3, x, y, z, w), 2 + raw_noise_4d(x, y, z, w));
    EXPECT_FLOAT_EQ(scaled_octave_noise_2d(2, 0.5f, 1, 0, 10, x, y),
                    5 + octave_noise_2d(2, 0.5f, 1, x, y) * 5);
    EXPECT_FLOAT_EQ(scaled_octave_noise_3d(2, 1, 1, 0, 1, x, y, z),
                    0.5f + octave_noise_3d(2, 1, 1, x, y, z) / 2);
    EXPECT_FLOAT_EQ(scaled_octave_noise_4d(2, 1, 1, -4, 0, x, y, z, w),
                    -2 + octave_noise_4d(2, 1, 1, x, y, z, w) * 2);
}

TEST(SimplexNoiseTest, raw_noise_stays_within_the_unit_range_on_a_grid)
{
    // A fine grid over several cells, negative ones too: the scaled 2-D noise stays in [0, 10].
    for (int a = -40; a <= 40; ++a)
        for (int b = -40; b <= 40; ++b) {
            float x = a * 0.073f, y = b * 0.061f;
            float r = raw_noise_2d(x, y);
            ASSERT_LE(std::fabs(r), 1.0f) << x << ", " << y;
            float s = scaled_raw_noise_2d(0, 10, x, y);
            ASSERT_GE(s, 0.0f);
            ASSERT_LE(s, 10.0f);
            ASSERT_LE(std::fabs(raw_noise_3d(x, y, x - y)), 1.0f);
            ASSERT_LE(std::fabs(raw_noise_4d(x, y, y * 0.5f, x + 0.25f)), 1.0f);
        }
}

} // namespace
