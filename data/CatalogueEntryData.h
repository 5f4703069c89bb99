#pragma once

#include <string>
#include <vector>

class DefinitionReader;

namespace engine {
class Files;
}

// One entry of the level catalogue "levels/levels.xml", an array of dictionaries in display
// order. All five keys are required.
struct CatalogueEntryData {
    static constexpr const char* FILE = "levels/levels.xml";

    int id = 0; // the level's number
    int difficulty = 0;
    std::string name;
    std::string folder;
    bool active = false;

    static CatalogueEntryData read(const DefinitionReader& reader);
    // Every entry in display order; an entry that is no dictionary is a fatal data error.
    static std::vector<CatalogueEntryData> readAll(const engine::Files& files);
};
