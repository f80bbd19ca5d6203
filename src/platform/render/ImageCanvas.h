// A picture in memory that sprites are painted onto and that is written as a PNG file: the
// content tools use it to give other programs (the level editor) bitmaps of our vector art.
#pragma once
#include <string>

#include "platform/core/Math.h"

struct SDL_Surface;

namespace eng {

class Sprite;

class ImageCanvas {
public:
    // A transparent canvas of width × height pixels (at least 1 × 1).
    ImageCanvas(int width, int height);
    ~ImageCanvas();
    ImageCanvas(const ImageCanvas&) = delete;
    ImageCanvas& operator=(const ImageCanvas&) = delete;

    int width() const;
    int height() const;
    // Paints the sprite over what is there, filling the rectangle (pixels, y down from the
    // top-left), mirrored as asked. False when the sprite cannot be rasterised.
    bool paint(const Sprite& sprite, Rect pixels, bool flipX = false, bool flipY = false);
    // Writes the canvas as a PNG; false, with the reason in error, when it cannot.
    bool savePng(const std::string& file, std::string& error) const;

private:
    SDL_Surface* surface_ = nullptr;
};

}  // namespace eng
