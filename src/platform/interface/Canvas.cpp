/*
 * Sizes each canvas and pushes rectangles down the object tree. A root canvas takes its size from
 * the screen and its scaler, a nested one from its parent. Layout runs strictly from parent to
 * child, since each step reads the rectangle the step above has just set. Enabling registers the
 * canvas with the interface, when there is one, and lays it out at once.
 */
#include "platform/interface/Canvas.h"

#include "platform/interface/CanvasScaler.h"
#include "platform/core/Engine.h"
#include "platform/interface/Interface.h"
#include "platform/interface/UIRect.h"

namespace eng {

namespace {
const Registrar<Canvas> kRegister("Canvas", [](TypeBuilder<Canvas>& t) { t.field("sortingOrder", &Canvas::sortingOrder); });
}  // namespace

void Canvas::layoutUnder(Node& n, const Rect& parentRect) {
    for (auto& ch : n.children()) {
        // An inactive object is skipped with its whole subtree, so rectangles below it keep their
        // last layout.
        if (!ch->activeInHierarchy()) continue;
        // One look through the object's components for both (every object, every layout).
        Canvas* c = nullptr;
        UIRect* r = nullptr;
        for (const auto& comp : ch->components()) {
            if (comp->destroyed()) continue;
            if (!c) c = detail::componentAs<Canvas>(comp.get());
            if (!r) r = detail::componentAs<UIRect>(comp.get());
        }
        // A canvas fits itself and then lays out its own children, so this walk must not descend
        // into it too. It wins over a UIRect on the same object.
        if (c) {
            c->fitToScreen();
            continue;
        }
        if (r) {
            r->layoutIn(parentRect);
            layoutUnder(*ch, r->rect());
        } else {
            // Without a UIRect the chain breaks: children get a default rectangle, not the one
            // passed in from further up.
            layoutUnder(*ch, Rect{});
        }
    }
}

Rect Canvas::rect() const { return {-size_.x * 0.5f, -size_.y * 0.5f, size_.x, size_.y}; }

bool Canvas::isRootCanvas() const {
    for (Node* p = node().parent(); p; p = p->parent())
        if (p->get<Canvas>()) return false;
    return true;
}

void Canvas::fitToScreen() {
    fitSelf();
    layoutUnder(node(), rect());
}

void Canvas::fitSelf() {
    Interface* ui = engine().service<Interface>();
    // Not being a root proves that some ancestor has a Canvas, which is why the parent and the
    // getInParent result are used below without null checks.
    if (!isRootCanvas()) {
        // A nested canvas is a plain rectangle of its parent canvas: full size, no own scale.
        Rect pr;
        if (auto* r = node().parent()->get<UIRect>()) pr = r->rect();
        else if (auto* c = node().parent()->get<Canvas>()) pr = c->rect();
        size_ = {pr.w, pr.h};
        scale_ = node().parent()->getInParent<Canvas>()->scaleFactor();
        // Moves the node to the middle of the parent's rectangle, because rect() is centred on the
        // node. Depth is kept.
        node().setLocalPosition({pr.x + pr.w * 0.5f, pr.y + pr.h * 0.5f, node().localPosition().z});
        return;
    }
    Vec2 screen = ui ? ui->screenSize() : Vec2{float(engine().config().width), float(engine().config().height)};
    auto* scaler = get<CanvasScaler>();
    scale_ = scaler ? scaler->scaleFactor(screen) : 1.0f;
    // On a 1600x1200 screen with scale 2 the canvas is 800x600 units, and rect() runs from -400,
    // -300.
    size_ = screen / scale_;
    Vec3 centre{screen.x * 0.5f, screen.y * 0.5f, 0};
    // Position, scale and rotation are each written only when they differ, so a repeated layout
    // leaves a settled node untouched.
    if (!Vec3::same(node().position(), centre)) node().setPosition(centre);
    if (node().localScale() != Vec3{scale_, scale_, 1}) node().setLocalScale({scale_, scale_, 1});
    if (!(node().localRotation() == Quat{})) node().setLocalRotation({});
}

void Canvas::onEnable() {
    if (auto* ui = engine().service<Interface>()) ui->addCanvas(this);
    fitToScreen();
}

void Canvas::onDisable() {
    if (auto* ui = engine().service<Interface>()) ui->removeCanvas(this);
}

}  // namespace eng
