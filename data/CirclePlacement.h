#pragma once

#include "engine/base/Math.h"
#include "engine/base/PropertyValue.h"

#include <cstddef>
#include <optional>
#include <string>

class DefinitionReader;

// A circle that a level file places on the screen, written as one text: "X,Y,radius", or
// "X,Y,dx,dy,radius" whose centre is (X + dx, Y + dy). X is "LEFT" (0), "CENTER" (half the
// visible width), "RIGHT" (the visible width) or a number; Y is "TOP" (the visible height),
// "MIDDLE" (half of it), "BOTTOM" (0) or a number. The words stay words in the record, since
// the visible size is known only to the running scene: centreIn() turns them into a point.
//
// Units: design units, screen coordinates from the bottom-left corner, y up. The alien
// motherships' incoming areas and the forest fires' places are written this way.
struct CirclePlacementData {
    enum class Horizontal { NUMBER, LEFT, CENTER, RIGHT };
    enum class Vertical { NUMBER, TOP, MIDDLE, BOTTOM };

    Horizontal horizontal = Horizontal::NUMBER;
    float x = 0; // when horizontal is NUMBER
    Vertical vertical = Vertical::NUMBER;
    float y = 0; // when vertical is NUMBER
    engine::Vec2 offset;
    float radius = 0;
    std::string text;    // the file's text, for messages found later
    std::string keyPath; // where the file holds it ("mothership.incomingPositions[2]")

    // The centre on a visible area of that size.
    engine::Vec2 centreIn(float width, float height) const;

    // The circle of a text; none, with the reason in `reason`, when the text has a field
    // count other than three or five, an X or Y that is neither its axis' word nor a
    // number, another field that is no number, or a negative radius.
    static std::optional<CirclePlacementData> parse(const std::string& text, std::string* reason = nullptr);
    // Element i of the list of texts under `key`; a malformed text is a fatal data error
    // naming the file and the element's key path.
    static CirclePlacementData readElement(const DefinitionReader& reader, const std::string& key,
                                           const engine::PropertyList& list, std::size_t i);
};
