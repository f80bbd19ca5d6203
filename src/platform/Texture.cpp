/*
 * Updates and destroys an SDL texture, but only while deviceAlive_ has not expired.
 */
#include "platform/Texture.h"

#include <SDL.h>

namespace eng {

Texture::~Texture() {
    // Destroying an SDL renderer already frees its textures.
    if (tex_ && !deviceAlive_.expired()) SDL_DestroyTexture(tex_);
}

bool Texture::update(const void* rgbaPixels, int pitchBytes) {
    if (!tex_ || deviceAlive_.expired() || !rgbaPixels) return false;
    return SDL_UpdateTexture(tex_, nullptr, rgbaPixels, pitchBytes) == 0;
}

}  // namespace eng
