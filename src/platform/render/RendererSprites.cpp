// The Renderer's scene side: the sprite renderers seen by the main camera, their masks and
// tiles, and the textures of their sprites.
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cmath>
#include <cstring>
#include <mutex>
#include <thread>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/RasterCache.h"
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
constexpr uint64_t kBitmapKey = 0xffff;  // above every raster height
// Sprite pictures up to kAtlasMaxPicture pixels a side share pages of kAtlasFirstPage pixels,
// then of twice that, up to kAtlasPage.
constexpr int kAtlasFirstPage = 512;
constexpr int kAtlasPage = 2048;
constexpr int kAtlasMaxPicture = 512;
// At most this many threads rasterise at once, and only for at least two pictures.
constexpr unsigned kMaxRasterThreads = 8;
// Finished rasters held at once before the main thread has uploaded them.
constexpr size_t kMaxRastersWaiting = 2;

// A picture's empty margins are cut away before it goes to the device only when that saves at
// least this share of its pixels; otherwise it is kept whole.
constexpr float kMinTrimmedShare = 0.125f;

// The part of an RGBA picture with any ink (alpha above zero), widened by one clear pixel on
// each side where there is one: filtering at the cut edge then blends with the same clear
// pixels as in the whole picture, so the cut picture draws as the whole did. A picture with
// no ink at all is whole. Opaque rows end each scan at their first pixel.
SDL_Rect inkedPart(const SDL_Surface* s) {
    const Uint32 inked = s->format->Amask;
    const int w = s->w, h = s->h;
    auto row = [s](int y) { return reinterpret_cast<const Uint32*>(static_cast<const uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch)); };
    auto rowEmpty = [&](int y) {
        const Uint32* p = row(y);
        for (int x = 0; x < w; ++x)
            if (p[x] & inked) return false;
        return true;
    };
    int top = 0, bottom = h - 1;
    while (top <= bottom && rowEmpty(top)) ++top;
    if (top > bottom) return {0, 0, w, h};
    while (rowEmpty(bottom)) --bottom;
    int left = w, right = -1;
    for (int y = top; y <= bottom; ++y) {
        const Uint32* p = row(y);
        for (int x = 0; x < left; ++x)
            if (p[x] & inked) {
                left = x;
                break;
            }
        for (int x = w - 1; x > right; --x)
            if (p[x] & inked) {
                right = x;
                break;
            }
    }
    SDL_Rect box{std::max(left - 1, 0), std::max(top - 1, 0), 0, 0};
    box.w = std::min(right + 1, w - 1) - box.x + 1;
    box.h = std::min(bottom + 1, h - 1) - box.y + 1;
    return box;
}

Rect boxOf(const Vec2 c[4]) {
    float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x}), x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y}), y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    return {x0, y0, x1 - x0, y1 - y0};
}

// The cache key of a sprite's raster for a drawn height, and the raster's height in pixels
// (0 for bitmaps, which have one raster). A picture pinned to the view (a child of the
// camera, like the sky) never shows more than the screen's pixels of it, however large it is
// drawn: its raster is no larger than the output. Anything else may scroll into view whole
// and is rasterised at the size it is drawn.
uint64_t rasterKey(const Sprite& sprite, float drawnHeightPx, PixelSize output, bool pinnedToView, int& rasterHeight) {
    rasterHeight = 0;
    if (!sprite.isVector()) return (sprite.serial() << 16) | kBitmapKey;
    float aspect = std::max(float(sprite.pixelWidth()) / float(std::max(sprite.pixelHeight(), 1)), 1e-3f);
    float limit = std::min(float(kMaxRasterPx), float(kMaxRasterPx) / aspect);
    if (pinnedToView)
        limit = std::min({limit, float(std::max(output.height, 1)), float(std::max(output.width, 1)) / aspect});
    limit = std::max(limit, float(kMinRasterPx));
    float h = std::clamp(drawnHeightPx, float(kMinRasterPx), limit);
    float step = std::max(0.0f, std::ceil(kStepsPerOctave * std::log2(h) - 1e-3f));
    // The step above a size near the limit would pass it: then the limit itself.
    rasterHeight = std::min(int(std::ceil(std::exp2(step / kStepsPerOctave) - 1e-3f)), int(std::floor(limit)));
    return (sprite.serial() << 16) | uint64_t(rasterHeight);
}

}  // namespace

int Renderer::rasterHeightFor(const Sprite& sprite, float drawnHeightPx, bool pinned) const {
    int h = 0;
    rasterKey(sprite, drawnHeightPx, outputSize(), pinned, h);
    return h;
}

SDL_Surface* Renderer::rasterise(const Sprite& sprite, int rasterHeight) const {
    ++rasterCount_;
    if (!sprite.isVector() || !rasterCache_->enabled()) return sprite.rasterise(rasterHeight);
    // A kept raster is read straight into the surface, without a second copy.
    SDL_Surface* kept = nullptr;
    bool found = rasterCache_->load(sprite.resourcePath(), sprite.contentHash(), rasterHeight,
                                    [&kept](int width, int height, size_t& pitch) -> uint8_t* {
                                        kept = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
                                        if (!kept) return nullptr;
                                        pitch = size_t(kept->pitch);
                                        return static_cast<uint8_t*>(kept->pixels);
                                    });
    if (found) return kept;
    if (kept) SDL_FreeSurface(kept);
    SDL_Surface* s = sprite.rasterise(rasterHeight);
    if (s) rasterCache_->store(sprite.resourcePath(), sprite.contentHash(), rasterHeight,
                               static_cast<const uint8_t*>(s->pixels), s->w, s->h, s->pitch);
    return s;
}

long Renderer::benchRasterise(const Sprite& sprite, int rasterHeight) {
    SDL_Surface* s = rasterise(sprite, rasterHeight);
    long pixels = s ? long(s->w) * long(s->h) : 0;
    if (s) SDL_FreeSurface(s);
    return pixels;
}

void Renderer::rasteriseAll(std::vector<RasterJob>& jobs, const std::function<void(size_t)>& done) const {
    // The calling thread owns the device, so it only uploads; the workers rasterise.
    unsigned workers = std::min({unsigned(jobs.size()), kMaxRasterThreads - 1,
                                 std::max(1u, std::thread::hardware_concurrency()) - 1});
    if (workers < 1 || jobs.size() < 2) {
        for (size_t i = 0; i < jobs.size(); ++i) {
            jobs[i].surface = rasterise(*jobs[i].sprite, jobs[i].height);
            done(i);
        }
        return;
    }
    std::atomic<size_t> next{0};
    std::mutex mutex;
    std::condition_variable ready;
    std::vector<size_t> finished;
    std::condition_variable drained;
    size_t waiting = 0;  // finished rasters not yet taken by the calling thread
    auto work = [&] {
        for (size_t i = next++; i < jobs.size(); i = next++) {
            jobs[i].surface = rasterise(*jobs[i].sprite, jobs[i].height);
            std::unique_lock<std::mutex> lock(mutex);
            finished.push_back(i);
            ++waiting;
            ready.notify_one();
            // Uploading is slower than reading a kept raster: wait rather than pile them up.
            drained.wait(lock, [&] { return waiting < kMaxRastersWaiting; });
        }
    };
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < workers; ++t) pool.emplace_back(work);
    std::vector<size_t> batch;
    for (size_t handed = 0; handed < jobs.size();) {
        {
            std::unique_lock<std::mutex> lock(mutex);
            ready.wait(lock, [&] { return !finished.empty(); });
            batch.swap(finished);
        }
        for (size_t i : batch) {
            done(i);
            std::lock_guard<std::mutex> lock(mutex);
            --waiting;
            drained.notify_all();
        }
        handed += batch.size();
        batch.clear();
    }
    for (std::thread& t : pool) t.join();
}

const Texture* Renderer::spriteTexture(const Sprite& sprite, float drawnHeightPx) {
    int rasterHeight = 0;
    uint64_t key = rasterKey(sprite, drawnHeightPx, outputSize(), false, rasterHeight);
    lastTextureHeight_[sprite.serial()] = drawnHeightPx;
    auto it = spriteTextures_.find(key);
    if (it != spriteTextures_.end()) return it->second.get();
    std::unique_ptr<Texture> tex;
    if (SDL_Surface* s = rasterise(sprite, rasterHeight)) {
        tex = createTexture(s);
        SDL_FreeSurface(s);
    }
    // A failure is kept too, so it is reported once and not retried every frame.
    if (!tex) log::error("sprite '" + sprite.resourcePath() + "' cannot be drawn: " + SDL_GetError());
    return spriteTextures_.emplace(key, std::move(tex)).first->second.get();
}

TextureRegion Renderer::imageFromSurface(SDL_Surface* s) {
    TextureRegion image;
    if (!s) return image;
    if (!atlas_) atlas_ = std::make_unique<TextureAtlas>(kAtlasFirstPage, kAtlasPage, kAtlasMaxPicture);
    // Only pictures too large for the atlas are cut: the large ones (backdrops, mostly) are where
    // empty margins cost real memory and fill. Small sprites, animation frames among them, keep
    // their whole picture, so that a frame's edges never land a pixel off its neighbour's.
    const bool large = !atlas_->fits(s->w, s->h) && s->format->format == SDL_PIXELFORMAT_RGBA32;
    const SDL_Rect ink = large ? inkedPart(s) : SDL_Rect{0, 0, s->w, s->h};
    const bool cut = float(ink.w) * float(ink.h) <= float(s->w) * float(s->h) * (1.0f - kMinTrimmedShare);
    const SDL_Rect part = cut ? ink : SDL_Rect{0, 0, s->w, s->h};
    const uint8_t* pixels = static_cast<const uint8_t*>(s->pixels) + size_t(part.y) * size_t(s->pitch) + size_t(part.x) * 4;
    if (atlas_->fits(part.w, part.h)) image = atlas_->add(*this, pixels, part.w, part.h, s->pitch);
    if (!image) {
        if (auto own = cut ? createTexture(part.w, part.h, pixels, s->pitch) : createTexture(s)) {
            image.texture = own.get();
            ownTextures_.push_back(std::move(own));
        }
    }
    if (cut) image.content = {float(part.x) / float(s->w), float(part.y) / float(s->h), float(part.w) / float(s->w), float(part.h) / float(s->h)};
    SDL_FreeSurface(s);
    return image;
}

TextureRegion Renderer::spriteImage(const Sprite& sprite, float drawnHeightPx, bool pinned) {
    int rasterHeight = 0;
    uint64_t key = rasterKey(sprite, drawnHeightPx, outputSize(), pinned, rasterHeight);
    lastImageHeight_[sprite.serial()] = drawnHeightPx;
    auto it = spriteImages_.find(key);
    if (it != spriteImages_.end()) return it->second;
    TextureRegion image = imageFromSurface(rasterise(sprite, rasterHeight));
    // A failure is kept too, so it is reported once and not retried every frame.
    if (!image) log::error("sprite '" + sprite.resourcePath() + "' cannot be drawn: " + SDL_GetError());
    spriteImages_.emplace(key, image);
    return image;
}

void Renderer::preloadTogether(std::vector<const Sprite*> frames) {
    frames.erase(std::remove(frames.begin(), frames.end(), nullptr), frames.end());
    if (frames.size() > 1) preloads_.push_back({std::move(frames)});
}

void Renderer::runPreloads() {
    if (preloads_.empty() || !device_) return;
    std::vector<RasterJob> images, textures;
    std::vector<Preload> waiting;
    auto shownHeight = [](const std::unordered_map<uint64_t, float>& heights, const Preload& p) {
        for (const Sprite* f : p.frames)
            if (auto it = heights.find(f->serial()); it != heights.end()) return it->second;
        return 0.0f;
    };
    for (Preload& p : preloads_) {
        float imageHeight = shownHeight(lastImageHeight_, p), textureHeight = shownHeight(lastTextureHeight_, p);
        if (!(imageHeight > 0) && !(textureHeight > 0)) {
            waiting.push_back(std::move(p));  // none shown yet: their size is not known
            continue;
        }
        for (const Sprite* f : p.frames) {
            int h = 0;
            if (imageHeight > 0) {
                uint64_t key = rasterKey(*f, imageHeight, outputSize(), false, h);
                if (!spriteImages_.count(key)) images.push_back({f, h, key});
            }
            if (textureHeight > 0) {
                uint64_t key = rasterKey(*f, textureHeight, outputSize(), false, h);
                if (!spriteTextures_.count(key)) textures.push_back({f, h, key});
            }
        }
    }
    preloads_ = std::move(waiting);
    std::vector<RasterJob> all = images;
    all.insert(all.end(), textures.begin(), textures.end());
    rasteriseAll(all, [&](size_t i) {
        RasterJob& j = all[i];
        if (i < images.size()) {
            // Failures are left for spriteImage to report when the picture is really wanted.
            if (TextureRegion image = imageFromSurface(j.surface)) spriteImages_.emplace(j.key, image);
        } else if (j.surface) {
            if (auto t = createTexture(j.surface)) spriteTextures_.emplace(j.key, std::move(t));
            SDL_FreeSurface(j.surface);
        }
    });
}

void Renderer::findVisibleSprites(const CameraView& view) {
    visible_.clear();
    const Rect viewRect = view.worldRect();
    // Most of a level's renderers are off screen and the loop only looks at each: its cost is
    // waiting for renderers and objects scattered in memory, so fetch them some steps ahead.
    constexpr size_t kAhead = 8;
    const size_t n = sprites_.size();
    for (size_t i = 0; i < n; ++i) {
        if (i + 2 * kAhead < n) __builtin_prefetch(sprites_[i + 2 * kAhead]);
        if (i + kAhead < n) __builtin_prefetch(&sprites_[i + kAhead]->node());
        SpriteRenderer* r = sprites_[i];
        if (!r->sprite) continue;  // nothing to draw, nothing culled
        if (r->placement(viewCamera_).box.overlaps(viewRect)) visible_.push_back(r);
        else ++stats_.spritesCulled;
    }
}

void Renderer::prefetchSprites(const CameraView& view) {
    std::vector<RasterJob> jobs;
    const float ppu = view.pixelsPerUnit();
    for (SpriteRenderer* r : visible_) {
        if (r->sprite->isFlat()) continue;
        const SpriteRenderer::Placement& p = r->placement(viewCamera_);
        const float h = p.height * ppu;
        if (showsSame(*r, h, p.pinned)) continue;
        int rasterHeight = 0;
        uint64_t key = rasterKey(*r->sprite, h, pictureSize_, p.pinned, rasterHeight);
        if (spriteImages_.count(key)) continue;
        if (std::any_of(jobs.begin(), jobs.end(), [key](const RasterJob& j) { return j.key == key; })) continue;
        jobs.push_back({r->sprite, rasterHeight, key});
    }
    // One picture is drawn where it is needed, as before.
    if (jobs.size() < 2) {
        for (RasterJob& j : jobs) j.surface = nullptr;
        return;
    }
    rasteriseAll(jobs, [&](size_t i) {
        if (TextureRegion image = imageFromSurface(jobs[i].surface)) spriteImages_.emplace(jobs[i].key, image);
    });
}

bool Renderer::showsSame(const SpriteRenderer& r, float heightPx, bool pinned) const {
    const SpriteRenderer::ShownImage& s = r.shown_;
    return s.sprite == r.sprite && s.heightPx == heightPx && s.pinned == pinned && s.generation == imageGeneration_;
}

TextureRegion Renderer::shownImage(SpriteRenderer& r, float heightPx, bool pinned) {
    if (showsSame(r, heightPx, pinned)) return r.shown_.image;
    TextureRegion image = spriteImage(*r.sprite, heightPx, pinned);
    r.shown_ = {r.sprite, heightPx, pinned, imageGeneration_, image};
    return image;
}

void Renderer::gatherSprites(const CameraView& view) {
    for (SpriteRenderer* r : visible_) gatherSprite(*r, view);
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
    const SpriteRenderer::Placement& placed = r.placement(viewCamera_);
    const SpriteRenderer::WorldFrame& f = placed.frame;
    auto toWorld = [&f](float u, float v) { return f.origin + f.ax * u + f.ay * v; };
    const Rect& area = placed.area;
    const Rect viewRect = view.worldRect();
    const Vec2* corners = placed.corners;
    bool masked = r.maskInteraction == MaskInteraction::VisibleInsideMask;
    if (!placed.box.overlaps(viewRect) || (masked && !maskClips(placed.box, view))) {
        ++stats_.spritesCulled;
        return;
    }
    const Vec2 tile = sprite->size();
    // A plain rectangle of one colour needs no picture at all.
    const bool flat = sprite->isFlat();
    const TextureRegion image = flat ? TextureRegion{} : shownImage(r, placed.height * view.pixelsPerUnit(), placed.pinned);
    if (!image && !flat) return;
    ++stats_.spritesDrawn;

    DrawItem item;
    item.texture = image.texture;
    item.color = flat ? r.color * sprite->flatColor() : r.color;
    item.sortingLayer = r.sortingLayer.value;
    item.sortingOrder = r.sortingOrder;
    item.depth = f.depth;
    auto push = [&](const Vec2* c, Rect uv) {
        Vec2 inked[4];
        if (!image.whole()) {
            // The picture's empty margins are not in its texture: cut the quad to its inked part.
            const Rect& k = image.content;
            const float u0 = std::max(uv.x, k.x), u1 = std::min(uv.x + uv.w, k.x + k.w);
            const float v0 = std::max(uv.y, k.y), v1 = std::min(uv.y + uv.h, k.y + k.h);
            if (u1 <= u0 || v1 <= v0) return;  // all margin
            // Cut from where the whole quad is drawn: an upright one has its edges moved to whole
            // pixels (see emit), so the ink must be placed inside those edges, not moved itself.
            Vec2 device[4], whole[4];
            for (int i = 0; i < 4; ++i) device[i] = toDevice(c[i], view);
            const bool upright = axisAlignedQuad(device);
            for (int i = 0; i < 4; ++i)
                whole[i] = upright ? fromDevice({std::round(device[i].x), std::round(device[i].y)}, view) : c[i];
            // The quad is a parallelogram: corners[3] shows (uv.x, uv.y), [2] the top-right, [0] the bottom-left.
            const Vec2 across = (whole[2] - whole[3]) / uv.w, down = (whole[0] - whole[3]) / uv.h;
            auto at = [&](float u, float v) { return whole[3] + across * (u - uv.x) + down * (v - uv.y); };
            inked[0] = at(u0, v1), inked[1] = at(u1, v1), inked[2] = at(u1, v0), inked[3] = at(u0, v0);
            c = inked;
            item.keepEdges = upright;
            uv = {(u0 - k.x) / k.w, (v0 - k.y) / k.h, (u1 - u0) / k.w, (v1 - v0) / k.h};
        }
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
