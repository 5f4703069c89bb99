/*
 * Loads the plane, cloud and tornado definitions and hands them out by id. loadData reads the
 * definition file into one property map and passes it to three loaders; the two lists go through
 * readById into maps keyed by id, the tornado into a single record. The getters read only these
 * members, so loading has to come first: until then an id lookup ends in a fatal error.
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

namespace {

// The records of one list of the definition file, by id. Read from the last to the first, so
// that the first of two entries with the same id is the one kept.
template <class Record>
void readById(const engine::PropertyMap& map, const std::string& key, std::map<std::string, Record>& into)
{
    DefinitionReader file(AppData::DEFINITIONS_FILE, map);
    const engine::PropertyList& entries = file.requireList(key);
    // The test comes before the decrement, so three entries are visited as 2, 1, 0 and an empty
    // list not at all.
    for (std::size_t i = entries.size(); i-- > 0;) {
        Record record = Record::read(file.mapElement(key, entries, i));
        // The map is not cleared beforehand, so a second load keeps ids that its file lacks.
        into.insert_or_assign(record.id, std::move(record));
    }
}

} // namespace

void AppData::loadPlanesData(engine::PropertyMap map)
{
    readById(map, "planes", planesData);
}

void AppData::loadCloudsData(engine::PropertyMap map)
{
    readById(map, "clouds", cloudsData);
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
    if (it == planesData.end())
        engine::fatalDataError(DEFINITIONS_FILE, "planes", "no aircraft \"" + id + "\" is defined");
    return it->second;
}

CloudData AppData::getCloudData(const std::string& id) const
{
    if (id == RANDOM_CLOUD) {
        if (cloudsData.empty())
            engine::fatalDataError(DEFINITIONS_FILE, "clouds", "no cloud is defined to pick from");
        auto it = cloudsData.begin();
        // The emptiness check above prevents a modulo by zero. With three clouds, a draw of 7
        // gives 7 % 3 = 1, the second id.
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
