/*
 * Holds what drawable interface components share: building quads and testing whether a screen
 * point hits them.
 */
#include "platform/interface/Graphic.h"

#include "platform/core/Engine.h"
#include "platform/interface/UIRect.h"

namespace eng {

namespace {
const Registrar<Graphic> kRegister("Graphic", [](TypeBuilder<Graphic>& t) {
    t.field("color", &Graphic::color);
    t.field("raycastTarget", &Graphic::raycastTarget);
});
}  // namespace

// Corner order matters: the painter measures width between corners 0 and 1 and height between 1
// and 2.
void UIMesh::addQuad(Rect r, Rect uv, Color c) {
    UIQuad q;
    q.corners[0] = {r.x, r.y};
    q.corners[1] = {r.x + r.w, r.y};
    q.corners[2] = {r.x + r.w, r.y + r.h};
    q.corners[3] = {r.x, r.y + r.h};
    q.uv = uv;
    q.color = c;
    quads.push_back(q);
}

UIRect* Graphic::uiRect() const { return get<UIRect>(); }

bool Graphic::hitTest(Vec2 px) const {
    UIRect* r = uiRect();
    if (!r) return false;
    Vec3 s = node().lossyScale();
    // Either axis near zero is a miss, before the rectangle is consulted.
    if (std::fabs(s.x) < 1e-6f || std::fabs(s.y) < 1e-6f) return false;  // scaled away
    return r->containsScreenPoint(px);
}

}  // namespace eng
