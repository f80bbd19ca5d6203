/*
 * Moves the content rectangle by writing its anchoredPosition, measuring view and content in the
 * space of the content's parent. Pointer callbacks act first: a press stops the motion, a drag
 * places the content relative to where it began, and the wheel shifts it by steps. onLateFrame
 * then springs or coasts the content while no drag is on, samples the drag's speed for later, and
 * fires onValueChanged. calculateOffset is the one rule for the edges, shared by drag, wheel and
 * frame step. Bounds are computed afresh from the current layout, so applyLayout has to run before
 * they are read.
 */
#include "platform/interface/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/interface/Interface.h"
#include "platform/interface/UIRect.h"

namespace eng {

namespace {
const Registrar<ScrollRect> kRegister("ScrollRect", [](TypeBuilder<ScrollRect>& t) {
    t.field("content", &ScrollRect::content);
    t.field("viewport", &ScrollRect::viewport);
    t.field("horizontal", &ScrollRect::horizontal);
    t.field("vertical", &ScrollRect::vertical);
    t.field("movementType", &ScrollRect::movementType);
    t.field("elasticity", &ScrollRect::elasticity);
    t.field("inertia", &ScrollRect::inertia);
    t.field("decelerationRate", &ScrollRect::decelerationRate);
    t.field("scrollSensitivity", &ScrollRect::scrollSensitivity);
    t.field("onValueChanged", &ScrollRect::onValueChanged);
    t.op("SetVerticalNormalizedPosition", &ScrollRect::setVerticalNormalizedPosition);
    t.op("SetHorizontalNormalizedPosition", &ScrollRect::setHorizontalNormalizedPosition);
    t.op("StopMovement", &ScrollRect::stopMovement);
});

// Returns a reference so that per-axis code can change one component in place; axis 0 is x,
// anything else is y.
float& axisOf(Vec2& v, int axis) { return axis ? v.y : v.x; }
float axisOf(const Vec2& v, int axis) { return axis ? v.y : v.x; }

// Overshoot as the finger sees it: less and less movement the further past the edge.
float rubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    // In a 400 unit view an overshoot of 100 becomes 400 * (1 - 1 / 1.1375), about 48. The result
    // approaches viewSize but does not pass it.
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * sign(overStretching);
}

// A critically damped spring toward target over about smoothTime seconds.
float smoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    // Keeps the division below defined when elasticity is 0.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * e;
    float out = target + (change + temp) * e;
    // A step that would land on or beyond target ends there with zero speed, so the spring does
    // not swing past the edge.
    if ((target - current > 0) == (out > target)) {
        out = target;
        speed = dt > 0 ? (out - target) / dt : 0;
    }
    return out;
}

bool nearlyEqual(Vec2 a, Vec2 b) { return std::fabs(a.x - b.x) < 1e-3f && std::fabs(a.y - b.y) < 1e-3f; }
}  // namespace

bool enumFromName(const std::string& n, ScrollRect::MovementType& v) {
    if (n == "Unrestricted") v = ScrollRect::MovementType::Unrestricted;
    else if (n == "Elastic") v = ScrollRect::MovementType::Elastic;
    else if (n == "Clamped") v = ScrollRect::MovementType::Clamped;
    else return false;
    return true;
}

UIRect* ScrollRect::view() const { return viewport ? viewport.get() : get<UIRect>(); }

// The bounds and cursor helpers dereference content, its parent and the view without checks, so
// callers must test this first.
bool ScrollRect::ready() const { return content && view() && content->node().parent(); }

ScrollRect::Bounds2 ScrollRect::viewBounds() const {
    UIRect* v = view();
    Node* parent = content->node().parent();
    Vec2 corners[4];
    v->worldCorners(corners);
    Bounds2 b{{1e30f, 1e30f}, {-1e30f, -1e30f}};
    // A rotated view gives its corners in no fixed order, so the box is grown around all four of
    // them.
    for (Vec2 c : corners) {
        Vec2 p = parent->inverseTransformPoint(Vec3(c)).xy();
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    return b;
}

ScrollRect::Bounds2 ScrollRect::contentBounds() const {
    // In the content's parent space the content is its rectangle placed at its local position.
    Rect r = content->rect();
    Vec3 s = content->node().localScale();
    Vec2 at = content->node().localPosition().xy();
    Bounds2 b{{at.x + r.x * s.x, at.y + r.y * s.y}, {at.x + (r.x + r.w) * s.x, at.y + (r.y + r.h) * s.y}};
    // A negative local scale mirrors the rectangle and swaps its edges; the size must stay
    // positive for the comparison with the view.
    if (b.min.x > b.max.x) std::swap(b.min.x, b.max.x);
    if (b.min.y > b.max.y) std::swap(b.min.y, b.max.y);
    // Content smaller than the view behaves as if it filled the view, about its pivot.
    Bounds2 vb = viewBounds();
    for (int axis = 0; axis < 2; ++axis) {
        // Content 100 high in a 400 high view has an excess of 300. With pivot 1 it all goes
        // below, so a short list stays attached to the top; with pivot 0.5 each side gets 150.
        float excess = axisOf(vb.size(), axis) - axisOf(b.size(), axis);
        if (excess > 0) {
            float pivot = axisOf(content->pivot, axis);
            axisOf(b.min, axis) -= excess * pivot;
            axisOf(b.max, axis) += excess * (1 - pivot);
        }
    }
    return b;
}

// The result is zero on an axis that is inside or switched off. contentBounds is at least as large
// as the view, so a gap can open at only one end of an axis, and the order of the tests does not
// matter.
Vec2 ScrollRect::calculateOffset(Vec2 delta) const {
    Vec2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Bounds2 vb = viewBounds(), cb = contentBounds();
    Vec2 lo = cb.min + delta, hi = cb.max + delta;
    if (horizontal) {
        // If the left edge would sit at 30 with the view starting at 0, the offset is -30.
        if (lo.x > vb.min.x) offset.x = vb.min.x - lo.x;
        else if (hi.x < vb.max.x) offset.x = vb.max.x - hi.x;
    }
    if (vertical) {
        if (hi.y < vb.max.y) offset.y = vb.max.y - hi.y;
        else if (lo.y > vb.min.y) offset.y = vb.min.y - lo.y;
    }
    return offset;
}

// An axis that is switched off keeps its present coordinate, and a change under a thousandth of a
// unit skips the layout.
void ScrollRect::setContentPosition(Vec2 anchored) {
    if (!horizontal) anchored.x = content->anchoredPosition.x;
    if (!vertical) anchored.y = content->anchoredPosition.y;
    if (nearlyEqual(anchored, content->anchoredPosition)) return;
    content->anchoredPosition = anchored;
    content->applyLayout();
}

float ScrollRect::normalizedOnAxis(int axis) const {
    if (!ready()) return 0;
    content->applyLayout();
    Bounds2 vb = viewBounds(), cb = contentBounds();
    float hidden = axisOf(cb.size(), axis) - axisOf(vb.size(), axis);
    // Nothing is hidden, so there is no range to divide by; the answer is just one end or the
    // other.
    if (hidden <= 1e-4f) return axisOf(vb.min, axis) > axisOf(cb.min, axis) + 1e-4f ? 1.0f : 0.0f;
    // Content of 1000 in a view of 400 hides 600; with 150 of it below the view's lower edge this
    // gives 0.25. An overshoot gives values outside 0..1.
    return (axisOf(vb.min, axis) - axisOf(cb.min, axis)) / hidden;
}

// Works back from the wanted position to the content's lower edge and shifts anchoredPosition by
// the difference. It ignores the horizontal and vertical switches, and v is not limited here: on
// an enabled axis an Elastic or Clamped view is brought back inside by onLateFrame.
void ScrollRect::setNormalizedOnAxis(int axis, float v) {
    if (!ready() || !std::isfinite(v)) return;
    content->applyLayout();
    Bounds2 vb = viewBounds(), cb = contentBounds();
    float hidden = axisOf(cb.size(), axis) - axisOf(vb.size(), axis);
    float wantedMin = axisOf(vb.min, axis) - v * hidden;
    Vec2 anchored = content->anchoredPosition;
    axisOf(anchored, axis) += wantedMin - axisOf(cb.min, axis);
    if (std::fabs(axisOf(anchored, axis) - axisOf(content->anchoredPosition, axis)) > 0.01f) {
        content->anchoredPosition = anchored;
        content->applyLayout();
        axisOf(velocity_, axis) = 0;
    }
}

float ScrollRect::horizontalNormalizedPosition() const { return normalizedOnAxis(0); }
float ScrollRect::verticalNormalizedPosition() const { return normalizedOnAxis(1); }
void ScrollRect::setHorizontalNormalizedPosition(float v) { setNormalizedOnAxis(0, v); }
void ScrollRect::setVerticalNormalizedPosition(float v) { setNormalizedOnAxis(1, v); }
void ScrollRect::setNormalizedPosition(Vec2 p) {
    setNormalizedOnAxis(0, p.x);
    setNormalizedOnAxis(1, p.y);
}

// Content position and pointer must be in the same units to be subtracted, so screen pixels go
// through the interface into the parent's space.
Vec2 ScrollRect::cursorInParent(const PointerEvent& e) const {
    Interface* ui = engine().service<Interface>();
    Vec2 world = ui ? ui->screenToInterface(e.position) : e.position;
    return content->node().parent()->inverseTransformPoint(Vec3(world)).xy();
}

void ScrollRect::onInitializePotentialDrag(const PointerEvent&) { velocity_ = {}; }

void ScrollRect::onBeginDrag(const PointerEvent& e) {
    // One pointer owns the drag; a second finger is ignored here, and its moves are dropped in
    // onDrag by the id.
    if (!ready() || dragging_) return;
    content->applyLayout();
    dragging_ = true;
    dragPointer_ = e.pointerId;
    pointerStart_ = cursorInParent(e);
    contentStart_ = content->anchoredPosition;
}

void ScrollRect::onDrag(const PointerEvent& e) {
    if (!dragging_ || e.pointerId != dragPointer_ || !ready()) return;
    // Measured from the start of the drag rather than summed from moves, so the content stays
    // under the finger and rounding does not build up.
    Vec2 position = contentStart_ + (cursorInParent(e) - pointerStart_);
    // Bounds describe the content where it is now, so the offset is asked for the movement still
    // to be made. Adding it puts the content exactly at the edge.
    Vec2 offset = calculateOffset(position - content->anchoredPosition);
    position += offset;
    if (movementType == MovementType::Elastic) {
        Bounds2 vb = viewBounds();
        // offset points back inside, so subtracting its damped size lets the content out past the
        // edge again, by less than the finger moved.
        if (offset.x != 0) position.x -= rubberDelta(offset.x, vb.size().x);
        if (offset.y != 0) position.y -= rubberDelta(offset.y, vb.size().y);
    }
    setContentPosition(position);
}

void ScrollRect::onEndDrag(const PointerEvent& e) {
    if (e.pointerId == dragPointer_) dragging_ = false;
}

void ScrollRect::onScroll(const PointerEvent& e) {
    if (!ready()) return;
    content->applyLayout();
    Vec2 steps = e.scrollDelta;
    // A view that scrolls along one axis also accepts the wheel's other axis when that one is
    // stronger.
    if (vertical && !horizontal && std::fabs(steps.x) > std::fabs(steps.y)) steps = {0, steps.x};
    if (horizontal && !vertical && std::fabs(steps.y) > std::fabs(steps.x)) steps = {steps.y, 0};
    // One step away from the user at sensitivity 1 lowers the content by 40 units, which shows
    // what is above.
    Vec2 position = content->anchoredPosition - steps * (kWheelStep * scrollSensitivity);
    if (movementType == MovementType::Clamped) position += calculateOffset(position - content->anchoredPosition);
    setContentPosition(position);
    // Lasts until the next onLateFrame, where it makes the spring three times slower so that it
    // does not fight the wheel.
    scrolled_ = true;
}

void ScrollRect::onLateFrame() {
    if (!ready()) return;
    float dt = engine().time().unscaledDeltaTime();
    content->applyLayout();
    Vec2 offset = calculateOffset({});
    // During a drag the pointer alone places the content; at rest and inside the edges there is
    // nothing to do.
    if (!dragging_ && dt > 0 && (offset != Vec2{} || velocity_ != Vec2{})) {
        Vec2 position = content->anchoredPosition;
        for (int axis = 0; axis < 2; ++axis) {
            float& speed = axisOf(velocity_, axis);
            if (movementType == MovementType::Elastic && axisOf(offset, axis) != 0) {
                float smooth = scrolled_ ? elasticity * 3 : elasticity;
                float& p = axisOf(position, axis);
                p = smoothDamp(p, p + axisOf(offset, axis), speed, smooth, dt);
                if (std::fabs(speed) < 1) speed = 0;
            } else if (inertia) {
                // The power makes the slowdown independent of frame rate: at 0.135, half a second
                // leaves about 0.37 of the speed and a full second 0.135.
                speed *= std::pow(decelerationRate, dt);
                if (std::fabs(speed) < 1) speed = 0;
                axisOf(position, axis) += speed * dt;
            } else {
                speed = 0;
            }
        }
        if (movementType == MovementType::Clamped) position += calculateOffset(position - content->anchoredPosition);
        setContentPosition(position);
    }
    if (dragging_ && inertia && dt > 0) {
        // Movement since the last frame gives the drag's speed. It is blended in, by a sixth at 60
        // frames per second, so one uneven frame does not decide the throw on release.
        Vec2 moved = (content->anchoredPosition - prevPosition_) / dt;
        velocity_ = Vec2::lerp(velocity_, moved, std::min(1.0f, dt * 10));
    }
    scrolled_ = false;
    Bounds2 vb = viewBounds(), cb = contentBounds();
    bool changed = !havePrev_ || !nearlyEqual(content->anchoredPosition, prevPosition_) || !nearlyEqual(vb.min, prevView_.min) ||
                   !nearlyEqual(vb.max, prevView_.max) || !nearlyEqual(cb.min, prevContent_.min) || !nearlyEqual(cb.max, prevContent_.max);
    prevPosition_ = content->anchoredPosition;
    prevView_ = vb;
    prevContent_ = cb;
    havePrev_ = true;
    // Fired after the previous state is stored, so a listener that moves the content causes
    // another event next frame.
    if (changed) onValueChanged.invoke(normalizedPosition());
}

// Forgetting the previous state makes the next ready frame report the position even if nothing
// moved.
void ScrollRect::onEnable() { havePrev_ = false; }

// A drag cut off here stays ended: later onDrag events of the same press are ignored.
void ScrollRect::onDisable() {
    dragging_ = false;
    velocity_ = {};
}

}  // namespace eng
