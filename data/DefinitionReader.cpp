/*
 * Looks up keys in one dictionary, checks the kind and range of what it finds, and converts it to
 * plain C++ values. Required reads go through require(), and the optional ones test has() first
 * and then use the required read, so a key that is present but wrong is fatal instead of falling
 * back. A reader's failed check ends in engine::fatalDataError, which does not return, so the code
 * after a check relies on it having passed. Nested dictionaries get readers of their own, whose
 * longer paths keep messages exact.
 */
#include "data/DefinitionReader.h"

#include "engine/io/FatalError.h"

#include <cmath>
#include <cstdio>

using engine::PropertyList;
using engine::PropertyMap;
using engine::PropertyValue;
using Type = engine::PropertyValue::Type;

namespace {
const char* kindName(Type type)
{
    switch (type) {
    case Type::Null:
        return "nothing";
    case Type::Bool:
        return "a boolean";
    case Type::Int:
    case Type::Float:
    case Type::Double:
        return "a number";
    case Type::String:
        return "text";
    case Type::List:
        return "an array";
    case Type::Map:
        return "a dictionary";
    }
    return "a value";
}

// The kinds the number readers convert. Booleans, arrays, dictionaries and null are refused.
bool isNumberOrText(const PropertyValue& v)
{
    return v.isNumber() || v.getType() == Type::String;
}
} // namespace

std::string NumberRange::text() const
{
    char line[64];
    std::snprintf(line, sizeof line, "%g to %g", min, max);
    return line;
}

namespace {
std::string numberText(double value)
{
    char line[32];
    std::snprintf(line, sizeof line, "%g", value);
    return line;
}
} // namespace

// The empty string means the value is accepted. Finiteness is tested on its own, so NaN and the
// infinities are refused whatever the range is.
std::string NumberRange::refusal(double value) const
{
    if (std::isfinite(value) && contains(value)) return "";
    return numberText(value) + " is not a number from " + text();
}

DefinitionReader::DefinitionReader(std::string file, const PropertyMap& map, std::string path)
    : file_(std::move(file)), map_(&map), path_(std::move(path))
{
}

DefinitionReader::DefinitionReader(std::string file) : file_(std::move(file))
{
    // An empty map that lives until the program ends keeps map_ valid without a null check: has()
    // answers false, and require() reports the key as missing.
    static const PropertyMap none;
    map_ = &none;
}

// Under the path "planes[4]" the key "id" gives "planes[4].id". An empty key gives the path
// itself, and an empty path gives the bare key, so no stray dot appears.
std::string DefinitionReader::keyPath(const std::string& key) const
{
    if (path_.empty()) return key;
    if (key.empty()) return path_;
    return path_ + "." + key;
}

// The new reader points at the same dictionary, so the lifetime rule for that dictionary holds for
// it too.
DefinitionReader DefinitionReader::renamed(std::string path) const
{
    return DefinitionReader(file_, *map_, std::move(path));
}

// Tests for presence alone: a key that holds a null value counts as present, so the readers with a
// fallback go on to read it and fail on its kind.
bool DefinitionReader::has(const std::string& key) const
{
    return map_->count(key) != 0;
}

void DefinitionReader::fail(const std::string& key, const std::string& reason) const
{
    engine::fatalDataError(file_, keyPath(key), reason);
}

const PropertyValue& DefinitionReader::require(const std::string& key) const
{
    auto it = map_->find(key);
    // fail() does not return, so the end iterator is never dereferenced below.
    if (it == map_->end()) fail(key, "required key is missing");
    return it->second;
}

std::string DefinitionReader::requireText(const std::string& key) const
{
    const PropertyValue& v = require(key);
    if (v.getType() != Type::String) fail(key, std::string("expected text, found ") + kindName(v.getType()));
    return v.asString();
}

// Tests the value as a double and narrows it to float only once it has passed.
float DefinitionReader::inRange(const std::string& key, double value, NumberRange range) const
{
    if (!std::isfinite(value) || !range.contains(value))
        fail(key, numberText(value) + " is not a number from " + range.text());
    return float(value);
}

// The same test as inRange(), but the message names the element, such as "collisions[2]", instead
// of the whole list.
float DefinitionReader::elementInRange(const std::string& key, std::size_t i, double value,
                                       NumberRange range) const
{
    if (!std::isfinite(value) || !range.contains(value))
        engine::fatalDataError(file_, elementPath(key, i),
                               numberText(value) + " is not a number from " + range.text());
    return float(value);
}

int DefinitionReader::intInRange(const std::string& key, int value, NumberRange range) const
{
    // Only the check is wanted here. The float result is dropped because a float can't hold every
    // int: 16777217 would come back as 16777216.
    inRange(key, value, range);
    return value;
}

float DefinitionReader::requireFloat(const std::string& key) const
{
    return requireFloat(key, ranges::ANY);
}

float DefinitionReader::requireFloat(const std::string& key, NumberRange range) const
{
    // requireDouble() has checked kind and range already; inRange() is used here for its narrowing
    // to float.
    return inRange(key, requireDouble(key, range), range);
}

double DefinitionReader::requireDouble(const std::string& key) const
{
    return requireDouble(key, ranges::ANY);
}

double DefinitionReader::requireDouble(const std::string& key, NumberRange range) const
{
    const PropertyValue& v = require(key);
    if (!isNumberOrText(v)) fail(key, std::string("expected a number, found ") + kindName(v.getType()));
    double value = v.asDouble();
    inRange(key, value, range);
    return value;
}

bool DefinitionReader::requireBool(const std::string& key) const
{
    const PropertyValue& v = require(key);
    if (v.getType() != Type::Bool && !isNumberOrText(v))
        fail(key, std::string("expected a boolean, found ") + kindName(v.getType()));
    return v.asBool();
}

std::string DefinitionReader::requireTextOrNumber(const std::string& key) const
{
    const PropertyValue& v = require(key);
    if (!isNumberOrText(v))
        fail(key, std::string("expected text or a number, found ") + kindName(v.getType()));
    return v.asString();
}

std::string DefinitionReader::textOr(const std::string& key, const std::string& fallback) const
{
    return has(key) ? requireText(key) : fallback;
}

int DefinitionReader::intOr(const std::string& key, int fallback) const
{
    return has(key) ? requireInt(key) : fallback;
}

int DefinitionReader::requireInt(const std::string& key) const
{
    return requireInt(key, ranges::ANY);
}

// A value stored as a number is checked twice, before and after conversion, so 100.4 is refused
// for a range of 0 to 100 whatever asInt() would make of it. A value stored as text is checked
// only after conversion.
int DefinitionReader::requireInt(const std::string& key, NumberRange range) const
{
    const PropertyValue& v = require(key);
    if (!isNumberOrText(v)) fail(key, std::string("expected a number, found ") + kindName(v.getType()));
    // Checked as the number written before it becomes an int, which 1e308 cannot.
    if (v.getType() != Type::String) inRange(key, v.asDouble(), range);
    return intInRange(key, v.asInt(), range);
}

// The range applies to a value from the file. The fallback is returned unchecked, so a caller may
// pass one outside the range to mark an absent key.
int DefinitionReader::intOr(const std::string& key, int fallback, NumberRange range) const
{
    return has(key) ? requireInt(key, range) : fallback;
}

float DefinitionReader::floatOr(const std::string& key, float fallback) const
{
    return has(key) ? requireFloat(key) : fallback;
}

float DefinitionReader::floatOr(const std::string& key, float fallback, NumberRange range) const
{
    return has(key) ? requireFloat(key, range) : fallback;
}

bool DefinitionReader::boolOr(const std::string& key, bool fallback) const
{
    return has(key) ? requireBool(key) : fallback;
}

const PropertyList& DefinitionReader::requireList(const std::string& key) const
{
    const PropertyValue& v = require(key);
    if (v.getType() != Type::List)
        fail(key, std::string("expected an array, found ") + kindName(v.getType()));
    return v.asList();
}

// The pointer leads into the dictionary being read and is valid only as long as that dictionary
// is.
const PropertyList* DefinitionReader::findList(const std::string& key) const
{
    return has(key) ? &requireList(key) : nullptr;
}

const PropertyMap& DefinitionReader::requireMap(const std::string& key) const
{
    const PropertyValue& v = require(key);
    if (v.getType() != Type::Map)
        fail(key, std::string("expected a dictionary, found ") + kindName(v.getType()));
    return v.asMap();
}

const PropertyMap* DefinitionReader::findMap(const std::string& key) const
{
    return has(key) ? &requireMap(key) : nullptr;
}

std::vector<float> DefinitionReader::requireNumbers(const std::string& key, std::size_t minimum,
                                                    NumberRange range) const
{
    std::string text = requireText(key);
    std::vector<float> numbers = readNumberList(text);
    if (numbers.size() < minimum)
        fail(key, "\"" + text + "\" has " + std::to_string(numbers.size()) + " numbers, " +
                      std::to_string(minimum) + " are needed");
    // Every number is checked, including those beyond the minimum that a caller may ignore.
    for (float number : numbers)
        inRange(key, number, range);
    return numbers;
}

// With an empty path and key the result is just "[2]", the form used for files whose top level is
// an array.
std::string DefinitionReader::elementPath(const std::string& key, std::size_t i) const
{
    return keyPath(key) + "[" + std::to_string(i) + "]";
}

std::string DefinitionReader::textElement(const std::string& key, const PropertyList& list,
                                          std::size_t i) const
{
    const PropertyValue& v = list.at(i);
    if (v.getType() != Type::String)
        engine::fatalDataError(file_, elementPath(key, i),
                               std::string("expected text, found ") + kindName(v.getType()));
    return v.asString();
}

DefinitionReader DefinitionReader::mapElement(const std::string& key, const PropertyList& list,
                                              std::size_t i) const
{
    const PropertyValue& v = list.at(i);
    if (v.getType() != Type::Map)
        engine::fatalDataError(file_, elementPath(key, i),
                               std::string("expected a dictionary, found ") + kindName(v.getType()));
    // The new reader refers to the dictionary inside the list, not to a copy, so the list must
    // outlive it.
    return DefinitionReader(file_, v.asMap(), elementPath(key, i));
}

std::vector<std::string> DefinitionReader::fieldsElement(const std::string& key, const PropertyList& list,
                                                         std::size_t i, std::size_t minimum) const
{
    std::string text = textElement(key, list, i);
    std::vector<std::string> fields = splitFields(text);
    if (fields.size() < minimum)
        engine::fatalDataError(file_, elementPath(key, i),
                               "\"" + text + "\" has " + std::to_string(fields.size()) + " fields, " +
                                   std::to_string(minimum) + " are needed");
    return fields;
}

std::vector<Collision> DefinitionReader::requireCircles(const std::string& key) const
{
    const PropertyList& list = requireList(key);
    std::vector<Collision> circles;
    circles.reserve(list.size());
    // Testing before decrementing lets the unsigned index reach 0 without wrapping: three elements
    // are visited as 2, 1, 0, and an empty list not at all.
    for (std::size_t i = list.size(); i-- > 0;) {
        // fieldsElement() makes sure there are at least three fields, so the Collision built below
        // finds x, y and radius. Fields after the third are range-checked too, although the circle
        // doesn't use them.
        for (const std::string& field : fieldsElement(key, list, i, 3))
            elementInRange(key, i, readDecimal(field), ranges::ANY);
        circles.push_back(Collision(textElement(key, list, i)));
    }
    return circles;
}
