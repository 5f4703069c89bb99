/*
 * Turns the level list into checked entries, kept in list order. readAll bounds the list's size
 * and hands each element to read, which checks one entry's fields alone; clashes between entries
 * are therefore caught in readAll.
 */
#include "data/CatalogueEntryData.h"

#include "data/DefinitionReader.h"
#include "engine/io/FatalError.h"
#include "engine/io/Files.h"

#include <cstddef>
#include <set>

CatalogueEntryData CatalogueEntryData::read(const DefinitionReader& reader)
{
    CatalogueEntryData entry;
    entry.id = reader.requireInt("id", ID);
    entry.difficulty = reader.requireInt("difficulty", DIFFICULTY);
    entry.name = reader.requireText("name");
    entry.folder = reader.requireText("folder");
    // The folder becomes part of file paths: one plain name, never a way out of levels/.
    bool plain = !entry.folder.empty() && entry.folder.size() <= 64;
    // Each step only narrows the result, so an empty or overlong name stays refused. Dots, slashes
    // and capitals are outside the set: "../x" fails at its first character.
    for (char c : entry.folder)
        plain = plain && ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_');
    if (!plain)
        reader.fail("folder", "\"" + entry.folder + "\" is not a plain folder name (a-z, 0-9, - and _)");
    entry.active = reader.requireBool("active");
    return entry;
}

std::vector<CatalogueEntryData> CatalogueEntryData::readAll(const engine::Files& files)
{
    engine::PropertyList list = files.requireList(FILE);
    DefinitionReader top(FILE);
    std::vector<CatalogueEntryData> entries;
    entries.reserve(list.size());
    // Exactly MAX_ENTRIES levels still pass.
    if (list.size() > MAX_ENTRIES)
        engine::fatalDataError(FILE, "", "more than " + std::to_string(MAX_ENTRIES) + " levels");
    std::set<int> ids;
    for (std::size_t i = 0; i < list.size(); ++i) {
        entries.push_back(read(top.mapElement("", list, i)));
        // insert reports false for an id already held, so the later entry is blamed: ids 1, 2, 1
        // name element 2.
        if (!ids.insert(entries.back().id).second)
            engine::fatalDataError(FILE, top.elementPath("", i) + ".id",
                                   "level id " + std::to_string(entries.back().id) + " is listed twice");
    }
    return entries;
}
