/*
 * Loads sprite sheets and keeps their frames in one table shared by all sheets and keyed by frame
 * name. A sheet is read and checked in full into a local list before either table changes, so a
 * rejected one registers nothing. `sheets_` remembers the names and the texture a sheet brought
 * in, while each entry of `frames_` remembers its sheet; removal compares the two. Frames hold
 * their texture, so they are let go before the texture cache is asked to drop it.
 */
#include "engine/render/SpriteFrameCache.h"

#include "engine/io/FatalError.h"
#include "engine/io/Files.h"
#include "engine/render/TextureCache.h"

#include <cmath>
#include <cstdint>
#include <optional>

namespace engine {

namespace {

// No sheet, frame or offset is larger than the largest texture a GPU the game runs on takes.
constexpr int MAX_EXTENT = 16384;

// Reads the keys of one frame; the first problem found, if any, goes to `problem`.
class FrameReader {
public:
    // The map is held by reference and must outlive the reader. The prefix completes the key in a
    // report: "frames.star." and "x" give "frames.star.x".
    FrameReader(const PropertyMap& map, std::string prefix) : map_(map), prefix_(std::move(prefix)) {}

    // Like the other typed readers, it returns a neutral value on failure, so a caller can read
    // all its keys in a row and test `problem` once afterwards.
    int integer(const char* key)
    {
        const PropertyValue& v = find(key);
        // `find` has already reported the missing key.
        if (v.isNull()) return 0;
        if (v.getType() != PropertyValue::Type::Int) return fail(key, "is not an integer"), 0;
        return v.asInt();
    }
    float real(const char* key)
    {
        const PropertyValue& v = find(key);
        if (v.isNull()) return 0;
        if (!v.isNumber()) return fail(key, "is not a number"), 0;
        double value = v.asDouble();
        // The limit itself passes: 16384 is accepted, 16385 is not. NaN needs the separate test,
        // because its comparison with the limit is false.
        if (!std::isfinite(value) || std::fabs(value) > MAX_EXTENT)
            return fail(key, "is not a finite number within ±" + std::to_string(MAX_EXTENT)), 0;
        return float(value);
    }
    bool boolean(const char* key)
    {
        const PropertyValue& v = find(key);
        if (v.isNull()) return false;
        if (v.getType() != PropertyValue::Type::Bool) return fail(key, "is not <true/> or <false/>"), false;
        return v.asBool();
    }
    void fail(const std::string& key, const std::string& reason)
    {
        // Later problems are dropped, so the report names the first one met.
        if (!problem) problem = std::make_pair(prefix_ + key, reason);
    }

    std::optional<std::pair<std::string, std::string>> problem;

private:
    const PropertyValue& find(const char* key)
    {
        const PropertyValue& v = lookup(map_, key);
        if (v.isNull()) fail(key, "is missing");
        return v;
    }

    const PropertyMap& map_;
    std::string prefix_;
};

} // namespace

SpriteFrameCache& SpriteFrameCache::getInstance()
{
    // Never deleted, so no frame releases its texture during static destruction at exit.
    static SpriteFrameCache* instance = new SpriteFrameCache;
    return *instance;
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& sheet)
{
    if (auto error = tryAddSpriteFramesWithFile(sheet))
        fatalDataError(error->file, error->key, error->reason);
}

std::optional<SpriteFrameCache::LoadError>
SpriteFrameCache::tryAddSpriteFramesWithFile(const std::string& sheet)
{
    // An empty result means success, and a sheet already loaded counts as that without being read
    // again.
    if (isSpriteFramesWithFileLoaded(sheet)) return std::nullopt;
    auto read = Files::getInstance().readPropertyMap(sheet);
    if (!read) return LoadError{read.file.empty() ? sheet : read.file, "", read.reason};
    const PropertyMap& index = read.value;
    auto fail = [&](std::string key, std::string reason) {
        return LoadError{sheet, std::move(key), std::move(reason)};
    };

    const PropertyValue& textureValue = lookup(index, "texture");
    if (textureValue.getType() != PropertyValue::Type::String || textureValue.asString().empty())
        return fail("texture", textureValue.isNull() ? "is missing" : "is not a file name");
    // The texture sits beside its index.
    size_t slash = sheet.rfind('/');
    // "ui/icons.plist" naming "icons.png" gives "ui/icons.png"; a sheet without a slash uses the
    // name as it stands.
    std::string textureName =
        (slash == std::string::npos ? "" : sheet.substr(0, slash + 1)) + textureValue.asString();

    FrameReader top(index, "");
    int indexWidth = top.integer("width");
    int indexHeight = top.integer("height");
    if (top.problem) return fail(top.problem->first, top.problem->second);
    const PropertyValue& framesValue = lookup(index, "frames");
    if (framesValue.getType() != PropertyValue::Type::Map)
        return fail("frames", framesValue.isNull() ? "is missing" : "is not a dict");

    std::vector<std::pair<std::string, RefPtr<SpriteFrame>>> loadedFrames;
    std::string textureError;
    RefPtr<Texture> texture = TextureCache::getInstance().addImage(textureName, &textureError);
    if (!texture) return fail("texture", textureError);
    // A broken index must not leave its texture behind in the cache.
    auto failWithTexture = [&](std::string key, std::string reason) {
        // The staged frames and the local pointer both hold the texture, so they must let go
        // before the cache checks whether it is unused.
        loadedFrames.clear();
        texture.reset();
        TextureCache::getInstance().removeTextureForKeyIfUnused(textureName);
        return fail(std::move(key), std::move(reason));
    };
    // The bounds check of each frame relies on the index's size, so it has to match the real
    // texture first. A wrong height is reported under "width" too.
    if (texture->getPixelsWide() != indexWidth || texture->getPixelsHigh() != indexHeight)
        return failWithTexture("width", "the index says " + std::to_string(indexWidth) + "x" +
                                            std::to_string(indexHeight) + " but " + textureName + " is " +
                                            std::to_string(texture->getPixelsWide()) + "x" +
                                            std::to_string(texture->getPixelsHigh()) + " pixels");

    for (const auto& [name, value] : framesValue.asMap()) {
        std::string prefix = "frames." + name + ".";
        if (value.getType() != PropertyValue::Type::Map)
            return failWithTexture("frames." + name, "is not a dict");
        FrameReader r(value.asMap(), prefix);
        // These are read from left to right, so with several bad keys the earliest in this order
        // is reported.
        int x = r.integer("x"), y = r.integer("y"), w = r.integer("w"), h = r.integer("h");
        bool rotated = r.boolean("rotated");
        float offsetX = r.real("offsetX"), offsetY = r.real("offsetY");
        int sourceW = r.integer("sourceW"), sourceH = r.integer("sourceH");
        if (!r.problem) {
            // Turned pixels lie h across and w down.
            // Sums in 64 bits: a size of 2147483647 must read as outside, not wrap around.
            int64_t across = rotated ? h : w, down = rotated ? w : h;
            // In a texture 140 pixels wide, a frame with x 100, w 30 and h 50 ends at 130 when
            // upright and fits, but at 150 when turned and is refused. The source size is compared
            // with the upright w and h in both cases.
            if (w <= 0 || h <= 0)
                r.fail("w", "the frame is empty");
            else if (x < 0 || y < 0 || int64_t(x) + across > indexWidth || int64_t(y) + down > indexHeight)
                r.fail("x", "the frame lies outside the " + std::to_string(indexWidth) + "x" +
                                std::to_string(indexHeight) + " texture");
            else if (sourceW < w || sourceH < h)
                r.fail("sourceW", "the untrimmed size is smaller than the trimmed one");
            else if (sourceW > MAX_EXTENT || sourceH > MAX_EXTENT)
                r.fail("sourceW", "the untrimmed size is larger than " + std::to_string(MAX_EXTENT));
        }
        if (r.problem) return failWithTexture(r.problem->first, r.problem->second);
        loadedFrames.emplace_back(
            name, SpriteFrame::create(texture, Rect(float(x), float(y), float(w), float(h)), rotated,
                                      Vec2(offsetX, offsetY), Size(float(sourceW), float(sourceH))));
    }

    // Every frame has passed by now, so no error return can leave the two tables half filled.
    Sheet& entry = sheets_[sheet];
    entry.texture = textureName;
    for (auto& [name, frame] : loadedFrames) {
        // A name already present is replaced and now belongs to this sheet, although the earlier
        // sheet still lists it.
        frames_[name] = Entry{frame, sheet};
        entry.frames.push_back(name);
    }
    return std::nullopt;
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& sheet)
{
    auto found = sheets_.find(sheet);
    if (found == sheets_.end()) return;
    for (const std::string& name : found->second.frames) {
        auto frame = frames_.find(name);
        // If sheets A and B both define "star" and B was loaded last, removing A finds B as the
        // owner and leaves the frame in place.
        if (frame != frames_.end() && frame->second.sheet == sheet) frames_.erase(frame);
    }
    // Copied first, since erasing the entry destroys the string.
    std::string texture = found->second.texture;
    sheets_.erase(found);
    TextureCache::getInstance().removeTextureForKeyIfUnused(texture);
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name)
{
    // A null frame is ignored; an existing frame of that name is replaced.
    if (frame) frames_[name] = Entry{frame, ""};
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name)
{
    // The sheet's own list keeps the name, which is why removal by sheet looks each name up again.
    frames_.erase(name);
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const
{
    auto found = frames_.find(name);
    // The pointer is borrowed: a caller that keeps it beyond the entry's removal needs a reference
    // of its own.
    return found == frames_.end() ? nullptr : found->second.frame.get();
}

void SpriteFrameCache::removeAllSpriteFrames()
{
    // The names are collected before the sheets are cleared, and the textures are offered for
    // removal last, once the table's frames no longer hold them.
    std::vector<std::string> textures;
    for (auto& [name, sheet] : sheets_)
        textures.push_back(sheet.texture);
    frames_.clear();
    sheets_.clear();
    for (auto& texture : textures)
        TextureCache::getInstance().removeTextureForKeyIfUnused(texture);
}

} // namespace engine
