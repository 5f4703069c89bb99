#pragma once

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/render/Image.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A picture the GPU samples: width × height pixels of RGBA, alpha not premultiplied (the
// GPU's copy is premultiplied as it goes up, see BlendFunc).
// Its content size in design units is its pixel size ÷ the director's content scale
// factor. Texture coordinates run from the top-left corner of the picture (0, 0) to the
// bottom-right (1, 1), as the rows of the image file run.
//
// Where the pixels live depends on the GL context (see GLContext):
// - made from a file: only the size is read from the file's header. The file is decoded
//   and uploaded when the texture is prepared (a sprite takes a picture of it) or first
//   bound, and the pixels are dropped; it can be decoded again, so a texture made before
//   a context exists (or in a lost one) uploads itself on first use in each context.
// - made from pixels (generated pictures): the pixels are kept, since nothing else could
//   restore them, and updateSubImage changes both copies.
// - made as coverage (glyph pages): a picture white throughout whose alpha alone varies;
//   it keeps one byte a pixel, its alpha, and uploads white RGBA pixels.
//
// Owned through RefPtr by the texture cache, sprite frames, sprites and whatever draws
// with it. The GL name is released with the texture, in the context that made it.
class Texture : public Ref {
public:
    enum class Filter : uint8_t { LINEAR, NEAREST };
    enum class Wrap : uint8_t { CLAMP, REPEAT };
    struct Parameters {
        Filter minFilter = Filter::LINEAR;
        Filter magFilter = Filter::LINEAR;
        Wrap wrapS = Wrap::CLAMP;
        Wrap wrapT = Wrap::CLAMP;
        constexpr bool operator==(const Parameters&) const = default;
    };

    // From an image file at a file-system path. Null, with the reason in `error` when
    // given (and on stderr otherwise), when the file is missing or unreadable.
    static RefPtr<Texture> createWithFile(const std::string& path, std::string* error = nullptr);
    // From pixels in memory; an empty image gives null.
    static RefPtr<Texture> createWithImage(Image image);
    static RefPtr<Texture> createWithPixels(const uint8_t* rgba, int width, int height);
    // White pixels, transparent until updateSubImage gives them their alpha; null for an
    // empty size.
    static RefPtr<Texture> createWithCoverage(int width, int height);
    ~Texture() override;

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    // Design units.
    Size getContentSize() const;
    // The file it came from, or "" for pixels from memory.
    const std::string& getPath() const { return path_; }

    // Sampling. Repeat wrap tiles the picture when texture coordinates leave [0, 1]
    // (backgrounds, trails); on a GLES2 device without non-power-of-two support it needs
    // power-of-two sides, which the content pipeline keeps for such textures.
    void setTexParameters(const Parameters& parameters);
    const Parameters& getTexParameters() const { return parameters_; }
    // Linear filtering (smooth when scaled), or nearest (crisp pixels); wrap unchanged.
    void setAntiAliasTexParameters();
    void setAliasTexParameters();

    // Replaces the w × h pixels at (x, y), counted from the top-left corner, with rows of
    // RGBA pixels; the rectangle must lie inside the texture. Only for textures made from
    // pixels or as coverage (a file texture keeps none to change); a coverage texture
    // keeps only the alpha of what it is given, which should be white.
    void updateSubImage(int x, int y, int w, int h, const uint8_t* rgba);

    // The kept pixels (textures made from pixels); empty for file and coverage textures.
    const Image& getImage() const { return image_; }
    // The kept pixel at (x, y) of a texture made from pixels or as coverage (white with
    // its alpha); transparent black for file textures and outside the picture.
    Color4B getKeptPixel(int x, int y) const;

    // Texture units the renderer binds textures to (one batch samples up to this many).
    static constexpr unsigned MAX_UNITS = 4;
    // Decodes and uploads the picture now when the current context has none of it yet,
    // so that it is ready before the frames that draw it: a sheet is then held twice
    // (decoded and on the GPU) while a scene is built, not in the middle of a frame,
    // where the rasteriser's own memory is at its height. Does nothing without a context.
    void prepare() const;

    // For the GL renderer: binds the texture to `unit` (below MAX_UNITS), uploading it
    // first when it has no name in the current context. Does nothing without a context.
    // Leaves that unit active when it had to bind or upload.
    void bind(unsigned unit = 0) const;
    // The GL name in the current context, 0 when none was made yet.
    unsigned getGLName() const;
    // Forgets which textures the binding cache thinks are bound and which unit is active
    // (after code outside the engine bound one or changed the unit itself).
    static void invalidateBindingCache();

    // Public for makeRef; use the create functions.
    Texture() = default;

private:
    // Uploads the kept pixels, or those of `disposable` (which it may change), or else
    // the file decoded again.
    bool upload(Image* disposable = nullptr) const;
    void applyParameters() const;
    bool hasCurrentName() const;

    int width_ = 0;
    int height_ = 0;
    std::string path_;
    Image image_;
    std::vector<uint8_t> coverage_;
    Parameters parameters_;

    mutable unsigned name_ = 0;
    mutable uint32_t generation_ = 0;
    mutable bool parametersDirty_ = true;
    mutable bool uploadFailed_ = false;
};

} // namespace engine
