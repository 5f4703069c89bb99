/*
 * Turns touch samples into a smooth curve and flies an aircraft along it by distance. A sample is
 * corrected by the grab offset, clamped and filtered; then the tail of the curve is resampled and
 * the lengths and directions of its segments are refreshed, which the follow step relies on.
 * Following only advances currentIndex, so flown points stay in the array for the look-behind.
 * Both sides share currentIndex, pointCount and progress, and an emptied path starts again from
 * the aircraft at the next accepted point.
 */
#include "objects/PathControl.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace PathControl {

namespace {

// Everything below is single precision, as the curve was tuned in.
Point lerp(Point a, Point b, float t)
{
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

Point midpoint(Point a, Point b)
{
    return {(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f};
}

float distanceSquared(Point a, Point b)
{
    float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

Point pointOf(const PathPoint& p)
{
    return {p.x, p.y};
}

Point along(const PathPoint& p, float d)
{
    return {p.x + d * p.dirX, p.y + d * p.dirY};
}

void diagnostic(const char* text)
{
    std::fputs(text, stdout);
    std::fflush(stdout);
}

} // namespace

// --- the list --------------------------------------------------------------------

Path* Path::append(std::unique_ptr<Path> path)
{
    list.push_back(std::move(path));
    return list.back().get();
}

Path* Path::create(int touchId, long objectId, Point offset, float frontal, float rear, Rectangle limits)
{
    Path* path = create(touchId, objectId, offset, frontal, rear);
    path->setLimits(limits);
    return path;
}

Path* Path::create(int touchId, long objectId, Point offset, float frontal, float rear)
{
    auto path = std::make_unique<Path>(touchId, objectId);
    path->touchActive = true;
    path->fadeTarget = 0;
    path->offset = offset;
    path->inputLimit = DEFAULT_INPUT_SPACING * DEFAULT_INPUT_SPACING;
    path->frontalDistance = frontal;
    path->rearDistance = rear;
    return append(std::move(path));
}

long Path::size()
{
    return long(list.size());
}

Path* Path::at(long index)
{
    return list.at(size_t(index)).get();
}

Path* Path::findPathWithTouchId(int touchId)
{
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if ((*it)->touchId == touchId) return it->get();
    return nullptr;
}

Path* Path::findPathWithObjectId(long objectId)
{
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if ((*it)->objectId == objectId) return it->get();
    return nullptr;
}

void Path::deletePathsWithObjectId(long objectId)
{
    // Walking backwards keeps the indices still to visit valid, since erase shifts only the
    // elements behind i.
    for (size_t i = list.size(); i-- > 0;)
        if (list[i]->objectId == objectId) list.erase(list.begin() + long(i));
}

void Path::clearPathList()
{
    while (!list.empty())
        list.pop_back();
}

// --- one path ----------------------------------------------------------------------

Path::Path(int touchId_, long objectId_)
    : touchId(touchId_), objectId(objectId_), pathId(PATH_ID++), points(new PathPoint[POINT_CAPACITY]()),
      inputs(new Point[INPUT_CAPACITY]())
{
}

void Path::setFree()
{
    // Only the counters are cleared: progress keeps its old value until a restart, and the finger,
    // object and fade are untouched.
    currentIndex = 0;
    inputCount = 0;
    pointCount = 0;
}

Point Path::getLastInputPoint() const
{
    return inputCount > 0 ? inputs[inputCount - 1] : Point{0, 0};
}

int Path::getInputPointsToEnd() const
{
    // Rounded down, not toward zero: an empty path has -1 spans left.
    return int(std::floor((pointCount - 1 - currentIndex) / 3.0));
}

void Path::setTouchActive(bool active)
{
    touchActive = active;
    touchId = -1;
    fadeTarget = active ? 0.0f : 1.0f;
}

void Path::activateWithTouchId(int id)
{
    setTouchActive(true);
    // Stored after setTouchActive, which resets touchId to -1.
    touchId = id;
}

void Path::setRotationDistance(float frontal, float rear)
{
    frontalDistance = frontal;
    rearDistance = rear;
}

void Path::setLimits(Rectangle r)
{
    limits = r;
    limited = true;
}

Point Path::limitPoint(Point p) const
{
    return {std::clamp(p.x, limits.minX, limits.maxX), std::clamp(p.y, limits.minY, limits.maxY)};
}

void Path::addInputPoint(Point p, Point anchor)
{
    newInputPoint(p, anchor, false);
}

void Path::forceInputPoint(Point p, Point anchor)
{
    newInputPoint(p, anchor, true);
}

void Path::newInputPoint(Point p, Point anchor, bool force)
{
    if (inputCount >= (force ? MAX_FORCED_INPUTS : MAX_SAMPLED_INPUTS)) return;

    Point q{p.x - offset.x, p.y - offset.y};
    // The gap between the finger and what it grabbed closes a little with every sample, so
    // the path drifts under the finger instead of jumping there.
    offset = Point{offset.x * 0.98f, offset.y * 0.98f};
    if (limited) q = limitPoint(q);

    // Measured after clamping and in squares: at the default spacing the limit is 1225, so a
    // sample 30 units away (900) is dropped, although the offset has already shrunk for it.
    if (!force && inputCount > 0 && distanceSquared(q, inputs[inputCount - 1]) < inputLimit) return;

    if (currentIndex >= pointCount - 3) {
        // The aircraft is in the last span (or the path is empty): start afresh from it.
        if (!force && distanceSquared(anchor, q) < inputLimit) {
            setFree();
            return;
        }
        // Read before the counters are reset. The old end pulls the new curve towards where the
        // line was leading; an empty path has none, and the midpoint gives a straight line.
        Point control = pointCount > 4 ? pointOf(points[pointCount - 1]) : midpoint(q, anchor);
        progress = 0;
        currentIndex = 0;
        points[0].x = anchor.x;
        points[0].y = anchor.y;
        inputs[0] = anchor;
        inputs[1] = control;
        inputs[2] = q;
        inputCount = 3;
        pointCount = 1;
        calculatePathPoint(0);
    } else {
        inputs[inputCount] = q;
        ++inputCount;
        // The previous input is no longer the end, so the span that ended on it must now end at a
        // midpoint. With 4 inputs, span 1 rewrites points 3 to 5 and the closing span adds 6 to 8,
        // all ahead of currentIndex.
        calculatePathPoint(inputCount - 3);
    }
    organizePathPoints(false);
}

void Path::getCurve(Point start, Point control, Point end, int k)
{
    // t runs 1, 2/3, 1/3, each step taken in double and rounded back: the samples land
    // where they always have.
    float t = 1.0f;
    // Filled backwards as t falls. The start is not stored, since from span 1 on it is already the
    // previous span's last point: span 2 fills points 6 to 8.
    for (int i = 2; i >= 0; --i) {
        Point p = lerp(lerp(start, control, t), lerp(control, end, t), t);
        PathPoint& out = points[3 * k + i];
        out.x = p.x;
        out.y = p.y;
        t = float(t - 1.0 / 3.0);
    }
    pointCount = 3 * k + 3;
}

void Path::calculatePathPoint(int from)
{
    int n = inputCount;
    if (n > 2) {
        for (int k = from; k <= n - 3; ++k) {
            Point start = pointOf(points[k == 0 ? 0 : 3 * k - 1]);
            getCurve(start, inputs[k], midpoint(inputs[k], inputs[k + 1]), k);
        }
    }
    getCurve(pointOf(points[pointCount - 1]), inputs[n - 2], inputs[n - 1], n - 2);
}

void Path::organizePathPoints(bool all)
{
    // Six rewritten points change six segments, counting the one leading into the first: with 9
    // points, i runs from 2 to 7.
    int s = all ? 0 : std::max(0, pointCount - 1 - 6);
    for (int i = s; i <= pointCount - 2; ++i) {
        PathPoint& p = points[i];
        float dx = points[i + 1].x - p.x, dy = points[i + 1].y - p.y;
        float length = std::sqrt(dx * dx + dy * dy);
        p.length = length;
        p.dirY = dy / length;
        p.dirX = dx / length;
        p.cumulative = (i == 0 ? 0.0f : points[i - 1].cumulative) + length;
    }
}

PathPosition Path::updatePositionOnPath(float distance)
{
    fade += (fadeTarget - fade) * 0.1f;

    PathPosition result;
    if (pointCount < 2) {
        diagnostic("\npath: ERROR 1");
        if (pointCount == 1) {
            result.x = points[0].x;
            result.y = points[0].y;
        }
        return result;
    }

    // r and passed both count from the start of the segment where the step begins. With progress
    // 4, distance 9 and segments of 10, r is 13: one segment is passed and progress becomes 3.
    float r = distance + progress;
    float passed = 0;
    while (currentIndex < pointCount - 1 && r >= passed + points[currentIndex].length) {
        passed += points[currentIndex].length;
        ++currentIndex;
    }

    if (currentIndex >= pointCount - 1) {
        const PathPoint& last = points[pointCount - 2];
        result.dirX = last.dirX;
        result.dirY = last.dirY;
        result.angle = std::atan2(last.dirY, last.dirX);
        Point p = along(last, r);
        result.x = p.x;
        result.y = p.y;
        if (std::isnan(result.x) || std::isnan(result.y)) diagnostic("\npath: ERROR 2");
        // Comes after the last segment has been looked up through pointCount, which this zeroes;
        // from here destroy() holds as soon as no finger does.
        setFree();
        return result;
    }

    int i = currentIndex;
    progress = r - passed;
    const PathPoint& here = points[i];
    result.dirX = here.dirX;
    result.dirY = here.dirY;
    Point p = along(here, progress);
    result.x = p.x;
    result.y = p.y;

    // The heading looks ahead and behind along the curve, so the aircraft turns into a bend
    // before it reaches it and does not wobble over the short segments.
    Point front = pointOf(points[pointCount - 1]);
    // With progress 3, a look-ahead of 20 and segments of 10, f goes 23, 13, 3, -7: the front
    // point lies 3 into the third segment. If the curve is too short, its last point stays.
    float f = progress + frontalDistance;
    for (int j = i; j < pointCount - 1; ++j) {
        f -= points[j].length;
        if (f <= 0) {
            front = along(points[j], f + points[j].length);
            break;
        }
    }

    Point rear;
    // Negative b is the distance still to go back. At segment 3 with progress 2, a look-behind of
    // 15 and segments of 10, b goes -13, -3, 7: the rear point lies 7 into segment 1. Reaching
    // segment 0 settles for the first point, so its length is not needed.
    float b = progress - rearDistance;
    for (int j = i;; --j) {
        if (j == 0) {
            rear = pointOf(points[0]);
            break;
        }
        if (b >= 0) {
            rear = along(points[j], b);
            break;
        }
        if (j != 1) b += points[j - 1].length;
    }

    result.angle = std::atan2(front.y - rear.y, front.x - rear.x);
    return result;
}

} // namespace PathControl
