#pragma once

// Simplex noise in two, three and four dimensions, after Stefan Gustavson's 2005 paper
// "Simplex noise demystified": Ken Perlin's reference permutation picks a gradient for every
// corner of the simplex that holds the point, and each corner adds (r² − d²)⁴ times the dot
// product of its gradient with the offset from it. Coordinates are free; the results lie
// in about [−1, 1]. Deterministic: the tables are constant, so the same point always gives
// the same value on every machine that computes in IEEE single precision.
//
// The octave variants sum raw noise at doubling frequencies with amplitudes falling by
// `persistence` each octave, normalised by the sum of the amplitudes; `scale` is the
// frequency of the first octave. The scaled variants map [−1, 1] onto [lo, hi].
//
// The tornado steers by octave_noise_3d; the others complete the set. Free functions in
// snake_case, unlike the rest of the game: they read as the formulas they are.

// The tables of the published algorithm, constant and global.
namespace SimplexNoise {
// Ken Perlin's reference permutation of 0 … 255, twice in a row so that indices summed from
// two lookups never need wrapping.
extern const int perm[512];
// The midpoints of the twelve edges of a cube; the 2-D noise uses their first two components.
extern const int grad3[12][3];
// The midpoints of the 32 edges of a tesseract.
extern const int grad4[32][4];
// For each of the 64 outcomes of the six pairwise comparisons of the 4-D offsets, the rank
// (0 smallest … 3 largest) of each coordinate; all zero for outcomes that cannot occur.
extern const int simplex[64][4];
} // namespace SimplexNoise

// The floor of x, except that a whole number that is not above 0 gives one less (0 gives
// −1). The noise on those grid lines depends on it, so it stays.
int fastfloor(float x);

float dot(const int* g, float x, float y);
float dot(const int* g, float x, float y, float z);
float dot(const int* g, float x, float y, float z, float w);

float raw_noise_2d(float x, float y);
float raw_noise_3d(float x, float y, float z);
float raw_noise_4d(float x, float y, float z, float w);

// For at least one octave; 0 octaves divides 0 by 0.
float octave_noise_2d(float octaves, float persistence, float scale, float x, float y);
float octave_noise_3d(float octaves, float persistence, float scale, float x, float y, float z);
float octave_noise_4d(float octaves, float persistence, float scale, float x, float y, float z, float w);

float scaled_raw_noise_2d(float lo, float hi, float x, float y);
float scaled_raw_noise_3d(float lo, float hi, float x, float y, float z);
float scaled_raw_noise_4d(float lo, float hi, float x, float y, float z, float w);

float scaled_octave_noise_2d(float octaves, float persistence, float scale, float lo, float hi, float x,
                             float y);
float scaled_octave_noise_3d(float octaves, float persistence, float scale, float lo, float hi, float x,
                             float y, float z);
float scaled_octave_noise_4d(float octaves, float persistence, float scale, float lo, float hi, float x,
                             float y, float z, float w);
