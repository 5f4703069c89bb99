#include "engine/render/GlyphAtlas.h"

#include <cstring>

namespace engine {

GlyphAtlas& GlyphAtlas::getInstance()
{
    static GlyphAtlas atlas;
    return atlas;
}

GlyphAtlas::GlyphAtlas(int pageSize) : pageSize_(pageSize) {}

bool GlyphAtlas::place(Page& page, int width, int height, int& x, int& y)
{
    // The first shelf tall enough but not much taller, so small glyphs do not waste
    // the rows of a big one.
    for (Shelf& shelf : page.shelves) {
        // With height 20 the shelves from 20 to 32 rows tall qualify (20 * 3 / 2 + 2 = 32).
        if (shelf.height < height || shelf.height > height * 3 / 2 + 2) continue;
        if (shelf.nextX + width > pageSize_) continue;
        x = shelf.nextX;
        y = shelf.y;
        shelf.nextX += width;
        return true;
    }
    if (page.nextShelfY + height > pageSize_ || width > pageSize_) return false;
    // The new shelf is exactly as tall as this bitmap, and its nextX starts past it.
    page.shelves.push_back({page.nextShelfY, height, width});
    x = 0;
    y = page.nextShelfY;
    page.nextShelfY += height;
    return true;
}

bool GlyphAtlas::add(const uint8_t* rgba, int width, int height, int pitch, Slot& slot)
{
    slot = {};
    if (width <= 0 || height <= 0) return false;
    int paddedW = width + 2 * GUTTER, paddedH = height + 2 * GUTTER;
    if (paddedW > pageSize_ || paddedH > pageSize_) return false;

    int x = 0, y = 0;
    size_t index = 0;
    for (; index < pages_.size(); ++index)
        if (place(pages_[index], paddedW, paddedH, x, y)) break;
    if (index == pages_.size()) {
        // Transparent white, so filtering at a glyph's edge fades its alpha without
        // darkening its colour; glyphs are white, so the page keeps only their alpha.
        Page page;
        page.texture = Texture::createWithCoverage(pageSize_, pageSize_);
        if (!page.texture) return false;
        pages_.push_back(std::move(page));
        if (!place(pages_.back(), paddedW, paddedH, x, y)) return false;
    }

    slot.page = int(index);
    slot.x = x + GUTTER;
    slot.y = y + GUTTER;
    slot.width = width;
    slot.height = height;
    if (pitch == width * 4) {
        pages_[index].texture->updateSubImage(slot.x, slot.y, width, height, rgba);
    } else {
        std::vector<uint8_t> packed(size_t(width) * size_t(height) * 4);
        for (int row = 0; row < height; ++row)
            std::memcpy(packed.data() + size_t(row) * size_t(width) * 4, rgba + size_t(row) * size_t(pitch),
                        size_t(width) * 4);
        pages_[index].texture->updateSubImage(slot.x, slot.y, width, height, packed.data());
    }
    return true;
}

} // namespace engine
