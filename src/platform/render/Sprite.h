// A picture loaded by resource path: "Props/Crate" is content/resources/Props/Crate.svg (or
// .png). An optional sidecar Props/Crate.sprite.json sets how it maps to world units:
//   {"ppu": 100, "pivot": [0.5, 0.5]}
// ppu is pixels per world unit (default 100); pivot is the point the sprite hangs from, as a
// fraction of its size measured from the bottom-left corner (default the centre).
//
// Vector pictures are rasterised when first drawn, at the size they are drawn at, and kept
// per size step by the Renderer; bitmaps are used as they are.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/content/Resources.h"

struct SDL_Surface;

namespace eng {

class Sprite : public Resource {
public:
    ~Sprite() override;

    // The file's base name ("Crate" for "Props/Crate").
    const std::string& name() const { return name_; }
    // Natural size in pixels (the SVG document size, or the bitmap's).
    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }
    float pixelsPerUnit() const { return ppu_; }
    // Size in world units at scale 1.
    Vec2 size() const { return {pixelWidth_ / ppu_, pixelHeight_ / ppu_}; }
    // Fraction of the size from the bottom-left corner.
    Vec2 pivot() const { return pivot_; }
    // The picture's rectangle in the sprite's own units, the pivot at the origin.
    Rect localRect() const;
    bool isVector() const { return !svg_.empty(); }
    // A picture that is one opaque colour edge to edge (a plain rectangle): drawn as a flat
    // quad of that colour, with no texture at all.
    bool isFlat() const { return flat_; }
    Color flatColor() const { return flatColor_; }
    // A number that changes whenever the file's bytes do: keys pictures kept between runs.
    uint64_t contentHash() const { return contentHash_; }

    // The natural size an SVG document's <svg> element declares, in whole pixels the way the
    // picture library rounds it, without drawing it. False when it uses units or forms this
    // does not know (then only drawing it tells).
    static bool svgNaturalSize(const std::string& document, int& width, int& height);
    // The same found the slow way: the picture library draws the document at its own size.
    static bool svgDrawnSize(const std::string& document, int& width, int& height);
    // The colour of a document that is nothing but one opaque rectangle over its whole view.
    static bool svgFlatColor(const std::string& document, Color& color);

    static std::unique_ptr<Sprite> loadResource(Resources& res, const std::string& path, std::string& error);

    // Engine-internal (the Renderer). A new RGBA raster about heightPx pixels tall (vectors) or
    // the natural bitmap (a copy); the caller frees it. nullptr on failure.
    SDL_Surface* rasterise(int heightPx) const;
    // A number no other sprite of this run has: keys the Renderer's texture cache.
    uint64_t serial() const { return serial_; }

private:
    Sprite();
    static bool readSidecar(const std::string& file, Sprite& s, std::string& error);

    std::string name_;
    int pixelWidth_ = 0, pixelHeight_ = 0;
    float ppu_ = 100.0f;
    Vec2 pivot_{0.5f, 0.5f};
    std::string svg_;                 // the document text of a vector sprite
    SDL_Surface* bitmap_ = nullptr;   // the pixels of a bitmap sprite
    uint64_t serial_ = 0;
    uint64_t contentHash_ = 0;
    bool flat_ = false;
    Color flatColor_ = Color::white();
};

}  // namespace eng
