#pragma once

#include "data/Geometrics.h"

#include <memory>
#include <vector>

// The flight paths the player draws with a finger (and the ones laid in code for
// auto-pilot and demonstration aircraft).
namespace PathControl {

using Point = Geometrics::Point;
// min x, min y, max x, max y.
using Rectangle = Geometrics::Rectangle;

// One sample of the curve. dirY comes before dirX: the record's layout is fixed.
struct PathPoint {
    float x, y;
    float dirY, dirX; // unit vector to the next point
    float length;     // distance to the next point
    float cumulative; // sum of the lengths from the first point up to and including this one
};

// Where an aircraft is after a follow step, and where it must head. angle is
// counter-clockwise (the aircraft's clockwise target heading is minus it).
struct PathPosition {
    float x = 0, y = 0;
    float dirX = 0, dirY = 0;
    float angle = 0;
};

// One flight path: the touch samples (input points) turn into a smooth curve (path points)
// that grows while the finger moves and is consumed from its start as the aircraft flies.
// The curve is a chain of quadratic Bézier spans sampled at three points each: it passes
// through the midpoints of consecutive input points and ends exactly on the last one.
//
// Units: design units, y up; angles counter-clockwise radians. Sizes are fixed: at most 100
// input points (97 through samples, 99 with forced points) and 300 path points
// (3 × (inputs − 1), so at most 294); both arrays are made once with the path and never
// grow, and adding a point recomputes only the last two spans and six segments.
//
// Ownership: every path lives in the process-wide `list`, which owns it; paths are tied to
// an aircraft by its objectId and, while a finger draws, to the finger's touch id. A Path*
// taken from the list stays valid until the path is deleted (deletePathsWithObjectId,
// clearPathList).
class Path {
public:
    static constexpr int INPUT_CAPACITY = 100;
    static constexpr int POINT_CAPACITY = 300;
    static constexpr int MAX_SAMPLED_INPUTS = 97; // ordinary samples stop here...
    static constexpr int MAX_FORCED_INPUTS = 99;  // ...forced points here
    static constexpr float DEFAULT_INPUT_SPACING = 35;

    // Id of the next path made; starts at 0.
    static inline int PATH_ID = 0;
    // Every path of the game, in the order made.
    static inline std::vector<std::unique_ptr<Path>> list;

    // A new path held by a finger (touchActive, fadeTarget 0), with the offset between the
    // finger and the point it grabbed, the look-ahead and look-behind distances of the
    // heading, and the box input points are clamped into; appended to `list`.
    static Path* create(int touchId, long objectId, Point offset, float frontal, float rear,
                        Rectangle limits);
    // The same without clamping (paths laid in code; touch id -1 is usual there).
    static Path* create(int touchId, long objectId, Point offset, float frontal, float rear);
    static long size();
    static Path* at(long index);
    // Searched from the last path to the first: the first match, or null.
    static Path* findPathWithTouchId(int touchId);
    static Path* findPathWithObjectId(long objectId);
    static void deletePathsWithObjectId(long objectId);
    static void clearPathList();

    // An empty path with a fresh pathId; not in the list, not held, not clamped.
    Path(int touchId, long objectId);
    Path(const Path&) = delete;
    Path& operator=(const Path&) = delete;

    // A touch sample; `anchor` is the aircraft's position. Dropped beyond 97 inputs, when
    // closer than the input spacing to the last input, and, while the aircraft is in the last
    // span, when still near the aircraft (the path then empties).
    void addInputPoint(Point p, Point anchor);
    // A point that must be taken: no spacing rules, and room for up to 99 inputs.
    void forceInputPoint(Point p, Point anchor);

    // Advances by the distance flown this frame and tells where to head. Running off the
    // end empties the path. The path must have at least two path points; with fewer it
    // prints "\npath: ERROR 1" and returns a zero direction.
    PathPosition updatePositionOnPath(float distance);

    void setFree(); // empties the path
    bool canBeContinued() const { return inputCount > 0; }
    // The last input point; (0, 0) for an empty path.
    Point getLastInputPoint() const;
    // Curve spans left ahead of the aircraft; -1 once the path is empty or used up.
    int getInputPointsToEnd() const;
    // Used up and held by no finger.
    bool destroy() const { return currentIndex >= pointCount && !touchActive; }

    // Also unbinds the finger (touchId -1); fadeTarget 0 while held, 1 after release.
    void setTouchActive(bool active);
    void activateWithTouchId(int id);
    bool getTouchActive() const { return touchActive; }

    void setOffset(Point p) { offset = p; }
    void clearOffset() { offset = Point{0, 0}; }
    void setObjectId(long id) { objectId = id; }
    void setRotationDistance(float frontal, float rear);
    // Minimum spacing of input points (stored squared).
    void setInputLimit(float d) { inputLimit = d * d; }
    // Also turns clamping on.
    void setLimits(Rectangle r);
    Point limitPoint(Point p) const;
    void setDraw(bool on) { drawPath = on; }
    bool draw() const { return drawPath; }

    int getTouchId() const { return touchId; }
    long getObjectId() const { return objectId; }
    int getPathId() const { return pathId; }
    float getProgress() const { return progress; }
    int getInputCount() const { return inputCount; }
    int getPointCount() const { return pointCount; }
    int getCurrentIndex() const { return currentIndex; }
    const PathPoint* getPoints() const { return points.get(); }
    const Point* getInputs() const { return inputs.get(); }
    float getFade() const { return fade; }
    float getFadeTarget() const { return fadeTarget; }
    Point getOffset() const { return offset; }
    float getFrontalDistance() const { return frontalDistance; }
    float getRearDistance() const { return rearDistance; }
    float getInputLimit() const { return inputLimit; }
    Rectangle getLimits() const { return limits; }
    bool isLimited() const { return limited; }

private:
    static Path* append(std::unique_ptr<Path> path);
    void newInputPoint(Point p, Point anchor, bool force);
    // Three samples of the span from start over control to end, written to path points
    // 3k … 3k + 2; pointCount becomes 3k + 3.
    void getCurve(Point start, Point control, Point end, int k);
    // Rebuilds the curve from input span `from` on.
    void calculatePathPoint(int from);
    // Lengths, directions and running sums: all, or only the last six segments.
    void organizePathPoints(bool all);

    int touchId;
    long objectId;
    int pathId;
    float progress = 0; // distance into the segment at currentIndex
    int inputCount = 0;
    int pointCount = 0;
    int currentIndex = 0;
    std::unique_ptr<PathPoint[]> points;
    std::unique_ptr<Point[]> inputs;
    float fade = 0;
    float fadeTarget = 0;
    bool drawPath = true;
    bool touchActive = false;
    Point offset;
    float frontalDistance = 0, rearDistance = 0;
    float inputLimit = DEFAULT_INPUT_SPACING * DEFAULT_INPUT_SPACING;
    Rectangle limits;
    bool limited = false;
};

} // namespace PathControl
