/*
 * Checks how Label lays out text and turns it into glyph quads: size, lines, alignment, wrapping,
 * outline and shadow, batching and the rendered picture. Most tests make a label from one
 * installed font, change it, and compare its content size and quads with the metrics of the same
 * Font at the same size. The quads lie in draw order, shadow, outline, then fill, and the helpers
 * count back from the end to find the fill. The fixture fixes the Director's content scale factor,
 * which all labels share, so that one design unit is one pixel unless a test changes it.
 */
#include "engine/render/Label.h"

#include "engine/render/GlyphAtlas.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/scene/Director.h"
#include "support/GLTestContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The base face of the game's font; Debian's fonts-comic-neue (tools/install-deps.sh).
const std::string FONT = "/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf";

// The limits start inverted, so the first quad replaces all four. With no quads they stay that way
// and width() and height() are negative.
struct Box {
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    float width() const { return maxX - minX; }
    float height() const { return maxY - minY; }
};

// Takes left and top from tl and right and bottom from br, which is enough for upright quads. Y
// grows upwards, so tl holds the larger y.
Box boundsOf(const Quad* quads, size_t count)
{
    Box b;
    for (size_t i = 0; i < count; ++i) {
        b.minX = std::min(b.minX, quads[i].tl.pos.x);
        b.maxX = std::max(b.maxX, quads[i].br.pos.x);
        b.minY = std::min(b.minY, quads[i].br.pos.y);
        b.maxY = std::max(b.maxY, quads[i].tl.pos.y);
    }
    return b;
}

// The fill is the last layer, so its first quad is the total less the fill count: "Hi" with shadow
// and outline has 6 quads and the fill starts at 6 - 2 = 4. The pointer leads into the label's own
// quads, so fetch it again after a change that lays the text out anew.
const Quad* fillQuads(const Label& label)
{
    return label.getQuads().data() + label.getQuads().size() - label.getFillQuadCount();
}

Box fillBounds(const Label& label)
{
    return boundsOf(fillQuads(label), label.getFillQuadCount());
}

// The Director is one shared object, so its scale factor would leak from test to test. SetUp()
// keeps the old value and sets 1, and TearDown() puts the old one back, also after a test that set
// 2 or stopped at a failed assertion.
class LabelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_ = Director::getInstance()->getContentScaleFactor();
        Director::getInstance()->setContentScaleFactor(1);
    }
    void TearDown() override { Director::getInstance()->setContentScaleFactor(saved_); }

    // A failed creation is reported here but does not end the test, so callers assert the pointer
    // before using it.
    static RefPtr<Label> make(const std::string& text, float size = 30)
    {
        RefPtr<Label> label = Label::createWithTTF(text, FONT, size);
        EXPECT_TRUE(label) << "font " << FONT;
        return label;
    }

    float saved_ = 1;
};

TEST_F(LabelTest, content_size_follows_the_text)
{
    RefPtr<Label> label = make("A");
    ASSERT_TRUE(label);
    RefPtr<Font> font = Font::get(FONT, 30);
    ASSERT_TRUE(font);
    Size one = label->getContentSize();
    EXPECT_FLOAT_EQ(one.height, float(font->getHeight()));
    EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 0.5f));

    label->setString("AAA");
    Size three = label->getContentSize();
    EXPECT_NEAR(three.width, 3 * one.width, 2);
    EXPECT_FLOAT_EQ(three.height, one.height);

    label->setString("");
    // Empty text has no line at all and so no height, unlike the single blank below, which draws
    // nothing but still counts as a line.
    EXPECT_EQ(label->getContentSize(), Size());
    EXPECT_TRUE(label->getQuads().empty());
    // A blank is a line of text: callers stack labels by a blank one's height.
    label->setString(" ");
    EXPECT_FLOAT_EQ(label->getContentSize().height, one.height);
    EXPECT_TRUE(label->getQuads().empty());
}

TEST_F(LabelTest, lines_stack_by_the_line_height_and_the_widest_sets_the_width)
{
    RefPtr<Label> wide = make("WWWW");
    RefPtr<Label> label = make("A\nWWWW\nB");
    ASSERT_TRUE(label && wide);
    RefPtr<Font> font = Font::get(FONT, 30);
    EXPECT_EQ(label->getStringNumLines(), 3);
    EXPECT_FLOAT_EQ(label->getContentSize().width, wide->getContentSize().width);
    // Three lines are two steps from line to line plus one full font height, not three steps.
    // Setting the line height to 50 below changes only the steps: 2 * 50 plus the same font
    // height.
    EXPECT_FLOAT_EQ(label->getContentSize().height, float(2 * font->getLineSkip() + font->getHeight()));

    label->setLineHeight(50);
    EXPECT_FLOAT_EQ(label->getContentSize().height, float(2 * 50 + font->getHeight()));
    EXPECT_FLOAT_EQ(label->getLineHeight(), 50);
}

TEST_F(LabelTest, horizontal_alignment_places_short_lines_inside_the_widest)
{
    struct Case {
        TextHAlignment alignment;
        float shareOfSlack; // of (wide line − short line)
    };
    for (Case c : {Case{TextHAlignment::LEFT, 0}, Case{TextHAlignment::CENTER, 0.5f},
                   Case{TextHAlignment::RIGHT, 1}}) {
        SCOPED_TRACE(int(c.alignment));
        RefPtr<Label> label = make("W\nWWW");
        ASSERT_TRUE(label);
        label->setHorizontalAlignment(c.alignment);
        RefPtr<Font> font = Font::get(FONT, 30);
        float advance = font->getGlyph(U'W').advance;
        const Quad* q = fillQuads(*label);
        // One W and three Ws; the line break makes no quad.
        ASSERT_EQ(label->getFillQuadCount(), 4u);
        // Quad 0 is the short line's W, quad 1 the first W of the long line.
        float shift = q[0].tl.pos.x - q[1].tl.pos.x;
        // The long line is two advances wider than the short one, so the short W moves by 0 when
        // aligned left, one advance when centred and two when aligned right.
        EXPECT_NEAR(shift, c.shareOfSlack * 2 * advance, 1.0f);
        EXPECT_GT(q[0].tl.pos.y, q[1].tl.pos.y); // the first line is on top
    }
}

TEST_F(LabelTest, vertical_alignment_places_the_text_inside_a_box)
{
    struct Case {
        TextVAlignment alignment;
        float height; // of the line's middle, from the lowest (0) to the highest place (1)
    };
    const float box = 200;
    for (Case c : {Case{TextVAlignment::TOP, 1}, Case{TextVAlignment::CENTER, 0.5f},
                   Case{TextVAlignment::BOTTOM, 0}}) {
        SCOPED_TRACE(int(c.alignment));
        RefPtr<Label> label =
            Label::createWithTTF("Hg", FONT, 30, Size(box, box), TextHAlignment::CENTER, c.alignment);
        ASSERT_TRUE(label);
        EXPECT_EQ(label->getContentSize(), Size(box, box));
        RefPtr<Font> font = Font::get(FONT, 30);
        // The line box (ascent + descent) is what moves; compare its middle.
        Box ink = fillBounds(*label);
        float baseline = fillQuads(*label)[0].bl.pos.y; // "H" sits on the baseline
        // The descent is added as a signed number, negative below the baseline, so half the sum is
        // the distance from the baseline up to the middle of the line.
        float lineMid = baseline + float(font->getAscent() + font->getDescent()) / 2;
        float lineHalf = float(font->getHeight()) / 2;
        // The middle can travel from half a line above the bottom to half a line below the top. If
        // the line were 36 high, it would stand at 18 for BOTTOM, 100 for CENTER and 182 for TOP.
        EXPECT_NEAR(lineMid, lineHalf + c.height * (box - 2 * lineHalf), 1.5f);
        EXPECT_NEAR((ink.minX + ink.maxX) / 2, box / 2, 3);
    }
}

TEST_F(LabelTest, text_wraps_at_spaces_inside_the_box_and_cuts_words_that_cannot_fit)
{
    struct Case {
        const char* text;
        int minLines;
    };
    const float width = 120;
    for (Case c :
         {Case{"one two three four five six seven", 3}, Case{"Supercalifragilistic", 2}, Case{"short", 1}}) {
        SCOPED_TRACE(c.text);
        // A box height of 0 leaves the height open, so it grows with the lines, while the width
        // stays that of the box however short the text is.
        RefPtr<Label> label = Label::createWithTTF(c.text, FONT, 24, Size(width, 0));
        ASSERT_TRUE(label);
        EXPECT_GE(label->getStringNumLines(), c.minLines);
        EXPECT_FLOAT_EQ(label->getContentSize().width, width);
        Box ink = fillBounds(*label);
        EXPECT_GE(ink.minX, -1);
        EXPECT_LE(ink.maxX, width + 2); // a glyph's ink may overhang its advance a little
        // The height follows the lines.
        RefPtr<Font> font = Font::get(FONT, 24);
        EXPECT_FLOAT_EQ(label->getContentSize().height,
                        float((label->getStringNumLines() - 1) * font->getLineSkip() + font->getHeight()));
    }
    // Words are kept whole where they can be: no line starts with a blank.
    RefPtr<Label> label = Label::createWithTTF("aa bb cc dd ee ff gg hh", FONT, 24, Size(60, 0));
    ASSERT_TRUE(label);
    EXPECT_GE(label->getStringNumLines(), 3);
    // Eight words of two letters give 16 quads: blanks make none, whether they stand inside a line
    // or at a break, and no letter is lost.
    EXPECT_EQ(label->getFillQuadCount(), 16u);
}

// The breaks are exact: text exactly as wide as its box stays on its line, and a box one unit
// narrower breaks it.
TEST_F(LabelTest, text_exactly_as_wide_as_its_box_stays_on_its_line)
{
    for (const char* text : {"Supercalifragilistic", "aa bb", "one two three"}) {
        SCOPED_TRACE(text);
        RefPtr<Label> unbounded = make(text, 24);
        ASSERT_TRUE(unbounded);
        // The width is measured on a label without a box, then used as the box itself, so even a
        // small rounding difference between measuring and breaking would show up as a second line.
        const float width = unbounded->getContentSize().width;
        ASSERT_GT(width, 1);

        RefPtr<Label> exact = Label::createWithTTF(text, FONT, 24, Size(width, 0));
        ASSERT_TRUE(exact);
        EXPECT_EQ(exact->getStringNumLines(), 1);
        RefPtr<Label> narrower = Label::createWithTTF(text, FONT, 24, Size(width - 1, 0));
        ASSERT_TRUE(narrower);
        // The text with no blank must be cut inside the word here, while the other two break at a
        // space.
        EXPECT_EQ(narrower->getStringNumLines(), 2);
    }
}

TEST_F(LabelTest, the_same_text_again_costs_no_layout_and_style_changes_relayout_once)
{
    RefPtr<Label> label = make("Score 10");
    ASSERT_TRUE(label);
    // Counted from here because creating the label has already laid it out; only the difference
    // matters.
    unsigned layouts = label->getLayoutCount();
    label->setString("Score 10");
    EXPECT_EQ(label->getLayoutCount(), layouts);
    label->setString("Score 11");
    EXPECT_EQ(label->getLayoutCount(), layouts + 1);
    // Colour and opacity only recolour.
    label->setTextColor({255, 0, 0, 255});
    label->setOpacity(50);
    label->setColor(Color3B::YELLOW);
    EXPECT_EQ(label->getLayoutCount(), layouts + 1);
}

TEST_F(LabelTest, outline_and_shadow_add_layers_under_the_fill)
{
    RefPtr<Label> plain = make("Hi");
    RefPtr<Label> label = make("Hi");
    ASSERT_TRUE(label && plain);
    ASSERT_TRUE(label->enableOutline({0, 0, 0, 124}, 2));
    label->enableShadow({0, 0, 0, 255}, {1, -1}, 0);

    // The outline widens the text by its width on every side.
    EXPECT_FLOAT_EQ(label->getContentSize().width, plain->getContentSize().width + 4);
    EXPECT_FLOAT_EQ(label->getContentSize().height, plain->getContentSize().height + 4);
    // This is a reference, so the checks after drawFrame() see the quads as they are with the new
    // opacity.
    const auto& quads = label->getQuads();
    ASSERT_EQ(label->getFillQuadCount(), 2u);
    ASSERT_EQ(quads.size(), 6u); // shadow, outline, fill: two glyphs each

    wexmoor::test::RecordingRenderer renderer;
    label->setOpacity(128);
    renderer.drawFrame(*label);
    for (int glyph = 0; glyph < 2; ++glyph) {
        const Quad& shadow = quads[size_t(glyph)];
        const Quad& outline = quads[size_t(2 + glyph)];
        const Quad& fill = quads[size_t(4 + glyph)];
        // The outline quad surrounds the fill by about the outline width.
        EXPECT_NEAR(fill.tl.pos.x - outline.tl.pos.x, 2, 1);
        EXPECT_NEAR(outline.tl.pos.y - fill.tl.pos.y, 2, 1);
        EXPECT_NEAR(outline.br.pos.x - fill.br.pos.x, 2, 1);
        // The shadow is the outline moved by its offset.
        EXPECT_FLOAT_EQ(shadow.tl.pos.x, outline.tl.pos.x + 1);
        EXPECT_FLOAT_EQ(shadow.tl.pos.y, outline.tl.pos.y - 1);
        // Opacity 128 scales each layer's own alpha: the shadow's 255 becomes 128 and the
        // outline's 124 becomes 124 * 128 / 255, about 62.
        EXPECT_EQ(shadow.tl.color, Color4B(0, 0, 0, 128));
        EXPECT_EQ(outline.tl.color, Color4B(0, 0, 0, 62));
        EXPECT_EQ(fill.tl.color, Color4B(255, 255, 255, 128));
    }
    // All three layers come from one atlas page: one submission, one draw call.
    ASSERT_EQ(renderer.submissions.size(), 1u);
    EXPECT_EQ(renderer.getLastFrameStats().drawCalls, 1u);

    label->disableShadow();
    // Each layer holds one quad per glyph, so removing the shadow leaves 2 * 2 = 4 and removing
    // the outline leaves the 2 of the fill.
    EXPECT_EQ(label->getQuads().size(), 4u);
    label->disableOutline();
    EXPECT_EQ(label->getQuads().size(), 2u);
    EXPECT_FLOAT_EQ(label->getContentSize().width, plain->getContentSize().width);
}

TEST_F(LabelTest, labels_in_one_font_batch_into_one_draw_call)
{
    RefPtr<Node> root = Node::create();
    for (const char* text : {"landed 3", "record 12", "paused"}) {
        RefPtr<Label> label = make(text, 25);
        ASSERT_TRUE(label);
        label->enableOutline({0, 0, 0, 124}, 2);
        label->enableShadow({0, 0, 0, 255}, {1, -1});
        root->addChild(label);
    }
    wexmoor::test::RecordingRenderer renderer;
    renderer.drawFrame(*root);
    // Nine layers in three labels make one draw call, which needs all their glyphs on the same
    // atlas page and the same drawing state.
    EXPECT_EQ(renderer.getLastFrameStats().drawCalls, 1u);
}

TEST_F(LabelTest, accented_and_symbol_characters_of_the_font_are_inked)
{
    const std::u32string characters = U"äöüßñ¿¡•ÄÖÜé";
    RefPtr<Font> font = Font::get(FONT, 30);
    ASSERT_TRUE(font);
    std::string utf8 = "äöüßñ¿¡•ÄÖÜé";
    RefPtr<Label> label = make(utf8);
    ASSERT_TRUE(label);
    // The length counts characters and not bytes: 12 here, though they take 25 bytes in UTF-8.
    EXPECT_EQ(label->getStringLength(), characters.size());
    ASSERT_EQ(label->getFillQuadCount(), characters.size());
    for (char32_t c : characters) {
        SCOPED_TRACE(uint32_t(c));
        EXPECT_TRUE(font->isProvided(c));
        const Font::Glyph& g = font->getGlyph(c);
        ASSERT_TRUE(g.hasBitmap());
        // Some of the glyph's pixels in the atlas are opaque.
        const Texture* page = GlyphAtlas::getInstance().getPage(size_t(g.slot.page));
        // Counts nearly opaque pixels inside the glyph's slot, each comparison adding 0 or 1. A
        // slot that was reserved but never filled would stay at 0.
        int inked = 0;
        for (int y = 0; y < g.slot.height; ++y)
            for (int x = 0; x < g.slot.width; ++x)
                inked += page->getKeptPixel(g.slot.x + x, g.slot.y + y).a > 200;
        EXPECT_GT(inked, 10);
    }
}

TEST_F(LabelTest, the_games_font_draws_its_own_symbols)
{
    // Built by the content pipeline; a build that has not made the content yet skips.
    const std::string gameFont = std::string(WEXMOOR_BUILD_DIR) + "/assets/xxhdpi/fonts/KomikaWexmoor.ttf";
    // An empty result means the font file was not found. The skip also leaves the test, so nothing
    // below runs without the font.
    if (Font::resolvePath(gameFont).empty()) GTEST_SKIP() << gameFont << " is not built";
    RefPtr<Font> font = Font::get(gameFont, 42);
    ASSERT_TRUE(font);
    // Fuel, warning, dot, pause, play, speed, lock, star.
    for (char32_t c : std::u32string(U"∆ƒ•≈≥¬ø√")) {
        SCOPED_TRACE(uint32_t(c));
        EXPECT_TRUE(font->isProvided(c));
        EXPECT_TRUE(font->getGlyph(c).hasBitmap());
    }
    RefPtr<Label> fuel = Label::createWithTTF("11∆", gameFont, 20);
    ASSERT_TRUE(fuel);
    EXPECT_EQ(fuel->getFillQuadCount(), 3u);
}

TEST_F(LabelTest, text_is_set_at_screen_pixels_but_measured_in_design_units)
{
    RefPtr<Label> atOne = make("Level 7", 30);
    // The first label has to exist before this line, since it is the one laid out at factor 1.
    // TearDown() restores the factor.
    Director::getInstance()->setContentScaleFactor(2);
    RefPtr<Label> atTwo = make("Level 7", 30);
    ASSERT_TRUE(atOne && atTwo);
    EXPECT_NEAR(atTwo->getContentSize().width, atOne->getContentSize().width, 2);
    EXPECT_NEAR(atTwo->getContentSize().height, atOne->getContentSize().height, 1);
    // Twice the pixels: glyph quads map 2 texels to one design unit.
    const Quad& q = fillQuads(*atTwo)[0];
    // The uv span is a share of the page, so multiplying by the page size gives texels. A quad 10
    // units wide must cover 20 of them.
    float texels = (q.tr.uv.x - q.tl.uv.x) * float(GlyphAtlas::getInstance().getPageSize());
    EXPECT_NEAR(texels / (q.tr.pos.x - q.tl.pos.x), 2, 0.01);
}

TEST_F(LabelTest, a_missing_font_gives_no_label_and_keeps_a_labels_font)
{
    EXPECT_FALSE(Label::createWithTTF("x", "fonts/none.ttf", 20));
    RefPtr<Label> label = make("kept");
    ASSERT_TRUE(label);
    Size size = label->getContentSize();
    std::string error;
    EXPECT_FALSE(label->setTTFConfig({"fonts/none.ttf", 40, 0}, &error));
    EXPECT_NE(error.find("fonts/none.ttf"), std::string::npos) << error;
    // A failed change must leave the label as it was, with its old font, size and layout.
    EXPECT_EQ(label->getContentSize(), size);
    EXPECT_EQ(label->getTTFConfig().fontFilePath, FONT);

    RefPtr<Label> empty = Label::create();
    // Text set before there is a font is kept but takes no room. The later setTTFConfig() lays it
    // out, which is why the width becomes positive without another setString().
    empty->setString("no font yet");
    EXPECT_EQ(empty->getContentSize(), Size());
    EXPECT_TRUE(empty->setTTFConfig({FONT, 30, 0}));
    EXPECT_GT(empty->getContentSize().width, 0);
}

TEST_F(LabelTest, renders_white_text_with_a_soft_outline_and_a_hard_shadow)
{
    wexmoor::test::GLTestContext gl(240, 72);
    ASSERT_TRUE(gl.ok()) << gl.error();
    const Color3B background(40, 90, 140);
    gl.renderer().setClearColor(Color4F(background));

    RefPtr<Node> root = Node::create();
    RefPtr<Label> label = make("Landed 42 ¡ñ!", 30);
    ASSERT_TRUE(label);
    label->enableOutline({0, 0, 0, 124}, 2);
    label->enableShadow({0, 0, 0, 255}, {1, -1}, 0);
    label->setPosition(120, 36);
    root->addChild(label);
    RefPtr<Label> small = make("pause", 14);
    ASSERT_TRUE(small);
    small->setTextColor({255, 190, 60, 255});
    // With its anchor at the lower left corner, the small label starts exactly at the position
    // given, while the large one is centred on its own.
    small->setAnchorPoint({0, 0});
    small->setPosition(4, 2);
    root->addChild(small);

    Image frame = gl.drawFrame(*root);
    EXPECT_EQ(GLRenderer::checkError("drawing labels"), "");
    // Two font sizes, two text colours, an outline and a shadow still go out in a single call.
    EXPECT_EQ(gl.renderer().getLastFrameStats().drawCalls, 1u);
    auto result = wexmoor::test::compareWithReference(
        frame, std::string(WEXMOOR_FIXTURES) + "/render/label-outline-shadow.png",
        std::string(WEXMOOR_BUILD_DIR) + "/render-test-output");
    EXPECT_TRUE(result.matches) << result.message;

    // White fill, darkened rims, untouched background away from the text.
    int white = 0, dark = 0;
    for (int y = 0; y < frame.getHeight(); ++y)
        for (int x = 0; x < frame.getWidth(); ++x) {
            Color4B c = frame.getPixel(x, y);
            white += c.r > 240 && c.g > 240 && c.b > 240;
            // With ordinary blending, one full outline layer over the background gives about (21,
            // 46, 72), as 40 * (1 - 124 / 255) is 20.5. That is just above these limits, so a dark
            // pixel needs something more beneath it, such as the opaque shadow.
            dark += c.r < 20 && c.g < 45 && c.b < 70;
        }
    EXPECT_GT(white, 300);
    EXPECT_GT(dark, 100);
    // This point lies far to the right of the small label and outside the large one, so only the
    // clear colour can be there.
    Color4B corner = frame.getPixel(230, 4);
    EXPECT_EQ(Color3B(corner.r, corner.g, corner.b), background);
}

} // namespace
} // namespace engine
