#pragma once

#include "engine/base/Ref.h"
#include "objects/Airplane.h"
#include "objects/GameController.h"

// An aircraft that flies a route of its own instead of one the player draws: friendly
// traffic in the classic levels, and both sides' traffic in the combat modes. When it is
// made it lays its path from the route the traffic controller picked, a cubic Bézier curve
// given in fractions of the visible size, and, when the route names a runway the level
// has, finishes the path with that runway's final approach, exactly as a finger reaching
// the runway would. It then flies like any routed aircraft; a route without a landing
// leaves it flying straight on after the curve until it leaves the screen.
//
// Units: design units, y up; the route's points are scaled by the visible width (x) and
// height (y). The path is laid in code: no finger holds it (touch id -1, still marked
// held), so it is drawn dashed and never counts as used up.
//
// Ownership: the scene's aircraft list retains it and its aircraft layer holds it; the path
// lives in PathControl::Path::list under this aircraft's objectId, like any other.
class AutoPilotPlane final : public Airplane {
public:
    // Started, set up from the entry (the warning's entry point and heading), its route laid.
    // Null when a sprite of its model cannot be made.
    static engine::RefPtr<AutoPilotPlane>
    createAutoPilotPlane(const IncomingObjectData& data,
                         const GameController::AutoPlaneIncomingPoints& points);

    // Replaces every path of this aircraft by the route's curve in `steps` segments (at least
    // one), then the approach to the route's runway when the running game has it: a plane
    // comes in two capture radii beyond the landing point, along the runway, a helicopter
    // straight to its pad. Without the runway the aircraft keeps the runway id it came with.
    void setPath(const GameController::AutoPlaneIncomingPoints& points);

    ~AutoPilotPlane() override;

    // Public only so the create helper can reach it: use createAutoPilotPlane().
    AutoPilotPlane() = default;
};
