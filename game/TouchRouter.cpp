/*
 * Steers the player's aircraft from touches: it picks what a finger grabs, lays the path the
 * finger draws and turns the aircraft along it. A finger and its aircraft are tied only through
 * the shared list of Paths, which hold a touch id and an object id, so moves and lifts look both
 * up afresh. Landing takes two stages: touchesMoved has a runway assigned while the path is drawn,
 * and updatePathObjects later lands the aircraft through checkLand once it is due. Apart from the
 * pause button, touches count only while the status is playing.
 */
#include "game/TouchRouter.h"

#include "app/AppSound.h"
#include "app/SoundNames.h"
#include "engine/input/Touch.h"
#include "game/Game.h"
#include "interface/GameInterface.h"
#include "objects/Airplane.h"
#include "objects/Airport.h"
#include "objects/AutoPilotPlane.h"
#include "objects/LandingLabel.h"
#include "objects/RefusedLandingMark.h"
#include "objects/Runway.h"
#include "progress/GameStatistics.h"

#include <cmath>
#include <limits>

using engine::RefPtr;
using engine::Touch;
using engine::Vec2;
using PathControl::Path;

void TouchRouter::touchesBegan(const std::vector<Touch*>& touches)
{
    if (Game::gameStatus == Game::STATUS_PAUSED) {
        // A press only remembers the finger; the game resumes in touchesEnded, when that same
        // finger lifts while still on the button.
        for (size_t i = touches.size(); i-- > 0;)
            if (game.gameInterface->clickInPause(touches[i]->getLocation()))
                game.gameInterface->pauseTouchId = touches[i]->getId();
        return;
    }
    if (Game::gameStatus != Game::STATUS_PLAYING) return;

    for (size_t i = touches.size(); i-- > 0;) {
        Vec2 location = touches[i]->getLocation();
        int touchId = touches[i]->getId();
        // A touch id can come back for a new finger, which must not inherit the refusal already
        // shown to the old one.
        refusalShown.erase(touchId);
        // A finger on a control may still pick the aircraft under it.
        if (game.gameInterface->clickInSpeedControl(location))
            game.gameInterface->speedTouchId = touchId;
        else if (game.gameInterface->clickInPause(location))
            game.gameInterface->pauseTouchId = touchId;

        // Squared distance of the best candidate so far. Aircraft centres are tried first, then
        // path ends, and both must lie within the aircraft's own rTouch.
        unsigned best = std::numeric_limits<unsigned>::max();
        Airplane* chosen = nullptr;
        Path* chosenPath = nullptr;
        PathControl::Point offset;

        for (const RefPtr<GameObject>& candidate : game.userAircraft) {
            auto* plane = dynamic_cast<Airplane*>(candidate.get());
            if (!plane) continue;
            Vec2 p = plane->getPosition();
            // Whole units: the touch test has always measured in them.
            int dx = int(location.x - p.x);
            // The cast cuts toward zero: offsets of 24.7 and -32.9 become 24 and -32, so d is
            // 1600. With an rTouch of 40 that is just out of reach, as the comparison is strict.
            int dy = int(location.y - p.y);
            int d = dx * dx + dy * dy;
            if (float(d) < plane->rTouch * plane->rTouch && unsigned(d) < best) {
                best = unsigned(d);
                chosen = plane;
                offset = PathControl::Point(float(dx), float(dy));
            }
        }

        // A finger may also take up a path at its end, far from the aircraft. Aircraft that
        // already have a landing sequence, or are not the user's, are left out here.
        for (long k = Path::size(); k-- > 0;) {
            Path* path = Path::at(k);
            if (!path->canBeContinued()) continue;
            auto* plane = dynamic_cast<Airplane*>(game.findObjectWithId(path->getObjectId()));
            if (!plane || plane->landingSequence != 0 || plane->player != USER) continue;
            PathControl::Point end = path->getLastInputPoint();
            float ex = location.x - end.x;
            float ey = location.y - end.y;
            float d = ex * ex + ey * ey;
            // A path's end wins only when strictly nearer than every aircraft's centre.
            if (d < plane->rTouch * plane->rTouch && double(d) < double(best)) {
                // The stored value is rounded down, so a later path end must beat the whole
                // number: after one at 100.9, best is 100 and another at 100.5 does not replace
                // it.
                best = unsigned(std::floor(d));
                chosen = plane;
                chosenPath = path;
                offset = PathControl::Point(ex, ey);
            }
        }

        if (!chosen) continue;
        // Tested after the choice, so a nearest aircraft in another state ends this touch instead
        // of giving way to the next nearest.
        if (chosen->state != GameObject::STATE_FLYING && chosen->state != GameObject::STATE_IN_TORNADO)
            continue;
        AppSound::getInstance()->playSound(Sound::PLANE_SELECTED);
        // Taken at its end, the path is kept and goes on under the new finger. Taken at its
        // centre, the aircraft is reset and its old paths are deleted before the new one is made,
        // since deleting by object id afterwards would remove the new path too.
        if (chosenPath) {
            chosenPath->setOffset(offset);
            chosenPath->activateWithTouchId(touchId);
        } else {
            chosen->reset();
            Path::deletePathsWithObjectId(chosen->objectId);
            Path::create(touchId, chosen->objectId, offset, chosen->pathFrontalDistance,
                         chosen->pathRearDistance, game.pathLimits);
            chosen->addSelectedEffect();
        }
        for (const RefPtr<Airport>& airport : game.airports)
            airport->objectSelected(chosen);
    }
}

void TouchRouter::touchesMoved(const std::vector<Touch*>& touches)
{
    if (Game::gameStatus != Game::STATUS_PLAYING) return;
    for (size_t i = touches.size(); i-- > 0;) {
        Path* path = Path::findPathWithTouchId(touches[i]->getId());
        if (!path || !path->getTouchActive()) continue;
        auto* plane = dynamic_cast<Airplane*>(game.findObjectWithId(path->getObjectId()));
        if (!plane) continue;
        Vec2 location = touches[i]->getLocation();
        // Cleared for each finger, so a refusal left by the previous one in the batch is not shown
        // for this one.
        refusedRunway = nullptr;
        if (game.checkLandingSequence(plane, path, location)) {
            // Once a runway is assigned the finger lets go: its further moves fail the
            // getTouchActive test above and add no points.
            path->setTouchActive(false);
        } else {
            // Shown before the new point is added, so the mark sits at the path's last point
            // before this move.
            if (refusedRunway) showRefusal(touches[i]->getId(), refusedRunway, path, location);
            path->addInputPoint(location, plane->getPosition());
        }
    }
}

void TouchRouter::touchesEnded(const std::vector<Touch*>& touches)
{
    if (Game::gameStatus == Game::STATUS_PAUSED) {
        for (size_t i = touches.size(); i-- > 0;) {
            if (touches[i]->getId() != game.gameInterface->pauseTouchId) continue;
            // Cleared before resuming: if the status is playing again afterwards, this batch runs
            // on into the part below, where the finger would otherwise match pauseTouchId and
            // pause the game again.
            game.gameInterface->pauseTouchId = -1;
            if (game.gameInterface->clickInPause(touches[i]->getLocation())) game.resumeGame();
        }
    }
    if (Game::gameStatus != Game::STATUS_PLAYING) return;

    for (size_t i = touches.size(); i-- > 0;) {
        int touchId = touches[i]->getId();
        Vec2 location = touches[i]->getLocation();
        refusalShown.erase(touchId);
        // A control acts on the lift, and only if the finger is still on it; sliding off cancels
        // the press.
        if (touchId == game.gameInterface->speedTouchId) {
            game.gameInterface->speedTouchId = -1;
            if (game.gameInterface->clickInSpeedControl(location))
                game.gameInterface->speedControlTrigger(float(game.total));
        } else if (touchId == game.gameInterface->pauseTouchId) {
            game.gameInterface->pauseTouchId = -1;
            if (game.gameInterface->clickInPause(location)) game.pauseGame();
        }

        // Looked up for a control's finger too, because the same press may have picked an aircraft
        // under the button.
        Path* path = Path::findPathWithTouchId(touchId);
        if (!path) continue;
        if (auto* plane = dynamic_cast<Airplane*>(game.findObjectWithId(path->getObjectId())))
            for (const RefPtr<Airport>& airport : game.airports)
                airport->objectUnselected(plane);
        // The path stays: the aircraft goes on following it.
        path->setTouchActive(false);
    }
}

bool TouchRouter::checkLandingSequence(Airplane* plane, Path* path, PathControl::Point point)
{
    refusedRunway = nullptr;
    for (const RefPtr<Airport>& airport : game.airports) {
        Runway* refused = nullptr;
        Runway* runway = airport->checkLandingSequence(plane, path, point, &refused);
        // Keeps the first refusal while later airports are still asked. If the first airport
        // refuses and the second accepts, the refusal is dropped and the landing goes ahead.
        if (!refusedRunway) refusedRunway = refused;
        if (!runway) continue;
        refusedRunway = nullptr;
        plane->addLandingSequence(runway);
        AppSound::getInstance()->playSound(Sound::RUNWAY_SELECTED);
        // The lights answer the player's aircraft only: an auto-pilot aircraft laying its
        // route was never selected, so it has no glow to take back.
        if (!dynamic_cast<AutoPilotPlane*>(plane))
            for (const RefPtr<Airport>& each : game.airports)
                each->objectLanding(plane);
        return true;
    }
    return false;
}

void TouchRouter::showRefusal(int touchId, Runway* runway, Path* path, Vec2 touch)
{
    auto shown = refusalShown.find(touchId);
    // Compares with the last runway shown to this finger only: staying on one runway flashes it
    // once, while going from one to another and back flashes the first again.
    if (shown != refusalShown.end() && shown->second == runway) return;
    refusalShown[touchId] = runway;
    runway->flashRefused();
    Vec2 where = path->getInputCount() > 0 ? path->getLastInputPoint().toVec2() : touch;
    if (game.landingLabelLayer)
        if (RefPtr<RefusedLandingMark> mark = RefusedLandingMark::createMark(where))
            game.landingLabelLayer->addChild(mark);
}

void TouchRouter::updatePathObjects(float dt)
{
    float step = float(dt * Game::PLANES_SPEED_FAKTOR);
    for (long k = Path::size(); k-- > 0;) {
        Path* path = Path::at(k);
        if (path->destroy() || path->getPointCount() == 0) continue;
        GameObject* object = game.findObjectWithId(path->getObjectId());
        if (!object) continue;
        // The step is scaled by the global factor, then by the aircraft's own: 0.02 s at factor
        // 1.5, speed 50 and speedFactor 2 advances the path by 3.
        PathControl::PathPosition position =
            path->updatePositionOnPath(step * object->speed * object->speedFactor);
        // Only the heading is written here, not the position. The angle changes sign between the
        // path and the object.
        object->direction = Vec2(position.dirX, position.dirY);
        object->targetAngle = -position.angle;
        if (auto* plane = dynamic_cast<Airplane*>(object)) checkLand(plane, path);
    }
}

void TouchRouter::checkLand(Airplane* plane, Path* path)
{
    // An aircraft lands only with a runway assigned and in plain flight; one caught in a tornado
    // is passed over until it flies again.
    if (plane->landingSequence != Airplane::LANDING_SEQUENCE_ASSIGNED) return;
    if (plane->state != GameObject::STATE_FLYING) return;
    if (!Airport::isLandingDue(plane, path)) return;

    if (RefPtr<LandingLabel> label = LandingLabel::createLandingLabel(plane->getPosition()))
        game.landingLabelLayer->addChild(label);
    AppSound::getInstance()->playSound(Sound::PLANE_LANDED);
    // Counted before the interface is updated, which reads the total back from the statistics and
    // would otherwise miss this landing.
    game.statistics->planeLanded(plane, float(game.total));
    game.gameInterface->updatePlanesLanded(game.statistics->getPlanesLanded());
    plane->land();
    // The path is hidden, not deleted, at touchdown.
    path->setDraw(false);
}
