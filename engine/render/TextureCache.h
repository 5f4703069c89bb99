#pragma once

#include "engine/base/Ref.h"
#include "engine/render/Texture.h"

#include <map>
#include <string>

namespace engine {

// Textures by asset name ("textures/water.png", "sprites.png"), each loaded once and
// shared. Names are looked up through the file search path (Files); the cache holds
// one reference, so a texture lives while the cache or any user keeps it.
//
// removeUnusedTextures drops the textures nobody but the cache holds; sprite sheets
// being removed drop theirs the same way (SpriteFrameCache).
class TextureCache {
public:
    static TextureCache& getInstance();

    // The texture of that asset name, loaded on first request. Null when the name is
    // not found or the file does not load; the reason goes to `error` when given and to
    // stderr otherwise.
    RefPtr<Texture> addImage(const std::string& name, std::string* error = nullptr);
    // Keeps a texture made elsewhere under a name (replacing any texture of that name).
    void addTexture(const std::string& name, Texture* texture);
    // Null when that name is not loaded.
    Texture* getTextureForKey(const std::string& name) const;

    void removeTexture(Texture* texture);
    void removeTextureForKey(const std::string& name);
    // Removes the named texture only when the cache holds its last reference.
    void removeTextureForKeyIfUnused(const std::string& name);
    void removeUnusedTextures();
    void removeAllTextures();
    size_t getTextureCount() const { return textures_.size(); }

private:
    std::map<std::string, RefPtr<Texture>> textures_;
};

} // namespace engine
