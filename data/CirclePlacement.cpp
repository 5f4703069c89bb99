/*
 * Parses the text form of a circle and later resolves it against a screen size. parse() does the
 * work and hands back a refusal as text; readElement() wraps it for data files and turns that
 * refusal into a fatal data error. The words for a side or the middle stay enum values until
 * centreIn() gets a width and height, so one record serves screens of different sizes.
 */
#include "data/CirclePlacement.h"

#include "data/DefinitionReader.h"
#include "data/TextFields.h"
#include "engine/io/FatalError.h"

#include <cstdlib>
#include <vector>

namespace {

// The whole field as a decimal number, blanks around it allowed; none when anything else
// is left over (a misspelt word must not quietly read as 0).
std::optional<float> wholeNumber(const std::string& field)
{
    const std::string text = trimBlanks(field);
    // An empty text must be caught here: strtof would convert nothing and leave end at the start,
    // which is also the end, so the check below would accept it as 0.
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    // strtof stops at the first character it can't use, so "12px" leaves end before the p and is
    // refused.
    if (end != text.c_str() + text.size()) return std::nullopt;
    return value;
}

} // namespace

engine::Vec2 CirclePlacementData::centreIn(float width, float height) const
{
    float cx = x;
    switch (horizontal) {
    case Horizontal::LEFT:
        cx = 0;
        break;
    case Horizontal::CENTER:
        cx = width / 2;
        break;
    case Horizontal::RIGHT:
        cx = width;
        break;
    case Horizontal::NUMBER:
        break;
    }
    float cy = y;
    switch (vertical) {
    case Vertical::TOP:
        cy = height;
        break;
    case Vertical::MIDDLE:
        cy = height / 2;
        break;
    case Vertical::BOTTOM:
        cy = 0;
        break;
    case Vertical::NUMBER:
        break;
    }
    // The offset is added to words and numbers alike: "LEFT,MIDDLE,10,-20,50" on 1024 by 768 gives
    // (0, 384) + (10, −20) = (10, 364).
    return engine::Vec2(cx, cy) + offset;
}

std::optional<CirclePlacementData> CirclePlacementData::parse(const std::string& text, std::string* reason)
{
    auto refuse = [&](const std::string& why) -> std::optional<CirclePlacementData> {
        if (reason) *reason = "\"" + text + "\": " + why;
        return std::nullopt;
    };
    const std::vector<std::string> fields = splitFields(text);
    if (fields.size() != 3 && fields.size() != 5)
        return refuse("a circle has 3 fields (x,y,radius) or 5 (x,y,dx,dy,radius), not " +
                      std::to_string(fields.size()));

    CirclePlacementData circle;
    circle.text = text;
    const std::string xWord = trimBlanks(fields[0]);
    if (xWord == "LEFT")
        circle.horizontal = Horizontal::LEFT;
    else if (xWord == "CENTER")
        circle.horizontal = Horizontal::CENTER;
    else if (xWord == "RIGHT")
        circle.horizontal = Horizontal::RIGHT;
    else if (std::optional<float> number = wholeNumber(xWord))
        circle.x = *number;
    else
        return refuse("x \"" + xWord + "\" is neither LEFT, CENTER, RIGHT nor a number");

    const std::string yWord = trimBlanks(fields[1]);
    if (yWord == "TOP")
        circle.vertical = Vertical::TOP;
    else if (yWord == "MIDDLE")
        circle.vertical = Vertical::MIDDLE;
    else if (yWord == "BOTTOM")
        circle.vertical = Vertical::BOTTOM;
    else if (std::optional<float> number = wholeNumber(yWord))
        circle.y = *number;
    else
        return refuse("y \"" + yWord + "\" is neither TOP, MIDDLE, BOTTOM nor a number");

    std::vector<float> rest;
    for (std::size_t i = 2; i < fields.size(); ++i) {
        std::optional<float> number = wholeNumber(fields[i]);
        if (!number) return refuse("\"" + trimBlanks(fields[i]) + "\" is no number");
        rest.push_back(*number);
    }
    // Three numbers are left only in the five-field form: "5,6,10,-20,50" leaves 10, −20 and 50,
    // the first two being the offset. In both forms the radius comes last.
    if (rest.size() == 3) circle.offset = engine::Vec2(rest[0], rest[1]);
    circle.radius = rest.back();
    if (circle.radius < 0) return refuse("the radius is negative");
    return circle;
}

CirclePlacementData CirclePlacementData::readElement(const DefinitionReader& reader, const std::string& key,
                                                     const engine::PropertyList& list, std::size_t i)
{
    const std::string text = reader.textElement(key, list, i);
    std::string reason;
    std::optional<CirclePlacementData> circle = parse(text, &reason);
    // fatalDataError does not return, so below this line the circle is present.
    if (!circle) engine::fatalDataError(reader.file(), reader.elementPath(key, i), reason);
    // parse() sees only the text, so its place in the file is filled in here.
    circle->keyPath = reader.elementPath(key, i);
    return *circle;
}
