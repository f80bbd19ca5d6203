// The Renderer's scene side: the sprite renderers seen by the main camera, their masks and
// tiles, and the textures of their sprites.
#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"

namespace eng {

namespace {

// Vector sprites are rasterised in steps of a quarter octave of drawn height, so zooming
// and pulsing reuse rasters instead of making new ones every frame.
constexpr float kStepsPerOctave = 4.0f;
constexpr int kMinRasterPx = 4;
constexpr int kMaxRasterPx = 4096;
// More tiles than this in one tiled renderer is a content mistake (a tiny tile on a huge area).
constexpr int kMaxTiles = 4096;
constexpr uint64_t kBitmapKey = 0xff;
// Sprite pictures up to kAtlasMaxPicture pixels a side share pages of kAtlasPage pixels.
constexpr int kAtlasPage = 2048;
constexpr int kAtlasMaxPicture = 512;

Rect boxOf(const Vec2 c[4]) {
    float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x}), x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y}), y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    return {x0, y0, x1 - x0, y1 - y0};
}

// The cache key of a sprite's raster for a drawn height, and the raster's height in pixels
// (0 for bitmaps, which have one raster).
uint64_t rasterKey(const Sprite& sprite, float drawnHeightPx, int& rasterHeight) {
    uint64_t step = kBitmapKey;
    rasterHeight = 0;
    if (sprite.isVector()) {
        // Never wider than the largest raster either.
        float aspect = float(sprite.pixelWidth()) / float(std::max(sprite.pixelHeight(), 1));
        float limit = std::min(float(kMaxRasterPx), float(kMaxRasterPx) / std::max(aspect, 1e-3f));
        float h = std::clamp(drawnHeightPx, float(kMinRasterPx), std::max(limit, float(kMinRasterPx)));
        step = uint64_t(std::max(0.0f, std::ceil(kStepsPerOctave * std::log2(h) - 1e-3f)));
        rasterHeight = int(std::ceil(std::exp2(float(step) / kStepsPerOctave) - 1e-3f));
    }
    return (sprite.serial() << 8) | step;
}

}  // namespace

const Texture* Renderer::spriteTexture(const Sprite& sprite, float drawnHeightPx) {
    int rasterHeight = 0;
    uint64_t key = rasterKey(sprite, drawnHeightPx, rasterHeight);
    auto it = spriteTextures_.find(key);
    if (it != spriteTextures_.end()) return it->second.get();
    std::unique_ptr<Texture> tex;
    if (SDL_Surface* s = sprite.rasterise(rasterHeight)) {
        tex = createTexture(s);
        SDL_FreeSurface(s);
    }
    // A failure is kept too, so it is reported once and not retried every frame.
    if (!tex) log::error("sprite '" + sprite.resourcePath() + "' cannot be drawn: " + SDL_GetError());
    return spriteTextures_.emplace(key, std::move(tex)).first->second.get();
}

TextureRegion Renderer::spriteImage(const Sprite& sprite, float drawnHeightPx) {
    int rasterHeight = 0;
    uint64_t key = rasterKey(sprite, drawnHeightPx, rasterHeight);
    auto it = spriteImages_.find(key);
    if (it != spriteImages_.end()) return it->second;

    TextureRegion image;
    if (SDL_Surface* s = sprite.rasterise(rasterHeight)) {
        if (!atlas_) atlas_ = std::make_unique<TextureAtlas>(kAtlasPage, kAtlasMaxPicture);
        if (atlas_->fits(s->w, s->h)) image = atlas_->add(*this, s->pixels, s->w, s->h, s->pitch);
        if (!image) {
            if (auto own = createTexture(s)) {
                image.texture = own.get();
                ownTextures_.push_back(std::move(own));
            }
        }
        SDL_FreeSurface(s);
    }
    // A failure is kept too, so it is reported once and not retried every frame.
    if (!image) log::error("sprite '" + sprite.resourcePath() + "' cannot be drawn: " + SDL_GetError());
    spriteImages_.emplace(key, image);
    return image;
}

void Renderer::gatherSprites(const CameraView& view) {
    for (SpriteRenderer* r : sprites_) gatherSprite(*r, view);
}

bool Renderer::maskClips(Rect worldBox, const CameraView& view) {
    maskPieces_.clear();
    for (SpriteMask* m : masks_) {
        Rect w = m->worldRect();
        if (!w.overlaps(worldBox)) continue;
        Vec2 lo = view.worldToScreen({w.x, w.y}), hi = view.worldToScreen({w.x + w.w, w.y + w.h});
        maskPieces_.push_back({lo.x, lo.y, hi.x - lo.x, hi.y - lo.y});
    }
    return !maskPieces_.empty();
}

void Renderer::gatherSprite(SpriteRenderer& r, const CameraView& view) {
    const Sprite* sprite = r.sprite;
    if (!sprite) return;
    const SpriteRenderer::WorldFrame f = r.worldFrame();
    auto toWorld = [&f](float u, float v) { return f.origin + f.ax * u + f.ay * v; };
    const Rect area = r.localRect();
    const Rect viewRect = view.worldRect();
    Vec2 corners[4] = {toWorld(area.x, area.y), toWorld(area.x + area.w, area.y),
                       toWorld(area.x + area.w, area.y + area.h), toWorld(area.x, area.y + area.h)};
    Rect box = boxOf(corners);
    bool masked = r.maskInteraction == MaskInteraction::VisibleInsideMask;
    if (!box.overlaps(viewRect) || (masked && !maskClips(box, view))) {
        ++stats_.spritesCulled;
        return;
    }
    const Vec2 tile = sprite->size();
    const TextureRegion image = spriteImage(*sprite, f.ay.length() * tile.y * view.pixelsPerUnit());
    if (!image) return;
    ++stats_.spritesDrawn;

    DrawItem item;
    item.texture = image.texture;
    item.color = r.color;
    item.sortingLayer = r.sortingLayer.value;
    item.sortingOrder = r.sortingOrder;
    item.depth = f.depth;
    auto push = [&](const Vec2 c[4], Rect uv) {
        std::copy(c, c + 4, item.corners);
        // uv is a part of the picture; the picture is a part of its texture.
        item.uv = {image.uv.x + uv.x * image.uv.w, image.uv.y + uv.y * image.uv.h, uv.w * image.uv.w, uv.h * image.uv.h};
        if (!masked) {
            world_.push_back({item, r.drawSerial_});
            return;
        }
        item.clipped = true;
        for (const Rect& piece : maskPieces_) {
            item.clipRect = piece;
            world_.push_back({item, r.drawSerial_});
        }
    };

    if (r.drawMode == SpriteDrawMode::Simple) {
        push(corners, {0, 0, 1, 1});
        return;
    }
    if (tile.x <= 0 || tile.y <= 0) return;
    // The tile grid is anchored at the object's position the way a single sprite would hang
    // there (by its pivot); tiles at the area's edges are cut to fit.
    const Vec2 p = sprite->pivot();
    const Vec2 g{-p.x * tile.x, -p.y * tile.y};  // the corner of tile (0, 0)
    const int i0 = int(std::floor((area.x - g.x) / tile.x)), i1 = int(std::ceil((area.x + area.w - g.x) / tile.x)) - 1;
    const int j0 = int(std::floor((area.y - g.y) / tile.y)), j1 = int(std::ceil((area.y + area.h - g.y) / tile.y)) - 1;
    if (int64_t(i1 - i0 + 1) * int64_t(j1 - j0 + 1) > kMaxTiles && !r.tilesReported_) {
        r.tilesReported_ = true;
        log::error("SpriteRenderer on '" + r.node().path() + "': the tiled area needs more than " +
                   std::to_string(kMaxTiles) + " tiles of sprite '" + sprite->resourcePath() + "'; only the first are drawn");
    }
    int drawn = 0;
    for (int j = j0; j <= j1; ++j) {
        for (int i = i0; i <= i1 && drawn < kMaxTiles; ++i) {
            float cx0 = g.x + float(i) * tile.x, cy0 = g.y + float(j) * tile.y;
            float x0 = std::max(cx0, area.x), x1 = std::min(cx0 + tile.x, area.x + area.w);
            float y0 = std::max(cy0, area.y), y1 = std::min(cy0 + tile.y, area.y + area.h);
            if (x1 <= x0 || y1 <= y0) continue;
            Vec2 q[4] = {toWorld(x0, y0), toWorld(x1, y0), toWorld(x1, y1), toWorld(x0, y1)};
            if (!boxOf(q).overlaps(viewRect)) continue;
            ++drawn;
            Rect uv{(x0 - cx0) / tile.x, (cy0 + tile.y - y1) / tile.y, (x1 - x0) / tile.x, (y1 - y0) / tile.y};
            push(q, uv);
        }
    }
}

}  // namespace eng
