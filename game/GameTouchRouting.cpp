// The playing scene's touch routing and path following: fingers select aircraft or take over
// the loose end of a path, extend their paths until an airport takes over with the final
// approach, and feed the speed control and the pause button; every frame the routed aircraft
// fly along their paths and touch down.

#include "game/Game.h"

#include "app/AppSound.h"
#include "app/SoundNames.h"
#include "engine/input/Touch.h"
#include "interface/GameInterface.h"
#include "objects/Airplane.h"
#include "objects/Airport.h"
#include "objects/AutoPilotPlane.h"
#include "objects/LandingLabel.h"
#include "objects/Runway.h"
#include "progress/GameStatistics.h"

#include <cmath>
#include <limits>

using engine::RefPtr;
using engine::Touch;
using engine::Vec2;
using PathControl::Path;

// Fingers are handled one by one, last in the batch first. While the game is paused a finger can
// only press the pause button; in play it may press a control and also pick an aircraft. A press
// is only remembered here by touch id: the control acts in onTouchesEnded, when that same finger
// lifts on it.
void Game::onTouchesBegan(const std::vector<Touch*>& touches, engine::Event* event)
{
    if (gameStatus == STATUS_PAUSED) {
        // The index is tested before it is lowered, so the unsigned counter stops cleanly at 0:
        // two touches give i = 1, then 0. An empty batch does nothing.
        for (size_t i = touches.size(); i-- > 0;)
            if (gameInterface->clickInPause(touches[i]->getLocation()))
                gameInterface->pauseTouchId = touches[i]->getId();
        return;
    }
    if (gameStatus != STATUS_PLAYING) return;

    for (size_t i = touches.size(); i-- > 0;) {
        Vec2 location = touches[i]->getLocation();
        int touchId = touches[i]->getId();
        // A finger on a control may still pick the aircraft under it.
        if (gameInterface->clickInSpeedControl(location))
            gameInterface->speedTouchId = touchId;
        else if (gameInterface->clickInPause(location))
            gameInterface->pauseTouchId = touchId;

        // The squared distance of the best match so far. Both searches below share it, so a path's
        // end has to beat the aircraft already found; the maximum stands for nothing found yet.
        unsigned best = std::numeric_limits<unsigned>::max();
        Airplane* chosen = nullptr;
        Path* chosenPath = nullptr;
        PathControl::Point offset;

        for (const RefPtr<GameObject>& candidate : userAircraft) {
            auto* plane = dynamic_cast<Airplane*>(candidate.get());
            if (!plane) continue;
            Vec2 p = plane->getPosition();
            // Whole units: the touch test has always measured in them.
            int dx = int(location.x - p.x);
            int dy = int(location.y - p.y);
            // The casts drop the fraction towards zero: a finger 3.9 to the right and 4.2 up gives
            // dx 3, dy 4 and d 25. Among aircraft at equal distance the first in the list stays
            // chosen.
            int d = dx * dx + dy * dy;
            if (float(d) < plane->rTouch * plane->rTouch && unsigned(d) < best) {
                best = unsigned(d);
                chosen = plane;
                offset = PathControl::Point(float(dx), float(dy));
            }
        }

        for (long k = Path::size(); k-- > 0;) {
            Path* path = Path::at(k);
            if (!path->canBeContinued()) continue;
            auto* plane = dynamic_cast<Airplane*>(findObjectWithId(path->getObjectId()));
            // The end of a path can be taken over only while its aircraft still exists, is the
            // user's and has no landing sequence; otherwise a finger could redraw a route that an
            // airport already controls.
            if (!plane || plane->landingSequence != 0 || plane->player != USER) continue;
            PathControl::Point end = path->getLastInputPoint();
            float ex = location.x - end.x;
            float ey = location.y - end.y;
            float d = ex * ex + ey * ey;
            // A path's end wins only when strictly nearer than every aircraft's centre.
            if (d < plane->rTouch * plane->rTouch && double(d) < double(best)) {
                // Rounded down, so a later end must be nearer by more than the lost fraction:
                // after 30.7 is kept as 30, one at 30.2 does not replace it.
                best = unsigned(std::floor(d));
                chosen = plane;
                chosenPath = path;
                offset = PathControl::Point(ex, ey);
            }
        }

        if (!chosen) continue;
        // Checked after the choice, not during the search: if the nearest aircraft is in another
        // state, the finger picks nothing rather than falling back to the next nearest.
        if (chosen->state != GameObject::STATE_FLYING && chosen->state != GameObject::STATE_IN_TORNADO)
            continue;
        AppSound::getInstance()->playSound(Sound::PLANE_SELECTED);
        if (chosenPath) {
            // Taking over an end keeps the route drawn so far and only binds it to the new finger.
            // The offset is the finger's distance from that end, or from the aircraft's centre for
            // a new path.
            chosenPath->setOffset(offset);
            chosenPath->activateWithTouchId(touchId);
        } else {
            chosen->reset();
            // The aircraft's earlier paths go before the new one is created under the same object
            // id, so that it has a single route to follow.
            Path::deletePathsWithObjectId(chosen->objectId);
            Path::create(touchId, chosen->objectId, offset, chosen->pathFrontalDistance,
                         chosen->pathRearDistance, pathLimits);
            chosen->addSelectedEffect();
        }
        for (const RefPtr<Airport>& airport : airports)
            airport->objectSelected(chosen);
    }
}

// Extends the path bound to each moving finger, or hands the aircraft over to a runway.
void Game::onTouchesMoved(const std::vector<Touch*>& touches, engine::Event* event)
{
    if (gameStatus != STATUS_PLAYING) return;
    for (size_t i = touches.size(); i-- > 0;) {
        Path* path = Path::findPathWithTouchId(touches[i]->getId());
        // Once an airport has taken over, the path is inactive, so further moves of the same
        // finger, still on the screen, add nothing to it.
        if (!path || !path->getTouchActive()) continue;
        auto* plane = dynamic_cast<Airplane*>(findObjectWithId(path->getObjectId()));
        if (!plane) continue;
        Vec2 location = touches[i]->getLocation();
        // The landing check comes first: the point that triggers the approach is not added as an
        // input point here.
        if (checkLandingSequence(plane, path, location))
            path->setTouchActive(false);
        else
            path->addInputPoint(location, plane->getPosition());
    }
}

void Game::onTouchesEnded(const std::vector<Touch*>& touches, engine::Event* event)
{
    // Deliberately followed by a second test rather than an else: if resumeGame puts the game back
    // in play at once, the same batch goes on below. The pause id is already -1 by then, so the
    // finger does not pause the game again.
    if (gameStatus == STATUS_PAUSED) {
        for (size_t i = touches.size(); i-- > 0;) {
            if (touches[i]->getId() != gameInterface->pauseTouchId) continue;
            gameInterface->pauseTouchId = -1;
            if (gameInterface->clickInPause(touches[i]->getLocation())) resumeGame();
        }
    }
    if (gameStatus != STATUS_PLAYING) return;

    for (size_t i = touches.size(); i-- > 0;) {
        int touchId = touches[i]->getId();
        Vec2 location = touches[i]->getLocation();
        if (touchId == gameInterface->speedTouchId) {
            // Forgotten wherever the finger lifts, so sliding off the control before lifting drops
            // the press.
            gameInterface->speedTouchId = -1;
            if (gameInterface->clickInSpeedControl(location))
                gameInterface->speedControlTrigger(float(total));
        } else if (touchId == gameInterface->pauseTouchId) {
            gameInterface->pauseTouchId = -1;
            if (gameInterface->clickInPause(location)) pauseGame();
        }

        // Reached even after a control was triggered, since one finger may have pressed a control
        // and picked an aircraft.
        Path* path = Path::findPathWithTouchId(touchId);
        if (!path) continue;
        if (auto* plane = dynamic_cast<Airplane*>(findObjectWithId(path->getObjectId())))
            for (const RefPtr<Airport>& airport : airports)
                airport->objectUnselected(plane);
        // The path stays: the aircraft goes on following it.
        path->setTouchActive(false);
    }
}

void Game::onTouchesCancelled(const std::vector<Touch*>& touches, engine::Event* event)
{
    // A cancelled finger counts as lifted, so its path is released and the aircraft goes on
    // following it.
    onTouchesEnded(touches, event);
}

// The first airport in the list that offers a runway for this point gets the aircraft; the later
// ones are not asked. True tells onTouchesMoved to stop the finger's drawing.
bool Game::checkLandingSequence(Airplane* plane, Path* path, PathControl::Point point)
{
    for (const RefPtr<Airport>& airport : airports) {
        Runway* runway = airport->checkLandingSequence(plane, path, point);
        if (!runway) continue;
        plane->addLandingSequence(runway);
        AppSound::getInstance()->playSound(Sound::RUNWAY_SELECTED);
        // The lights answer the player's aircraft only: an auto-pilot aircraft laying its
        // route was never selected, so it has no glow to take back.
        if (!dynamic_cast<AutoPilotPlane*>(plane))
            for (const RefPtr<Airport>& each : airports)
                each->objectLanding(plane);
        return true;
    }
    return false;
}

void Game::updatePathObjects(float dt)
{
    float step = float(dt * PLANES_SPEED_FAKTOR);
    // Counting down keeps the indices still to come valid should the path at k leave the list.
    for (long k = Path::size(); k-- > 0;) {
        Path* path = Path::at(k);
        if (path->destroy() || path->getPointCount() == 0) continue;
        GameObject* object = findObjectWithId(path->getObjectId());
        if (!object) continue;
        // The distance for this frame: the scaled time multiplied by the object's own speed and
        // speed factor.
        PathControl::PathPosition position =
            path->updatePositionOnPath(step * object->speed * object->speedFactor);
        object->direction = Vec2(position.dirX, position.dirY);
        // The path's angle and the object's target angle turn in opposite senses, hence the sign.
        object->targetAngle = -position.angle;
        // After the move, so that the landing is judged from the path's new position.
        if (auto* plane = dynamic_cast<Airplane*>(object)) checkLand(plane, path);
    }
}

void Game::checkLand(Airplane* plane, Path* path)
{
    if (plane->landingSequence != Airplane::LANDING_SEQUENCE_ASSIGNED) return;
    if (plane->state != GameObject::STATE_FLYING) return;
    if (!Airport::isLandingDue(plane, path)) return;

    // The label is optional: without one the landing still counts.
    if (RefPtr<LandingLabel> label = LandingLabel::createLandingLabel(plane->getPosition()))
        landingLabelLayer->addChild(label);
    AppSound::getInstance()->playSound(Sound::PLANE_LANDED);
    // The statistics count the landing before the interface reads the new total.
    statistics->planeLanded(plane, float(total));
    gameInterface->updatePlanesLanded(statistics->getPlanesLanded());
    plane->land();
    // The path is hidden, not deleted, here.
    path->setDraw(false);
}
