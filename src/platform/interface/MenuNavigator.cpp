#include "platform/interface/MenuNavigator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/interface/Button.h"
#include "platform/interface/Graphic.h"
#include "platform/interface/Interface.h"
#include "platform/interface/ScrollRect.h"
#include "platform/interface/UIRect.h"

namespace eng {

namespace {
const SystemRegistrar<MenuNavigator> kRegister(61);  // right after the interface

// A button smaller than this on screen (a panel still opening from nothing) cannot be chosen, in pixels.
constexpr float kMinSidePx = 4;
// How many covered menus the focus remembers its way back through.
constexpr size_t kHistory = 8;
// How much a slant (sideways over along the way pushed) lengthens a button's distance.
constexpr float kSlantWeight = 1.0f;

Rect screenRectOf(const Button& b) {
    const UIRect* r = b.get<UIRect>();
    return r ? r->screenRect() : Rect{};
}

bool within(const Node* node, const Node* ancestor) {
    for (const Node* n = node; n; n = n->parent())
        if (n == ancestor) return true;
    return false;
}

// The scroll view whose content holds the button, if any.
ScrollRect* scrollViewOf(const Button& b) {
    for (Node* n = b.node().parent(); n; n = n->parent())
        if (ScrollRect* s = n->get<ScrollRect>(); s && s->isActiveAndEnabled() && s->content && within(&b.node(), &s->content->node()))
            return s;
    return nullptr;
}

UIRect* viewportOf(ScrollRect& s) { return s.viewport ? s.viewport.get() : s.get<UIRect>(); }

// Scrolls the view so that the button shows whole inside it, this fraction of the view's size
// away from its edges (where the screen's own buttons sit).
constexpr float kScrollMargin = 0.2f;
void bringIntoView(Button& b) {
    ScrollRect* s = scrollViewOf(b);
    UIRect* view = s ? viewportOf(*s) : nullptr;
    UIRect* content = s ? s->content.get() : nullptr;
    if (!view || !content || view->rect().w <= 0) return;
    Rect v = view->screenRect(), r = screenRectOf(b);
    float scale = v.w / view->rect().w;  // screen pixels per canvas unit
    auto shift = [](float lo, float hi, float vlo, float vhi) {
        float margin = (vhi - vlo) * kScrollMargin;
        if (lo < vlo + margin) return vlo + margin - lo;
        if (hi > vhi - margin) return vhi - margin - hi;
        return 0.0f;
    };
    float dx = shift(r.x, r.x + r.w, v.x, v.x + v.w), dy = shift(r.y, r.y + r.h, v.y, v.y + v.h);
    if (dx == 0 && dy == 0) return;
    // Screen y runs down, canvas y up.
    content->anchoredPosition = content->anchoredPosition + Vec2{dx / scale, -dy / scale};
}
}  // namespace

MenuNavigator::MenuNavigator(Engine& engine) : engine_(engine) { engine.provide<MenuNavigator>(this); }

MenuNavigator::~MenuNavigator() {
    if (engine_.service<MenuNavigator>() == this) engine_.provide<MenuNavigator>(nullptr);
}

Button* MenuNavigator::focused() const { return focus_.get(); }

std::vector<Button*> MenuNavigator::candidates() const {
    std::vector<Button*> out;
    Interface* ui = engine_.service<Interface>();
    if (!ui) return out;
    ui->layout();
    Vec2 screen = ui->screenSize();
    Rect whole{0, 0, screen.x, screen.y};
    ui->forEachDrawn([&](Graphic& g, const Rect* clip) {
        Button* b = g.node().get<Button>();
        if (!b || b->graphic() != &g || !b->interactable || !b->isActiveAndEnabled()) return;
        if (std::find(out.begin(), out.end(), b) != out.end()) return;
        Rect r = screenRectOf(*b);
        if (r.w < kMinSidePx || r.h < kMinSidePx || g.color.a <= 0.01f) return;
        Vec2 c = r.center();
        bool shows = whole.contains(c) && (!clip || clip->contains(c));
        if (shows && g.raycastTarget) {
            // Something of another menu drawn over it: a tap would not reach it.
            auto hits = ui->hitsAt(c);
            shows = !hits.empty() && within(&hits.front()->node(), &b->node());
        }
        if (!shows) {
            // Scrolled out of its view or under the screen's corner buttons: still there to
            // move to (the view follows the focus), as long as nothing covers the view itself.
            ScrollRect* s = scrollViewOf(*b);
            UIRect* view = s ? viewportOf(*s) : nullptr;
            if (!view) return;
            auto hits = ui->hitsAt(view->screenRect().center());
            if (hits.empty() || !within(&hits.front()->node(), &s->node())) return;
        }
        out.push_back(b);
    });
    return out;
}

void MenuNavigator::setFocus(Button* button) {
    Button* old = focus_.get();
    if (old == button) return;
    if (old) old->setFocused(false);
    focus_ = button;
    if (button) {
        button->setFocused(true);
        bringIntoView(*button);
    }
    if (Interface* ui = engine_.service<Interface>()) ui->setFocusFrame(button ? button->get<UIRect>() : nullptr);
}

Button* MenuNavigator::pickDefault(const std::vector<Button*>& all) {
    auto has = [&](Button* b) { return std::find(all.begin(), all.end(), b) != all.end(); };
    // Back to the newest button left behind that can be reached again; older ones stay
    // remembered for when the menu it is in closes too.
    for (size_t i = history_.size(); i-- > 0;) {
        Button* back = history_[i].get();
        if (!back || !has(back)) continue;
        history_.erase(history_.begin() + long(i), history_.end());
        return back;
    }
    std::erase_if(history_, [](const Handle<Button>& h) { return !h; });
    // The menu on top is the one drawn last; its firstFocus button, else its top-left one.
    const Node* topMenu = nullptr;
    for (auto it = all.rbegin(); it != all.rend() && !topMenu; ++it) topMenu = (*it)->node().parent();
    for (Button* b : all)
        if (b->firstFocus && within(&b->node(), topMenu)) return b;
    Button* best = nullptr;
    Vec2 bestAt{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    for (Button* b : all) {
        if (topMenu && !within(&b->node(), topMenu)) continue;
        Vec2 c = screenRectOf(*b).center();
        // Rows first (within a few pixels counts as one row), then left to right.
        if (c.y < bestAt.y - 8 || (std::fabs(c.y - bestAt.y) <= 8 && c.x < bestAt.x)) {
            best = b;
            bestAt = c;
        }
    }
    return best ? best : (all.empty() ? nullptr : all.back());
}

Button* MenuNavigator::neighbour(const std::vector<Button*>& all, Button* from, Vec2 dir) const {
    Vec2 at = screenRectOf(*from).center();
    // First within 45 degrees of the way pushed; only when nothing is there, anything on that
    // side. Without the cone, a button far off to the side but a little closer would win, and
    // two buttons could send the focus back and forth between each other.
    for (bool cone : {true, false}) {
        Button* best = nullptr;
        float bestScore = std::numeric_limits<float>::max();
        for (Button* b : all) {
            if (b == from) continue;
            Vec2 d = screenRectOf(*b).center() - at;
            float along = d.x * dir.x + d.y * dir.y;
            float sideways = std::fabs(d.x * dir.y - d.y * dir.x);
            if (along <= 1 || (cone && sideways > along)) continue;
            // Near and straight ahead wins: the distance, longer the more it slants.
            float score = std::sqrt(along * along + sideways * sideways) * (1 + kSlantWeight * sideways / along);
            if (score < bestScore) {
                bestScore = score;
                best = b;
            }
        }
        if (best) return best;
    }
    return nullptr;
}

void MenuNavigator::press(Button* button) {
    // The same events as a tap on its centre, from a pointer of its own.
    PointerEvent e;
    e.pointerId = kFocusPointer;
    e.position = e.pressPosition = screenRectOf(*button).center();
    e.pressed = true;
    Handle<Node> node(&button->node());
    sendPointer(node.get(), kPointerDown, e);
    e.pressed = false;
    if (node) sendPointer(node.get(), kPointerUp, e);
    if (node) sendPointer(node.get(), kPointerClick, e);
}

void MenuNavigator::beginFrame() {
    Input* in = engine_.service<Input>();
    if (!in || !in->controlsLoaded() || in->device() == InputDevice::Touch) {
        history_.clear();
        setFocus(nullptr);
        return;
    }
    const InputMap::Menus& m = in->controls().menus();
    auto down = [&](int b) { return b >= 0 && in->buttonDown(b); };
    auto anyDown = [&](const std::vector<int>& list) { return std::any_of(list.begin(), list.end(), down); };
    std::vector<Button*> all = candidates();
    // The first press after the pointer was in use only shows where the focus is; the player
    // has not seen it yet. Back needs no focus and still counts.
    bool shownBefore = focus_.get() != nullptr;
    Button* current = focus_.get();
    if (current && std::find(all.begin(), all.end(), current) == all.end()) {
        // Covered or closed: remember it while it still exists, to come back to it.
        if (history_.size() == kHistory) history_.erase(history_.begin());
        history_.emplace_back(current);
        current = nullptr;
    }
    if (!current) {
        setFocus(pickDefault(all));
        current = focus_.get();
    }
    if (anyDown(m.back)) {
        Button* back = nullptr;
        for (Button* b : all)
            if (b->back) back = b;  // the last drawn: the menu on top
        if (back) {
            press(back);
            return;
        }
    }
    if (!current || !shownBefore) return;
    if (anyDown(m.press)) {
        press(current);
        return;
    }
    // Screen pixels have y down: up is -y.
    Vec2 dir = down(m.up) ? Vec2{0, -1} : down(m.down) ? Vec2{0, 1} : down(m.left) ? Vec2{-1, 0} : down(m.right) ? Vec2{1, 0} : Vec2{};
    if (dir.x == 0 && dir.y == 0) return;
    if (Button* next = neighbour(all, current, dir)) setFocus(next);
}

void MenuNavigator::sceneUnloading() {
    history_.clear();
    setFocus(nullptr);
}

}  // namespace eng
