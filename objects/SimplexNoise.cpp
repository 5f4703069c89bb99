/*
 * Computes smooth pseudo-random values for points in two, three and four dimensions by simplex
 * noise. A raw function skews the point onto a grid of cells, finds the simplex around it, hashes
 * each corner through perm to a gradient and adds up the corners' shares. The octave functions
 * call the raw ones at doubling frequencies and average the layers by weight, and the scaled
 * functions map either result to a range of the caller's. The tables are constant and nothing is
 * kept between calls, so equal arguments give equal results.
 */
#include "objects/SimplexNoise.h"

#include <cmath>

namespace SimplexNoise {

#define WEXMOOR_PERLIN_PERMUTATION                                                                           \
    151, 160, 137, 91, 90, 15, 131, 13, 201, 95, 96, 53, 194, 233, 7, 225, 140, 36, 103, 30, 69, 142, 8, 99, \
        37, 240, 21, 10, 23, 190, 6, 148, 247, 120, 234, 75, 0, 26, 197, 62, 94, 252, 219, 203, 117, 35, 11, \
        32, 57, 177, 33, 88, 237, 149, 56, 87, 174, 20, 125, 136, 171, 168, 68, 175, 74, 165, 71, 134, 139,  \
        48, 27, 166, 77, 146, 158, 231, 83, 111, 229, 122, 60, 211, 133, 230, 220, 105, 92, 41, 55, 46, 245, \
        40, 244, 102, 143, 54, 65, 25, 63, 161, 1, 216, 80, 73, 209, 76, 132, 187, 208, 89, 18, 169, 200,    \
        196, 135, 130, 116, 188, 159, 86, 164, 100, 109, 198, 173, 186, 3, 64, 52, 217, 226, 250, 124, 123,  \
        5, 202, 38, 147, 118, 126, 255, 82, 85, 212, 207, 206, 59, 227, 47, 16, 58, 17, 182, 189, 28, 42,    \
        223, 183, 170, 213, 119, 248, 152, 2, 44, 154, 163, 70, 221, 153, 101, 155, 167, 43, 172, 9, 129,    \
        22, 39, 253, 19, 98, 108, 110, 79, 113, 224, 232, 178, 185, 112, 104, 218, 246, 97, 228, 251, 34,    \
        242, 193, 238, 210, 144, 12, 191, 179, 162, 241, 81, 51, 145, 235, 249, 14, 239, 107, 49, 192, 214,  \
        31, 181, 199, 106, 157, 184, 84, 204, 176, 115, 121, 50, 45, 127, 4, 150, 254, 138, 236, 205, 93,    \
        222, 114, 67, 29, 24, 72, 243, 141, 128, 195, 78, 66, 215, 61, 156, 180

// The list stands twice so that a table value can be added to a masked coordinate without
// wrapping: the largest index is 255 + 1 + 255 = 511.
const int perm[512] = {WEXMOOR_PERLIN_PERMUTATION, WEXMOOR_PERLIN_PERMUTATION};

#undef WEXMOOR_PERLIN_PERMUTATION

// Each row points to the middle of a cube's edge. In 2-D only the first two numbers are read, so
// {1, 0, 1} and {1, 0, -1} both act as (1, 0).
const int grad3[12][3] = {{1, 1, 0},  {-1, 1, 0},  {1, -1, 0}, {-1, -1, 0}, {1, 0, 1},  {-1, 0, 1},
                          {1, 0, -1}, {-1, 0, -1}, {0, 1, 1},  {0, -1, 1},  {0, 1, -1}, {0, -1, -1}};

// Four places for the zero times eight sign patterns give 32 rows, which the remainder in the 4-D
// hash must match.
const int grad4[32][4] = {{0, 1, 1, 1},    {0, 1, 1, -1},  {0, 1, -1, 1},   {0, 1, -1, -1},  {0, -1, 1, 1},
                          {0, -1, 1, -1},  {0, -1, -1, 1}, {0, -1, -1, -1}, {1, 0, 1, 1},    {1, 0, 1, -1},
                          {1, 0, -1, 1},   {1, 0, -1, -1}, {-1, 0, 1, 1},   {-1, 0, 1, -1},  {-1, 0, -1, 1},
                          {-1, 0, -1, -1}, {1, 1, 0, 1},   {1, 1, 0, -1},   {1, -1, 0, 1},   {1, -1, 0, -1},
                          {-1, 1, 0, 1},   {-1, 1, 0, -1}, {-1, -1, 0, 1},  {-1, -1, 0, -1}, {1, 1, 1, 0},
                          {1, 1, -1, 0},   {1, -1, 1, 0},  {1, -1, -1, 0},  {-1, 1, 1, 0},   {-1, 1, -1, 0},
                          {-1, -1, 1, 0},  {-1, -1, -1, 0}};

// Rows hold the ranks of x, y, z and w and are found by six comparison bits. Rows of four zeros
// stand at bit patterns no order can give: pattern 2 would need y > w while z ≥ y and w ≥ z.
const int simplex[64][4] = {
    {0, 1, 2, 3}, {0, 1, 3, 2}, {0, 0, 0, 0}, {0, 2, 3, 1}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0},
    {1, 2, 3, 0}, {0, 2, 1, 3}, {0, 0, 0, 0}, {0, 3, 1, 2}, {0, 3, 2, 1}, {0, 0, 0, 0}, {0, 0, 0, 0},
    {0, 0, 0, 0}, {1, 3, 2, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0},
    {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {1, 2, 0, 3}, {0, 0, 0, 0}, {1, 3, 0, 2}, {0, 0, 0, 0},
    {0, 0, 0, 0}, {0, 0, 0, 0}, {2, 3, 0, 1}, {2, 3, 1, 0}, {1, 0, 2, 3}, {1, 0, 3, 2}, {0, 0, 0, 0},
    {0, 0, 0, 0}, {0, 0, 0, 0}, {2, 0, 3, 1}, {0, 0, 0, 0}, {2, 1, 3, 0}, {0, 0, 0, 0}, {0, 0, 0, 0},
    {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {2, 0, 1, 3},
    {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {3, 0, 1, 2}, {3, 0, 2, 1}, {0, 0, 0, 0}, {3, 1, 2, 0},
    {2, 1, 0, 3}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {3, 1, 0, 2}, {0, 0, 0, 0}, {3, 2, 0, 1},
    {3, 2, 1, 0}};

} // namespace SimplexNoise

using SimplexNoise::grad3;
using SimplexNoise::grad4;
using SimplexNoise::perm;

namespace {

// The corner's share: (r² − |offset|²)⁴ times the gradient's dot product with the offset,
// nothing once the offset is beyond the radius. r² is 0.5 in 2-D, 0.6 in 3-D and 4-D.
float corner(float t, float gradientDot)
{
    // Without this test the even power would turn a negative t positive, and far corners would
    // count. At t = 0.5 the weight is 0.0625.
    if (t < 0) return 0.0f;
    t *= t;
    return t * t * gradientDot;
}

} // namespace

int fastfloor(float x)
{
    // The cast cuts towards zero, so one is taken off below it: 2.7 gives 2, while -1.5 is cut to
    // -1 and gives -2. The value must fit an int.
    return x > 0 ? int(x) : int(x) - 1;
}

float dot(const int* g, float x, float y)
{
    return g[0] * x + g[1] * y;
}

float dot(const int* g, float x, float y, float z)
{
    return g[0] * x + g[1] * y + g[2] * z;
}

float dot(const int* g, float x, float y, float z, float w)
{
    return g[0] * x + g[1] * y + g[2] * z + g[3] * w;
}

// --- raw noise --------------------------------------------------------------------------------

float raw_noise_2d(float xin, float yin)
{
    // The factors are a pair: F2, about 0.366, skews the plane and G2, about 0.211, undoes it, so
    // neither can change alone.
    const float F2 = 0.5f * (std::sqrt(3.0f) - 1.0f);
    const float G2 = (3.0f - std::sqrt(3.0f)) / 6.0f;

    // Skew the plane so the triangles become half-squares, and find the square of the point.
    float s = (xin + yin) * F2;
    // For the point (1, 0.5), s is about 0.549, so the cell is (1, 1).
    int i = fastfloor(xin + s);
    int j = fastfloor(yin + s);
    // Back to the plane: the offset from the cell's first corner.
    float t = (i + j) * G2;
    // In the same example t is about 0.423, which gives the offsets 0.423 and -0.077, so the
    // middle corner lies along x.
    float x0 = xin - (i - t);
    float y0 = yin - (j - t);

    // Below the diagonal (x0 > y0) the middle corner is one step along x, else along y.
    int i1 = x0 > y0 ? 1 : 0;
    int j1 = x0 > y0 ? 0 : 1;

    // One grid step, taken back to the plane, moves by 1 - G2 along its own axis and by -G2 along
    // the other. Each offset therefore gains G2 once per step: once for the middle corner, twice
    // for the last.
    float x1 = x0 - i1 + G2;
    float y1 = y0 - j1 + G2;
    float x2 = x0 - 1.0f + 2.0f * G2;
    float y2 = y0 - 1.0f + 2.0f * G2;

    // The gradients repeat every 256 cells. The mask also brings negative cells into the table's
    // range: -1 becomes 255.
    int ii = i & 255;
    int jj = j & 255;
    // A corner is hashed from its grid position alone, so neighbouring triangles give a shared
    // corner the same gradient and the noise has no seam between them.
    int gi0 = perm[ii + perm[jj]] % 12;
    int gi1 = perm[ii + i1 + perm[jj + j1]] % 12;
    int gi2 = perm[ii + 1 + perm[jj + 1]] % 12;

    float n0 = corner(0.5f - x0 * x0 - y0 * y0, dot(grad3[gi0], x0, y0));
    float n1 = corner(0.5f - x1 * x1 - y1 * y1, dot(grad3[gi1], x1, y1));
    float n2 = corner(0.5f - x2 * x2 - y2 * y2, dot(grad3[gi2], x2, y2));
    // Scaled so the result spans about [−1, 1].
    return 70.0f * (n0 + n1 + n2);
}

float raw_noise_3d(float xin, float yin, float zin)
{
    const float F3 = 1.0f / 3.0f;
    const float G3 = 1.0f / 6.0f;

    float s = (xin + yin + zin) * F3;
    int i = fastfloor(xin + s);
    int j = fastfloor(yin + s);
    int k = fastfloor(zin + s);
    float t = (i + j + k) * G3;
    float x0 = xin - (i - t);
    float y0 = yin - (j - t);
    float z0 = zin - (k - t);

    // The cube holds six tetrahedra; the order of the offsets' sizes names the one, and
    // with it the second and third corners (one and two steps along the largest axes).
    int i1, j1, k1, i2, j2, k2;
    // Offsets 0.3, 0.1 and 0.2 reach the second case: x is largest, so the second corner is (1, 0,
    // 0), and z comes next, so the third is (1, 0, 1).
    if (x0 >= y0) {
        if (y0 >= z0) {
            i1 = 1, j1 = 0, k1 = 0, i2 = 1, j2 = 1, k2 = 0;
        } else if (x0 >= z0) {
            i1 = 1, j1 = 0, k1 = 0, i2 = 1, j2 = 0, k2 = 1;
        } else {
            i1 = 0, j1 = 0, k1 = 1, i2 = 1, j2 = 0, k2 = 1;
        }
    } else {
        if (y0 < z0) {
            i1 = 0, j1 = 0, k1 = 1, i2 = 0, j2 = 1, k2 = 1;
        } else if (x0 < z0) {
            i1 = 0, j1 = 1, k1 = 0, i2 = 0, j2 = 1, k2 = 1;
        } else {
            i1 = 0, j1 = 1, k1 = 0, i2 = 1, j2 = 1, k2 = 0;
        }
    }

    float x1 = x0 - i1 + G3;
    float y1 = y0 - j1 + G3;
    float z1 = z0 - k1 + G3;
    float x2 = x0 - i2 + 2.0f * G3;
    float y2 = y0 - j2 + 2.0f * G3;
    float z2 = z0 - k2 + 2.0f * G3;
    float x3 = x0 - 1.0f + 3.0f * G3;
    float y3 = y0 - 1.0f + 3.0f * G3;
    float z3 = z0 - 1.0f + 3.0f * G3;

    int ii = i & 255;
    int jj = j & 255;
    int kk = k & 255;
    // The hash is nested from z out to x, and each level adds at most 256 to a table value. The
    // steps must be the ones used for the offsets above, or a corner would get another corner's
    // gradient.
    int gi0 = perm[ii + perm[jj + perm[kk]]] % 12;
    int gi1 = perm[ii + i1 + perm[jj + j1 + perm[kk + k1]]] % 12;
    int gi2 = perm[ii + i2 + perm[jj + j2 + perm[kk + k2]]] % 12;
    int gi3 = perm[ii + 1 + perm[jj + 1 + perm[kk + 1]]] % 12;

    float n0 = corner(0.6f - x0 * x0 - y0 * y0 - z0 * z0, dot(grad3[gi0], x0, y0, z0));
    float n1 = corner(0.6f - x1 * x1 - y1 * y1 - z1 * z1, dot(grad3[gi1], x1, y1, z1));
    float n2 = corner(0.6f - x2 * x2 - y2 * y2 - z2 * z2, dot(grad3[gi2], x2, y2, z2));
    float n3 = corner(0.6f - x3 * x3 - y3 * y3 - z3 * z3, dot(grad3[gi3], x3, y3, z3));
    return 32.0f * (n0 + n1 + n2 + n3);
}

float raw_noise_4d(float x, float y, float z, float w)
{
    const float F4 = (std::sqrt(5.0f) - 1.0f) / 4.0f;
    const float G4 = (5.0f - std::sqrt(5.0f)) / 20.0f;

    float s = (x + y + z + w) * F4;
    int i = fastfloor(x + s);
    int j = fastfloor(y + s);
    int k = fastfloor(z + s);
    int l = fastfloor(w + s);
    float t = (i + j + k + l) * G4;
    float x0 = x - (i - t);
    float y0 = y - (j - t);
    float z0 = z - (k - t);
    float w0 = w - (l - t);

    // Six comparisons give the order of the four offsets, and the table turns it into each
    // axis's rank: the axis of rank 3 is stepped first, rank 2 by the second corner, and so on.
    int c = (x0 > y0 ? 32 : 0) + (x0 > z0 ? 16 : 0) + (y0 > z0 ? 8 : 0) + (x0 > w0 ? 4 : 0) +
            (y0 > w0 ? 2 : 0) + (z0 > w0 ? 1 : 0);
    // Offsets 0.4, 0.1, 0.3 and 0.2 give 32 + 16 + 4 + 1 = 53, and row 53 is {3, 0, 2, 1}: x is
    // stepped first, then z, then w, then y.
    const int* rank = SimplexNoise::simplex[c];
    // Each lower threshold keeps the axes already stepped and adds one more, so the corners form a
    // path from the cell's first corner to its opposite one.
    int i1 = rank[0] >= 3, j1 = rank[1] >= 3, k1 = rank[2] >= 3, l1 = rank[3] >= 3;
    int i2 = rank[0] >= 2, j2 = rank[1] >= 2, k2 = rank[2] >= 2, l2 = rank[3] >= 2;
    int i3 = rank[0] >= 1, j3 = rank[1] >= 1, k3 = rank[2] >= 1, l3 = rank[3] >= 1;

    float x1 = x0 - i1 + G4, y1 = y0 - j1 + G4, z1 = z0 - k1 + G4, w1 = w0 - l1 + G4;
    float x2 = x0 - i2 + 2.0f * G4, y2 = y0 - j2 + 2.0f * G4, z2 = z0 - k2 + 2.0f * G4,
          w2 = w0 - l2 + 2.0f * G4;
    float x3 = x0 - i3 + 3.0f * G4, y3 = y0 - j3 + 3.0f * G4, z3 = z0 - k3 + 3.0f * G4,
          w3 = w0 - l3 + 3.0f * G4;
    float x4 = x0 - 1.0f + 4.0f * G4, y4 = y0 - 1.0f + 4.0f * G4, z4 = z0 - 1.0f + 4.0f * G4,
          w4 = w0 - 1.0f + 4.0f * G4;

    int ii = i & 255;
    int jj = j & 255;
    int kk = k & 255;
    int ll = l & 255;
    int gi0 = perm[ii + perm[jj + perm[kk + perm[ll]]]] % 32;
    int gi1 = perm[ii + i1 + perm[jj + j1 + perm[kk + k1 + perm[ll + l1]]]] % 32;
    int gi2 = perm[ii + i2 + perm[jj + j2 + perm[kk + k2 + perm[ll + l2]]]] % 32;
    int gi3 = perm[ii + i3 + perm[jj + j3 + perm[kk + k3 + perm[ll + l3]]]] % 32;
    int gi4 = perm[ii + 1 + perm[jj + 1 + perm[kk + 1 + perm[ll + 1]]]] % 32;

    float n0 = corner(0.6f - x0 * x0 - y0 * y0 - z0 * z0 - w0 * w0, dot(grad4[gi0], x0, y0, z0, w0));
    float n1 = corner(0.6f - x1 * x1 - y1 * y1 - z1 * z1 - w1 * w1, dot(grad4[gi1], x1, y1, z1, w1));
    float n2 = corner(0.6f - x2 * x2 - y2 * y2 - z2 * z2 - w2 * w2, dot(grad4[gi2], x2, y2, z2, w2));
    float n3 = corner(0.6f - x3 * x3 - y3 * y3 - z3 * z3 - w3 * w3, dot(grad4[gi3], x3, y3, z3, w3));
    float n4 = corner(0.6f - x4 * x4 - y4 * y4 - z4 * z4 - w4 * w4, dot(grad4[gi4], x4, y4, z4, w4));
    return 27.0f * (n0 + n1 + n2 + n3 + n4);
}

// --- octaves ----------------------------------------------------------------------------------

namespace {

// Sums `octaves` layers of `raw` at frequencies scale, 2 scale, 4 scale … with amplitudes
// 1, persistence, persistence² …, divided by the sum of the amplitudes.
template <class Raw> float octaves(float count, float persistence, float scale, Raw raw)
{
    // With count 3 and persistence 0.5 the weights are 1, 0.5 and 0.25, and the sum is divided by
    // 1.75.
    float total = 0;
    float frequency = scale;
    float amplitude = 1;
    float maxAmplitude = 0;
    // An integer counter against the float count: 2.5 octaves are three.
    for (int i = 0; i < count; ++i) {
        total += raw(frequency) * amplitude;
        frequency *= 2;
        maxAmplitude += amplitude;
        amplitude *= persistence;
    }
    // For a persistence of zero or more the division keeps the result in the range of one layer.
    // The count must be above zero, as without a layer this is 0 / 0.
    return total / maxAmplitude;
}

float scaled(float lo, float hi, float noise)
{
    // Noise -1 gives lo and 1 gives hi: for 10 and 20, noise 0.5 gives 15 + 2.5 = 17.5. Nothing is
    // clamped, so noise slightly past ±1 lands slightly outside the range.
    return (hi + lo) / 2 + noise * (hi - lo) / 2;
}

} // namespace

float octave_noise_2d(float count, float persistence, float scale, float x, float y)
{
    // The frequency multiplies the coordinates, not the result, so a larger scale packs the
    // features closer together.
    return octaves(count, persistence, scale, [&](float f) { return raw_noise_2d(x * f, y * f); });
}

float octave_noise_3d(float count, float persistence, float scale, float x, float y, float z)
{
    return octaves(count, persistence, scale, [&](float f) { return raw_noise_3d(x * f, y * f, z * f); });
}

float octave_noise_4d(float count, float persistence, float scale, float x, float y, float z, float w)
{
    return octaves(count, persistence, scale,
                   [&](float f) { return raw_noise_4d(x * f, y * f, z * f, w * f); });
}

// --- scaled -----------------------------------------------------------------------------------

float scaled_raw_noise_2d(float lo, float hi, float x, float y)
{
    return scaled(lo, hi, raw_noise_2d(x, y));
}

float scaled_raw_noise_3d(float lo, float hi, float x, float y, float z)
{
    return scaled(lo, hi, raw_noise_3d(x, y, z));
}

float scaled_raw_noise_4d(float lo, float hi, float x, float y, float z, float w)
{
    return scaled(lo, hi, raw_noise_4d(x, y, z, w));
}

float scaled_octave_noise_2d(float count, float persistence, float scale, float lo, float hi, float x,
                             float y)
{
    // The octave average is already in the range of one raw layer, so the same mapping serves
    // both.
    return scaled(lo, hi, octave_noise_2d(count, persistence, scale, x, y));
}

float scaled_octave_noise_3d(float count, float persistence, float scale, float lo, float hi, float x,
                             float y, float z)
{
    return scaled(lo, hi, octave_noise_3d(count, persistence, scale, x, y, z));
}

float scaled_octave_noise_4d(float count, float persistence, float scale, float lo, float hi, float x,
                             float y, float z, float w)
{
    return scaled(lo, hi, octave_noise_4d(count, persistence, scale, x, y, z, w));
}
