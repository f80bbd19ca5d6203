/*
 * Turns anchors, pivot and size into a rectangle, and keeps anchoredPosition and the node's local
 * position in step. layoutIn stores the parent's rectangle and compares both placements with those
 * of the previous pass to see which one changed; rect() then answers from the stored rectangle.
 * Layout therefore has to run from the canvas down, parents before children, which applyLayout
 * ensures through layOutParents.
 */
#include "platform/interface/UIRect.h"

#include <cmath>

#include "platform/interface/Canvas.h"
#include "platform/core/Engine.h"
#include "platform/interface/Interface.h"

namespace eng {

namespace {
const Registrar<UIRect> kRegister("UIRect", [](TypeBuilder<UIRect>& t) {
    t.field("anchorMin", &UIRect::anchorMin);
    t.field("anchorMax", &UIRect::anchorMax);
    t.field("pivot", &UIRect::pivot);
    t.field("anchoredPosition", &UIRect::anchoredPosition);
    t.field("sizeDelta", &UIRect::sizeDelta);
    t.field("clipChildren", &UIRect::clipChildren);
});

bool near(Vec2 a, Vec2 b) { return std::fabs(a.x - b.x) < 1e-4f && std::fabs(a.y - b.y) < 1e-4f; }
}  // namespace

Rect UIRect::parentRect() const {
    Node* p = node().parent();
    if (!p) return {};
    if (auto* c = p->get<Canvas>()) return c->rect();
    if (auto* r = p->get<UIRect>()) return r->rect();
    return {};
}

// The stored rectangle counts only while the node is under the same parent; after a move to
// another one, the new parent is asked directly.
Rect UIRect::rect() const {
    if (laidOutUnder_ && laidOutUnder_ == node().parent()) return rectIn(parentRect_);
    return rectIn(parentRect());
}

// The pivot is the local origin. With a parent 800 wide, anchors 0 to 1, sizeDelta.x -40 and
// pivot.x 0.5, the width is 760 and x is -380.
Rect UIRect::rectIn(const Rect& pr) const {
    Vec2 size{pr.w * (anchorMax.x - anchorMin.x) + sizeDelta.x, pr.h * (anchorMax.y - anchorMin.y) + sizeDelta.y};
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vec2 UIRect::anchorPoint(const Rect& pr) const {
    Vec2 lo{pr.x + anchorMin.x * pr.w, pr.y + anchorMin.y * pr.h};
    Vec2 hi{pr.x + anchorMax.x * pr.w, pr.y + anchorMax.y * pr.h};
    return {lo.x + (hi.x - lo.x) * pivot.x, lo.y + (hi.y - lo.y) * pivot.y};
}

void UIRect::layoutIn(const Rect& pr) {
    parentRect_ = pr;
    laidOutUnder_ = node().parent();
    Vec2 anchor = anchorPoint(pr);
    Vec3 local = node().localPosition();
    // A layout change wins over a move of the node in the same frame.
    if (!near(anchoredPosition, lastAnchored_) || near(local.xy(), lastLocal_)) {
        // Also taken when neither placement changed, so a resized parent still moves the node.
        // lastAnchored_ starts at 1e30, which sends an ordinary first layout here too.
        local.x = anchor.x + anchoredPosition.x;
        local.y = anchor.y + anchoredPosition.y;
        if (!near(local.xy(), node().localPosition().xy())) node().setLocalPosition(local);
    } else {
        // Only the node moved: with the anchor at x 100 and the node now at 130,
        // anchoredPosition.x becomes 30.
        anchoredPosition = local.xy() - anchor;
    }
    lastAnchored_ = anchoredPosition;
    lastLocal_ = local.xy();
}

Rect UIRect::layOutParents() {
    Node* p = node().parent();
    if (!p) return {};
    if (auto* c = p->get<Canvas>()) {
        c->fitSelf();
        return c->rect();
    }
    if (auto* r = p->get<UIRect>()) {
        // Recursion reaches the topmost parent first, so r is laid out in a rectangle that is
        // already current.
        r->layoutIn(r->layOutParents());
        return r->rect();
    }
    return {};
}

void UIRect::applyLayout() {
    layoutIn(layOutParents());
    Canvas::layoutUnder(node(), rect());
}

void UIRect::stretchToParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
}

void UIRect::worldCorners(Vec2 out[4]) const {
    Rect r = rect();
    Vec2 local[4] = {{r.x, r.y}, {r.x, r.y + r.h}, {r.x + r.w, r.y + r.h}, {r.x + r.w, r.y}};
    for (int i = 0; i < 4; ++i) out[i] = node().transformPoint(Vec3(local[i])).xy();
}

Rect UIRect::screenRect() const {
    Interface* ui = engine().service<Interface>();
    if (!ui) return {};
    Vec2 c[4];
    worldCorners(c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (auto& p : c) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    float h = ui->screenSize().y;
    // Interface space has y up, so the top edge is y1: on a screen 1080 high, y1 = 1000 gives a y
    // of 80.
    return {x0, h - y1, x1 - x0, y1 - y0};
}

Vec2 UIRect::screenToLocal(Vec2 px) const {
    Interface* ui = engine().service<Interface>();
    Vec2 world = ui ? ui->screenToInterface(px) : px;
    return node().inverseTransformPoint(Vec3(world)).xy();
}

bool UIRect::containsScreenPoint(Vec2 px) const { return rect().contains(screenToLocal(px)); }

}  // namespace eng
