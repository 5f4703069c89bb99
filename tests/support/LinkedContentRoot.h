#pragma once

#include "engine/io/Files.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>

#include <unistd.h>

namespace test {

// An asset root of its own for tests that swap a few folders of the built content for
// fixtures: every entry of the built xxhdpi folder is linked into it except the ones named,
// which the test puts into folder() itself. The game reads it through its ordinary file
// search while this lives (root set, search path "xxhdpi"). Going, it empties the sheet and
// texture caches (their entries name files under it), gives back the previous root and
// search path, and removes itself.
class LinkedContentRoot {
public:
    LinkedContentRoot(const std::string& name, std::initializer_list<const char*> replaced)
    {
        namespace fs = std::filesystem;
        root_ = fs::path(::testing::TempDir()) / ("wexmoor-" + name + "-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(folder());
        for (const fs::directory_entry& entry : fs::directory_iterator(content())) {
            const std::string entryName = entry.path().filename().string();
            bool swapped = false;
            for (const char* other : replaced)
                swapped = swapped || entryName == other;
            if (!swapped) fs::create_symlink(entry.path(), folder() / entryName);
        }
        engine::Files& files = engine::Files::getInstance();
        previousRoot_ = files.getAssetRoot();
        previousSearchPath_ = files.getSearchPath();
        files.setAssetRoot(root_.string());
        files.setSearchPath("xxhdpi");
    }

    ~LinkedContentRoot()
    {
        engine::SpriteFrameCache::getInstance().removeAllSpriteFrames();
        engine::TextureCache::getInstance().removeAllTextures();
        engine::Files& files = engine::Files::getInstance();
        files.setAssetRoot(previousRoot_);
        files.setSearchPath(previousSearchPath_);
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

    LinkedContentRoot(const LinkedContentRoot&) = delete;
    LinkedContentRoot& operator=(const LinkedContentRoot&) = delete;

    // The built content the links point to.
    static std::filesystem::path content()
    {
        return std::filesystem::path(WEXMOOR_BUILD_DIR) / "assets" / "xxhdpi";
    }
    // The density folder the game reads, where the replacements go.
    std::filesystem::path folder() const { return root_ / "xxhdpi"; }

private:
    std::filesystem::path root_;
    std::string previousRoot_;
    std::string previousSearchPath_;
};

} // namespace test
