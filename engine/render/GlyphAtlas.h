#pragma once

#include "engine/base/Ref.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <vector>

namespace engine {

// Texture pages that glyph bitmaps of every font, size and outline are packed into, so
// that all the text of a frame samples one or two textures and batches into one or two
// draw calls.
//
// A page is a square coverage texture of PAGE_SIZE pixels (it keeps the alpha of its
// white pixels and re-uploads them after a lost context). Bitmaps are packed on shelves, left to
// right, with a transparent gutter of GUTTER pixels so linear filtering never picks up
// a neighbour; when no shelf of any page has room a new page is added. Nothing is ever
// removed: the glyphs a game shows are a few hundred at most.
//
// The process-wide atlas (getInstance) serves the fonts; tests make their own with a
// small page size. Pixel coordinates count from the page's top-left corner.
class GlyphAtlas {
public:
    // Pages of 512 pixels (1 MB each on the GPU, a quarter of that kept here, the alpha
    // alone): when the text shown fills one, the next is one texture more in a batch, not
    // a draw call more (a batch samples up to four textures).
    static constexpr int PAGE_SIZE = 512;
    static constexpr int GUTTER = 1;

    // Where a bitmap landed.
    struct Slot {
        int page = -1;
        int x = 0, y = 0, width = 0, height = 0;
    };

    static GlyphAtlas& getInstance();

    explicit GlyphAtlas(int pageSize = PAGE_SIZE);
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // Copies width × height RGBA pixels (rows from the top, `pitch` bytes apart) into a
    // free place. False when the bitmap is larger than a page (the slot is left empty).
    bool add(const uint8_t* rgba, int width, int height, int pitch, Slot& slot);

    // Lets go of every page, so the next bitmap starts a fresh one. Only once nothing holds
    // a slot any more (Font::releaseAll lets go of the fonts first).
    void clear() { pages_.clear(); }

    int getPageSize() const { return pageSize_; }
    size_t getPageCount() const { return pages_.size(); }
    Texture* getPage(size_t index) const { return pages_[index].texture.get(); }

private:
    struct Shelf {
        int y = 0;
        int height = 0;
        int nextX = 0;
    };
    struct Page {
        RefPtr<Texture> texture;
        std::vector<Shelf> shelves;
        int nextShelfY = 0;
    };

    bool place(Page& page, int width, int height, int& x, int& y);

    int pageSize_;
    std::vector<Page> pages_;
};

} // namespace engine
