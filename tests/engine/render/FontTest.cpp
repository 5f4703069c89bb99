/*
 * Tests font loading, UTF-8 decoding and glyph rasterising against a real face installed on the
 * system. Fonts come from a process-wide cache and their bitmaps go into a shared glyph atlas, so
 * state outlives a single test until releaseAll clears it. Tests that need a damaged face write an
 * altered copy to the temporary directory, load it by path and delete it at the end.
 */
#include "engine/render/Font.h"
#include "support/FontTables.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include <unistd.h>

namespace engine {
namespace {

const std::string FONT = "/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf";

TEST(FontTest, utf8_decodes_to_code_points_and_marks_broken_bytes)
{
    struct Case {
        const char* what;
        std::string text;
        std::u32string expected;
    };
    // Each byte that cannot be decoded yields its own U+FFFD: the two bytes of the cut-short
    // sequence give two marks, the three of the surrogate give three. The lone continuation byte
    // is written as two literals because "\x80b" would be read as one longer hex escape.
    const std::vector<Case> cases = {
        {"ascii", "Ab 1", U"Ab 1"},
        {"two, three and four bytes", "ä∆😀", U"ä∆😀"},
        {"lone continuation byte",
         "a\x80"
         "b",
         U"a\uFFFDb"},
        {"cut short at the end", "a\xE2\x88", U"a\uFFFD\uFFFD"},
        {"overlong slash", "\xC0\xAF", U"\uFFFD\uFFFD"},
        {"surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
    };
    // Shared by all cases on purpose: decodeUtf8 has to replace the previous contents, not append
    // to them.
    std::u32string out;
    for (const Case& c : cases) {
        Font::decodeUtf8(c.text, out);
        EXPECT_EQ(out, c.expected) << c.what;
    }
}

TEST(FontTest, fonts_are_shared_and_glyphs_rasterised_once)
{
    RefPtr<Font> a = Font::get(FONT, 21);
    RefPtr<Font> b = Font::get(FONT, 21);
    ASSERT_TRUE(a);
    EXPECT_EQ(a.get(), b.get());
    // The outline width is part of a font's identity, so the same file and size with outline 2 is
    // a different object.
    EXPECT_NE(Font::get(FONT, 21, 2).get(), a.get());

    const Font::Glyph& g = a->getGlyph(U'Q');
    size_t count = a->getGlyphCount();
    // The second lookup must return the same object and leave the count alone, which shows the
    // glyph was not made again.
    EXPECT_EQ(&a->getGlyph(U'Q'), &g);
    EXPECT_EQ(a->getGlyphCount(), count);
    EXPECT_TRUE(g.hasBitmap());
    EXPECT_GT(g.advance, 0);
    // A blank advances but takes no atlas space.
    const Font::Glyph& space = a->getGlyph(U' ');
    EXPECT_FALSE(space.hasBitmap());
    EXPECT_GT(space.advance, 0);
}

TEST(FontTest, an_outline_glyph_surrounds_its_fill_glyph)
{
    RefPtr<Font> fill = Font::get(FONT, 40);
    RefPtr<Font> outline = Font::get(FONT, 40, 3);
    ASSERT_TRUE(fill && outline);
    for (char32_t c : U"Ajgf_") {
        // A range-for over a string literal also visits its terminating zero.
        if (!c) continue;
        SCOPED_TRACE(uint32_t(c));
        const Font::Glyph& f = fill->getGlyph(c);
        const Font::Glyph& o = outline->getGlyph(c);
        // The advance stays equal so that outline and fill text line up letter by letter. The
        // picture grows by the outline width of 3 on every side, hence left - 3, top + 3 and 6
        // more in both dimensions, give or take a pixel of rounding.
        EXPECT_EQ(o.advance, f.advance);
        EXPECT_NEAR(o.left, f.left - 3, 1);
        EXPECT_NEAR(o.top, f.top + 3, 1);
        EXPECT_NEAR(o.slot.width, f.slot.width + 6, 1);
        EXPECT_NEAR(o.slot.height, f.slot.height + 6, 1);
    }
    // The baseline: "g" hangs below it, "A" stands on it.
    EXPECT_NEAR(fill->getGlyph(U'A').top - fill->getGlyph(U'A').slot.height, 0, 1.5);
    // Top is measured upwards from the baseline, so top minus height is the glyph's lower edge,
    // and a negative value lies below the line.
    EXPECT_LT(fill->getGlyph(U'g').top - fill->getGlyph(U'g').slot.height, -4);
}

TEST(FontTest, a_file_that_is_not_a_font_is_refused_with_its_name)
{
    std::string error;
    EXPECT_FALSE(Font::get(std::string(WEXMOOR_SOURCE_DIR) + "/CMakeLists.txt", 20, 0, &error));
    EXPECT_NE(error.find("CMakeLists.txt"), std::string::npos) << error;
    EXPECT_FALSE(Font::get("../outside.ttf", 20, 0, &error));
    EXPECT_FALSE(Font::get("", 20, 0, &error));
}

// A face opened again after releaseAll is read from its file anew, and the atlas starts over.
TEST(FontTest, released_fonts_are_read_anew_from_their_file)
{
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time from overwriting each other's copy.
    const fs::path copy =
        fs::temp_directory_path() / ("wexmoor-font-test-" + std::to_string(getpid()) + ".otf");
    fs::copy_file(FONT, copy, fs::copy_options::overwrite_existing);
    RefPtr<Font> first = Font::get(copy.string(), 30);
    ASSERT_TRUE(first);
    // Rasterising one glyph is what gives the atlas a page to lose later.
    first->getGlyph(U'W');
    EXPECT_GT(GlyphAtlas::getInstance().getPageCount(), 0u);
    // With the test's own reference gone, only the cache can keep the font alive when the file is
    // overwritten next.
    first = nullptr;
    std::ofstream(copy, std::ios::binary | std::ios::trunc) << "not a font";
    EXPECT_TRUE(Font::get(copy.string(), 30)); // still the one kept
    Font::releaseAll();
    EXPECT_EQ(GlyphAtlas::getInstance().getPageCount(), 0u);
    std::string error;
    EXPECT_FALSE(Font::get(copy.string(), 30, 0, &error));
    EXPECT_NE(error.find(copy.filename().string()), std::string::npos) << error;
    fs::remove(copy);
}

// The face with its units per em set to 16 instead of 1000: every glyph 60 times too large.
TEST(FontTest, a_face_whose_lines_are_many_times_its_size_is_refused)
{
    namespace fs = std::filesystem;
    std::ifstream in(FONT, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::optional<test::FontTable> head = test::findFontTable(bytes, "head");
    ASSERT_TRUE(head);
    const size_t unitsPerEm = head->offset + test::UNITS_PER_EM_AT;
    // Guards the patch below: the offset must really hold the 1000 units being replaced.
    ASSERT_EQ(test::fontU16(bytes, unitsPerEm), 1000u);
    // Font tables are big-endian, so the bytes 0 and 16 read as 16; 1000 / 16 is a factor of 62.5.
    bytes[unitsPerEm] = 0;
    bytes[unitsPerEm + 1] = 16;
    const fs::path broken =
        fs::temp_directory_path() / ("wexmoor-font-test-em-" + std::to_string(getpid()) + ".otf");
    std::ofstream(broken, std::ios::binary | std::ios::trunc) << bytes;
    for (int size : {16, 50}) {
        std::string error;
        EXPECT_FALSE(Font::get(broken.string(), size, 0, &error)) << size;
        EXPECT_NE(error.find(broken.filename().string()), std::string::npos) << error;
        EXPECT_NE(error.find("not a usable face"), std::string::npos) << error;
    }
    // The face as it ships, at the sizes the game uses, is well within the limit.
    for (int size : {16, 24, 50, 70}) {
        RefPtr<Font> font = Font::get(FONT, size);
        ASSERT_TRUE(font) << size;
        EXPECT_LT(font->getHeight(), 2 * size) << size;
    }
    fs::remove(broken);
}

// Every advance of the "hmtx" table set to 65535 units: 65 times the face's size. Such glyphs
// are left blank instead of being rendered into pictures that wide.
TEST(FontTest, a_glyph_whose_advance_is_many_times_its_size_is_left_blank)
{
    namespace fs = std::filesystem;
    std::ifstream in(FONT, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::optional<test::FontTable> hmtx = test::findFontTable(bytes, "hmtx");
    ASSERT_TRUE(hmtx);
    ASSERT_GT(hmtx->length, 0u);
    // An entry is four bytes, a 16-bit advance and then a side bearing; only the first two are
    // overwritten. At size 30 the advance becomes 65535 / 1000 * 30, about 1966 pixels.
    for (size_t at = hmtx->offset; at + 4 <= hmtx->offset + hmtx->length; at += 4)
        bytes[at] = bytes[at + 1] = char(0xff);
    const fs::path wide =
        fs::temp_directory_path() / ("wexmoor-font-test-wide-" + std::to_string(getpid()) + ".otf");
    std::ofstream(wide, std::ios::binary | std::ios::trunc) << bytes;
    RefPtr<Font> font = Font::get(wide.string(), 30);
    ASSERT_TRUE(font);
    const Font::Glyph& glyph = font->getGlyph(U'W');
    // The font still loads and the glyph still counts as provided; only its bitmap is left out.
    EXPECT_TRUE(glyph.provided);
    EXPECT_FALSE(glyph.hasBitmap());
    // The unaltered face at the same size does draw this letter, so the blank comes from the
    // patched advance.
    EXPECT_TRUE(Font::get(FONT, 30)->getGlyph(U'W').hasBitmap());
    fs::remove(wide);
}

} // namespace
} // namespace engine
