// A replay file's text. Whatever reads must say nothing when it fails and read back the same
// after being written again.
#include "FuzzSupport.h"

#include "engine/platform/ReplayLog.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string error;
    auto log = engine::ReplayLog::fromText(std::string(fuzz::bytes(data, size)), error);
    if (!log) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    auto again = engine::ReplayLog::fromText(log->toText(), error);
    if (!again || !(*again == *log)) __builtin_trap();
    return 0;
}
