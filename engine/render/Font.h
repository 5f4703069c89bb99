#pragma once

#include "engine/base/Ref.h"
#include "engine/render/GlyphAtlas.h"

#include <string>
#include <unordered_map>

struct _TTF_Font;

namespace engine {

// One TrueType face at one pixel size and one outline width, with the glyphs it has
// rasterised so far. A font of outline width 0 gives the glyphs' fill; a font of
// outline width w > 0 gives the outline pass: each glyph grown by w pixels on every
// side, positioned over the fill glyph of the same face and size, so a label draws the
// outline pass under the fill pass.
//
// Glyphs are rasterised on first use with SDL_ttf (white, blended, trimmed to their
// inked pixels) into the shared GlyphAtlas; after that a glyph is a hash lookup. Only
// SDL_ttf is needed, no video: layout works without a GL context.
//
// Units are pixels of the font: x to the right, y up from the baseline. Labels load
// fonts at point size × content scale, so a font's pixels are screen pixels.
//
// Fonts are shared: get() returns the same font for the same file, size and outline,
// and keeps every font it opened for the life of the process (a game uses a handful).
class Font : public Ref {
public:
    struct Glyph {
        // Horizontal pen advance of the fill glyph (the outline does not widen text).
        float advance = 0;
        // False when the face has no glyph for the character (a box or blank is drawn).
        bool provided = false;
        // The inked bitmap, if any: atlas slot (page -1 for blanks such as space),
        // its top-left corner relative to the pen on the baseline, and its texture
        // coordinates in the page (0 at the top-left).
        GlyphAtlas::Slot slot;
        int left = 0;
        int top = 0;
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;

        bool hasBitmap() const { return slot.page >= 0; }
    };

    // The font of that file at that pixel size and outline width. The file is an
    // asset name found through the search path (Files) or, for tools and tests, an
    // absolute path of an existing file. Null, with the reason in `error` (and on
    // stderr when `error` is null), when the file is missing or not a font, or when its
    // lines come out more than four times taller than the size (a broken face). A glyph
    // whose box or advance is that much larger than the size is left blank.
    static RefPtr<Font> get(const std::string& file, int pixelSize, int outlinePixels = 0,
                            std::string* error = nullptr);
    // Lets go of every font get() has kept and of the shared atlas's pages, so that a file
    // opened again afterwards is read anew. For a program that opens face after face under
    // one name (the font fuzzer), once no label holds a font any more.
    static void releaseAll();
    // The path get() would open for that name, or "" when there is none.
    static std::string resolvePath(const std::string& file);

    ~Font() override;

    // The glyph of a character, rasterised now if it was not yet. The reference stays
    // valid for the font's life.
    const Glyph& getGlyph(char32_t c);
    bool isProvided(char32_t c) const;
    // Extra advance between two characters, pixels (usually ≤ 0).
    int getKerning(char32_t previous, char32_t c) const;

    // Of the fill face: baseline to top, baseline to bottom (negative), their
    // distance, and the recommended distance between baselines.
    int getAscent() const { return ascent_; }
    int getDescent() const { return descent_; }
    int getHeight() const { return height_; }
    int getLineSkip() const { return lineSkip_; }

    int getPixelSize() const { return pixelSize_; }
    int getOutline() const { return outline_; }
    const std::string& getPath() const { return path_; }
    size_t getGlyphCount() const { return glyphs_.size(); }

    // Decodes UTF-8 into code points; a malformed sequence becomes U+FFFD and decoding
    // goes on with the next byte.
    static void decodeUtf8(const std::string& text, std::u32string& out);

    // Public for makeRef; use get().
    Font() = default;

private:
    bool open(const std::string& path, int pixelSize, int outline, std::string& error);
    Glyph rasterise(char32_t c);

    _TTF_Font* font_ = nullptr;
    RefPtr<Font> fill_; // the fill face of an outline font
    std::string path_;
    int pixelSize_ = 0;
    int outline_ = 0;
    int ascent_ = 0, descent_ = 0, height_ = 0, lineSkip_ = 0;
    std::unordered_map<char32_t, Glyph> glyphs_;
    std::vector<uint8_t> scratch_;
};

} // namespace engine
