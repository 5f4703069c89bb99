#pragma once

// What the loaders' fuzzers share: a folder of their own to put the input where the loader
// looks for its file, and data errors caught as values instead of ending the process.

#include "engine/io/FatalError.h"
#include "engine/io/Files.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <unistd.h>

namespace fuzz {

inline std::string_view bytes(const uint8_t* data, size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

// <tmp>/wexmoor-fuzz-<pid>/content, the asset root; files go below its "d" density folder.
inline const std::filesystem::path& contentFolder()
{
    static const std::filesystem::path folder = [] {
        auto root = std::filesystem::temp_directory_path() / ("wexmoor-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(root / "content" / "d");
        return root / "content";
    }();
    return folder;
}

// Writes the input as the file `relative` below the density folder.
inline void put(const std::string& relative, std::string_view content)
{
    const std::filesystem::path path = contentFolder() / "d" / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(content.data(), std::streamsize(content.size()));
}

inline engine::Files files()
{
    return engine::Files(contentFolder().string(), "d");
}

// Runs the loader; a data error it raises must name a file and give a reason.
template <typename Loader> void refusedOrRead(Loader&& loader)
{
    engine::CatchDataErrors catching;
    try {
        loader();
    } catch (const engine::DataError& error) {
        if (error.file.empty() || error.reason.empty() || error.line.find('\n') != std::string::npos)
            __builtin_trap();
    }
}

} // namespace fuzz
