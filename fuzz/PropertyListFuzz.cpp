// Feeds arbitrary bytes to the property-list reader. Whatever it accepts must also
// survive the writer: the written text has to read back to the same value.
#include "engine/io/PropertyList.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace plist = engine::plist;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto read = plist::readBuffer(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    if (!read.ok()) {
        if (read.reason.empty() || !read.value.isNull()) __builtin_trap();
        return 0;
    }
    auto written = plist::toXml(read.value);
    if (!written.ok()) __builtin_trap();
    auto again = plist::readBuffer(written.value, "fuzz-written");
    if (!again.ok() || !(again.value == read.value)) __builtin_trap();
    return 0;
}
