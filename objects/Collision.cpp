#include "data/Collision.h"

#include "objects/GameObject.h"

#include <cmath>
#include <vector>

namespace {

// The circle-by-circle test of two objects already known to be near each other.
[[gnu::noinline]] bool circlesTouch(const GameObject* a, const GameObject* b, float apartSquared, float slack)
{
    const std::vector<Collision>& circlesA = a->getCollisions();
    const std::vector<Collision>& circlesB = b->getCollisions();
    const float reachB = b->getCollisionReach();
    const engine::Vec2* placedA = nullptr;
    const engine::Vec2* placedB = nullptr;

    // Last to first on both sides; the first overlap decides.
    for (size_t i = circlesA.size(); i-- > 0;) {
        // A circle of A that cannot reach any of B's need not be placed.
        float limit = circlesA[i].distance + circlesA[i].radius + reachB + slack;
        if (apartSquared > limit * limit) continue;
        if (!placedA) {
            placedA = a->getPlacedCircles();
            placedB = b->getPlacedCircles();
        }
        for (size_t k = circlesB.size(); k-- > 0;) {
            // Strictly less: circles that just meet do not touch.
            if (placedA[i].distance(placedB[k]) < circlesA[i].radius + circlesB[k].radius) return true;
        }
    }
    return false;
}

} // namespace

bool Collision::checkCollision(const GameObject* a, const GameObject* b)
{
    if (a == b || a->getCollisions().empty() || b->getCollisions().empty()) return false;
    const engine::Vec2 pa = a->getPosition(), pb = b->getPosition();
    // Objects whose circles cannot meet at any heading are turned away before any circle is
    // placed. The slack (a unit, and more far from the origin) dwarfs the rounding of the
    // placed centres, so every answer is the one the circle-by-circle test alone would give.
    const float slack = 1 + (std::fabs(pa.x) + std::fabs(pa.y) + std::fabs(pb.x) + std::fabs(pb.y)) * 1e-5f;
    const float apartSquared = pa.distanceSquared(pb);
    const float limit = a->getCollisionReach() + b->getCollisionReach() + slack;
    if (apartSquared > limit * limit) return false;
    return circlesTouch(a, b, apartSquared, slack);
}
