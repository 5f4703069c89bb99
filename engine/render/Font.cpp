#include "engine/render/Font.h"

#include "engine/base/Diagnostics.h"
#include "engine/io/Files.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <sys/stat.h>
#include <tuple>

namespace engine {

namespace {

using FontKey = std::tuple<std::string, int, int>;

// The map is built on the first call, and its RefPtrs keep each registered font alive even when no
// label holds it.
std::map<FontKey, RefPtr<Font>>& registry()
{
    static std::map<FontKey, RefPtr<Font>> fonts;
    return fonts;
}

// stat() follows symbolic links, so a link to a regular file passes while a directory does not.
bool isRegularFile(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The tallest line and the largest glyph box a face may make at a size, in pixels: real faces
// stay within about one and a half times their size.
int largestBox(int pixelSize, int outline)
{
    return 4 * pixelSize + 2 * outline + 4;
}

void report(const std::string& reason, std::string* error)
{
    if (error)
        *error = reason;
    else
        diagnostic("%s", reason.c_str());
}

} // namespace

// The search path is tried before the absolute-path fallback, and an empty result means not found.
std::string Font::resolvePath(const std::string& file)
{
    if (file.empty()) return "";
    std::string found = Files::getInstance().fullPath(file);
    if (!found.empty()) return found;
    // Absolute paths never come from the game's data; tools and tests use them.
    if (file.front() == '/' && isRegularFile(file)) return file;
    return "";
}

RefPtr<Font> Font::get(const std::string& file, int pixelSize, int outlinePixels, std::string* error)
{
    // Clamping comes before the key is built, so equivalent requests share one font: size 0 with
    // outline -3 becomes size 1 with outline 0.
    pixelSize = std::max(pixelSize, 1);
    outlinePixels = std::max(outlinePixels, 0);
    std::string path = resolvePath(file);
    if (path.empty()) {
        report("font \"" + file + "\" not found in " + Files::getInstance().searchDirectory(), error);
        return nullptr;
    }
    // The key holds the resolved path, so two names that lead to the same path share one entry.
    FontKey key{path, pixelSize, outlinePixels};
    auto& fonts = registry();
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;

    // The recursion is one level deep, because the inner call asks for outline 0. That call has
    // already reported its failure, so only null is passed on here.
    RefPtr<Font> fill;
    if (outlinePixels > 0) {
        fill = get(file, pixelSize, 0, error);
        if (!fill) return nullptr;
    }
    RefPtr<Font> font = makeRef<Font>();
    std::string reason;
    // A font that fails to open is never registered, so a later request tries the file again.
    if (!font->open(path, pixelSize, outlinePixels, reason)) {
        report(reason, error);
        return nullptr;
    }
    // The fill has to be in place before the first glyph is rasterised, because glyphs are cached
    // with the placement they got then.
    font->fill_ = fill;
    fonts.emplace(key, font);
    return font;
}

void Font::releaseAll()
{
    registry().clear();
    GlyphAtlas::getInstance().clear();
}

bool Font::open(const std::string& path, int pixelSize, int outline, std::string& error)
{
    if (!TTF_WasInit() && TTF_Init() != 0) {
        error = std::string("SDL_ttf cannot start: ") + TTF_GetError();
        return false;
    }
    font_ = TTF_OpenFont(path.c_str(), pixelSize);
    if (!font_) {
        error = "font \"" + path + "\" cannot be read: " + TTF_GetError();
        return false;
    }
    path_ = path;
    pixelSize_ = pixelSize;
    outline_ = outline;
    // Metrics of the fill face: layout never depends on the outline.
    ascent_ = TTF_FontAscent(font_);
    descent_ = TTF_FontDescent(font_);
    height_ = TTF_FontHeight(font_);
    lineSkip_ = TTF_FontLineSkip(font_);
    // A broken face (a units-per-em of a few, say) blows every glyph up into a picture of
    // millions of pixels, rendered and scanned one after another: refused from its lines.
    if (height_ > largestBox(pixelSize, 0)) {
        error = "font \"" + path + "\" makes lines " + std::to_string(height_) + " pixels high at " +
                std::to_string(pixelSize) + " pixels: not a usable face";
        TTF_CloseFont(font_);
        font_ = nullptr;
        return false;
    }
    if (outline > 0) TTF_SetFontOutline(font_, outline);
    return true;
}

Font::~Font()
{
    // Fonts in the registry can outlive SDL_ttf at exit, and a face must not be closed once the
    // library has shut down.
    if (font_ && TTF_WasInit()) TTF_CloseFont(font_);
}

bool Font::isProvided(char32_t c) const
{
    return TTF_GlyphIsProvided32(font_, Uint32(c)) != 0;
}

int Font::getKerning(char32_t previous, char32_t c) const
{
    // Both passes ask the fill face, so an outline string advances exactly like the fill string
    // above it.
    const Font* face = fill_ ? fill_.get() : this;
    return TTF_GetFontKerningSizeGlyphs32(face->font_, Uint32(previous), Uint32(c));
}

const Font::Glyph& Font::getGlyph(char32_t c)
{
    auto it = glyphs_.find(c);
    if (it != glyphs_.end()) return it->second;
    // Failed renders are stored too, so a character without a bitmap is not tried again. Rehashing
    // an unordered_map leaves references to its elements valid.
    return glyphs_.emplace(c, rasterise(c)).first->second;
}

Font::Glyph Font::rasterise(char32_t c)
{
    Glyph glyph;
    glyph.provided = isProvided(c);

    // The fill face decides advance and placement, so both passes line up.
    const Glyph* fillGlyph = fill_ ? &fill_->getGlyph(c) : nullptr;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (fillGlyph) {
        glyph.advance = fillGlyph->advance;
    } else if (TTF_GlyphMetrics32(font_, Uint32(c), &minX, &maxX, &minY, &maxY, &advance) == 0) {
        glyph.advance = float(advance);
    }

    // A glyph far larger than its face's size is a broken outline: left blank rather than
    // rendered into a huge picture.
    int boxMinX = 0, boxMaxX = 0, boxMinY = 0, boxMaxY = 0, boxAdvance = 0;
    const int largest = largestBox(pixelSize_, outline_);
    if (TTF_GlyphMetrics32(font_, Uint32(c), &boxMinX, &boxMaxX, &boxMinY, &boxMaxY, &boxAdvance) == 0 &&
        (int64_t(boxMaxX) - boxMinX > largest || int64_t(boxMaxY) - boxMinY > largest ||
         boxAdvance > largest))
        return glyph;

    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font_, Uint32(c), SDL_Color{255, 255, 255, 255});
    if (!rendered) return glyph;
    // Whatever made it (an advance or a bearing the metrics did not show), a picture that large
    // is not scanned.
    if (int64_t(rendered->w) * rendered->h > int64_t(largest) * largest) {
        SDL_FreeSurface(rendered);
        return glyph;
    }
    SDL_Surface* surface = rendered;
    if (rendered->format->format != SDL_PIXELFORMAT_ARGB8888) {
        surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(rendered);
        if (!surface) return glyph;
    }

    // Trim to the inked pixels: blanks take no atlas space and the boxes stay tight.
    SDL_LockSurface(surface);
    auto alphaAt = [&](int x, int y) {
        auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        return Uint8(row[x] >> 24);
    };
    int left = surface->w, right = -1, top = surface->h, bottom = -1;
    for (int y = 0; y < surface->h; ++y)
        for (int x = 0; x < surface->w; ++x)
            if (alphaAt(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right >= 0) {
        int w = right - left + 1, h = bottom - top + 1;
        scratch_.resize(size_t(w) * size_t(h) * 4);
        uint8_t* out = scratch_.data();
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x) {
                *out++ = 255;
                *out++ = 255;
                *out++ = 255;
                *out++ = alphaAt(x, y);
            }
        GlyphAtlas& atlas = GlyphAtlas::getInstance();
        if (atlas.add(scratch_.data(), w, h, w * 4, glyph.slot)) {
            if (fillGlyph && fillGlyph->hasBitmap()) {
                // The outline is the fill grown on every side: centre it on the fill.
                glyph.left = fillGlyph->left - (w - fillGlyph->slot.width) / 2;
                glyph.top = fillGlyph->top + (h - fillGlyph->slot.height) / 2;
            } else {
                // A rendered glyph starts at the pen, or at its own left edge when that
                // lies left of the pen; its baseline is the face's ascent below the top.
                int penX = std::max(0, -minX);
                if (fillGlyph) {
                    int fillMinX = 0, dummy = 0;
                    TTF_GlyphMetrics32(fill_->font_, Uint32(c), &fillMinX, &dummy, &dummy, &dummy, &dummy);
                    penX = std::max(0, -fillMinX) + outline_;
                }
                glyph.left = left - penX;
                glyph.top = TTF_FontAscent(font_) - top;
            }
            float page = float(atlas.getPageSize());
            glyph.u0 = float(glyph.slot.x) / page;
            glyph.v0 = float(glyph.slot.y) / page;
            glyph.u1 = float(glyph.slot.x + w) / page;
            glyph.v1 = float(glyph.slot.y + h) / page;
        }
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    return glyph;
}

void Font::decodeUtf8(const std::string& text, std::u32string& out)
{
    out.clear();
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    size_t n = text.size(), i = 0;
    while (i < n) {
        unsigned char b = s[i];
        char32_t cp = 0;
        size_t length = 0;
        char32_t least = 0;
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        }
        // The lead byte gives the length and the first bits, and least is the smallest value that
        // needs that length. C0 80 decodes to 0, below 0x80, and is rejected.
        if ((b & 0xE0) == 0xC0) {
            cp = b & 0x1F;
            length = 2;
            least = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            cp = b & 0x0F;
            length = 3;
            least = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            cp = b & 0x07;
            length = 4;
            least = 0x10000;
        }
        // A length of 0 marks a byte that cannot start a character. The second test keeps a
        // sequence cut off by the end of the text from reading past it.
        bool ok = length > 0 && i + length <= n;
        for (size_t k = 1; ok && k < length; ++k) {
            if ((s[i + k] & 0xC0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        // Overlong forms, surrogates and values past Unicode are not characters.
        if (ok && (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        if (ok) {
            out.push_back(cp);
            i += length;
        } else {
            // Only one byte is skipped, so the following ones are tried as lead bytes: E2 82 41
            // gives U+FFFD, U+FFFD and then A.
            out.push_back(0xFFFD);
            ++i;
        }
    }
}

} // namespace engine
