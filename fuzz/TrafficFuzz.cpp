// The three traffic schedules of a level; the input stands for each of them in turn.
#include "FuzzSupport.h"

#include "data/TrafficData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const engine::Files files = fuzz::files();
    fuzz::put("levels/fuzz/incomings.xml", fuzz::bytes(data, size));
    fuzz::refusedOrRead([&] { IncomingsData::read(files, "fuzz"); });
    fuzz::put("levels/fuzz/friendly-incomings.xml", fuzz::bytes(data, size));
    fuzz::refusedOrRead([&] { FriendlyIncomingsData::read(files, "fuzz"); });
    fuzz::put("levels/fuzz/enemy-incomings.xml", fuzz::bytes(data, size));
    fuzz::refusedOrRead([&] { EnemyIncomingsData::read(files, "fuzz"); });
    return 0;
}
