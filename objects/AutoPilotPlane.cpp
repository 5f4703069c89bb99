#include "objects/AutoPilotPlane.h"

#include "app/AppData.h"
#include "engine/scene/Director.h"
#include "objects/PathControl.h"
#include "objects/Playfield.h"
#include "objects/Rotor.h"
#include "objects/Runway.h"

#include <algorithm>
#include <cmath>

using engine::RefPtr;
using engine::Vec2;
using PathControl::Point;

RefPtr<AutoPilotPlane>
AutoPilotPlane::createAutoPilotPlane(const IncomingObjectData& data,
                                     const GameController::AutoPlaneIncomingPoints& points)
{
    RefPtr<AutoPilotPlane> aircraft(new AutoPilotPlane());
    if (!aircraft->start() || !aircraft->setData(data)) return nullptr;
    aircraft->setPath(points);
    return aircraft;
}

// Out of line: the aircraft's rotors are only declared in Airplane.h.
AutoPilotPlane::~AutoPilotPlane() = default;

void AutoPilotPlane::setPath(const GameController::AutoPlaneIncomingPoints& points)
{
    PathControl::Path::deletePathsWithObjectId(objectId);
    PathControl::Path* path =
        PathControl::Path::create(-1, objectId, Point(0, 0), pathFrontalDistance, pathRearDistance);

    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const float w = visible.width, h = visible.height;
    // The start is pulled back by the aircraft's size along its heading: the aircraft enters
    // from that far outside the edge, so the curve begins where it is.
    const Vec2 p0(w * points.start.x - rSize * direction.x, h * points.start.y - rSize * direction.y);
    const Vec2 p1(w * points.control1.x, h * points.control1.y);
    const Vec2 p2(w * points.control2.x, h * points.control2.y);
    const Vec2 p3(w * points.end.x, h * points.end.y);
    const Point anchor(getPositionX(), getPositionY());

    // A route always has a segment; a schedule that gives none is read as one.
    const int steps = std::max(1, points.steps);
    for (int i = 0; i <= steps; ++i) {
        const float t = float(i) / float(steps);
        const float u = 1 - t;
        const Vec2 b = p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
        path->addInputPoint(Point(b.x, b.y), anchor);
    }

    if (points.runwayId == -1) return;
    Playfield* game = Playfield::running();
    if (!game) return;
    Runway* runway = game->getRunwayWithId(points.runwayId);
    if (!runway) return;
    runwayId = points.runwayId;

    const Vec2 r = runway->getAbsolutePosition();
    const float rho = runway->captureRadius;
    const Vec2 along(std::cos(runway->currentAngle), std::sin(runway->currentAngle));
    Vec2 touchdown = r;
    if (type == OBJ_PLANE) {
        // In line with the runway beyond its threshold, so the approach comes straight in.
        const Vec2 lineUp = r + along * (2 * rho);
        path->addInputPoint(Point(lineUp.x, lineUp.y), anchor);
        touchdown = r - along * rho;
    }
    if (!game->checkLandingSequence(this, path, Point(touchdown.x, touchdown.y)))
        path->addInputPoint(Point(touchdown.x, touchdown.y), anchor);
}
