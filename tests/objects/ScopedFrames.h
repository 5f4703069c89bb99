#pragma once

// Sprite frames of a given size registered by name, for the pictures the airport and
// runway tests look up by frame name without loading a sheet.

#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture.h"

#include <string>
#include <vector>

namespace test {

// Frames of `width` × `height` pixels under each name, on one small texture, removed
// again when the object goes.
class ScopedFrames {
public:
    ScopedFrames(const std::vector<std::string>& names, float width, float height) : names_(names)
    {
        std::vector<uint8_t> white(4 * 4 * 4, 255);
        texture_ = engine::Texture::createWithPixels(white.data(), 4, 4);
        for (const std::string& name : names_)
            engine::SpriteFrameCache::getInstance().addSpriteFrame(
                engine::SpriteFrame::create(texture_, engine::Rect(0, 0, 4, 4), false, {}, {width, height}),
                name);
    }
    ~ScopedFrames()
    {
        for (const std::string& name : names_)
            engine::SpriteFrameCache::getInstance().removeSpriteFrameByName(name);
    }
    ScopedFrames(const ScopedFrames&) = delete;
    ScopedFrames& operator=(const ScopedFrames&) = delete;

private:
    std::vector<std::string> names_;
    engine::RefPtr<engine::Texture> texture_;
};

} // namespace test
