#pragma once

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/render/DrawNode.h"

#include <string>
#include <vector>

// The shape that backs a runway colour, so that a player who cannot tell two colours apart
// still sees which runway an aircraft belongs to: painted on each runway and helipad, shown
// on every aircraft that still waits for its path and on its edge marker.
//
// It also keeps the two palettes of the runway colours the level files name: the default
// one, each colour at a luminance contrast of at least 1.5 against every ground it is used
// on, and the colour-blind one (the "colourBlind" setting), whose colours stay apart under
// simulated protanopia and deuteranopia.
//
// A draw node: the shape filled with its colour inside a dark rim, centred on the node's
// origin, `radius` design units from the centre to its outermost point. Units: design units,
// y up.
class RunwaySymbol final : public engine::DrawNode {
public:
    enum Shape { CIRCLE, TRIANGLE, DIAMOND, SQUARE, CROSS, STAR };

    // One colour name of the level files ("RED", "YELLOW_NIGHT", ...).
    struct Colour {
        const char* name;
        engine::Color3B normal;
        engine::Color3B colourBlind;
        Shape shape;
    };
    static const std::vector<Colour>& colours();
    // The colour of a name in the palette; white for a name no level should use.
    static engine::Color3B colourForName(const std::string& name, bool colourBlind);
    // The shape of a name; a circle for an unknown one.
    static Shape shapeForName(const std::string& name);

    static constexpr float RIM_WIDTH = 2.0f;
    static constexpr engine::Color4F RIM_COLOR{0.08f, 0.08f, 0.1f, 0.9f};

    // Null when the node cannot be made.
    static engine::RefPtr<RunwaySymbol> createRunwaySymbol(Shape shape, engine::Color3B colour, float radius);

    Shape getShape() const { return shape; }
    engine::Color3B getFillColour() const { return fill; }
    float getRadius() const { return radius; }

    // Public for the create helper; use createRunwaySymbol().
    RunwaySymbol() = default;

private:
    void paint(float size, engine::Color4F colour);

    Shape shape = CIRCLE;
    engine::Color3B fill;
    float radius = 0;
};
