/*
 * Fills the id-keyed maps of aircraft and clouds and the single tornado record from one parsed
 * definitions dictionary, then answers lookups from them. loadData hands the same dictionary to
 * the three loaders, which do not depend on each other's order. Loading has to come before the
 * first lookup, because an id that is not in the maps ends in a fatal data error.
 */
#include "app/AppData.h"

#include "data/DefinitionReader.h"
#include "engine/base/Random.h"
#include "engine/io/FatalError.h"
#include "engine/io/Files.h"

#include <cstddef>
#include <iterator>

AppData* AppData::getInstance()
{
    // Never deleted, so layers destroyed late can still reach it.
    static AppData* instance = new AppData();
    return instance;
}

void AppData::loadData()
{
    loadData(engine::Files::getInstance());
}

void AppData::loadData(const engine::Files& files)
{
    engine::PropertyMap map = files.requireMap(DEFINITIONS_FILE);
    loadPlanesData(map);
    loadCloudsData(map);
    loadTornadoData(map);
}

void AppData::loadPlanesData(engine::PropertyMap map)
{
    DefinitionReader file(DEFINITIONS_FILE, map);
    const engine::PropertyList& planes = file.requireList("planes");
    // The index is tested before it is decremented: three entries are visited as 2, 1, 0, and an
    // empty list is skipped without the unsigned index wrapping inside the body.
    for (std::size_t i = planes.size(); i-- > 0;) {
        PlaneData plane = PlaneData::read(file.mapElement("planes", planes, i));
        planesData.insert_or_assign(plane.id, std::move(plane));
    }
}

void AppData::loadCloudsData(engine::PropertyMap map)
{
    DefinitionReader file(DEFINITIONS_FILE, map);
    const engine::PropertyList& clouds = file.requireList("clouds");
    for (std::size_t i = clouds.size(); i-- > 0;) {
        CloudData cloud = CloudData::read(file.mapElement("clouds", clouds, i));
        cloudsData.insert_or_assign(cloud.id, std::move(cloud));
    }
}

void AppData::loadTornadoData(engine::PropertyMap map)
{
    DefinitionReader file(DEFINITIONS_FILE, map);
    tornadoData =
        TornadoData::read(DefinitionReader(DEFINITIONS_FILE, file.requireMap("tornado"), "tornado"));
}

PlaneData AppData::getPlaneData(const std::string& id) const
{
    auto it = planesData.find(id);
    // The return below dereferences the iterator, so it relies on fatalDataError not coming back.
    if (it == planesData.end())
        engine::fatalDataError(DEFINITIONS_FILE, "planes", "no aircraft \"" + id + "\" is defined");
    return it->second;
}

CloudData AppData::getCloudData(const std::string& id) const
{
    if (id == RANDOM_CLOUD) {
        // With no clouds the modulo below would divide by zero.
        if (cloudsData.empty())
            engine::fatalDataError(DEFINITIONS_FILE, "clouds", "no cloud is defined to pick from");
        auto it = cloudsData.begin();
        // With 3 clouds, a draw of 7 gives 7 % 3 = 1, the second in id order.
        std::advance(it, engine::Random::next32() % cloudsData.size());
        return it->second;
    }
    auto it = cloudsData.find(id);
    if (it == cloudsData.end())
        engine::fatalDataError(DEFINITIONS_FILE, "clouds", "no cloud \"" + id + "\" is defined");
    return it->second;
}

TornadoData AppData::getTornadoData() const
{
    return tornadoData;
}
