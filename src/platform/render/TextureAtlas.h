// Packs small pictures into a few large textures, so sprites drawn one after another can share
// one texture and the device draws them in one go. Rows of pictures ("shelves") fill each page
// top to bottom; a full page starts the next. Pictures are never removed.
//
// The first page is small and each new page doubles up to the largest size: a scene with a
// handful of small sprites does not hold a mostly empty page of the largest size (16 MiB at
// 2048 pixels), while a scene with many still fills few large pages.
//
// Each picture gets a border of its own edge pixels repeated, so filtering at its edges never
// picks up a neighbour (tiles meet without seams).
#pragma once
#include <algorithm>
#include <memory>
#include <vector>

#include "platform/render/Texture.h"

namespace eng {

class Renderer;

class TextureAtlas {
public:
    // Pages from firstPage up to pageSize pixels a side; pictures larger than maxPicture a side
    // do not fit.
    TextureAtlas(int firstPage, int pageSize, int maxPicture)
        : firstPage_(std::min(firstPage, pageSize)), pageSize_(pageSize), maxPicture_(maxPicture) {}

    bool fits(int width, int height) const { return width <= maxPicture_ && height <= maxPicture_; }
    // Copies a width x height RGBA picture (rows pitchBytes apart) into a page. An empty region
    // when it does not fit or the device refuses a page.
    TextureRegion add(Renderer& renderer, const void* rgbaPixels, int width, int height, int pitchBytes);
    int pageCount() const { return int(pages_.size()); }

private:
    struct Page {
        std::unique_ptr<Texture> texture;
        int size = 0;
        int shelfY = 0, shelfHeight = 0, cursorX = 0;
    };
    // Finds room for a w x h cell on a page; false when it has none.
    bool reserve(Page& page, int w, int h, int& x, int& y) const;

    int firstPage_, pageSize_, maxPicture_;
    std::vector<Page> pages_;
    std::vector<uint8_t> scratch_;  // one bordered picture on its way to the page
};

}  // namespace eng
