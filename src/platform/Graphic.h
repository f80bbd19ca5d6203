// Something an interface object draws (an Image or a Text): its colour, whether it catches
// pointer hits, and the triangles it draws in its object's local canvas units. The
// interface transforms them to the screen, clips them and draws them in tree order.
#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace eng {

class Sprite;
class UIRect;

struct UIVertex {
    Vec2 position;  // local canvas units of the graphic's object
    Vec2 uv;        // 0..1 across the texture, v down from the top row
    Color color;
};

// One batch of triangles with one texture: a sprite, pixels the graphic made (text), or none.
struct UIMesh {
    std::vector<UIVertex> vertices;
    std::vector<int> indices;  // three per triangle
    const Sprite* sprite = nullptr;
    const void* pixelsOwner = nullptr;  // the owner of pixels when they come from the graphic
    const std::vector<uint8_t>* pixels = nullptr;  // bytes R, G, B, A; rows top first
    int pixelsWidth = 0, pixelsHeight = 0;
    uint64_t pixelsVersion = 0;  // bumps whenever pixels change

    void clear();
    // Appends a quad: corners in local units and the uv rectangle they map to.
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
