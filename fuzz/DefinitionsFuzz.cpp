// The definition file as the game reads it: its aircraft models, clouds and tornado.
#include "FuzzSupport.h"

#include "data/CloudData.h"
#include "data/DefinitionReader.h"
#include "data/PlaneData.h"
#include "data/TornadoData.h"
#include "engine/io/PropertyList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The name given here labels the buffer; the same name goes to the DefinitionReaders below.
    auto read = engine::plist::readBuffer(fuzz::bytes(data, size), "game-objects-data.xml");
    if (!read.ok() || read.value.getType() != engine::PropertyValue::Type::Map) return 0;
    const engine::PropertyMap map = read.value.asMap();
    // Each section is read in its own guarded call, so a data error among the planes ends only
    // that part, and the clouds and the tornado are still read from the same map.
    fuzz::refusedOrRead([&] {
        DefinitionReader file("game-objects-data.xml", map);
        const engine::PropertyList& planes = file.requireList("planes");
        // The test comes before the decrement, so an unsigned index is enough: a list of 3 gives
        // 2, 1, 0, and an empty list gives nothing.
        for (size_t i = planes.size(); i-- > 0;)
            PlaneData::read(file.mapElement("planes", planes, i));
    });
    fuzz::refusedOrRead([&] {
        DefinitionReader file("game-objects-data.xml", map);
        const engine::PropertyList& clouds = file.requireList("clouds");
        for (size_t i = clouds.size(); i-- > 0;)
            CloudData::read(file.mapElement("clouds", clouds, i));
    });
    fuzz::refusedOrRead([&] {
        DefinitionReader file("game-objects-data.xml", map);
        TornadoData::read(DefinitionReader("game-objects-data.xml", file.requireMap("tornado"), "tornado"));
    });
    return 0;
}
