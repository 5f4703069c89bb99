/*
 * Builds an airport from its level record, turns it together with its runways, and decides whether
 * a drag leads an aircraft onto one of them. checkLandingSequence tests the runways in list order
 * and, on success, extends the path itself; isLandingDue later judges the moment of touchdown from
 * the aircraft and its path alone. The selection calls reach the runways whose id equals the
 * aircraft's runwayId. A shared problem count decides when a closed airport opens again.
 */
#include "objects/Airport.h"

#include "app/AppData.h"
#include "engine/base/Random.h"
#include "engine/io/FatalError.h"
#include "objects/Airplane.h"
#include "objects/Playfield.h"

#include <cmath>

using engine::RefPtr;
using engine::Vec2;
using PathControl::Point;

RefPtr<Airport> Airport::createAirport(const AirportData& data)
{
    RefPtr<Airport> airport(new Airport());
    if (!airport->start()) return nullptr;
    airport->setData(data);
    return airport;
}

void Airport::setData(const AirportData& data)
{
    type = OBJ_AIRPORT;
    dynamic = false;
    problems = 0;
    if (data.img) setSpriteFrame(*data.img);
    setScale(AppData::getInstance()->scale);
    setInitialPosition(data.placement);

    for (const RunwayData& entry : data.runways) {
        RefPtr<Runway> runway = Runway::createRunway(entry);
        if (!runway) continue;
        runways.push_back(runway);
        addChild(runway);
        runway->addSymbol(getContentSize());
    }

    if (data.targetOffset) setTargetOffset(*data.targetOffset);

    rotating = false;
    if (data.rotationSpeed) {
        rotationSpeed = *data.rotationSpeed;
        rotating = true;
    }
    // A random rotation wins over a given one. Without a rotationSpeed in the record the speed
    // keeps its default 0, so update then turns by nothing.
    if (data.randomInitialRotation || data.initialRotation) {
        float r = data.randomInitialRotation ? float(engine::Random::uniform() * Geometrics::TWO_PI)
                                             : *data.initialRotation;
        rotate(r);
        rotating = true;
    }
    if (data.anchorPoint) setAnchorPoint(*data.anchorPoint);
}

void Airport::update(float dt)
{
    if (rotating) rotate(float(dt * rotationSpeed * Playfield::GAME_SPEED_FAKTOR));
    for (const RefPtr<Runway>& runway : runways)
        runway->updateRunwayAngle(angle);
}

Runway* Airport::checkLandingSequence(Airplane* aircraft, PathControl::Path* path, Point touch,
                                      Runway** refused)
{
    if (refused) *refused = nullptr;
    Point anchor(aircraft->getPosition());
    for (const RefPtr<Runway>& runway : runways) {
        if (runway->isClose() || runway->id != aircraft->runwayId) continue;

        Vec2 s = path->getInputCount() > 0 ? path->getLastInputPoint().toVec2() : aircraft->getPosition();
        Vec2 r = runway->getAbsolutePosition();
        float rho = runway->captureRadius;

        // Does the segment from the path's end to the touch reach the capture circle? With
        // u the segment's direction, the line meets the circle at distances −b ± √(b² − c).
        Vec2 d = touch.toVec2() - s;
        float length = d.length();
        Vec2 u = Point(d).normalize().toVec2();
        Vec2 w = s - r;
        // With r = (0, 0), rho = 50, s = (-100, 0) and a drag to the right, c = 7500, b = -100 and
        // the discriminant is 2500, so the near hit lies at 100 - 50 = 50. A touch at x = -40
        // (length 60) reaches the circle, one at x = -60 (length 40) does not. From inside the
        // circle c is at most 0, the near hit is not positive and no drag is too short.
        float c = w.lengthSquared() - rho * rho;
        float b = w.dot(u);
        if (c > 0 && b > 0) continue; // outside the circle and heading away from it
        float discriminant = b * b - c;
        if (discriminant < 0) continue;                      // the line misses the circle
        if (length < -b - std::sqrt(discriminant)) continue; // stops short of it

        if (aircraft->type == OBJ_HELICOPTER) {
            // After a drawn path the last point lies half a radius from the centre, on the side
            // the path comes from; without one it is the centre itself.
            Vec2 target = r;
            if (path->getInputCount() > 0)
                target = r + Point(s - r).normalize().toVec2() * (0.5f * rho);
            else
                aircraft->speed *= 0.5f;
            path->clearOffset();
            path->forceInputPoint(Point(target), anchor);
            return runway.get();
        }
        if (aircraft->type == OBJ_PLANE) {
            // Measured from the touch back to the start, as currentAngle is: a drag to the left
            // gives 0 and fits a runway at 0.
            float approach = std::atan2(s.y - touch.y, s.x - touch.x);
            if (std::fabs(Geometrics::wrapAngle(runway->currentAngle - approach)) >= APPROACH_TOLERANCE) {
                // The first mismatch is kept and the search goes on, since a later runway with the
                // same id may still accept.
                if (refused && !*refused) *refused = runway.get();
                continue;
            }
            Vec2 v(std::cos(runway->currentAngle), std::sin(runway->currentAngle));
            // v looks back up the approach, so subtracting it leads onward: at currentAngle 0 both
            // points lie left of the centre.
            Vec2 p1 = r - v * rho;
            Vec2 p2 = r - v * runway->runwayDistance;
            path->clearOffset();
            path->forceInputPoint(Point(p1), anchor);
            path->forceInputPoint(Point(p2), anchor);
            return runway.get();
        }
    }
    return nullptr;
}

bool Airport::isLandingDue(Airplane* aircraft, PathControl::Path* path)
{
    if (aircraft->landingSequence != Airplane::LANDING_SEQUENCE_ASSIGNED || aircraft->state != STATE_FLYING)
        return false;
    int spansLeft = path->getInputPointsToEnd();
    if (spansLeft < 0) return true;
    bool plane = aircraft->type == OBJ_PLANE;
    if (plane && spansLeft == 0) return true;
    if (!aircraft->isInAirportRange()) return false;
    return aircraft->type == OBJ_HELICOPTER || (plane && spansLeft <= 2 && aircraft->hasLandingVector());
}

template <class Action> bool Airport::forRunwaysOf(const Airplane* aircraft, Action action)
{
    bool found = false;
    for (const RefPtr<Runway>& runway : runways) {
        if (runway->id != aircraft->runwayId) continue;
        action(*runway);
        found = true;
    }
    return found;
}

bool Airport::objectSelected(Airplane* aircraft)
{
    return forRunwaysOf(aircraft, [](Runway& runway) { runway.updateRelatedObjects(+1); });
}

bool Airport::objectUnselected(Airplane* aircraft)
{
    return forRunwaysOf(aircraft, [](Runway& runway) { runway.updateRelatedObjects(-1); });
}

// Passes on the same -1 as objectUnselected, so this call already balances an earlier
// objectSelected.
bool Airport::objectLanding(Airplane* aircraft)
{
    return forRunwaysOf(aircraft, [](Runway& runway) {
        runway.addLandingLights();
        runway.updateRelatedObjects(-1);
    });
}

void Airport::closeAirport()
{
    for (const RefPtr<Runway>& runway : runways)
        runway->closeRunway();
}

void Airport::openAirport()
{
    problems = 0;
    for (const RefPtr<Runway>& runway : runways)
        runway->openRunway();
}

void Airport::addProblem()
{
    ++problems;
    closeAirport();
}

void Airport::removeProblem()
{
    // Of two problems the first removal leaves 1 and the airport closed, the second opens it. A
    // surplus removal leaves no negative count, because openAirport sets 0.
    --problems;
    if (problems <= 0) openAirport();
}

void Airport::reset()
{
    openAirport();
    for (const RefPtr<Runway>& runway : runways)
        runway->resetRelatedObjects();
}
