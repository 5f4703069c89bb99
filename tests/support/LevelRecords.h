#pragma once

#include "data/CatalogueEntryData.h"
#include "data/DefinitionReader.h"
#include "data/LevelFileData.h"
#include "engine/base/PropertyValue.h"

#include <string>

// Records of level entries written inline in a test, read by the game's own reader as if they
// stood at the first place of a level file "levels/test/level.xml", so error messages carry
// that path.
namespace test {

inline constexpr const char* LEVEL_FILE = "levels/test/level.xml";

inline RunwayData runwayRecord(const engine::PropertyMap& map)
{
    return RunwayData::read(DefinitionReader(LEVEL_FILE, map, "airports[0].runways[0]"));
}

inline AirportData airportRecord(const engine::PropertyMap& map)
{
    return AirportData::read(DefinitionReader(LEVEL_FILE, map, "airports[0]"));
}

inline LevelObjectData objectRecord(const engine::PropertyMap& map)
{
    return LevelObjectData::read(DefinitionReader(LEVEL_FILE, map, "objects[0]"));
}

inline PlacementData placementRecord(const engine::PropertyMap& map)
{
    return PlacementData::read(DefinitionReader(LEVEL_FILE, map, "objects[0]"));
}

inline CatalogueEntryData catalogueRecord(const engine::PropertyMap& map)
{
    return CatalogueEntryData::read(DefinitionReader(CatalogueEntryData::FILE, map, "[0]"));
}

// A level file of the given keys; the required keys the test leaves out get plain values.
inline LevelFileData levelRecord(engine::PropertyMap map)
{
    map.emplace("landingLabels", "Nice!");
    map.emplace("levelSpeedFaktor", 1.0);
    map.emplace("bgTexture", "textures/water.png");
    // One airport of one runway: a level without one is refused.
    engine::PropertyMap runway{{"id", 1}, {"color", "RED"}, {"pos", "0,0,20"}, {"type", "runway"}};
    map.emplace("airports", engine::PropertyList{engine::PropertyMap{
                                {"x", "1"}, {"y", "2"}, {"runways", engine::PropertyList{runway}}}});
    return LevelFileData::read(DefinitionReader(LEVEL_FILE, map));
}

} // namespace test
