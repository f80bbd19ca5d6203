/*
 * Copies each picture, with a border around it, into the first page that has room, and makes a new
 * page when none has. reserve picks the spot on a page's current shelf, and add builds the
 * bordered copy, uploads it and returns the part without the border.
 */
#include "platform/render/TextureAtlas.h"

#include <cstring>

#include "platform/render/Renderer.h"

namespace eng {

namespace {
// Repeated edge pixels around each picture.
constexpr int kBorder = 2;
}  // namespace

bool TextureAtlas::reserve(Page& page, int w, int h, int& x, int& y) const {
    // On a 256 page with cursorX at 200, a cell 80 wide would end at 280, so it moves to x 0 below
    // the tallest cell of this shelf.
    if (page.cursorX + w > page.size) {  // this shelf is full: start the next below it
        page.shelfY += page.shelfHeight;
        page.cursorX = 0;
        page.shelfHeight = 0;
    }
    if (page.cursorX + w > page.size || page.shelfY + h > page.size) return false;
    x = page.cursorX;
    y = page.shelfY;
    page.cursorX += w;
    page.shelfHeight = std::max(page.shelfHeight, h);
    return true;
}

TextureRegion TextureAtlas::add(Renderer& renderer, const void* rgbaPixels, int width, int height, int pitchBytes) {
    if (!rgbaPixels || width <= 0 || height <= 0 || !fits(width, height)) return {};
    const int w = width + 2 * kBorder, h = height + 2 * kBorder;
    if (w > pageSize_ || h > pageSize_) return {};

    // The picture with its border: every cell copies the nearest pixel of the picture.
    scratch_.resize(size_t(w) * size_t(h) * 4);
    const auto* src = static_cast<const uint8_t*>(rgbaPixels);
    for (int y = 0; y < h; ++y) {
        // With height 10, rows 0 and 1 copy picture row 0, rows 2 to 11 copy 0 to 9, and rows 12
        // and 13 copy 9.
        int sy = std::clamp(y - kBorder, 0, height - 1);
        const uint8_t* row = src + size_t(sy) * size_t(pitchBytes);
        uint8_t* out = scratch_.data() + size_t(y) * size_t(w) * 4;
        std::memcpy(out + kBorder * 4, row, size_t(width) * 4);
        for (int b = 0; b < kBorder; ++b) {
            std::memcpy(out + b * 4, row, 4);
            std::memcpy(out + size_t(kBorder + width + b) * 4, row + size_t(width - 1) * 4, 4);
        }
    }

    int x = 0, y = 0;
    Page* page = nullptr;
    for (Page& p : pages_)
        if (reserve(p, w, h, x, y)) {
            page = &p;
            break;
        }
    if (!page) {
        Page fresh;
        // From a first page of 256 and a limit of 2048, pages go 256, 512, 1024, 2048, then stay
        // at 2048.
        fresh.size = pages_.empty() ? firstPage_ : std::min(pageSize_, pages_.back().size * 2);
        while (fresh.size < pageSize_ && (w > fresh.size || h > fresh.size)) fresh.size *= 2;
        fresh.texture = renderer.createTexture(fresh.size, fresh.size, nullptr, 0);
        if (!fresh.texture || !reserve(fresh, w, h, x, y)) return {};
        pages_.push_back(std::move(fresh));
        page = &pages_.back();
    }
    if (!page->texture->update(x, y, w, h, scratch_.data(), w * 4)) return {};
    const float s = float(page->size);
    // The bare texture pointer stays valid when pages_ grows, because a Page holds its texture by
    // unique_ptr and moving the Page does not move the texture.
    return {page->texture.get(), {float(x + kBorder) / s, float(y + kBorder) / s, float(width) / s, float(height) / s}};
}

}  // namespace eng
