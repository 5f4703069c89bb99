#include "engine/render/Texture.h"

#include "engine/base/Diagnostics.h"
#include "engine/render/GLContext.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cassert>
#include <cstring>
#include <vector>

namespace engine {

namespace {

// What is bound to each texture unit the renderer samples, and which unit is active, so
// that a run of draws with the same textures binds nothing.
constexpr unsigned UNITS = Texture::MAX_UNITS;
unsigned boundName[UNITS] = {};
uint32_t boundGeneration = 0;
unsigned activeUnit = 0;
bool activeUnitKnown = false;

void activate(unsigned unit)
{
    if (activeUnitKnown && activeUnit == unit) return;
    glActiveTexture(GLenum(GL_TEXTURE0 + unit));
    activeUnit = unit;
    activeUnitKnown = true;
}

// Forgets every binding when the context changed since they were made.
void checkGeneration()
{
    if (boundGeneration == GLContext::getGeneration()) return;
    std::fill(std::begin(boundName), std::end(boundName), 0u);
    boundGeneration = GLContext::getGeneration();
    activeUnitKnown = false;
}

bool isPowerOfTwo(int v)
{
    return v > 0 && (v & (v - 1)) == 0;
}

bool hasNpotSupport()
{
    // The answer is kept per context generation, because a new context may offer other extensions;
    // the GL strings are read again only when the generation changes.
    static uint32_t checkedGeneration = 0;
    static bool supported = false;
    if (checkedGeneration != GLContext::getGeneration()) {
        checkedGeneration = GLContext::getGeneration();
        const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
        supported = (version && std::strstr(version, "OpenGL ES 3")) ||
                    (extensions && std::strstr(extensions, "GL_OES_texture_npot"));
    }
    return supported;
}

// Whether textures can be stored as BGRA (GL_EXT_texture_format_BGRA8888). Mesa's
// software rasteriser samples only BGRA textures on its fast linear path, so pixels go
// up in that order where the extension allows it.
bool hasBgraSupport()
{
    static uint32_t checkedGeneration = 0;
    static bool supported = false;
    if (checkedGeneration != GLContext::getGeneration()) {
        checkedGeneration = GLContext::getGeneration();
        const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
        supported = extensions && std::strstr(extensions, "GL_EXT_texture_format_BGRA8888");
    }
    return supported;
}

#ifndef GL_BGRA_EXT
#define GL_BGRA_EXT 0x80E1
#endif

// The texels as the GPU holds them: colour premultiplied by alpha (the renderer blends
// with (one, 1 − source alpha), see BlendFunc), in BGRA order when `bgra`. `out` may be
// `rgba` itself.
void gpuTexels(const uint8_t* rgba, uint8_t* out, size_t bytes, bool bgra)
{
    for (size_t i = 0; i < bytes; i += 4) {
        const uint8_t a = rgba[i + 3];
        const uint8_t r = premultipliedChannel(rgba[i], a), g = premultipliedChannel(rgba[i + 1], a),
                      b = premultipliedChannel(rgba[i + 2], a);
        out[i] = bgra ? b : r;
        out[i + 1] = g;
        out[i + 2] = bgra ? r : b;
        out[i + 3] = a;
    }
}

// Uploads w × h RGBA pixels (rows of w) into the bound texture, whole or at (x, y), as
// gpuTexels gives them. Pixels that may change (`scratch`, the caller's own copy about
// to go) are converted where they lie; others through a buffer of this function's.
void uploadPixels(bool whole, int x, int y, int w, int h, const uint8_t* rgba, uint8_t* scratch = nullptr)
{
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    const size_t bytes = size_t(w) * size_t(h) * 4;
    // Kept between calls while small: glyph atlases change a few glyphs at a time while
    // text is set. A whole page's copy goes once it is uploaded.
    static std::vector<uint8_t> buffer;
    uint8_t* texels = scratch;
    if (!texels) {
        buffer.resize(bytes);
        texels = buffer.data();
    }
    const bool bgra = hasBgraSupport();
    gpuTexels(rgba, texels, bytes, bgra);
    const GLenum format = bgra ? GL_BGRA_EXT : GL_RGBA;
    if (whole)
        glTexImage2D(GL_TEXTURE_2D, 0, GLint(format), w, h, 0, format, GL_UNSIGNED_BYTE, texels);
    else
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, format, GL_UNSIGNED_BYTE, texels);
    if (buffer.capacity() > 256 * 1024) std::vector<uint8_t>().swap(buffer);
}

GLint glFilter(Texture::Filter f)
{
    return f == Texture::Filter::LINEAR ? GL_LINEAR : GL_NEAREST;
}
GLint glWrap(Texture::Wrap w)
{
    return w == Texture::Wrap::REPEAT ? GL_REPEAT : GL_CLAMP_TO_EDGE;
}

} // namespace

RefPtr<Texture> Texture::createWithFile(const std::string& path, std::string* error)
{
    RefPtr<Texture> texture = makeRef<Texture>();
    texture->path_ = path;
    // Only the size is read now; the pixels come when something shows the texture (see
    // prepare). A page loads every sheet it may show, and a sheet whose pictures it has
    // not put up yet (a banner's, an overlay's) costs neither the decoding nor memory on
    // the GPU until they appear.
    std::string reason;
    if (Image::readSize(path, texture->width_, texture->height_, &reason)) return texture;
    if (error)
        *error = reason;
    else
        diagnostic("%s", reason.c_str());
    return nullptr;
}

RefPtr<Texture> Texture::createWithImage(Image image)
{
    if (image.isEmpty()) return nullptr;
    RefPtr<Texture> texture = makeRef<Texture>();
    texture->width_ = image.getWidth();
    texture->height_ = image.getHeight();
    texture->image_ = std::move(image);
    // The result can be ignored because image_ keeps the pixels, so bind can try the upload again.
    if (GLContext::isAvailable()) texture->upload();
    return texture;
}

RefPtr<Texture> Texture::createWithPixels(const uint8_t* rgba, int width, int height)
{
    if (!rgba || width <= 0 || height <= 0) return nullptr;
    Image image(width, height);
    // The caller's buffer must hold at least as many bytes as the new image, in tightly packed
    // rows.
    std::memcpy(image.getData(), rgba, image.getByteSize());
    return createWithImage(std::move(image));
}

RefPtr<Texture> Texture::createWithCoverage(int width, int height)
{
    if (width <= 0 || height <= 0) return nullptr;
    RefPtr<Texture> texture = makeRef<Texture>();
    texture->width_ = width;
    texture->height_ = height;
    texture->coverage_.assign(size_t(width) * size_t(height), 0);
    if (GLContext::isAvailable()) texture->upload();
    return texture;
}

Texture::~Texture()
{
    if (!hasCurrentName()) return;
    if (boundGeneration == generation_)
        for (unsigned& bound : boundName)
            if (bound == name_) bound = 0;
    glDeleteTextures(1, &name_);
}

Size Texture::getContentSize() const
{
    float scale = Director::getInstance()->getContentScaleFactor();
    // A zero or negative factor counts as 1, which avoids dividing by zero; with a factor of 2,
    // 512 pixels give 256 units.
    if (scale <= 0) scale = 1;
    return {float(width_) / scale, float(height_) / scale};
}

bool Texture::hasCurrentName() const
{
    return name_ != 0 && GLContext::isAvailable() && generation_ == GLContext::getGeneration();
}

void Texture::setTexParameters(const Parameters& parameters)
{
    if (parameters == parameters_) return;
    parameters_ = parameters;
    parametersDirty_ = true;
    bool repeats = parameters.wrapS == Wrap::REPEAT || parameters.wrapT == Wrap::REPEAT;
    if (repeats && GLContext::isAvailable() && !(isPowerOfTwo(width_) && isPowerOfTwo(height_)) &&
        !hasNpotSupport())
        diagnostic("texture %s is %dx%d: repeat wrap needs power-of-two sides on this GPU", path_.c_str(),
                   width_, height_);
}

void Texture::setAntiAliasTexParameters()
{
    Parameters p = parameters_;
    p.minFilter = p.magFilter = Filter::LINEAR;
    setTexParameters(p);
}

void Texture::setAliasTexParameters()
{
    Parameters p = parameters_;
    p.minFilter = p.magFilter = Filter::NEAREST;
    setTexParameters(p);
}

void Texture::updateSubImage(int x, int y, int w, int h, const uint8_t* rgba)
{
    assert(path_.empty() && "file textures keep no pixels to change");
    assert(x >= 0 && y >= 0 && w >= 0 && h >= 0 && x + w <= width_ && y + h <= height_);
    if (!rgba || w <= 0 || h <= 0 || x < 0 || y < 0 || x + w > width_ || y + h > height_ ||
        (image_.isEmpty() && coverage_.empty()))
        return;
    for (int row = 0; row < h; ++row) {
        const uint8_t* from = rgba + size_t(row) * size_t(w) * 4;
        if (!coverage_.empty()) {
            uint8_t* to = coverage_.data() + size_t(y + row) * size_t(width_) + size_t(x);
            for (int column = 0; column < w; ++column)
                to[column] = from[size_t(column) * 4 + 3];
        } else {
            std::memcpy(image_.getData() + (size_t(y + row) * size_t(width_) + size_t(x)) * 4, from,
                        size_t(w) * 4);
        }
    }
    if (!hasCurrentName()) return; // uploaded whole on first use
    checkGeneration();
    activate(0);
    bind(0);
    uploadPixels(false, x, y, w, h, rgba);
}

bool Texture::upload(Image* disposable) const
{
    if (!GLContext::isAvailable()) return false;
    Image decoded;
    const Image* source = disposable ? disposable : &image_;
    uint8_t* scratch = disposable ? disposable->getData() : nullptr;
    if (!coverage_.empty()) {
        // Made white for the upload only, and gone after it.
        decoded = Image(width_, height_, {255, 255, 255, 0});
        uint8_t* pixels = decoded.getData();
        for (size_t i = 0; i < coverage_.size(); ++i)
            pixels[i * 4 + 3] = coverage_[i];
        source = &decoded;
        scratch = pixels;
    } else if (source->isEmpty()) {
        std::string reason;
        if (path_.empty() || !decoded.load(path_, &reason)) {
            if (!uploadFailed_) diagnostic("%s", reason.c_str());
            uploadFailed_ = true;
            return false;
        }
        source = &decoded;
        scratch = decoded.getData();
    }
    name_ = 0;
    glGenTextures(1, &name_);
    generation_ = GLContext::getGeneration();
    checkGeneration();
    // Made on the active unit (the one bind() asked for, or the last one used).
    if (!activeUnitKnown) activate(0);
    boundName[activeUnit] = name_;
    glBindTexture(GL_TEXTURE_2D, name_);
    // Rows go up in the order the image holds them, so texture row 0 (v = 0) is the
    // top of the picture.
    uploadPixels(true, 0, 0, source->getWidth(), source->getHeight(), source->getData(), scratch);
    parametersDirty_ = true;
    applyParameters();
    return name_ != 0;
}

// Acts on the bound texture, so callers bind this one first.
void Texture::applyParameters() const
{
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, glFilter(parameters_.minFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, glFilter(parameters_.magFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, glWrap(parameters_.wrapS));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, glWrap(parameters_.wrapT));
    parametersDirty_ = false;
}

void Texture::prepare() const
{
    if (!GLContext::isAvailable() || uploadFailed_ || hasCurrentName()) return;
    checkGeneration();
    upload();
}

void Texture::bind(unsigned unit) const
{
    if (!GLContext::isAvailable() || unit >= UNITS) return;
    checkGeneration();
    const bool bound = hasCurrentName() && boundName[unit] == name_;
    // Nothing to do on a unit that holds it already, whichever unit is active.
    if (bound && !parametersDirty_) return;
    activate(unit);
    if (!hasCurrentName()) {
        if (uploadFailed_ || !upload()) return;
    }
    if (boundName[unit] != name_) {
        glBindTexture(GL_TEXTURE_2D, name_);
        boundName[unit] = name_;
    }
    if (parametersDirty_) applyParameters();
}

Color4B Texture::getKeptPixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    if (!coverage_.empty()) return {255, 255, 255, coverage_[size_t(y) * size_t(width_) + size_t(x)]};
    if (image_.isEmpty()) return {0, 0, 0, 0};
    return image_.getPixel(x, y);
}

unsigned Texture::getGLName() const
{
    return hasCurrentName() ? name_ : 0;
}

void Texture::invalidateBindingCache()
{
    std::fill(std::begin(boundName), std::end(boundName), 0u);
    activeUnitKnown = false;
}

} // namespace engine
