#pragma once

#include "engine/render/Font.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

#include <string>
#include <vector>

namespace engine {

enum class TextHAlignment : uint8_t { LEFT, CENTER, RIGHT };
enum class TextVAlignment : uint8_t { TOP, CENTER, BOTTOM };

// What a label's text is set in: a TrueType font file (an asset name such as
// "fonts/Title.ttf"), its size in points (design units) and an outline width
// in design units (0 for none).
struct TTFConfig {
    std::string fontFilePath;
    float fontSize = 12;
    float outlineSize = 0;
};

// A node showing UTF-8 text in a TrueType font: lines split at "\n", optionally wrapped
// into a text box, aligned left, centred or right and top, centre or bottom, with an
// optional outline and a drop shadow.
//
// Sizes: the font is opened at point size × the director's content scale factor pixels,
// so text is sharp on a big screen; everything the label reports is in design units
// (font pixels ÷ content scale). The content size is the text box when dimensions are
// set (a zero dimension follows the text), otherwise the laid-out text: the widest line
// by the lines' height, grown by the outline on every side. The anchor defaults to the
// centre. Empty text has a zero size.
//
// Drawing: every glyph is a quad of the shared glyph atlas, submitted with one
// Renderer::drawQuads call per atlas page, so labels sharing a page batch together.
// Layers, back to front: shadow (the outline quads, or the fill quads without an
// outline, offset and tinted), outline, fill. The displayed colour tints the fill (so
// setColor colours the text), the displayed opacity fades all three.
//
// The quads are rebuilt only when the text or its style changes: setString with the
// text already shown does nothing, and a colour or opacity change only rewrites vertex
// colours. Changing the text lays it out at once, so getContentSize is right straight
// after. Layout needs only SDL_ttf, not a GL context.
class Label : public Node {
public:
    // Empty, with no font: shows nothing until setTTFConfig succeeds.
    static RefPtr<Label> create();
    // Null (with a line on stderr) when the font cannot be loaded.
    static RefPtr<Label> createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                       Size dimensions = {}, TextHAlignment hAlignment = TextHAlignment::LEFT,
                                       TextVAlignment vAlignment = TextVAlignment::TOP);
    static RefPtr<Label> createWithTTF(const TTFConfig& config, const std::string& text,
                                       TextHAlignment hAlignment = TextHAlignment::LEFT,
                                       float maxLineWidth = 0);

    // Changes the font; false (keeping the old one, and with the reason on stderr or in
    // `error`) when the new one cannot be loaded.
    bool setTTFConfig(const TTFConfig& config, std::string* error = nullptr);
    const TTFConfig& getTTFConfig() const { return config_; }
    bool hasFont() const { return font_ != nullptr; }

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    // Characters (code points) and lines of the text.
    size_t getStringLength() const { return codepoints_.size(); }
    int getStringNumLines() const { return lineCount_; }

    // Fill colour of the text; white by default.
    void setTextColor(Color4B color);
    Color4B getTextColor() const { return textColor_; }

    // An outline `width` design units wide; width ≤ 0 removes it. Loads the outline
    // face at once; false when it cannot be loaded.
    bool enableOutline(Color4B color, float width);
    void disableOutline() { enableOutline(outlineColor_, 0); }
    bool isOutlineEnabled() const { return outlineFont_ != nullptr; }
    Color4B getOutlineColor() const { return outlineColor_; }
    float getOutlineSize() const { return config_.outlineSize; }

    // A hard shadow offset by `offset` design units (y up: (1, −1) is right and
    // below). Blur is not drawn; the argument exists so callers can state "none".
    void enableShadow(Color4B color = Color4B::BLACK, Size offset = {2, -2}, int blurRadius = 0);
    void disableShadow();
    bool isShadowEnabled() const { return shadowEnabled_; }
    Color4B getShadowColor() const { return shadowColor_; }
    Size getShadowOffset() const { return shadowOffset_; }

    void setHorizontalAlignment(TextHAlignment alignment);
    void setVerticalAlignment(TextVAlignment alignment);
    void setAlignment(TextHAlignment h) { setHorizontalAlignment(h); }
    void setAlignment(TextHAlignment h, TextVAlignment v);
    TextHAlignment getHorizontalAlignment() const { return hAlignment_; }
    TextVAlignment getVerticalAlignment() const { return vAlignment_; }

    // The text box in design units. A width > 0 wraps lines at spaces (or inside a word
    // longer than the box); a height > 0 fixes the height and the vertical alignment
    // places the text in it (text taller than the box overflows it). (0, 0) removes it.
    void setDimensions(float width, float height);
    Size getDimensions() const { return dimensions_; }
    void setWidth(float width) { setDimensions(width, dimensions_.height); }
    void setHeight(float height) { setDimensions(dimensions_.width, height); }
    // Wraps at this width without fixing the content width (0: no wrap).
    void setMaxLineWidth(float width);
    float getMaxLineWidth() const { return maxLineWidth_; }

    // Distance between baselines in design units; 0 restores the font's own.
    void setLineHeight(float height);
    float getLineHeight() const;

    void setBlendFunc(BlendFunc blend) { blend_ = blend; }
    BlendFunc getBlendFunc() const { return blend_; }

    void draw(Renderer& renderer, const AffineTransform& transform) override;

    // For tests and tools: the quads in the label's own space (y up, content box from
    // (0, 0)), shadow first, then outline, then fill; and how often the layout ran.
    const std::vector<Quad>& getQuads() const { return quads_; }
    size_t getFillQuadCount() const { return fillCount_; }
    unsigned getLayoutCount() const { return layoutCount_; }

    // Public for the create helpers; use create().
    Label();

protected:
    void onColorOrOpacityChanged() override { colorDirty_ = true; }

private:
    // A stretch of quads on one atlas page.
    struct Run {
        size_t first = 0;
        size_t count = 0;
        int page = 0;
    };
    struct Line {
        size_t begin = 0, end = 0; // code point range, without the breaking space or "\n"
        int width = 0;             // pixels
    };

    float scale() const;
    void updateLayout();
    void breakLines(int wrapWidth);
    int measure(size_t begin, size_t end);
    void buildQuads();
    void appendLayer(Font& font, int layer);
    void updateColors();

    TTFConfig config_;
    RefPtr<Font> font_;
    RefPtr<Font> outlineFont_;
    float loadedScale_ = 0;

    std::string text_;
    std::u32string codepoints_;
    Color4B textColor_ = Color4B::WHITE;
    Color4B outlineColor_ = Color4B::BLACK;
    bool shadowEnabled_ = false;
    Color4B shadowColor_ = Color4B::BLACK;
    Size shadowOffset_{2, -2};
    TextHAlignment hAlignment_ = TextHAlignment::LEFT;
    TextVAlignment vAlignment_ = TextVAlignment::TOP;
    Size dimensions_;
    float maxLineWidth_ = 0;
    float lineHeight_ = 0;
    BlendFunc blend_ = BlendFunc::NORMAL;

    // Layout, pixels.
    std::vector<Line> lines_;
    std::vector<Vec2> pens_; // per code point: pen on the baseline, label space, pixels
    int lineCount_ = 0;

    std::vector<Quad> quads_;
    std::vector<Run> runs_;
    size_t shadowCount_ = 0, outlineCount_ = 0, fillCount_ = 0;
    bool colorDirty_ = true;
    unsigned layoutCount_ = 0;
};

} // namespace engine
