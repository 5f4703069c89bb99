/*
 * Turns relative names into paths below the asset root and reads the files found there. Lookups by
 * name pass through fullPath, whose empty answer becomes nothing in the plain readers and an error
 * result in the property list readers. The require functions turn such an error into a fatal data
 * error. replaceFile and readBoundedFile work apart from this: they take a path as given, without
 * the root or the name check.
 */
#include "engine/io/Files.h"

#include "engine/base/ProgramIdentity.h"
#include "engine/io/FatalError.h"

#include <SDL_filesystem.h>
#include <SDL_stdinc.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include <unistd.h>

namespace fs = std::filesystem;

namespace engine {

namespace {

// The error_code form makes a missing or unreachable path count as false instead of throwing.
bool isDirectory(const fs::path& p)
{
    std::error_code ec;
    return fs::is_directory(p, ec);
}

template <class Container> std::optional<Container> readWhole(const std::string& path)
{
    if (path.empty()) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    Container data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return data;
}

} // namespace

Files& Files::getInstance()
{
    static Files instance;
    return instance;
}

Files::Files() : root_(defaultAssetRoot()) {}

Files::Files(std::string assetRoot, std::string searchPath) : root_(std::move(assetRoot))
{
    // A refused folder leaves the search path empty, so names are then looked up in the root
    // itself.
    setSearchPath(std::move(searchPath));
}

std::string Files::defaultAssetRoot()
{
    const std::string& variable = programIdentity().assetRootVariable;
    // A variable that is set but empty counts as unset. A value is taken as it stands, with no
    // test that the directory exists.
    if (const char* env = variable.empty() ? nullptr : std::getenv(variable.c_str()); env && *env) return env;

    // SDL_GetBasePath reads the executable's folder without touching video.
    fs::path exeDir;
    if (char* base = SDL_GetBasePath()) {
        exeDir = fs::path(base).lexically_normal();
        SDL_free(base);
    } else {
        std::error_code ec;
        exeDir = fs::current_path(ec);
    }
    // SDL's folder ends in a separator; without it parent_path() is the real parent.
    if (!exeDir.has_filename()) exeDir = exeDir.parent_path();
    fs::path besideExe = exeDir / "assets";
    if (isDirectory(besideExe)) return besideExe.string();
    // For a program in /work/build/tests, the first try was /work/build/tests/assets and this one
    // is /work/build/assets.
    fs::path inParent = exeDir.parent_path() / "assets";
    if (isDirectory(inParent)) return inParent.string();
    // An installed program: PREFIX/bin/NAME finds its content in PREFIX/share/NAME.
    if (const std::string& name = programIdentity().programName; !name.empty()) {
        fs::path installed = exeDir.parent_path() / "share" / name;
        if (isDirectory(installed)) return installed.string();
    }
    return besideExe.string();
}

void Files::setAssetRoot(std::string dir)
{
    root_ = std::move(dir);
}

bool Files::setSearchPath(std::string folder)
{
    // An empty folder skips the check, because isSafeName refuses empty names and this is how the
    // search path is cleared.
    if (!folder.empty() && !isSafeName(folder)) return false;
    searchPath_ = std::move(folder);
    return true;
}

std::string Files::searchDirectory() const
{
    fs::path dir(root_);
    // Appending an empty path would leave a trailing separator on the directory.
    if (!searchPath_.empty()) dir /= searchPath_;
    return dir.string();
}

bool Files::isSafeName(const std::string& relative)
{
    if (relative.empty() || relative.front() == '/') return false;
    if (relative.find('\\') != std::string::npos || relative.find('\0') != std::string::npos) return false;
    size_t start = 0;
    while (start <= relative.size()) {
        size_t end = relative.find('/', start);
        if (end == std::string::npos) end = relative.size();
        // Compares whole components, so "a/../b" is refused while "a..b" passes. For "a/..", the
        // first round sees "a" at 0 to 1, the second sees ".." at 2 to 4 and refuses.
        if (relative.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

std::string Files::fullPath(const std::string& relative) const
{
    if (!isSafeName(relative)) return "";
    fs::path p = fs::path(searchDirectory()) / relative;
    std::error_code ec;
    // A folder of that name also gives "", as only regular files count.
    if (!fs::is_regular_file(p, ec)) return "";
    return p.string();
}

std::optional<std::string> Files::readText(const std::string& relative) const
{
    return readWhole<std::string>(fullPath(relative));
}

std::optional<std::vector<uint8_t>> Files::readBytes(const std::string& relative) const
{
    return readWhole<std::vector<uint8_t>>(fullPath(relative));
}

plist::Result<PropertyValue> Files::readPropertyValue(const std::string& relative) const
{
    std::string path = fullPath(relative);
    if (path.empty()) {
        plist::Result<PropertyValue> missing;
        missing.file = relative;
        // fullPath answers "" for both causes, so the name is checked again to tell them apart.
        missing.reason = isSafeName(relative) ? "file not found in " + searchDirectory()
                                              : "the name reaches outside the asset folder";
        return missing;
    }
    return plist::readFile(path);
}

plist::Result<PropertyMap> Files::readPropertyMap(const std::string& relative) const
{
    return plist::toMap(readPropertyValue(relative));
}

plist::Result<PropertyList> Files::readPropertyList(const std::string& relative) const
{
    return plist::toList(readPropertyValue(relative));
}

PropertyMap Files::requireMap(const std::string& relative) const
{
    auto result = readPropertyMap(relative);
    // Does not return, so the value is moved out only from a good result. The empty key leaves the
    // key part out of the message.
    if (!result) fatalDataError(result.file, "", result.reason);
    return std::move(result.value);
}

PropertyList Files::requireList(const std::string& relative) const
{
    auto result = readPropertyList(relative);
    if (!result) fatalDataError(result.file, "", result.reason);
    return std::move(result.value);
}

bool replaceFile(const std::string& path, const std::string& bytes, std::string& error)
{
    // The process's own name: two programs writing the same file never share a temporary.
    const std::string temporary = path + ".tmp-" + std::to_string(getpid());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) {
            error = path + ": cannot write: " + std::strerror(errno);
            return false;
        }
        out.write(bytes.data(), std::streamsize(bytes.size()));
        out.close();
        // Tested after close, since buffered bytes may reach the disk only then and a full disk
        // can first show here.
        if (!out) {
            error = path + ": cannot write: " + std::strerror(errno);
            std::remove(temporary.c_str());
            return false;
        }
    }
    std::error_code ec;
    // The temporary lies in the same folder as the target, so the rename does not have to cross
    // file systems. Until it succeeds, the old file at path is untouched.
    fs::rename(temporary, path, ec);
    if (ec) {
        error = path + ": cannot write: " + ec.message();
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

std::optional<std::string> readBoundedFile(const std::string& path, uintmax_t maxBytes,
                                           const std::string& kind, std::string& error)
{
    std::error_code ec;
    // Comes before the open because on some systems a folder can be opened for reading without an
    // error.
    if (fs::is_directory(path, ec)) {
        error = path + ": is a folder, not " + kind;
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot read: " + std::strerror(errno);
        return std::nullopt;
    }
    uintmax_t size = fs::file_size(path, ec);
    // With maxBytes at 100, a file of 100 bytes passes and one of 101 is refused.
    if (!ec && size > maxBytes) {
        error = path + ": larger than " + std::to_string(maxBytes) + " bytes, not " + kind;
        return std::nullopt;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = path + ": cannot read: " + std::strerror(errno);
        return std::nullopt;
    }
    return text;
}

} // namespace engine
