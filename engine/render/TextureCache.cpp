/*
 * Keeps a map from asset name to counted texture reference, filled on demand by addImage or
 * directly by addTexture. Removal only erases map entries, so a texture still held elsewhere lives
 * on, but the next addImage of its name loads a second copy.
 */
#include "engine/render/TextureCache.h"

#include "engine/base/Diagnostics.h"
#include "engine/io/Files.h"

namespace engine {

TextureCache& TextureCache::getInstance()
{
    // Never destroyed: textures released during static destruction must not find a
    // dead cache.
    static TextureCache* instance = new TextureCache;
    return *instance;
}

RefPtr<Texture> TextureCache::addImage(const std::string& name, std::string* error)
{
    auto found = textures_.find(name);
    if (found != textures_.end()) return found->second;

    // Passing this to createWithFile keeps it from printing, so both kinds of failure are reported
    // once, below.
    std::string reason;
    RefPtr<Texture> texture;
    std::string path = Files::getInstance().fullPath(name);
    if (path.empty())
        reason = "texture " + name + " not found in " + Files::getInstance().searchDirectory();
    else
        texture = Texture::createWithFile(path, &reason);
    if (!texture) {
        if (error)
            *error = reason;
        else
            diagnostic("%s", reason.c_str());
        return nullptr;
    }
    // Only successes are stored; a name that failed is looked up again on the next request.
    textures_[name] = texture;
    return texture;
}

void TextureCache::addTexture(const std::string& name, Texture* texture)
{
    if (texture) textures_[name] = texture;
}

Texture* TextureCache::getTextureForKey(const std::string& name) const
{
    auto found = textures_.find(name);
    return found == textures_.end() ? nullptr : found->second.get();
}

void TextureCache::removeTexture(Texture* texture)
{
    // Goes through the whole map, since one texture may be kept under several names.
    for (auto it = textures_.begin(); it != textures_.end();)
        it = it->second.get() == texture ? textures_.erase(it) : std::next(it);
}

void TextureCache::removeTextureForKey(const std::string& name)
{
    textures_.erase(name);
}

void TextureCache::removeTextureForKeyIfUnused(const std::string& name)
{
    auto found = textures_.find(name);
    // A count of 1 is the map's own reference. A texture kept under two names counts at least 2,
    // so neither entry goes.
    if (found != textures_.end() && found->second->referenceCount() == 1) textures_.erase(found);
}

void TextureCache::removeUnusedTextures()
{
    for (auto it = textures_.begin(); it != textures_.end();)
        it = it->second->referenceCount() == 1 ? textures_.erase(it) : std::next(it);
}

void TextureCache::removeAllTextures()
{
    textures_.clear();
}

} // namespace engine
