#pragma once

#include "data/NumberRange.h"

#include <cstddef>
#include <string>
#include <vector>

class DefinitionReader;

namespace engine {
class Files;
}

// One entry of the level catalogue "levels/levels.xml", an array of dictionaries in display
// order. All five keys are required; ids are unique, within ID (the numbers --level takes),
// and the folder is a plain name.
struct CatalogueEntryData {
    static constexpr const char* FILE = "levels/levels.xml";
    static constexpr NumberRange ID{1, 999};
    static constexpr NumberRange DIFFICULTY{0, 10};
    static constexpr std::size_t MAX_ENTRIES = 999;

    int id = 0; // the level's number
    int difficulty = 0;
    std::string name;
    std::string folder;
    bool active = false;

    static CatalogueEntryData read(const DefinitionReader& reader);
    // Every entry in display order; an entry that is no dictionary is a fatal data error.
    static std::vector<CatalogueEntryData> readAll(const engine::Files& files);
};
