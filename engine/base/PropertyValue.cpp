/*
 * Converts a property value to the type the caller asks for, with a zero, false or empty result
 * where nothing converts. The scalar readers switch on getType(), which casts the variant's index,
 * so the Type enumerators and the variant's alternatives must stay in the same order. Reading a
 * container through a const value leaves it alone, while the non-const overloads may replace the
 * contents.
 */
#include "engine/base/PropertyValue.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {
// Shared results for the const container readers and lookup(), which return references and so need
// an object that outlives the call.
const PropertyList emptyList;
const PropertyMap emptyMap;
const PropertyValue nullValue;

// int(d) is undefined for a d outside int's range (a huge or NaN number in a file or
// the store): saturate instead, NaN reads as 0.
int toInt(double d)
{
    // NaN is the one value that differs from itself.
    if (!(d == d)) return 0;
    if (d >= 2147483647.0) return 2147483647;
    if (d <= -2147483648.0) return -2147483647 - 1;
    return int(d);
}

// atoi with the same saturation; atoi itself is undefined on overflow.
int textToInt(const std::string& s)
{
    // strtoll stops at the first character that is no digit and itself saturates on overflow, so
    // an overlong number still reaches the limits below.
    long long v = std::strtoll(s.c_str(), nullptr, 10);
    if (v > 2147483647LL) return 2147483647;
    if (v < -2147483648LL) return -2147483647 - 1;
    return int(v);
}

std::string numberText(double v)
{
    char buf[64];
    // 17 significant digits let any double read back exactly, at the price of longer text: 0.1
    // prints as 0.10000000000000001.
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}
} // namespace

bool PropertyValue::isNumber() const
{
    auto t = getType();
    return t == Type::Int || t == Type::Float || t == Type::Double;
}

bool PropertyValue::asBool() const
{
    switch (getType()) {
    case Type::Bool:
        return std::get<bool>(v_);
    case Type::Int:
        return std::get<int>(v_) != 0;
    case Type::Float:
        return std::get<float>(v_) != 0;
    case Type::Double:
        return std::get<double>(v_) != 0;
    case Type::String: {
        const auto& s = std::get<std::string>(v_);
        // Only these exact spellings are false; "False" and "0.0" read as true.
        return !(s.empty() || s == "0" || s == "false" || s == "no");
    }
    default:
        return false;
    }
}

int PropertyValue::asInt() const
{
    switch (getType()) {
    case Type::Bool:
        return std::get<bool>(v_) ? 1 : 0;
    case Type::Int:
        return std::get<int>(v_);
    case Type::Float:
        return toInt(std::get<float>(v_));
    case Type::Double:
        return toInt(std::get<double>(v_));
    case Type::String:
        // Reads leading digits only, so "12.9" gives 12 and "1e3" gives 1, though asDouble() reads
        // 1000.
        return textToInt(std::get<std::string>(v_));
    default:
        return 0;
    }
}

float PropertyValue::asFloat() const
{
    switch (getType()) {
    case Type::Float:
        return std::get<float>(v_);
    case Type::String:
        return float(std::atof(std::get<std::string>(v_).c_str()));
    default:
        // An int passes through double and is rounded to float here: 16777217 becomes 16777216.
        return float(asDouble());
    }
}

double PropertyValue::asDouble() const
{
    switch (getType()) {
    case Type::Bool:
        return std::get<bool>(v_) ? 1 : 0;
    case Type::Int:
        return std::get<int>(v_);
    case Type::Float:
        return std::get<float>(v_);
    case Type::Double:
        return std::get<double>(v_);
    case Type::String:
        return std::atof(std::get<std::string>(v_).c_str());
    default:
        return 0;
    }
}

std::string PropertyValue::asString() const
{
    switch (getType()) {
    case Type::Bool:
        return std::get<bool>(v_) ? "true" : "false";
    case Type::Int:
        return std::to_string(std::get<int>(v_));
    case Type::Float:
        return numberText(std::get<float>(v_));
    case Type::Double:
        return numberText(std::get<double>(v_));
    case Type::String:
        return std::get<std::string>(v_);
    default:
        return "";
    }
}

const PropertyList& PropertyValue::asList() const
{
    auto* p = std::get_if<PropertyList>(&v_);
    return p ? *p : emptyList;
}

const PropertyMap& PropertyValue::asMap() const
{
    auto* p = std::get_if<PropertyMap>(&v_);
    return p ? *p : emptyMap;
}

// Makes the value a list if it is not one, discarding what it held, so that callers can append at
// once. Use the const overload to look without changing.
PropertyList& PropertyValue::asList()
{
    if (!std::holds_alternative<PropertyList>(v_)) v_ = PropertyList();
    return std::get<PropertyList>(v_);
}

PropertyMap& PropertyValue::asMap()
{
    if (!std::holds_alternative<PropertyMap>(v_)) v_ = PropertyMap();
    return std::get<PropertyMap>(v_);
}

const PropertyValue& lookup(const PropertyMap& map, const std::string& key)
{
    auto it = map.find(key);
    // The reference points into the map, or to the shared null value, and lasts only as long as
    // that entry.
    return it == map.end() ? nullValue : it->second;
}

} // namespace engine
