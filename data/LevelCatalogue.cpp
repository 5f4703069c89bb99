/*
 * Builds level records from the catalogue entries, copying each entry's fields and looking up its
 * kind in a fixed table by level number. The overloads without a file search pass the process-wide
 * one to those that take it, and findLevel goes through read, so each lookup builds the whole list
 * again.
 */
#include "data/LevelCatalogue.h"

#include "engine/io/Files.h"

#include <array>

namespace {

// Kinds of the level numbers 1 … 11.
constexpr std::array<Level, 11> LEVEL_KINDS = {0, 1, 2, 4, 8, 3, 5, 6, 7, 9, 10};

} // namespace

Level LevelCatalogue::levelForNumber(int levelNumber)
{
    // Tested before the cast, since 0 - 1 would become a huge index. Number 11 still finds the
    // last kind, 10.
    if (levelNumber < 1 || levelNumber > int(LEVEL_KINDS.size())) return 0;
    return LEVEL_KINDS[size_t(levelNumber - 1)];
}

LevelRecord LevelCatalogue::recordFromEntry(const CatalogueEntryData& entry)
{
    LevelRecord data;
    data.levelNumber = entry.id;
    data.difficulty = entry.difficulty;
    data.name = entry.name;
    data.folder = entry.folder;
    data.active = entry.active;
    data.level = levelForNumber(data.levelNumber);
    return data;
}

std::vector<LevelRecord> LevelCatalogue::read()
{
    return read(engine::Files::getInstance());
}

std::vector<LevelRecord> LevelCatalogue::read(const engine::Files& files)
{
    std::vector<LevelRecord> records;
    for (const CatalogueEntryData& entry : CatalogueEntryData::readAll(files))
        records.push_back(recordFromEntry(entry));
    return records;
}
std::optional<LevelRecord> LevelCatalogue::findLevel(int levelNumber)
{
    return findLevel(levelNumber, engine::Files::getInstance());
}

std::optional<LevelRecord> LevelCatalogue::findLevel(int levelNumber, const engine::Files& files)
{
    // If an id is repeated, the first record wins.
    for (const LevelRecord& data : read(files))
        if (data.levelNumber == levelNumber) return data;
    return std::nullopt;
}
