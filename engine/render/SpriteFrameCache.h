#pragma once

#include "engine/base/PropertyValue.h"
#include "engine/render/SpriteFrame.h"

#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// Sprite frames by name, loaded a sprite sheet at a time.
//
// A sheet is an index file ("sprites.plist", "levels/classic-1.plist") found through the
// file search path, naming its texture (a file in the same folder), the texture's pixel
// size and every frame's rectangle, rotation, trim offset and untrimmed size:
//
//     texture: string; width, height: integer;
//     frames: dict of name -> dict {x, y, w, h: integer; rotated: bool;
//                                   offsetX, offsetY: real; sourceW, sourceH: integer}
//
// Without a GL context the frames are made all the same, on a texture that knows only
// its size, so logic and tests see the sizes the game sees.
//
// Frame names are global: a sheet loaded later replaces frames of the same name, and
// removing a sheet removes exactly the frames it still provides (not those another
// sheet has replaced since), then lets go of its texture unless something still draws
// with it.
class SpriteFrameCache {
public:
    static SpriteFrameCache& getInstance();

    // Why a sheet did not load: the file, the key ("frames.planeWarning.w") and reason.
    struct LoadError {
        std::string file;
        std::string key;
        std::string reason;
    };

    // Loads a sheet by asset name; a sheet already loaded is left as it is. A sheet
    // that is missing or broken is a fatal data error: the game's sheets are its own.
    void addSpriteFramesWithFile(const std::string& sheet);
    // The same, returning what went wrong instead (nothing is added then).
    [[nodiscard]] std::optional<LoadError> tryAddSpriteFramesWithFile(const std::string& sheet);
    void removeSpriteFramesFromFile(const std::string& sheet);
    bool isSpriteFramesWithFileLoaded(const std::string& sheet) const { return sheets_.count(sheet) != 0; }

    // A single frame under a name, belonging to no sheet.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    void removeSpriteFrameByName(const std::string& name);
    // Null when no frame of that name is loaded.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    size_t getSpriteFrameCount() const { return frames_.size(); }

    void removeAllSpriteFrames();

private:
    struct Entry {
        RefPtr<SpriteFrame> frame;
        std::string sheet; // empty for frames added one by one
    };
    struct Sheet {
        std::string texture; // asset name in the texture cache
        std::vector<std::string> frames;
    };

    std::unordered_map<std::string, Entry> frames_;
    std::map<std::string, Sheet> sheets_;
};

} // namespace engine
