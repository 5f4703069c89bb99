#pragma once

#include "data/CatalogueEntryData.h"
#include "data/Level.h"
#include "data/LevelRecord.h"
#include "engine/base/PropertyValue.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Files;
}

// The level catalogue "levels/levels.xml": an array of dictionaries, one per level in display
// order, each with "id", "difficulty", "name", "folder" and "active" (all required), and the
// fixed table that gives a level number its kind. All static.
//
// The catalogue is the app's own data: a missing file, an entry that is no dictionary or an
// entry without one of the five keys is a fatal data error.
class LevelCatalogue {
public:
    static constexpr const char* FILE = CatalogueEntryData::FILE;

    // The kind of the level with that number: 1 → 0, 2 → 1, 3 → 2, 4 → 4, 5 → 8, 6 → 3,
    // 7 → 5, 8 → 6, 9 → 7, 10 → 9, 11 → 10, any other number → 0.
    static Level levelForNumber(int levelNumber);

    // The record of one catalogue entry, its kind from its "id".
    static LevelRecord recordFromEntry(const CatalogueEntryData& entry);

    // Every entry's record in display order, read through the process-wide file search (or
    // the given one).
    static std::vector<LevelRecord> read();
    static std::vector<LevelRecord> read(const engine::Files& files);

    // The record of the entry whose "id" is the number; nothing when the catalogue has none.
    static std::optional<LevelRecord> findLevel(int levelNumber);
    static std::optional<LevelRecord> findLevel(int levelNumber, const engine::Files& files);
};
