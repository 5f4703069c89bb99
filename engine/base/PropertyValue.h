#pragma once

#include <map>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class PropertyValue;
using PropertyList = std::vector<PropertyValue>;
using PropertyMap = std::map<std::string, PropertyValue>;

// One value of a property-list file: null, bool, int, float, double, string, list or
// dictionary. The as...() readers convert between the scalar kinds the way the data
// files expect: a string is read with the C library's decimal conversion (so "10" and
// "10.0" read the same and a malformed number reads as 0), a number prints as text, and
// anything that does not convert reads as 0, false, "" or an empty container.
class PropertyValue {
public:
    enum class Type { Null, Bool, Int, Float, Double, String, List, Map };

    PropertyValue() = default;
    PropertyValue(bool v) : v_(v) {}
    PropertyValue(int v) : v_(v) {}
    PropertyValue(float v) : v_(v) {}
    PropertyValue(double v) : v_(v) {}
    PropertyValue(const char* v) : v_(std::string(v)) {}
    PropertyValue(std::string v) : v_(std::move(v)) {}
    PropertyValue(PropertyList v) : v_(std::move(v)) {}
    PropertyValue(PropertyMap v) : v_(std::move(v)) {}

    Type getType() const { return Type(v_.index()); }
    bool isNull() const { return getType() == Type::Null; }
    bool isNumber() const;

    bool asBool() const;
    int asInt() const;
    float asFloat() const;
    double asDouble() const;
    std::string asString() const;

    // Empty containers for any other kind.
    const PropertyList& asList() const;
    const PropertyMap& asMap() const;
    PropertyList& asList();
    PropertyMap& asMap();

    bool operator==(const PropertyValue& o) const { return v_ == o.v_; }

private:
    std::variant<std::monostate, bool, int, float, double, std::string, PropertyList, PropertyMap> v_;
};

// Looks a key up in a map: the value, or a null value when absent.
const PropertyValue& lookup(const PropertyMap& map, const std::string& key);

} // namespace engine
