/*
 * Uploads pixels to an SDL texture and destroys it, but touches it only while its device still
 * exists.
 */
#include "platform/render/Texture.h"

#include <SDL.h>

namespace eng {

Texture::~Texture() {
    if (tex_ && !deviceAlive_.expired()) SDL_DestroyTexture(tex_);
}

bool Texture::update(const void* rgbaPixels, int pitchBytes) {
    if (!tex_ || deviceAlive_.expired() || !rgbaPixels) return false;
    ++version_;
    return SDL_UpdateTexture(tex_, nullptr, rgbaPixels, pitchBytes) == 0;
}

bool Texture::update(int x, int y, int w, int h, const void* rgbaPixels, int pitchBytes) {
    if (!tex_ || deviceAlive_.expired() || !rgbaPixels) return false;
    // The rectangle may end exactly at the edge: in a 64 wide texture, x 60 takes w 4 but not 5.
    if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > width_ || y + h > height_) return false;
    SDL_Rect r{x, y, w, h};
    ++version_;
    return SDL_UpdateTexture(tex_, &r, rgbaPixels, pitchBytes) == 0;
}

}  // namespace eng
