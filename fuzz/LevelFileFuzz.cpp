// A level file, read through the game's own loader from where the game finds it.
#include "FuzzSupport.h"

#include "data/LevelFileData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::put("levels/fuzz/level.xml", fuzz::bytes(data, size));
    const engine::Files files = fuzz::files();
    fuzz::refusedOrRead([&] { LevelFileData::read(files, "fuzz"); });
    return 0;
}
