#include "data/CatalogueEntryData.h"

#include "data/DefinitionReader.h"
#include "engine/io/Files.h"

#include <cstddef>

CatalogueEntryData CatalogueEntryData::read(const DefinitionReader& reader)
{
    CatalogueEntryData entry;
    entry.id = reader.requireInt("id");
    entry.difficulty = reader.requireInt("difficulty");
    entry.name = reader.requireText("name");
    entry.folder = reader.requireText("folder");
    entry.active = reader.requireBool("active");
    return entry;
}

std::vector<CatalogueEntryData> CatalogueEntryData::readAll(const engine::Files& files)
{
    engine::PropertyList list = files.requireList(FILE);
    DefinitionReader top(FILE);
    std::vector<CatalogueEntryData> entries;
    entries.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i)
        entries.push_back(read(top.mapElement("", list, i)));
    return entries;
}
