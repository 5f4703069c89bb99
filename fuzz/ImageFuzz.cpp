// A picture file as the game opens one: the size in its header is checked before anything is
// decoded, so no input may allocate more than the largest picture allowed.
#include "FuzzSupport.h"

#include "engine/render/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::put("picture.png", fuzz::bytes(data, size));
    engine::Image image;
    std::string error;
    if (!image.load((fuzz::contentFolder() / "d" / "picture.png").string(), &error)) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    if (size_t(image.getWidth()) * size_t(image.getHeight()) * 4 != image.getByteSize()) __builtin_trap();
    return 0;
}
