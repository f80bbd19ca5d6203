/*
 * Keeps one RGBA surface, onto which paint scales and blends rasterised sprites one after another
 * and which savePng writes out; if the surface could not be made, the size reads 0 and both
 * methods return false.
 */
#include "platform/render/ImageCanvas.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <SDL_image.h>

#include "platform/render/Sprite.h"

namespace eng {

ImageCanvas::ImageCanvas(int width, int height) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32, SDL_PIXELFORMAT_RGBA32);
    if (surface_) SDL_FillRect(surface_, nullptr, 0);
}

ImageCanvas::~ImageCanvas() {
    if (surface_) SDL_FreeSurface(surface_);
}

int ImageCanvas::width() const { return surface_ ? surface_->w : 0; }
int ImageCanvas::height() const { return surface_ ? surface_->h : 0; }

bool ImageCanvas::paint(const Sprite& sprite, Rect pixels, bool flipX, bool flipY) {
    if (!surface_) return false;
    int w = int(std::lround(pixels.w)), h = int(std::lround(pixels.h));
    // A rectangle that rounds to nothing counts as painted: a width of 0.4 gives w = 0 and true.
    if (w <= 0 || h <= 0) return true;
    SDL_Surface* src = sprite.rasterise(h);
    if (!src) return false;
    if (flipX || flipY) {
        SDL_LockSurface(src);
        auto* px = static_cast<uint32_t*>(src->pixels);
        // The pitch is in bytes and may include padding, so rows are stepped by it and not by the
        // width.
        int stride = src->pitch / 4;
        SDL_Surface* copy = SDL_DuplicateSurface(src);
        auto* cp = static_cast<uint32_t*>(copy->pixels);
        // Reads from the copy, since mirroring in place would overwrite pixels still to be read.
        // In a row of 4 mirrored in x, pixel 0 takes pixel 3.
        for (int y = 0; y < src->h; ++y)
            for (int x = 0; x < src->w; ++x)
                px[y * stride + x] = cp[(flipY ? src->h - 1 - y : y) * stride + (flipX ? src->w - 1 - x : x)];
        SDL_FreeSurface(copy);
        SDL_UnlockSurface(src);
    }
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
    SDL_Rect dst{int(std::lround(pixels.x)), int(std::lround(pixels.y)), w, h};
    bool ok = SDL_BlitScaled(src, nullptr, surface_, &dst) == 0;
    SDL_FreeSurface(src);
    return ok;
}

bool ImageCanvas::savePng(const std::string& file, std::string& error) const {
    if (!surface_) {
        error = "no canvas";
        return false;
    }
    if (IMG_SavePNG(surface_, file.c_str()) != 0) {
        error = IMG_GetError();
        return false;
    }
    return true;
}

}  // namespace eng
