#include "data/Geometrics.h"

#include <cmath>

namespace Geometrics {

Point Point::normalize() const
{
    float squared = x * x + y * y;
    if (squared == 1) return *this; // exact compare: only what is already unit is kept as is
    float l = std::sqrt(squared);
    if (l < 2e-37f) return *this;
    return {x / l, y / l};
}

namespace {
constexpr double MAX_STEPPED_ANGLE = 1e4;
}

double wrapAngle(double a)
{
    if (!std::isfinite(a)) return a;
    const double pi = PI, twoPi = TWO_PI;
    // Far out, subtracting a turn no longer changes the number: take the remainder first.
    // Angles met in play are never this large, so their wrapping stays step by step.
    if (std::fabs(a) > MAX_STEPPED_ANGLE) a = std::fmod(a, twoPi);
    while (a < -pi)
        a += twoPi;
    while (a > pi)
        a -= twoPi;
    return a;
}

namespace {

// Twice the signed area of the triangle pqr.
float area(Point p, Point q, Point r)
{
    return (p.x - r.x) * (q.y - r.y) - (p.y - r.y) * (q.x - r.x);
}

} // namespace

bool segmentIntersectSegment(Point a, Point b, Point c, Point d, float& t, Point& p)
{
    float a1 = area(a, b, d);
    float a2 = area(a, b, c);
    if (!(a1 * a2 < 0)) return false;
    float a3 = area(c, d, a);
    float a4 = a3 + a2 - a1;
    if (!(a3 * a4 < 0)) return false;
    t = a3 / (a3 - a4);
    p = Point(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y));
    return true;
}

} // namespace Geometrics
