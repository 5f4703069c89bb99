/*
 * Checks how GlyphAtlas packs RGBA bitmaps into square pages and what add() reports in a Slot.
 * Each test builds its own atlas with pages of only 32 or 64 pixels a side, so a few bitmaps are
 * enough to fill one. The slot's page, position and size are then checked against the page count
 * and the pixels read back with getKeptPixel().
 */
#include "engine/render/GlyphAtlas.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

// Both rectangles are grown by GUTTER on every side, so two slots on one page need a gap of at
// least twice GUTTER along x or y. Slots on different pages never overlap.
bool overlap(const GlyphAtlas::Slot& a, const GlyphAtlas::Slot& b)
{
    // Gutters included: neighbours must not touch.
    int g = GlyphAtlas::GUTTER;
    return a.page == b.page && a.x - g < b.x + b.width + g && b.x - g < a.x + a.width + g &&
           a.y - g < b.y + b.height + g && b.y - g < a.y + a.height + g;
}

TEST(GlyphAtlasTest, bitmaps_fill_pages_without_touching_and_a_full_page_adds_another)
{
    GlyphAtlas atlas(64);
    std::vector<GlyphAtlas::Slot> slots;
    // Mixed sizes, more than one page holds.
    for (int i = 0; i < 60; ++i) {
        // Widths run from 5 to 15 and heights from 6 to 18: i = 3 gives 5 + 21 % 11 = 15 by 6 + 15
        // % 13 = 8.
        int w = 5 + (i * 7) % 11, h = 6 + (i * 5) % 13;
        std::vector<uint8_t> pixels(size_t(w * h * 4), uint8_t(i + 1));
        GlyphAtlas::Slot slot;
        ASSERT_TRUE(atlas.add(pixels.data(), w, h, w * 4, slot)) << i;
        EXPECT_EQ(slot.width, w);
        EXPECT_EQ(slot.height, h);
        EXPECT_GE(slot.x, GlyphAtlas::GUTTER);
        EXPECT_GE(slot.y, GlyphAtlas::GUTTER);
        EXPECT_LE(slot.x + w + GlyphAtlas::GUTTER, 64);
        EXPECT_LE(slot.y + h + GlyphAtlas::GUTTER, 64);
        slots.push_back(slot);
    }
    EXPECT_GT(atlas.getPageCount(), 1u);
    for (size_t i = 0; i < slots.size(); ++i)
        for (size_t j = i + 1; j < slots.size(); ++j)
            EXPECT_FALSE(overlap(slots[i], slots[j])) << i << " " << j;
    // Each bitmap's pixels landed where its slot says.
    for (size_t i = 0; i < slots.size(); ++i) {
        const Texture* page = atlas.getPage(size_t(slots[i].page));
        // Only alpha follows the source: its bytes were all i + 1, yet the colour channels must
        // read back as 255.
        EXPECT_EQ(page->getKeptPixel(slots[i].x, slots[i].y), Color4B(255, 255, 255, uint8_t(i + 1)));
        EXPECT_EQ(page->getKeptPixel(slots[i].x + slots[i].width - 1, slots[i].y + slots[i].height - 1).a,
                  uint8_t(i + 1));
    }
}

TEST(GlyphAtlasTest, a_bitmap_larger_than_a_page_is_refused)
{
    GlyphAtlas atlas(32);
    std::vector<uint8_t> pixels(40 * 10 * 4, 255);
    GlyphAtlas::Slot slot;
    EXPECT_FALSE(atlas.add(pixels.data(), 40, 10, 40 * 4, slot));
    EXPECT_EQ(slot.page, -1);
    EXPECT_EQ(atlas.getPageCount(), 0u);
}

TEST(GlyphAtlasTest, cleared_it_holds_no_page_and_starts_a_fresh_one)
{
    GlyphAtlas atlas(32);
    std::vector<uint8_t> pixels(20 * 20 * 4, 255);
    GlyphAtlas::Slot slot;
    ASSERT_TRUE(atlas.add(pixels.data(), 20, 20, 20 * 4, slot));
    // Two 20-pixel bitmaps need 40 pixels side by side or stacked, more than a page's 32, so the
    // second opens another page.
    ASSERT_TRUE(atlas.add(pixels.data(), 20, 20, 20 * 4, slot));
    ASSERT_EQ(atlas.getPageCount(), 2u);
    atlas.clear();
    EXPECT_EQ(atlas.getPageCount(), 0u);
    ASSERT_TRUE(atlas.add(pixels.data(), 20, 20, 20 * 4, slot));
    EXPECT_EQ(slot.page, 0);
    EXPECT_EQ(slot.x, GlyphAtlas::GUTTER);
    EXPECT_EQ(slot.y, GlyphAtlas::GUTTER);
    EXPECT_EQ(atlas.getPageCount(), 1u);
}

TEST(GlyphAtlasTest, rows_with_padding_between_them_are_copied_row_by_row)
{
    GlyphAtlas atlas(32);
    // Two rows of 3 pixels, each row followed by 4 bytes of junk.
    const int pitch = 16;
    std::vector<uint8_t> pixels(2 * pitch, 0xEE);
    for (int row = 0; row < 2; ++row)
        for (int x = 0; x < 3; ++x)
            pixels[size_t(row * pitch + x * 4 + 3)] = uint8_t(10 * (row + 1) + x);
    GlyphAtlas::Slot slot;
    ASSERT_TRUE(atlas.add(pixels.data(), 3, 2, pitch, slot));
    const Texture* page = atlas.getPage(0);
    // This pixel was given 10 * 2 + 2 = 22. Rows read as if packed 12 bytes apart would give 21
    // here.
    EXPECT_EQ(page->getKeptPixel(slot.x + 2, slot.y + 1).a, 22);
    EXPECT_EQ(page->getKeptPixel(slot.x + 3, slot.y), Color4B(255, 255, 255, 0)); // the gutter stays clear
}

} // namespace
} // namespace engine
