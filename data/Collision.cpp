#include "data/Collision.h"

#include "data/Geometrics.h"
#include "data/TextFields.h"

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
