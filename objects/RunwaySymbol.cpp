#include "objects/RunwaySymbol.h"

#include <array>
#include <cmath>

using engine::Color3B;
using engine::Color4F;
using engine::RefPtr;
using engine::Vec2;

namespace {

constexpr float PI = 3.1415927f;

// Points on a circle of `size`, the first at `start` radians.
std::vector<Vec2> ring(int count, float size, float start)
{
    std::vector<Vec2> points;
    for (int i = 0; i < count; ++i) {
        const float a = start + 2 * PI * float(i) / float(count);
        points.emplace_back(size * std::cos(a), size * std::sin(a));
    }
    return points;
}

Color4F opaque(Color3B c)
{
    return {float(c.r) / 255, float(c.g) / 255, float(c.b) / 255, 1};
}

} // namespace

const std::vector<RunwaySymbol::Colour>& RunwaySymbol::colours()
{
    // The default colours: light enough against the dark and middle grounds, dark enough against
    // snow and sand. Colour-blind colours: spread over lightness and the blue-yellow axis,
    // which survive red-green blindness.
    static const std::vector<Colour> table = {
        {"RED", {255, 170, 170}, {185, 206, 146}, CIRCLE},
        {"YELLOW", {255, 255, 100}, {255, 255, 49}, TRIANGLE},
        {"TURQUOISE", {100, 230, 220}, {155, 226, 255}, DIAMOND},
        {"BLUE", {40, 110, 230}, {58, 64, 255}, SQUARE},
        {"GREEN", {120, 220, 80}, {20, 102, 165}, CROSS},
        {"ORANGE", {235, 130, 30}, {123, 55, 0}, STAR},
        {"RED_NIGHT", {155, 60, 60}, {185, 140, 188}, CIRCLE},
        {"YELLOW_NIGHT", {155, 155, 0}, {228, 229, 0}, TRIANGLE},
        {"TURQUOISE_NIGHT", {76, 136, 132}, {110, 160, 190}, DIAMOND},
    };
    return table;
}

Color3B RunwaySymbol::colourForName(const std::string& name, bool colourBlind)
{
    for (const Colour& entry : colours())
        if (name == entry.name) return colourBlind ? entry.colourBlind : entry.normal;
    return Color3B::WHITE;
}

RunwaySymbol::Shape RunwaySymbol::shapeForName(const std::string& name)
{
    for (const Colour& entry : colours())
        if (name == entry.name) return entry.shape;
    return CIRCLE;
}

RefPtr<RunwaySymbol> RunwaySymbol::createRunwaySymbol(Shape shape, Color3B colour, float radius)
{
    RefPtr<RunwaySymbol> symbol = createWith<RunwaySymbol>();
    if (!symbol) return nullptr;
    symbol->shape = shape;
    symbol->fill = colour;
    symbol->radius = radius;
    // The rim is the same shape grown by its width, under the fill.
    symbol->paint(radius, RIM_COLOR);
    symbol->paint(radius - RIM_WIDTH, opaque(colour));
    return symbol;
}

void RunwaySymbol::paint(float size, Color4F colour)
{
    if (size <= 0) return;
    auto polygon = [&](const std::vector<Vec2>& points) {
        drawSolidPoly(points.data(), points.size(), colour);
    };
    switch (shape) {
    case CIRCLE:
        drawSolidCircle({0, 0}, size, 24, colour);
        break;
    case TRIANGLE:
        // Pointing up, its centroid on the origin.
        polygon(ring(3, size, PI / 2));
        break;
    case DIAMOND:
        polygon(ring(4, size, PI / 2));
        break;
    case SQUARE:
        polygon(ring(4, size, PI / 4));
        break;
    case CROSS: {
        // The arms' half width is taken from the full size, so the rim is as wide here as
        // on the other shapes.
        const float arm = radius * 0.36f - (radius - size);
        drawSolidRect({-size, -arm}, {size, arm}, colour);
        drawSolidRect({-arm, -size}, {arm, size}, colour);
        break;
    }
    case STAR: {
        // Ten points, outer and inner by turns; each wedge from the centre is convex.
        const std::vector<Vec2> outer = ring(5, size, PI / 2);
        const std::vector<Vec2> inner = ring(5, size * 0.45f, PI / 2 + PI / 5);
        for (size_t i = 0; i < 5; ++i) {
            drawTriangle({0, 0}, outer[i], inner[i], colour);
            drawTriangle({0, 0}, inner[i], outer[(i + 1) % 5], colour);
        }
        break;
    }
    }
}
