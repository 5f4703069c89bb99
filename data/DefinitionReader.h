#pragma once

#include "data/Collision.h"
#include "data/NumberRange.h"
#include "data/TextFields.h"
#include "engine/base/PropertyValue.h"

#include <cstddef>
#include <string>
#include <vector>

// Reads the values of one dictionary of a game data file. The files are part of the app, so
// a required key that is missing, or a value of the wrong kind, ends the program through
// engine::fatalDataError, naming the file and the path of the key inside it (for example
// "planes[4].weapons[0].sensorPosition"). Numbers may be written as numbers or as text; text
// is read with the C library's decimal conversion, so a malformed number reads as 0.
//
// Every data file of the game is read this way: the object definitions, the level catalogue,
// the level files and the traffic files, each into its record (the *Data structs).
//
// The reader refers to the dictionary it was given; it must outlive the reader.
class DefinitionReader {
public:
    DefinitionReader(std::string file, const engine::PropertyMap& map, std::string path = "");
    // A reader of a file whose top level is an array: it has no keys of its own, and its
    // elements are read with key "" (their paths are "[i]").
    explicit DefinitionReader(std::string file);

    const std::string& file() const { return file_; }
    const engine::PropertyMap& map() const { return *map_; }
    // The path of a key of this dictionary, as error messages show it.
    std::string keyPath(const std::string& key) const;
    // The same reader under a path that says more (for example with the record's id).
    DefinitionReader renamed(std::string path) const;

    bool has(const std::string& key) const;

    std::string requireText(const std::string& key) const;
    float requireFloat(const std::string& key) const;
    double requireDouble(const std::string& key) const;
    int requireInt(const std::string& key) const;
    // A boolean, or a number or text read as one ("0", "false", "no" and "" are false).
    bool requireBool(const std::string& key) const;
    // Text, or a number as its text (level entries write positions either way).
    std::string requireTextOrNumber(const std::string& key) const;
    std::string textOr(const std::string& key, const std::string& fallback) const;
    int intOr(const std::string& key, int fallback) const;
    float floatOr(const std::string& key, float fallback) const;
    bool boolOr(const std::string& key, bool fallback) const;

    const engine::PropertyList& requireList(const std::string& key) const;
    // Null when the key is absent; a present value that is no list is fatal.
    const engine::PropertyList* findList(const std::string& key) const;
    const engine::PropertyMap& requireMap(const std::string& key) const;
    const engine::PropertyMap* findMap(const std::string& key) const;

    // A number list held as text ("0.5,-12,0"), with at least `minimum` numbers, each finite
    // within `range`.
    std::vector<float> requireNumbers(const std::string& key, std::size_t minimum,
                                      NumberRange range = ranges::ANY) const;

    // Element i of the list under `key`, which must be text / a dictionary.
    std::string textElement(const std::string& key, const engine::PropertyList& list, std::size_t i) const;
    DefinitionReader mapElement(const std::string& key, const engine::PropertyList& list,
                                std::size_t i) const;
    // The comma-separated fields of a text element, at least `minimum` of them.
    std::vector<std::string> fieldsElement(const std::string& key, const engine::PropertyList& list,
                                           std::size_t i, std::size_t minimum) const;

    // The circles of a list of "x,y,r" texts, walked from the last to the first, so the
    // vector holds them in reverse file order.
    std::vector<Collision> requireCircles(const std::string& key) const;

    // The path of element i of the list under `key`, as error messages show it.
    std::string elementPath(const std::string& key, std::size_t i) const;

    [[noreturn]] void fail(const std::string& key, const std::string& reason) const;

    // The number, read by other means (a piece of a text), checked against its range: a
    // fatal data error at the key, or at element i of the list under the key, otherwise.
    float inRange(const std::string& key, double value, NumberRange range) const;
    float elementInRange(const std::string& key, std::size_t i, double value, NumberRange range) const;
    int intInRange(const std::string& key, int value, NumberRange range) const;

    // The number readers with the key's own range (finite within ANY when not given).
    float requireFloat(const std::string& key, NumberRange range) const;
    double requireDouble(const std::string& key, NumberRange range) const;
    int requireInt(const std::string& key, NumberRange range) const;
    float floatOr(const std::string& key, float fallback, NumberRange range) const;
    int intOr(const std::string& key, int fallback, NumberRange range) const;

private:
    const engine::PropertyValue& require(const std::string& key) const;

    std::string file_;
    const engine::PropertyMap* map_;
    std::string path_;
};
