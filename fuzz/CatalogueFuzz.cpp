// The level catalogue, as its entries and as the list of levels the pages show.
#include "FuzzSupport.h"

#include "data/CatalogueEntryData.h"
#include "data/LevelCatalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::put(CatalogueEntryData::FILE, fuzz::bytes(data, size));
    const engine::Files files = fuzz::files();
    fuzz::refusedOrRead([&] { CatalogueEntryData::readAll(files); });
    fuzz::refusedOrRead([&] { LevelCatalogue::read(files); });
    return 0;
}
