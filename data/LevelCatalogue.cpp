#include "data/LevelCatalogue.h"

#include "engine/io/FatalError.h"
#include "engine/io/Files.h"

#include <array>

using engine::PropertyMap;
using engine::PropertyValue;

namespace {

// Kinds of the level numbers 1 … 11.
constexpr std::array<Level, 11> LEVEL_KINDS = {0, 1, 2, 4, 8, 3, 5, 6, 7, 9, 10};

const PropertyValue& required(const PropertyMap& entry, const char* key)
{
    const PropertyValue& value = engine::lookup(entry, key);
    if (value.isNull()) engine::fatalDataError(LevelCatalogue::FILE, key, "is missing in an entry");
    return value;
}

} // namespace

Level LevelCatalogue::levelForNumber(int levelNumber)
{
    if (levelNumber < 1 || levelNumber > int(LEVEL_KINDS.size())) return 0;
    return LEVEL_KINDS[size_t(levelNumber - 1)];
}

LevelRecord LevelCatalogue::recordFromEntry(const PropertyMap& entry)
{
    LevelRecord data;
    data.levelNumber = required(entry, "id").asInt();
    data.difficulty = required(entry, "difficulty").asInt();
    data.name = required(entry, "name").asString();
    data.folder = required(entry, "folder").asString();
    data.active = required(entry, "active").asBool();
    data.level = levelForNumber(data.levelNumber);
    return data;
}

std::vector<LevelRecord> LevelCatalogue::read()
{
    return read(engine::Files::getInstance());
}

std::vector<LevelRecord> LevelCatalogue::read(const engine::Files& files)
{
    engine::PropertyList entries = files.requireList(FILE);
    std::vector<LevelRecord> records;
    records.reserve(entries.size());
    for (const PropertyValue& entry : entries) {
        if (entry.getType() != PropertyValue::Type::Map)
            engine::fatalDataError(FILE, "", "an entry is not a dict");
        records.push_back(recordFromEntry(entry.asMap()));
    }
    return records;
}

std::optional<LevelRecord> LevelCatalogue::findLevel(int levelNumber)
{
    return findLevel(levelNumber, engine::Files::getInstance());
}

std::optional<LevelRecord> LevelCatalogue::findLevel(int levelNumber, const engine::Files& files)
{
    for (const LevelRecord& data : read(files))
        if (data.levelNumber == levelNumber) return data;
    return std::nullopt;
}
