/*
 * Keeps the list of canvases, fits them to the screen, and turns pointer positions into enter,
 * exit, press, drag, click and scroll calls on the objects under them. SDL events, injected test
 * input and lifted fingers meet in injectPointer, which lays out, updates the hover chain, then
 * moves, presses or releases, so the later steps can rely on the hover chain being current. Hit
 * testing and painting share one tree walk, so what is drawn last is also what is hit first.
 * Neither hitsAt nor paint lays out for itself; beginFrame and collectDrawItems use laidOutFrame_
 * to tell whether the last layout can be reused.
 */
#include "platform/interface/Interface.h"

#include <SDL.h>

#include <algorithm>

#include "platform/interface/Canvas.h"
#include "platform/interface/CanvasPainter.h"
#include "platform/core/Engine.h"
#include "platform/input/EventPump.h"
#include "platform/input/Input.h"
#include "platform/interface/Graphic.h"
#include "platform/render/Renderer.h"
#include "platform/interface/UIPainter.h"
#include "platform/interface/UIRect.h"

namespace eng {

namespace {
const SystemRegistrar<Interface> kRegister(60);

// Rectangles that do not meet give a size clamped to zero, not a negative one: {0, 0, 10, 10} with
// {20, 0, 5, 5} has x0 = 20 and x1 = 10, so the result is {20, 0, 0, 5}.
Rect intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Handles to the components are gathered before the first call, because a handler may destroy or
// add components while it runs. Each one is checked again just before its turn, so one that an
// earlier handler destroyed or disabled is skipped, and one added meanwhile is not called.
template <class F> void forHandlers(Node* node, PointerKind kind, F&& fn) {
    std::vector<Handle<Component>> comps;
    for (auto& c : node->components()) comps.emplace_back(c.get());
    for (auto& h : comps) {
        Component* c = h.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        auto* ph = dynamic_cast<PointerHandler*>(c);
        if (ph && (ph->pointerKinds() & kind)) fn(*ph);
    }
}
}  // namespace

// Climbs from start and stops at the first node with an active handler for the kind. sendPointer
// does not climb, so a caller that wants a parent to answer for its child resolves the node here
// first. A null start gives nullptr.
Node* pointerReceiver(Node* start, PointerKind kind) {
    for (Node* n = start; n; n = n->parent()) {
        bool found = false;
        forHandlers(n, kind, [&](PointerHandler&) { found = true; });
        if (found) return n;
    }
    return nullptr;
}

// The kind has to be a single one: handlers are matched by bit mask, but a combination of kinds
// would fall through to the default case and call nothing. A null node is accepted, so callers can
// pass on a failed pointerReceiver result directly.
void sendPointer(Node* node, PointerKind kind, const PointerEvent& e) {
    if (!node) return;
    forHandlers(node, kind, [&](PointerHandler& h) {
        switch (kind) {
            case kPointerEnter: h.onPointerEnter(e); break;
            case kPointerExit: h.onPointerExit(e); break;
            case kPointerDown: h.onPointerDown(e); break;
            case kPointerUp: h.onPointerUp(e); break;
            case kPointerClick: h.onPointerClick(e); break;
            case kPointerPotentialDrag: h.onInitializePotentialDrag(e); break;
            case kPointerBeginDrag: h.onBeginDrag(e); break;
            case kPointerDrag: h.onDrag(e); break;
            case kPointerEndDrag: h.onEndDrag(e); break;
            case kPointerScroll: h.onScroll(e); break;
            default: break;
        }
    });
}

Interface::Interface(Engine& engine) : engine_(engine) {
    engine.provide<Interface>(this);
    // The configured size comes first so that a run without a Renderer has a screen to fit; with
    // one, followOutputSize below replaces it.
    screen_ = {float(engine.config().width), float(engine.config().height)};
    if (auto* pump = engine.service<EventPump>()) pump->subscribe([this](const SDL_Event& e) { onSdlEvent(e); });
    if (auto* renderer = engine.service<Renderer>()) {
        renderer->addSource(this);
        painter_ = std::make_unique<CanvasPainter>(*renderer);
        followOutputSize();
    }
}

Interface::~Interface() {
    // The Renderer may have gone first; then it no longer lists anything.
    if (auto* renderer = engine_.service<Renderer>()) renderer->removeSource(this);
    // Withdraws the service just when it still points here, so another instance that has taken
    // over stays registered.
    if (engine_.service<Interface>() == this) engine_.provide<Interface>(nullptr);
}

void Interface::followOutputSize() {
    Renderer* renderer = engine_.service<Renderer>();
    if (!renderer) return;
    PixelSize out = renderer->outputSize();
    Vec2 size{float(out.width), float(out.height)};
    // Only a change of the output counts, so a size set by hand holds until the window changes.
    if (size == lastOutput_) return;
    // Recorded even if setScreenSize then refuses the size. An output of zero leaves the old
    // screen standing, and the next real size differs from the zero and is applied.
    lastOutput_ = size;
    setScreenSize(size);
}

void Interface::setScreenSize(Vec2 px) {
    // Written as a negation so that NaN is refused too, along with zero and negative sizes.
    if (!(px.x > 0 && px.y > 0)) return;
    screen_ = px;
    layout();
}

void Interface::addCanvas(Canvas* c) {
    for (auto& h : canvases_)
        if (h.get() == c) return;
    canvases_.emplace_back(c);
}

// Clears out handles of destroyed canvases on the same pass.
void Interface::removeCanvas(Canvas* c) {
    std::erase_if(canvases_, [c](const Handle<Canvas>& h) { return !h || h.get() == c; });
}

// Root canvases from bottom to top. Dead handles go first because the loop below dereferences each
// one unchecked. The sort is stable, so canvases with equal sortingOrder keep the order in which
// they were added.
std::vector<Canvas*> Interface::sortedCanvases() {
    std::erase_if(canvases_, [](const Handle<Canvas>& h) { return !h; });
    std::vector<Canvas*> out;
    for (auto& h : canvases_)
        if (h->isActiveAndEnabled() && h->isRootCanvas()) out.push_back(h.get());
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

void Interface::layout() {
    for (Canvas* c : sortedCanvases()) c->fitToScreen();
}

// Goes depth first: a node's own graphics come before its children, and earlier siblings before
// later ones, so children cover parents and later siblings cover earlier ones.
void Interface::walkDrawn(Canvas& canvas, const std::function<void(Graphic&, const Rect* clip)>& fn) {
    // Runs for every object of every canvas, every frame: no allocations on the way.
    auto walk = [&](auto&& self, Node& n, const Rect* clip) -> void {
        if (!n.activeInHierarchy()) return;
        // Scaled to nothing (a closed panel waiting to pop open): nothing below it shows or
        // can be hit, however many objects it holds.
        if (Vec3 s = n.lossyScale(); s.x == 0 || s.y == 0) return;
        UIRect* rect = nullptr;
        for (size_t i = 0; i < n.components().size(); ++i) {
            Component* c = n.components()[i].get();
            if (c->destroyed()) continue;
            if (!rect) rect = detail::componentAs<UIRect>(c);
            if (auto* g = detail::componentAs<Graphic>(c); g && g->isActiveAndEnabled()) fn(*g, clip);
        }
        Rect own;
        const Rect* childClip = clip;
        // Clipping starts with the children; the node's own graphics have already been passed on
        // with the inherited clip. Nested clips narrow each other. The rectangle lives in this
        // stack frame, so fn must not keep the pointer after it returns.
        if (rect && rect->clipChildren) {
            own = rect->screenRect();
            if (clip) own = intersect(own, *clip);
            childClip = &own;
        }
        // By index, re-reading the list: a callback may not change the tree, but guard anyway.
        for (size_t i = 0; i < n.children().size(); ++i)
            if (Node* ch = n.children()[i].get()) self(self, *ch, childClip);
    };
    walk(walk, canvas.node(), nullptr);
}

void Interface::forEachDrawn(const std::function<void(Graphic&, const Rect* clip)>& fn) {
    for (Canvas* c : sortedCanvases()) walkDrawn(*c, fn);
}

std::vector<Graphic*> Interface::raycastAll(Vec2 px) {
    layout();
    return hitsAt(px);
}

// Tests against the layout as it stands. Hits are collected in drawing order and then reversed,
// which puts the topmost first. A point outside a graphic's clip does not hit it, even where its
// own shape would.
std::vector<Graphic*> Interface::hitsAt(Vec2 px) {
    std::vector<Graphic*> hits;
    forEachDrawn([&](Graphic& g, const Rect* clip) {
        if (!g.raycastTarget) return;
        if (clip && !clip->contains(px)) return;
        if (g.hitTest(px)) hits.push_back(&g);
    });
    std::reverse(hits.begin(), hits.end());
    return hits;
}

Graphic* Interface::raycast(Vec2 px) {
    auto hits = raycastAll(px);
    return hits.empty() ? nullptr : hits.front();
}

bool Interface::pointerOverInterface(int id) const {
    auto it = pointers_.find(id);
    // The front of the chain is the object actually hit. If it has been destroyed since, its
    // handle is empty and the answer is false until hover is next updated.
    return it != pointers_.end() && !it->second.hovered.empty() && it->second.hovered.front();
}

bool Interface::pointerDown(int id) const {
    auto it = pointers_.find(id);
    return it != pointers_.end() && it->second.down;
}

Vec2 Interface::pointerPosition(int id) const {
    auto it = pointers_.find(id);
    return it == pointers_.end() ? Vec2{} : it->second.position;
}

PointerEvent Interface::eventFor(int id, const PointerState& p) const {
    PointerEvent e;
    e.pointerId = id;
    e.position = p.position;
    e.pressPosition = p.pressPosition;
    e.pressed = p.down;
    e.dragging = p.dragging;
    return e;
}

// The chain is the topmost hit and all its parents, and just the difference from the old chain is
// reported. Moving from button A to button B in the same panel P turns {A, P} into {B, P}: A gets
// an exit, B an enter, and P nothing. With stillThere false the new chain is empty, so everything
// is left.
void Interface::updateHover(int /*id*/, PointerState& p, const PointerEvent& e, bool stillThere) {
    std::vector<Handle<Node>> now;
    if (stillThere) {
        auto hits = hitsAt(p.position);
        if (!hits.empty())
            for (Node* n = &hits.front()->node(); n; n = n->parent()) now.emplace_back(n);
    }
    auto contains = [](const std::vector<Handle<Node>>& v, const Handle<Node>& h) {
        return std::find(v.begin(), v.end(), h) != v.end();
    };
    std::vector<Handle<Node>> before = p.hovered;
    // Stored before any event goes out, so a handler asking pointerOverInterface gets the new
    // state. The loops run on local copies, with exits from the innermost outwards and enters from
    // the outermost inwards.
    p.hovered = now;
    for (auto& h : before)
        if (h && !contains(now, h)) sendPointer(h.get(), kPointerExit, e);
    for (auto it = now.rbegin(); it != now.rend(); ++it)
        if (*it && !contains(before, *it)) sendPointer(it->get(), kPointerEnter, e);
}

// Expects updateHover to have run for this position, since the target is taken from the front of
// the hover chain.
void Interface::press(PointerState& p, PointerEvent& e) {
    p.down = true;
    p.pressPosition = p.position;
    p.dragging = false;
    p.eligibleForClick = true;
    e.pressPosition = p.position;
    e.pressed = true;
    Node* hit = p.hovered.empty() ? nullptr : p.hovered.front().get();
    Node* down = pointerReceiver(hit, kPointerDown);
    Node* click = pointerReceiver(hit, kPointerClick);
    // An object that takes clicks but not presses is still remembered as pressed, so it can
    // receive the release.
    p.press = down ? down : click;
    p.clickTarget = click;
    sendPointer(down, kPointerDown, e);
    Node* drag = pointerReceiver(hit, kPointerDrag);
    p.drag = drag;
    p.useThreshold = true;
    if (drag) {
        // One handler on the drag target that declines the threshold switches it off for the whole
        // drag.
        forHandlers(drag, kPointerDrag, [&](PointerHandler& h) { p.useThreshold = p.useThreshold && h.usesDragThreshold(); });
        sendPointer(drag, kPointerPotentialDrag, e);
    }
}

void Interface::move(PointerState& p, PointerEvent& e) {
    if (!p.down || !p.drag) return;
    if (!p.dragging) {
        // Without a threshold a drag still waits for real movement, so a press held still does not
        // begin one.
        if (e.delta.lengthSquared() == 0 && !p.useThreshold) return;
        float moved = Vec2::distance(p.position, p.pressPosition);
        // Measured from the press point, not from the last position: pressed at (100, 100), a move
        // to (106, 107) is about 9.2 pixels and waits, while (106, 108) is exactly 10 and begins
        // the drag. The begin and the first drag event then go out in the same call, and the press
        // can no longer become a click.
        if (p.useThreshold && moved < kDragThresholdPx) return;
        p.dragging = true;
        p.eligibleForClick = false;
        e.dragging = true;
        sendPointer(p.drag.get(), kPointerBeginDrag, e);
    }
    e.dragging = true;
    sendPointer(p.drag.get(), kPointerDrag, e);
}

void Interface::release(PointerState& p, PointerEvent& e) {
    p.down = false;
    e.pressed = false;
    // The release goes to whatever took the press, wherever the pointer is now. The order is up,
    // then click, then end of drag, and the targets are cleared after all three.
    sendPointer(p.press.get(), kPointerUp, e);
    Node* hit = p.hovered.empty() ? nullptr : p.hovered.front().get();
    Node* clickNow = pointerReceiver(hit, kPointerClick);
    // Compares the click receivers, not the graphics hit, so pressing a button's label and
    // releasing on its icon still clicks the button. Sliding off onto another receiver does not.
    if (p.eligibleForClick && p.clickTarget && clickNow == p.clickTarget.get()) sendPointer(clickNow, kPointerClick, e);
    if (p.dragging) sendPointer(p.drag.get(), kPointerEndDrag, e);
    p.press.reset();
    p.clickTarget.reset();
    p.drag.reset();
    p.dragging = false;
    p.eligibleForClick = false;
}

void Interface::injectPointer(int id, Vec2 px, bool down) {
    layout();
    PointerState& p = pointers_[id];
    PointerEvent e = eventFor(id, p);
    // Has to be taken before p.position is overwritten below.
    e.delta = px - p.position;
    if (p.hovered.empty() && !p.down) e.delta = {};  // a new pointer has not moved yet
    p.position = px;
    e.position = px;
    updateHover(id, p, e, true);
    // Runs before the press and release handling: the movement up to a press is not counted as a
    // drag, and a drag in progress gets its final position before it ends.
    move(p, e);
    // Acts on changes of state alone; repeating the same down value is plain movement.
    if (down && !p.down) {
        if (Input* input = engine_.service<Input>()) input->notePointerPressed();
        press(p, e);
    }
    else if (!down && p.down) release(p, e);
    if (!down && id != kMousePointer) {
        // A lifted finger is no longer anywhere.
        updateHover(id, p, e, false);
        pointers_.erase(id);
    }
}

void Interface::injectScroll(Vec2 px, Vec2 steps) {
    if (Graphic* g = raycast(px)) {
        PointerEvent e;
        e.position = px;
        e.scrollDelta = steps;
        // The topmost graphic decides. If neither it nor a parent handles scrolling, the steps are
        // dropped and nothing beneath it is tried.
        sendPointer(pointerReceiver(&g->node(), kPointerScroll), kPointerScroll, e);
    }
}

void Interface::releaseAllPointers() {
    // The ids are copied because injectPointer erases released fingers from the map, and each is
    // looked up again in case a handler removed it. A mouse that is not down is left alone and
    // keeps its hover.
    std::vector<int> ids;
    for (auto& [id, p] : pointers_) ids.push_back(id);
    for (int id : ids) {
        auto it = pointers_.find(id);
        if (it == pointers_.end()) continue;
        if (it->second.down || id != kMousePointer) injectPointer(id, it->second.position, false);
    }
}

void Interface::beginFrame() {
    followOutputSize();
    // The layout of the last frame's end holds for the frame's hooks, and hover is tested
    // against it too: objects moving under a still pointer are followed from there, and what
    // changed after it (end-of-frame routines, objects made between frames) a frame later.
    // Laying out again here for the pointer alone cost as much as the frame's own layout.
    if (pointers_.empty()) return;
    // A layout made late in frame 41 serves frame 42, as 41 + 1 matches. Any gap, or the -1 set
    // when a scene unloads, forces a new one.
    if (laidOutFrame_ + 1 != int64_t(engine_.time().frameCount())) layout();
    for (auto& [id, p] : pointers_) {
        PointerEvent e = eventFor(id, p);
        // Sends enters and exits but no drag events, as the pointer itself has not moved.
        updateHover(id, p, e, true);
    }
}

void Interface::afterLateFrame() {
    layout();
    laidOutFrame_ = engine_.time().frameCount();
}

void Interface::sceneUnloading() {
    // Presses do not carry over into the next scene; canvases that survive it stay listed.
    pointers_.clear();
    laidOutFrame_ = -1;  // the next scene is laid out before anything is tested against it
}

// Held by handle, so a destroyed rectangle reads back as nullptr and its frame stops being drawn.
void Interface::setFocusFrame(UIRect* rect) { focusFrame_ = rect; }
UIRect* Interface::focusFrame() const { return focusFrame_.get(); }

void Interface::drawTo(UIPainter& painter) {
    layout();
    paint(painter);
}

// Relies on the caller for a current layout.
void Interface::paint(UIPainter& painter) {
    painter.begin(screen_);
    // Wrapped once here so that the loop does not build a new std::function for each canvas.
    std::function<void(Graphic&, const Rect*)> draw = [&](Graphic& g, const Rect* clip) { painter.drawGraphic(g, clip); };
    for (Canvas* c : sortedCanvases()) {
        painter.setCanvasOrder(c->sortingOrder);
        walkDrawn(*c, draw);
    }
    if (UIRect* r = focusFrame_.get(); r && r->isActiveAndEnabled()) {
        int order = 0;
        // Does not stop at the first canvas found: outer ones overwrite inner ones, so the frame
        // takes the order of the outermost canvas.
        for (Node* n = &r->node(); n; n = n->parent())
            if (Canvas* c = n->get<Canvas>()) order = c->sortingOrder;
        painter.drawFocusFrame(r->screenRect(), order);
    }
    painter.end();
}

void Interface::collectDrawItems(Renderer&) {
    if (!painter_) return;
    // Drawing follows the late frame at once: its layout stands unless the screen changed.
    Vec2 before = screen_;
    followOutputSize();
    // A picture asked for before this frame's late layout gets a layout of its own first.
    if (laidOutFrame_ != engine_.time().frameCount() || screen_ != before) layout();
    paint(*painter_);
}

Vec2 Interface::windowToScreen(Vec2 windowPoint) const {
    Renderer* renderer = engine_.service<Renderer>();
    if (!renderer) return windowPoint;
    Vec2 p = renderer->windowToScreenPoint(windowPoint);  // output pixels from the bottom-left
    return interfaceToScreen(p);
}

// Gives a new finger the lowest free number, so ids stay small and are reused: with 0 and 1 held,
// lifting 0 makes the next finger 0 again. An unknown finger gives -2 when nothing may be
// allocated, because -1 is the mouse.
int Interface::fingerSlot(int64_t fingerId, bool allocate) {
    auto it = fingers_.find(fingerId);
    if (it != fingers_.end()) return it->second;
    if (!allocate) return -2;
    int slot = 0;
    auto taken = [&](int n) {
        return std::any_of(fingers_.begin(), fingers_.end(), [n](const auto& kv) { return kv.second == n; });
    };
    while (taken(slot)) ++slot;
    fingers_[fingerId] = slot;
    return slot;
}

void Interface::onSdlEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;  // fingers come as finger events
            // Passes the current button state along, so motion neither presses nor releases.
            injectPointer(kMousePointer, windowToScreen({float(e.motion.x), float(e.motion.y)}), pointerDown(kMousePointer));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            injectPointer(kMousePointer, windowToScreen({float(e.button.x), float(e.button.y)}), e.type == SDL_MOUSEBUTTONDOWN);
            break;
        case SDL_MOUSEWHEEL: {
            int x = 0, y = 0;
            // The wheel steps are applied where the mouse is now, read in window units like the
            // other mouse events.
            SDL_GetMouseState(&x, &y);
            injectScroll(windowToScreen({float(x), float(y)}), {float(e.wheel.x), float(e.wheel.y)});
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int slot = fingerSlot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            // A finger whose touch-down was not seen here is ignored.
            if (slot < 0) return;
            // SDL reports fingers as fractions of the window from its top-left corner, so they
            // scale straight to screen pixels: 0.5 across a screen 800 wide is 400.
            Vec2 px{e.tfinger.x * screen_.x, e.tfinger.y * screen_.y};
            bool down = e.type != SDL_FINGERUP;
            injectPointer(slot, px, down);
            // Freed after the release has been delivered, since the slot is the pointer id used
            // for it.
            if (!down) fingers_.erase(e.tfinger.fingerId);
            break;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) followOutputSize();
            // The button or finger may come up while another window has the focus, so presses are
            // ended here instead of waiting for that event.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) releaseAllPointers();
            break;
        default: break;
    }
}

}  // namespace eng
