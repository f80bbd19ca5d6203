// Something an interface object draws (an Image or a Text): its colour, whether it catches
// pointer hits, and the triangles it draws in its object's local canvas units. The
// interface transforms them to the screen, clips them and draws them in tree order.
#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace eng {

class Sprite;
class UIRect;

// One picture quad of a graphic: corners in its object's local canvas units (bottom-left,
// bottom-right, top-right, top-left), the part of the texture it shows (fractions, y down
// from the top row) and its colour.
struct UIQuad {
    Vec2 corners[4];
    Rect uv{0, 0, 1, 1};
    Color color;
};

// What a graphic draws this frame: quads with one texture, either a sprite or pixels the
// graphic made itself (text), or neither (flat colour).
struct UIMesh {
    std::vector<UIQuad> quads;
    const Sprite* sprite = nullptr;
    const void* pixelsOwner = nullptr;              // identifies pixels across frames
    const std::vector<uint8_t>* pixels = nullptr;  // bytes R, G, B, A; rows top first
    int pixelsWidth = 0, pixelsHeight = 0;
    uint64_t pixelsVersion = 0;  // bumps whenever the pixels change
    // A radial fill: of the (single) quad only the sweep of radialAmount (0..1 of a turn)
    // from radialOrigin shows; the painter masks the picture.
    bool radial = false;
    int radialOrigin = 0;
    float radialAmount = 1;
    bool radialClockwise = true;

    void clear() { *this = UIMesh(); }
    // Appends an axis-aligned quad: r in local units, uv the texture part it shows.
    void addQuad(Rect r, Rect uv, Color c);
};

class Graphic : public Component {
public:
    Color color = Color::white();
    // False: pointers pass through to whatever lies beneath.
    bool raycastTarget = true;

    // The colour drawn: color times the tint of a button using this graphic.
    Color drawColor() const { return color * tint_; }
    void setTransitionTint(Color c) { tint_ = c; }
    Color transitionTint() const { return tint_; }

    // The layout rectangle of its object (nullptr when the object has none).
    UIRect* uiRect() const;
    // Fills the mesh to draw this frame (cleared first). Nothing to draw leaves it empty.
    virtual void buildMesh(UIMesh& out) = 0;
    // True when a screen point (pixels, top-left origin) lies on it.
    virtual bool hitTest(Vec2 screenPx) const;

private:
    Color tint_ = Color::white();
};

}  // namespace eng
