#include "objects/Collision.h"

#include "app/TextFields.h"
#include "objects/GameObject.h"
#include "objects/Geometrics.h"

#include <cmath>
#include <vector>

Collision::Collision(float x_, float y_, float radius_)
    : radius(radius_), radiusSquared(radius_ * radius_), x(x_), y(y_), distance(std::sqrt(x_ * x_ + y_ * y_)),
      // The angle is worked out in double precision and only then narrowed, so it matches
      // to the last bit whatever the platform's float atan2 does.
      angleOffset(float(std::atan2(double(y_), double(x_))))
{
}

namespace {
float piece(const std::vector<std::string>& pieces, std::size_t i)
{
    return i < pieces.size() ? readDecimal(pieces[i]) : 0.0f;
}
} // namespace

Collision::Collision(const std::string& text)
{
    std::vector<std::string> pieces = splitFields(text);
    *this = Collision(piece(pieces, 0), piece(pieces, 1), piece(pieces, 2));
}

std::optional<Collision> Collision::parse(const std::string& text)
{
    if (splitFields(text).size() < 3) return std::nullopt;
    return Collision(text);
}

engine::Vec2 Collision::placedAt(engine::Vec2 position, float heading) const
{
    double alpha = Geometrics::wrapAngle(double(angleOffset) - double(heading));
    return {float(position.x + distance * std::cos(alpha)), float(position.y + distance * std::sin(alpha))};
}

bool Collision::checkCollision(const GameObject* a, const GameObject* b)
{
    if (a == b) return false;
    const engine::Vec2 pa = a->getPosition(), pb = b->getPosition();
    // Last to first on both sides; the first overlap decides.
    for (auto i = a->collisions.rbegin(); i != a->collisions.rend(); ++i) {
        engine::Vec2 ca = i->placedAt(pa, a->angle);
        for (auto j = b->collisions.rbegin(); j != b->collisions.rend(); ++j) {
            engine::Vec2 cb = j->placedAt(pb, b->angle);
            // Strictly less: circles that just meet do not touch.
            if (ca.distance(cb) < i->radius + j->radius) return true;
        }
    }
    return false;
}
