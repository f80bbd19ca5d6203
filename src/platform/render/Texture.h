// A picture that lives on the drawing device (the window's or the off-screen one). Made by the
// Renderer (createTexture), from RGBA pixels or from a sprite's raster; drawn through DrawItem.
//
// A texture belongs to the Renderer that made it: keep it no longer than the engine. Dropping
// it after the Renderer has gone is safe (the device already freed it).
#pragma once
#include <memory>

#include "platform/core/Math.h"

struct SDL_Texture;

namespace eng {

class Texture;

// A part of a texture: uv as fractions of its size, x right and y down from its top-left
// pixel (as DrawItem::uv). Sprites usually share one atlas texture, each its own part.
//
// A picture with wide empty margins (a row of hills under an empty sky) keeps only its inked
// part: content is where that part lies in the whole picture, as fractions of the picture, x
// right and y down. Everything outside it is fully transparent, so a quad drawn over the whole
// picture may be cut to content without a pixel changing.
struct TextureRegion {
    const Texture* texture = nullptr;
    Rect uv{0, 0, 1, 1};
    Rect content{0, 0, 1, 1};
    explicit operator bool() const { return texture != nullptr; }
    bool whole() const { return content == Rect{0, 0, 1, 1}; }
};

class Texture {
public:
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Size in pixels.
    int width() const { return width_; }
    int height() const { return height_; }

    // Replaces every pixel: width x height RGBA bytes (R first), rows pitchBytes apart, top row
    // first. For pictures that change (text). False when the device refused.
    bool update(const void* rgbaPixels, int pitchBytes);
    // The same for the w x h rectangle at (x, y) from the top-left; it must lie inside.
    bool update(int x, int y, int w, int h, const void* rgbaPixels, int pitchBytes);

    // Counts the updates: a picture made from this texture may be out of date when it moved.
    uint64_t version() const { return version_; }
    // Engine-internal: the device texture.
    SDL_Texture* native() const { return tex_; }

private:
    friend class Renderer;
    Texture(SDL_Texture* tex, int w, int h, std::weak_ptr<void> deviceAlive)
        : tex_(tex), width_(w), height_(h), deviceAlive_(std::move(deviceAlive)) {}

    SDL_Texture* tex_ = nullptr;
    int width_ = 0, height_ = 0;
    uint64_t version_ = 0;
    // Expires when the device is destroyed, which frees its textures itself.
    std::weak_ptr<void> deviceAlive_;
};

}  // namespace eng
