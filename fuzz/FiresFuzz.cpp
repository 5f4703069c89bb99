// The forest fires of a fire-fighting level: "maxFires", the outbreak time and the fire areas.
#include "FuzzSupport.h"

#include "data/FiresData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const engine::Files files = fuzz::files();
    fuzz::put("levels/fuzz/fires.xml", fuzz::bytes(data, size));
    fuzz::refusedOrRead([&] { FiresData::read(files, "fuzz"); });
    return 0;
}
