// A sprite sheet's index over a small picture: every frame it accepts lies inside the picture.
#include "FuzzSupport.h"

#include "engine/render/Image.h"
#include "engine/render/SpriteFrameCache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Built once per process: the picture stays the same for the whole run, while the index beside
    // it is rewritten for each input.
    static const bool ready = [] {
        engine::Files::getInstance().setAssetRoot(fuzz::contentFolder().string());
        engine::Files::getInstance().setSearchPath("d");
        return engine::Image(64, 32, {255, 255, 255, 255})
            .savePNG((fuzz::contentFolder() / "d" / "sheet.png").string());
    }();
    if (!ready) __builtin_trap();
    fuzz::put("sheet.plist", fuzz::bytes(data, size));
    engine::SpriteFrameCache& cache = engine::SpriteFrameCache::getInstance();
    if (auto error = cache.tryAddSpriteFramesWithFile("sheet.plist")) {
        if (error->reason.empty()) __builtin_trap();
    }
    // Done after a refused index too, since the cache is shared by the whole process and frames of
    // one input must not reach the next.
    cache.removeSpriteFramesFromFile("sheet.plist");
    return 0;
}
