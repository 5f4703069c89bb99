/*
 * Turns a string into textured quads and draws them. A change to the text, font or alignment runs
 * updateLayout(), which breaks lines, records a pen position for each character and calls
 * buildQuads(); a shadow change needs only buildQuads(), and a colour change only sets colorDirty_
 * for the next draw(). Layout works in whole font pixels, and sizes and quads are divided by
 * loadedScale_ to get back to the label's own units.
 */
#include "engine/render/Label.h"

#include "engine/render/GlyphAtlas.h"
#include "engine/scene/Director.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

uint8_t mul(uint8_t a, uint8_t b)
{
    // Adding 127 rounds to the nearest value, and 255 acts as exactly one: 128 * 128 gives 16511 /
    // 255 = 64.
    return uint8_t((unsigned(a) * unsigned(b) + 127) / 255);
}

Color4B tinted(Color4B c, Color3B tint, uint8_t opacity)
{
    // The tint touches only the colour channels; opacity scales only alpha.
    return {mul(c.r, tint.r), mul(c.g, tint.g), mul(c.b, tint.b), mul(c.a, opacity)};
}

void paint(std::vector<Quad>& quads, size_t first, size_t count, Color4B color)
{
    for (size_t i = first; i < first + count; ++i) {
        Quad& q = quads[i];
        q.tl.color = q.bl.color = q.tr.color = q.br.color = color;
    }
}

} // namespace

RefPtr<Label> Label::create()
{
    return createWith<Label>();
}

Label::Label()
{
    setAnchorPoint({0.5f, 0.5f});
}

// Fields are set directly and the text is decoded before setTTFConfig(), so the one layout it runs
// already sees everything. The result is null when the font cannot be had.
RefPtr<Label> Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                   Size dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    RefPtr<Label> label = create();
    if (!label) return nullptr;
    label->hAlignment_ = hAlignment;
    label->vAlignment_ = vAlignment;
    label->dimensions_ = dimensions;
    label->text_ = text;
    Font::decodeUtf8(text, label->codepoints_);
    TTFConfig config;
    config.fontFilePath = fontFile;
    config.fontSize = fontSize;
    if (!label->setTTFConfig(config)) return nullptr;
    return label;
}

RefPtr<Label> Label::createWithTTF(const TTFConfig& config, const std::string& text,
                                   TextHAlignment hAlignment, float maxLineWidth)
{
    RefPtr<Label> label = create();
    if (!label) return nullptr;
    label->hAlignment_ = hAlignment;
    label->maxLineWidth_ = std::max(0.f, maxLineWidth);
    label->text_ = text;
    Font::decodeUtf8(text, label->codepoints_);
    if (!label->setTTFConfig(config)) return nullptr;
    return label;
}

// Falls back to 1 for a factor of zero or less, because the layout divides by this value.
float Label::scale() const
{
    float s = Director::getInstance()->getContentScaleFactor();
    return s > 0 ? s : 1.f;
}

// Both fonts are fetched into locals first. If either fails, the label keeps its old fonts, config
// and layout.
bool Label::setTTFConfig(const TTFConfig& config, std::string* error)
{
    float s = scale();
    // A size of 24 at scale 1.5 asks for a 36-pixel font; tiny sizes are held at 1 pixel.
    int pixels = std::max(1, int(std::lround(config.fontSize * s)));
    RefPtr<Font> font = Font::get(config.fontFilePath, pixels, 0, error);
    if (!font) return false;
    RefPtr<Font> outline;
    if (config.outlineSize > 0) {
        // At least 1, since a thin outline rounded to 0 would ask for the plain font.
        int outlinePixels = std::max(1, int(std::lround(config.outlineSize * s)));
        outline = Font::get(config.fontFilePath, pixels, outlinePixels, error);
        if (!outline) return false;
    }
    config_ = config;
    config_.outlineSize = std::max(0.f, config.outlineSize);
    font_ = font;
    outlineFont_ = outline;
    // Remembered with the fonts, so the layout keeps dividing by the scale they were made for even
    // if the director's factor changes later.
    loadedScale_ = s;
    updateLayout();
    return true;
}

void Label::setString(const std::string& text)
{
    if (text == text_) return;
    text_ = text;
    Font::decodeUtf8(text_, codepoints_);
    updateLayout();
}

void Label::setTextColor(Color4B color)
{
    textColor_ = color;
    colorDirty_ = true;
}

// A new colour needs only a repaint, but a new width needs another outline font. When that font
// fails the result is false: the colour has changed and the width has not.
bool Label::enableOutline(Color4B color, float width)
{
    outlineColor_ = color;
    colorDirty_ = true;
    width = std::max(0.f, width);
    if (width == config_.outlineSize) return true;
    TTFConfig config = config_;
    config.outlineSize = width;
    // With no font yet the width is just stored in config_.
    if (!font_) {
        config_ = config;
        return true;
    }
    return setTTFConfig(config);
}

void Label::enableShadow(Color4B color, Size offset, int)
{
    shadowColor_ = color;
    // The quads are rebuilt only when the shadow is new or has moved; otherwise a repaint is
    // enough. Line breaks and content size do not depend on the shadow, so no layout is run.
    bool rebuild = !shadowEnabled_ || !(offset == shadowOffset_);
    shadowEnabled_ = true;
    shadowOffset_ = offset;
    colorDirty_ = true;
    if (rebuild) buildQuads();
}

void Label::disableShadow()
{
    if (!shadowEnabled_) return;
    shadowEnabled_ = false;
    buildQuads();
}

void Label::setHorizontalAlignment(TextHAlignment alignment)
{
    if (alignment == hAlignment_) return;
    hAlignment_ = alignment;
    updateLayout();
}

void Label::setVerticalAlignment(TextVAlignment alignment)
{
    if (alignment == vAlignment_) return;
    vAlignment_ = alignment;
    updateLayout();
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v)
{
    if (h == hAlignment_ && v == vAlignment_) return;
    hAlignment_ = h;
    vAlignment_ = v;
    updateLayout();
}

void Label::setDimensions(float width, float height)
{
    Size d{std::max(0.f, width), std::max(0.f, height)};
    if (d == dimensions_) return;
    dimensions_ = d;
    updateLayout();
}

void Label::setMaxLineWidth(float width)
{
    width = std::max(0.f, width);
    if (width == maxLineWidth_) return;
    maxLineWidth_ = width;
    updateLayout();
}

void Label::setLineHeight(float height)
{
    height = std::max(0.f, height);
    if (height == lineHeight_) return;
    lineHeight_ = height;
    updateLayout();
}

float Label::getLineHeight() const
{
    if (lineHeight_ > 0) return lineHeight_;
    // The font's line skip is in pixels and is brought back to label units; without a font the
    // answer is 0.
    return font_ ? float(font_->getLineSkip()) / loadedScale_ : 0.f;
}

// --- layout -------------------------------------------------------------------

int Label::measure(size_t begin, size_t end)
{
    int x = 0;
    char32_t previous = 0;
    for (size_t k = begin; k < end; ++k) {
        char32_t c = codepoints_[k];
        if (previous) x += font_->getKerning(previous, c);
        x += int(font_->getGlyph(c).advance);
        previous = c;
    }
    return x;
}

// Fills lines_ with half-open ranges of codepoints_. A wrapWidth of 0 or less breaks only at
// newlines.
void Label::breakLines(int wrapWidth)
{
    lines_.clear();
    size_t n = codepoints_.size();
    if (n == 0) return;
    size_t hardBegin = 0;
    // Running to i == n treats the end of the text as a final newline, so "a\n" gives two lines,
    // the second one empty.
    for (size_t i = 0; i <= n; ++i) {
        if (i < n && codepoints_[i] != U'\n') continue;
        size_t end = i;
        // Drops the carriage return of a CRLF line end.
        if (end > hardBegin && codepoints_[end - 1] == U'\r') --end;
        size_t start = hardBegin;
        if (wrapWidth <= 0) {
            lines_.push_back({start, end, 0});
        } else {
            // Greedy: as many words as fit; a word wider than the box is cut where it
            // overflows. Spaces at a break hang outside the box and are dropped.
            do {
                int x = 0;
                char32_t previous = 0;
                size_t k = start, lastSpace = SIZE_MAX;
                for (; k < end; ++k) {
                    char32_t c = codepoints_[k];
                    int advance =
                        int(font_->getGlyph(c).advance) + (previous ? font_->getKerning(previous, c) : 0);
                    // The test k > start lets at least one character onto each line, so the loop
                    // moves on even when a single glyph is wider than the box. A space never
                    // forces a break.
                    if (c != U' ' && k > start && x + advance > wrapWidth) break;
                    if (c == U' ') lastSpace = k;
                    x += advance;
                    previous = c;
                }
                if (k == end) {
                    lines_.push_back({start, end, 0});
                    break;
                }
                size_t lineEnd = k, next = k;
                // With glyphs 10 wide, no kerning and a wrap of 35, "ab cd" overflows at c (40).
                // The line ends at the space, index 2, and the next starts at 3. A space at the
                // very start does not count, as breaking there would give an empty line.
                if (lastSpace != SIZE_MAX && lastSpace > start) {
                    lineEnd = lastSpace;
                    next = lastSpace;
                }
                while (next < end && codepoints_[next] == U' ')
                    ++next;
                lines_.push_back({start, lineEnd, 0});
                start = next;
            } while (start < end);
        }
        hardBegin = i + 1;
    }
    // Measured afresh, because a line cut back to a space is shorter than the width reached in the
    // loop.
    for (Line& line : lines_)
        line.width = measure(line.begin, line.end);
}

// Recomputes everything that depends on text, font or box. Without a font it leaves no quads and
// an empty content size.
void Label::updateLayout()
{
    ++layoutCount_;
    lines_.clear();
    lineCount_ = 0;
    if (!font_) {
        quads_.clear();
        runs_.clear();
        shadowCount_ = outlineCount_ = fillCount_ = 0;
        setContentSize({});
        return;
    }
    const float s = loadedScale_;
    const int pad = outlineFont_ ? outlineFont_->getOutline() : 0;
    const int boxWidth = int(std::lround(dimensions_.width * s));
    const int boxHeight = int(std::lround(dimensions_.height * s));
    int wrap = 0;
    // A box width takes precedence over maxLineWidth_ and loses the outline's padding on both
    // sides. The minimum of 1 matters because 0 would turn wrapping off.
    if (boxWidth > 0)
        wrap = std::max(1, boxWidth - 2 * pad);
    else if (maxLineWidth_ > 0)
        wrap = std::max(1, int(std::lround(maxLineWidth_ * s)));
    breakLines(wrap);
    lineCount_ = int(lines_.size());

    const int step = lineHeight_ > 0 ? int(std::lround(lineHeight_ * s)) : font_->getLineSkip();
    int textWidth = 0;
    for (const Line& line : lines_)
        textWidth = std::max(textWidth, line.width);
    // The last line counts with the font's height and the others with the step: three lines at
    // step 30 and height 28 make 88.
    const int textHeight = lineCount_ > 0 ? (lineCount_ - 1) * step + font_->getHeight() : 0;
    const bool empty = lineCount_ == 0;
    // Without a box the label shrinks to its text plus padding, and empty text gets no padding at
    // all.
    const int width = boxWidth > 0 ? boxWidth : (empty ? 0 : textWidth + 2 * pad);
    const int height = boxHeight > 0 ? boxHeight : (empty ? 0 : textHeight + 2 * pad);
    const int innerWidth = width - 2 * pad, innerHeight = height - 2 * pad;

    // This goes negative when the text is taller than the box: centred text then sticks out at
    // both ends, bottom-aligned text at the top.
    int top = 0;
    if (vAlignment_ == TextVAlignment::CENTER)
        top = (innerHeight - textHeight) / 2;
    else if (vAlignment_ == TextVAlignment::BOTTOM)
        top = innerHeight - textHeight;

    // Indexed like codepoints_, not by glyph drawn. Newlines and spaces dropped at a break keep
    // stale entries, which appendLayer() does not read because it walks the same line ranges.
    pens_.resize(codepoints_.size());
    for (size_t i = 0; i < lines_.size(); ++i) {
        const Line& line = lines_[i];
        int x = pad;
        if (hAlignment_ == TextHAlignment::CENTER)
            x += (innerWidth - line.width) / 2;
        else if (hAlignment_ == TextHAlignment::RIGHT)
            x += innerWidth - line.width;
        // y up inside the label: the baseline sits the ascent below the line's top.
        int baseline = height - (pad + top + int(i) * step + font_->getAscent());
        char32_t previous = 0;
        for (size_t k = line.begin; k < line.end; ++k) {
            char32_t c = codepoints_[k];
            // Kerning goes in before the pen is recorded, in the same order as measure(), so the
            // drawn line matches the width it was aligned by.
            if (previous) x += font_->getKerning(previous, c);
            pens_[k] = Vec2(float(x), float(baseline));
            x += int(font_->getGlyph(c).advance);
            previous = c;
        }
    }
    setContentSize({float(width) / s, float(height) / s});
    buildQuads();
}

// Appends one quad for each visible glyph, using the pens laid out with the fill font. An outline
// glyph lines up through its own left and top offsets. Only layer 0, the shadow, is shifted.
void Label::appendLayer(Font& font, int layer)
{
    const float s = loadedScale_;
    const Vec2 shift = layer == 0 ? Vec2(shadowOffset_.width, shadowOffset_.height) : Vec2();
    for (const Line& line : lines_) {
        for (size_t k = line.begin; k < line.end; ++k) {
            const Font::Glyph& g = font.getGlyph(codepoints_[k]);
            // A glyph without a bitmap adds no quad; its advance is already in the later pens.
            if (!g.hasBitmap()) continue;
            // A pen at 10 with left 2 and scale 2 puts the edge at 6, before any shift.
            float x0 = (pens_[k].x + float(g.left)) / s + shift.x;
            float y1 = (pens_[k].y + float(g.top)) / s + shift.y;
            float x1 = x0 + float(g.slot.width) / s;
            float y0 = y1 - float(g.slot.height) / s;
            Quad q;
            // Colours stay at their default here and are filled in by updateColors(). v0 belongs
            // to the upper edge, as atlas rows count from the top.
            q.tl = {{x0, y1}, {}, {g.u0, g.v0}};
            q.bl = {{x0, y0}, {}, {g.u0, g.v1}};
            q.tr = {{x1, y1}, {}, {g.u1, g.v0}};
            q.br = {{x1, y0}, {}, {g.u1, g.v1}};
            // A run is a stretch of consecutive quads on one page, so pages 0, 0, 1, 0 make three
            // runs. Quads are not regrouped by page, which keeps the layers in order, and a run
            // may carry on from one layer into the next.
            if (runs_.empty() || runs_.back().page != g.slot.page)
                runs_.push_back({quads_.size(), 0, g.slot.page});
            quads_.push_back(q);
            ++runs_.back().count;
        }
    }
}

// Layers go in from back to front: shadow, outline, fill. The three counts mark where each one
// lies in quads_, and updateColors() depends on that order.
void Label::buildQuads()
{
    quads_.clear();
    runs_.clear();
    shadowCount_ = outlineCount_ = fillCount_ = 0;
    if (!font_ || lines_.empty()) return;
    if (shadowEnabled_) {
        // With an outline the shadow uses the outlined glyphs, so it has the full shape of the
        // text.
        appendLayer(outlineFont_ ? *outlineFont_ : *font_, 0);
        shadowCount_ = quads_.size();
    }
    if (outlineFont_) {
        appendLayer(*outlineFont_, 1);
        outlineCount_ = quads_.size() - shadowCount_;
    }
    appendLayer(*font_, 2);
    fillCount_ = quads_.size() - shadowCount_ - outlineCount_;
    // Fresh quads carry no colours yet, so they must be painted before they are drawn.
    colorDirty_ = true;
}

// The node's displayed colour tints the fill alone, while its opacity fades all three layers. A
// shadow alpha of 128 at opacity 128 ends up as 64.
void Label::updateColors()
{
    const uint8_t opacity = getDisplayedOpacity();
    paint(quads_, 0, shadowCount_, tinted(shadowColor_, Color3B::WHITE, opacity));
    paint(quads_, shadowCount_, outlineCount_, tinted(outlineColor_, Color3B::WHITE, opacity));
    paint(quads_, shadowCount_ + outlineCount_, fillCount_, tinted(textColor_, getDisplayedColor(), opacity));
    colorDirty_ = false;
}

void Label::draw(Renderer& renderer, const AffineTransform& transform)
{
    if (quads_.empty()) return;
    if (colorDirty_) updateColors();
    // An unturned, unscaled label is moved onto the pixel grid: glyph texels then land
    // on screen pixels one to one instead of being smeared across two.
    AffineTransform placed = transform;
    if (placed.a == 1 && placed.d == 1 && placed.b == 0 && placed.c == 0) {
        float pixels = Director::getInstance()->getViewScale();
        if (pixels > 0) {
            // Rounded in screen pixels and then scaled back: at a view scale of 2, 10.3 becomes 21
            // / 2 = 10.5.
            placed.tx = std::round(placed.tx * pixels) / pixels;
            placed.ty = std::round(placed.ty * pixels) / pixels;
        }
    }
    GlyphAtlas& atlas = GlyphAtlas::getInstance();
    // Runs are submitted in the order they were built, which keeps the fill on top. Pages are
    // looked up by index at each draw, and the indices stay valid because the atlas only appends
    // pages.
    for (const Run& run : runs_)
        renderer.drawQuadsTransformed(atlas.getPage(size_t(run.page)), blend_, &quads_[run.first], run.count,
                                      placed);
}

} // namespace engine
