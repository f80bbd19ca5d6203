/*
 * Keeps a value inside its range and shows it through the anchors of the fill and handle
 * rectangles. Every change by pointer or code ends in set, which clamps, stores, updates the
 * visuals and then notifies. Pointer input is turned into a fraction of the track returned by
 * area, flipped for the reversed directions, and passed on through setNormalizedValue.
 */
#include "platform/interface/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/interface/UIRect.h"

namespace eng {

namespace {
const Registrar<Slider> kRegister("Slider", &Slider::describe);
}

// A static member, because the private value_ can be named only from inside the class. That field
// bypasses set, so a loaded value is not clamped until onEnable.
void Slider::describe(TypeBuilder<Slider>& t) {
    t.field("interactable", &Slider::interactable);
    t.field("direction", &Slider::direction);
    t.field("minValue", &Slider::minValue);
    t.field("maxValue", &Slider::maxValue);
    t.field("value", &Slider::value_);
    t.field("fillRect", &Slider::fillRect);
    t.field("handleRect", &Slider::handleRect);
    t.field("onValueChanged", &Slider::onValueChanged);
    t.op("SetValue", &Slider::setValue);
}

bool enumFromName(const std::string& n, Slider::Direction& v) {
    if (n == "LeftToRight") v = Slider::Direction::LeftToRight;
    else if (n == "RightToLeft") v = Slider::Direction::RightToLeft;
    else if (n == "BottomToTop") v = Slider::Direction::BottomToTop;
    else if (n == "TopToBottom") v = Slider::Direction::TopToBottom;
    else return false;
    return true;
}

float Slider::normalizedValue() const {
    // Avoids dividing by zero on an empty range. A reversed range works too: from 10 to 0, the
    // value 7.5 gives 0.25.
    if (maxValue == minValue) return 0;
    return clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::setNormalizedValue(float t) { setValue(lerp(minValue, maxValue, clamp01(t))); }

void Slider::setValue(float v) { set(v, true); }

void Slider::setValueWithoutNotify(float v) { set(v, false); }

void Slider::set(float v, bool notify) {
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    // NaN and infinities become the lower bound, as clamp could not bring a NaN into range.
    v = std::isfinite(v) ? std::clamp(v, lo, hi) : lo;
    // Compared after clamping, so asking for 1.5 on a 0..1 slider already at 1 fires nothing.
    bool changed = v != value_;
    value_ = v;
    updateVisuals();
    if (changed && notify) onValueChanged.invoke(value_);
}

// Clamps the loaded value and places the visuals without telling listeners.
void Slider::onEnable() {
    set(value_, false);
}

// Anchors are fractions of the parent, so the track has to be the parent of the fill or handle for
// the pointer and the visuals to agree.
UIRect* Slider::area() const {
    if (fillRect && fillRect->node().parent())
        if (auto* r = fillRect->node().parent()->get<UIRect>()) return r;
    if (handleRect && handleRect->node().parent())
        if (auto* r = handleRect->node().parent()->get<UIRect>()) return r;
    return get<UIRect>();
}

void Slider::updateVisuals() {
    float t = normalizedValue();
    bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    int axis = vertical ? 1 : 0;
    auto setAxis = [axis](Vec2& v, float x) { (axis ? v.y : v.x) = x; };
    // At 0.3 a RightToLeft fill spans anchors 0.7 to 1 with the handle at 0.7. Anchors across the
    // slider are left alone.
    if (UIRect* fill = fillRect.get()) {
        setAxis(fill->anchorMin, reversed ? 1 - t : 0);
        setAxis(fill->anchorMax, reversed ? 1 : t);
    }
    if (UIRect* handle = handleRect.get()) {
        float at = reversed ? 1 - t : t;
        setAxis(handle->anchorMin, at);
        setAxis(handle->anchorMax, at);
    }
}

void Slider::followPointer(const PointerEvent& e) {
    if (!interactable) return;
    UIRect* a = area();
    if (!a) return;
    a->applyLayout();
    Rect r = a->rect();
    Vec2 p = a->screenToLocal(e.position);
    bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    float size = vertical ? r.h : r.w;
    if (size <= 0) return;
    // On a track from -100 with width 200, a pointer at 50 gives 0.75, or 0.25 when reversed.
    // Beyond the ends, setNormalizedValue limits it.
    float t = vertical ? (p.y - r.y) / r.h : (p.x - r.x) / r.w;
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1 - t;
    setNormalizedValue(t);
}

void Slider::onPointerDown(const PointerEvent& e) { followPointer(e); }

void Slider::onDrag(const PointerEvent& e) { followPointer(e); }

}  // namespace eng
