#include "platform/interface/CanvasPainter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/interface/Canvas.h"
#include "platform/interface/Image.h"
#include "platform/core/Node.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace eng {

namespace {
// The focus frame: a bright band with a dark edge either side, so that it shows on light and
// dark panels alike. Sizes in pixels at a 720-pixel-high screen; they scale with the screen.
constexpr float kFocusGapPx = 6, kFocusBandPx = 5, kFocusEdgePx = 2;
const Color kFocusBand{1.0f, 0.86f, 0.25f, 1};
const Color kFocusEdge{0.24f, 0.13f, 0.02f, 1};

// Radial fills are re-masked when the amount moves by this much (a 1/512 turn).
constexpr float kRadialSteps = 512;
// The largest raster of a radially filled image, in pixels a side: an interface image is
// never drawn larger than a screen, and content with a huge rect must not allocate for it.
constexpr float kMaxRadialRasterPx = 4096;

// A drawn size in whole pixels, 1 to kMaxRadialRasterPx (not a number counts as 1).
int rasterSide(float px) { return px >= 1 ? int(std::lround(std::min(px, kMaxRadialRasterPx))) : 1; }

uint64_t radialKey(const UIMesh& m, Vec2 size) {
    uint64_t k = m.sprite ? m.sprite->serial() : 0;
    k = k * 1000003u + uint64_t(std::lround(m.radialAmount * kRadialSteps));
    k = k * 31u + uint64_t(m.radialOrigin) * 2u + (m.radialClockwise ? 1u : 0u);
    k = k * 1000003u + uint64_t(std::lround(size.x)) * 65536u + uint64_t(std::lround(size.y));
    return k;
}
}  // namespace

CanvasPainter::~CanvasPainter() = default;

void CanvasPainter::begin(Vec2 screen) {
    screen_ = screen;
    for (auto& [_, c] : cache_) c.used = false;
}

void CanvasPainter::end() {
    // Pictures of graphics that no longer draw go (a text destroyed, a fill now full).
    std::erase_if(cache_, [](const auto& kv) { return !kv.second.used; });
}

const Texture* CanvasPainter::pixelsTexture(const UIMesh& m) {
    Cached& c = cache_[m.pixelsOwner];
    c.used = true;
    bool sameSize = c.texture && c.texture->width() == m.pixelsWidth && c.texture->height() == m.pixelsHeight;
    if (c.texture && c.version == m.pixelsVersion && sameSize) return c.texture.get();
    if (sameSize && c.texture->update(m.pixels->data(), m.pixelsWidth * 4)) {
        c.version = m.pixelsVersion;
        return c.texture.get();
    }
    c.texture = renderer_.createTexture(m.pixelsWidth, m.pixelsHeight, m.pixels->data(), m.pixelsWidth * 4);
    c.version = m.pixelsVersion;
    return c.texture.get();
}

const Texture* CanvasPainter::radialTexture(const Graphic& g, const UIMesh& m, Vec2 sizePx) {
    int w = rasterSide(sizePx.x), h = rasterSide(sizePx.y);
    Cached& c = cache_[&g];
    c.used = true;
    uint64_t key = radialKey(m, {float(w), float(h)});
    if (c.texture && c.key == key) return c.texture.get();
    c.key = key;
    SDL_Surface* src = m.sprite ? m.sprite->rasterise(h) : nullptr;
    SDL_Surface* s = src ? SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_RGBA32, 0) : SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (src) SDL_FreeSurface(src);
    if (!s) {
        c.texture.reset();
        return nullptr;
    }
    if (!m.sprite) SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        auto* row = static_cast<uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch);
        for (int x = 0; x < s->w; ++x) {
            Vec2 f{(x + 0.5f) / float(s->w), 1 - (y + 0.5f) / float(s->h)};
            if (!Image::radialCovers(f, m.radialOrigin, m.radialAmount, m.radialClockwise)) row[x * 4 + 3] = 0;
        }
    }
    SDL_UnlockSurface(s);
    c.texture = renderer_.createTexture(s);
    SDL_FreeSurface(s);
    return c.texture.get();
}

void CanvasPainter::drawGraphic(Graphic& g, const Rect* clip) {
    UIMesh mesh;
    screenMesh(g, mesh);
    if (mesh.quads.empty()) return;
    const UIQuad& first = mesh.quads.front();
    Vec2 sizePx{Vec2::distance(first.corners[0], first.corners[1]), Vec2::distance(first.corners[1], first.corners[2])};
    const Texture* texture = nullptr;
    if (mesh.radial) texture = radialTexture(g, mesh, sizePx);
    else if (mesh.pixels) texture = pixelsTexture(mesh);
    else if (mesh.sprite && !mesh.sprite->isFlat()) {
        // A strip fill shows part of the picture: raster it for the whole picture's height.
        float fullHeight = first.uv.h > 0 ? sizePx.y / first.uv.h : sizePx.y;
        texture = renderer_.spriteTexture(*mesh.sprite, fullHeight);
    }
    // A plain rectangle of one colour is drawn as a flat quad of that colour.
    const bool flat = !mesh.radial && !mesh.pixels && mesh.sprite && mesh.sprite->isFlat();
    if ((mesh.radial || mesh.pixels || mesh.sprite) && !texture && !flat) return;
    // Screen items sort by sortingOrder: a canvas's own order, so that particles placed on
    // canvases can draw between them.
    const int order = canvasOrder();
    for (const UIQuad& q : mesh.quads) {
        DrawItem item;
        item.sortingOrder = order;
        item.texture = texture;
        for (int i = 0; i < 4; ++i) item.corners[i] = q.corners[i];
        item.uv = q.uv;
        item.color = flat ? q.color * mesh.sprite->flatColor() : q.color;
        // Submission order is drawing order: canvases by sorting order, then the tree.
        if (clip) {
            item.clipped = true;
            item.clipRect = {clip->x, screen_.y - clip->y - clip->h, clip->w, clip->h};
        }
        renderer_.submitScreen(item);
    }
}

void CanvasPainter::drawFocusFrame(const Rect& r, int sortingOrder) {
    float k = std::max(0.5f, screen_.y / 720.0f);
    // Interface space: origin bottom-left, y up.
    float x0 = r.x, x1 = r.x + r.w, y0 = screen_.y - (r.y + r.h), y1 = screen_.y - r.y;
    auto ring = [&](float out, float width, Color color) {
        float ox0 = x0 - out, ox1 = x1 + out, oy0 = y0 - out, oy1 = y1 + out;
        float ix0 = ox0 + width, ix1 = ox1 - width, iy0 = oy0 + width, iy1 = oy1 - width;
        const float sides[4][4] = {{ox0, oy0, ox1, iy0}, {ox0, iy1, ox1, oy1}, {ox0, iy0, ix0, iy1}, {ix1, iy0, ox1, iy1}};
        for (const auto& q : sides) {
            DrawItem item;
            item.sortingOrder = sortingOrder;
            item.color = color;
            item.corners[0] = {q[0], q[1]};
            item.corners[1] = {q[2], q[1]};
            item.corners[2] = {q[2], q[3]};
            item.corners[3] = {q[0], q[3]};
            renderer_.submitScreen(item);
        }
    };
    float gap = kFocusGapPx * k, band = kFocusBandPx * k, edge = kFocusEdgePx * k;
    ring(gap + band + edge, band + 2 * edge, kFocusEdge);
    ring(gap + band, band, kFocusBand);
}

}  // namespace eng
