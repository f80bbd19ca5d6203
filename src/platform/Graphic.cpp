/*
 * Holds the mesh building and the pointer test that drawn interface objects share. The base
 * hitTest asks the layout rectangle, not the triangles, so a pointer also hits parts where nothing
 * is drawn.
 */
#include "platform/Graphic.h"

#include "platform/Engine.h"
#include "platform/UIRect.h"

namespace eng {

namespace {
const Registrar<Graphic> kRegister("Graphic", [](TypeBuilder<Graphic>& t) {
    t.field("color", &Graphic::color);
    t.field("raycastTarget", &Graphic::raycastTarget);
});
}  // namespace

// The pixel pointers are dropped, not freed, since the mesh does not own them. The vectors keep
// their capacity for the next fill.
void UIMesh::clear() {
    vertices.clear();
    indices.clear();
    sprite = nullptr;
    pixelsOwner = nullptr;
    pixels = nullptr;
    pixelsWidth = pixelsHeight = 0;
    pixelsVersion = 0;
}

void UIMesh::addQuad(Rect r, Rect uv, Color c) {
    // Indices count from the vertices already there: a second quad has base 4 and adds 4, 5, 6 and
    // 4, 6, 7.
    int base = int(vertices.size());
    // uv y runs down the texture, local y runs up: the top edge takes uv.y.
    vertices.push_back({{r.x, r.y}, {uv.x, uv.y + uv.h}, c});
    vertices.push_back({{r.x, r.y + r.h}, {uv.x, uv.y}, c});
    vertices.push_back({{r.x + r.w, r.y + r.h}, {uv.x + uv.w, uv.y}, c});
    vertices.push_back({{r.x + r.w, r.y}, {uv.x + uv.w, uv.y + uv.h}, c});
    for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
}

UIRect* Graphic::uiRect() const { return get<UIRect>(); }

bool Graphic::hitTest(Vec2 px) const {
    UIRect* r = uiRect();
    if (!r) return false;
    Vec3 s = node().lossyScale();
    if (std::fabs(s.x) < 1e-6f || std::fabs(s.y) < 1e-6f) return false;  // scaled away
    return r->containsScreenPoint(px);
}

}  // namespace eng
