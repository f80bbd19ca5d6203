// Draws the interface through the Renderer as screen items: sprites at the size they show,
// text pixels as textures kept until the text changes, radial fills as masked copies of
// their picture kept until the fill changes. Clip rectangles become the items' clips.
#pragma once
#include <memory>
#include <unordered_map>

#include "platform/interface/UIPainter.h"

namespace eng {

class Renderer;
class Texture;

class CanvasPainter : public UIPainter {
public:
    explicit CanvasPainter(Renderer& renderer) : renderer_(renderer) {}
    ~CanvasPainter() override;

    void begin(Vec2 screen) override;
    void drawGraphic(Graphic& g, const Rect* clip) override;
    void drawFocusFrame(const Rect& rect, int sortingOrder) override;
    void end() override;

    // Textures kept for texts and radial fills (for tests and leak checks).
    int cachedTextures() const { return int(cache_.size()); }

private:
    struct Cached {
        std::unique_ptr<Texture> texture;
        uint64_t version = 0;
        uint64_t key = 0;
        bool used = false;
    };
    const Texture* pixelsTexture(const UIMesh& m);
    const Texture* radialTexture(const Graphic& g, const UIMesh& m, Vec2 sizePx);

    Renderer& renderer_;
    Vec2 screen_;
    std::unordered_map<const void*, Cached> cache_;
};

}  // namespace eng
