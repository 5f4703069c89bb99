#pragma once

#include "engine/base/PropertyValue.h"

#include <string>
#include <string_view>

namespace engine::plist {

// Reader and writer of XML property lists, the format of every data file of the game:
//
//     <plist version="1.0"><dict><key>speed</key><real>1.5</real> ... </dict></plist>
//
// Elements map to PropertyValue as follows:
//     dict -> Map, array -> List, string/key -> String, true/false -> Bool,
//     integer -> Int (a whole number outside int range is kept as Double, exactly up to 2^53),
//     real -> Double, date/data -> String (their text, unconverted).
// Reals are kept in double precision: the game mostly reads floats and asFloat() narrows
// on the spot, while tools and round trips lose nothing.
//
// The reader is strict, so a mistake in a data file is found when the file is read and not
// as an odd value in play: malformed XML, a root other than <plist>, a key without a value,
// a value without a key, a key given twice, an unknown element, text where none belongs, and
// a number that does not parse are errors. Containers may nest MAX_DEPTH deep; deeper is an
// error, so a hostile file cannot exhaust the stack of the reader or of any walk over the
// value it returns.

constexpr int MAX_DEPTH = 256;

// Either a value, or the file it came from and why it could not be read.
template <class T> struct Result {
    T value{};
    std::string file;
    // Empty on success; otherwise "line 12: key 'speed' has no value" or similar.
    std::string reason;

    bool ok() const { return reason.empty(); }
    explicit operator bool() const { return ok(); }
    // "FILE: REASON", for messages.
    std::string error() const { return file + ": " + reason; }
};

// Reads a whole file. A missing or unreadable file is an error like any other.
[[nodiscard]] Result<PropertyValue> readFile(const std::string& path);

// Reads a property list held in memory; `name` stands in for the file name in errors.
[[nodiscard]] Result<PropertyValue> readBuffer(std::string_view text, const std::string& name = "<buffer>");

// Narrows a result to the root kind the caller expects; any other root is an error.
[[nodiscard]] Result<PropertyMap> toMap(Result<PropertyValue> result);
[[nodiscard]] Result<PropertyList> toList(Result<PropertyValue> result);

// readFile whose root must be a dict or an array.
[[nodiscard]] Result<PropertyMap> readMap(const std::string& path);
[[nodiscard]] Result<PropertyList> readList(const std::string& path);

// Writes a value as a complete property-list document (XML declaration and <plist>), which
// readBuffer reads back to an equal value, with two exceptions: floats come back as
// doubles (printed with enough digits that asFloat() restores them exactly), and a null
// value, which the format cannot express, is left out of a dict (where looking it up gives
// null again). A null in an array, or nesting deeper than MAX_DEPTH, is an error.
[[nodiscard]] Result<std::string> toXml(const PropertyValue& root);

} // namespace engine::plist
