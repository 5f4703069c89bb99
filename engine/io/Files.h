#pragma once

#include "engine/base/PropertyValue.h"
#include "engine/io/PropertyList.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Where the game's content lives and how a name from the game becomes a file.
//
// The asset root is a directory holding one folder per screen density ("hdpi",
// "xxhdpi"); the launcher picks one as the search path, and every relative name the game
// uses ("levels/levels.xml", "sounds/btn-press.ogg") is looked up in that folder only.
// With no search path set, names are looked up in the root itself.
//
// Names come from data files too, so a name that could reach outside the root is refused
// as if the file did not exist: absolute paths, ".." components, backslashes, empty
// names and NUL characters. Nothing is cached; the file system is asked each time.
//
// One process-wide instance serves the game (getInstance); tests make their own.
class Files {
public:
    static Files& getInstance();

    // Starts at defaultAssetRoot() with no search path.
    Files();
    explicit Files(std::string assetRoot, std::string searchPath = "");

    // The first of: the environment variable the program names for it (ProgramIdentity);
    // "assets" beside the executable; "assets" in the
    // executable's parent folder (the build folder, for test and tool programs one level
    // down); "share/NAME" in the executable's parent folder, NAME the program name (an
    // installed program, PREFIX/bin/NAME). When none of them is a directory, "assets"
    // beside the executable, so that errors name the place the files were expected.
    static std::string defaultAssetRoot();

    void setAssetRoot(std::string dir);
    const std::string& getAssetRoot() const { return root_; }
    // A folder name below the root, e.g. "xxhdpi"; refused (returns false, keeps the old
    // one) when it is not a safe relative name.
    bool setSearchPath(std::string folder);
    const std::string& getSearchPath() const { return searchPath_; }
    // The folder names are looked up in: root/searchPath.
    std::string searchDirectory() const;

    // True when the name stays inside the asset root.
    static bool isSafeName(const std::string& relative);

    // The path of an existing regular file, or "" when the name is unsafe or no such
    // file exists.
    std::string fullPath(const std::string& relative) const;
    bool exists(const std::string& relative) const { return !fullPath(relative).empty(); }

    // The whole file, or nothing when it is missing or cannot be read.
    [[nodiscard]] std::optional<std::string> readText(const std::string& relative) const;
    [[nodiscard]] std::optional<std::vector<uint8_t>> readBytes(const std::string& relative) const;

    // Property lists by name. A missing file is an error result naming the folder searched.
    [[nodiscard]] plist::Result<PropertyValue> readPropertyValue(const std::string& relative) const;
    [[nodiscard]] plist::Result<PropertyMap> readPropertyMap(const std::string& relative) const;
    [[nodiscard]] plist::Result<PropertyList> readPropertyList(const std::string& relative) const;

    // For files the game cannot run without: a missing or malformed file, or a root of the
    // wrong kind, is a fatal data error (see FatalError.h).
    PropertyMap requireMap(const std::string& relative) const;
    PropertyList requireList(const std::string& relative) const;

private:
    std::string root_;
    std::string searchPath_;
};

// A file the game writes whole (a replay, a recorded game): written to a temporary file
// beside `path` and renamed over it, so a write that fails or is cut short by the end of
// the process leaves what was there. False with `error` saying "PATH: cannot write: why".
[[nodiscard]] bool replaceFile(const std::string& path, const std::string& bytes, std::string& error);

// The whole of a file the game wrote, refused before it is read when it is a folder or
// longer than `maxBytes` (no file of the kind is that long, and reading it would take
// the memory it claims). `kind` names what it should be ("a replay file"); nothing, with
// `error` saying "PATH: why", when it cannot be read.
[[nodiscard]] std::optional<std::string> readBoundedFile(const std::string& path, uintmax_t maxBytes,
                                                         const std::string& kind, std::string& error);

} // namespace engine
