/*
 * Keeps two sets of pointer ids, those over the object and those held down, and works out one
 * state from them, the focus flag and interactable. Pointer handlers edit a set and then retint.
 * The frame hook retints as well, so a field changed by other code shows without an event. Clicks
 * and the "Press" operation both run through press(), which holds the checks.
 */
#include "platform/interface/Button.h"

#include "platform/core/Engine.h"

namespace eng {

namespace {
const Registrar<Button> kRegister("Button", [](TypeBuilder<Button>& t) {
    t.field("interactable", &Button::interactable);
    t.field("onClick", &Button::onClick);
    t.field("targetGraphic", &Button::targetGraphic);
    t.field("normalColor", &Button::normalColor);
    t.field("highlightedColor", &Button::highlightedColor);
    t.field("pressedColor", &Button::pressedColor);
    t.field("disabledColor", &Button::disabledColor);
    t.field("back", &Button::back);
    t.field("firstFocus", &Button::firstFocus);
    t.op("Press", &Button::press);
});
}  // namespace

Button::State Button::state() const {
    if (!interactable) return State::Disabled;
    // The same pointer must be both down and inside. With finger 1 pressed but slid off and finger
    // 2 merely over, no id matches and the result is Highlighted.
    for (int id : down_)
        if (inside_.count(id)) return State::Pressed;
    return inside_.empty() && !focused_ ? State::Normal : State::Highlighted;
}

Color Button::stateColor() const {
    switch (state()) {
        case State::Disabled: return disabledColor;
        case State::Pressed: return pressedColor;
        case State::Highlighted: return highlightedColor;
        default: return normalColor;
    }
}

Graphic* Button::graphic() const { return targetGraphic ? targetGraphic.get() : get<Graphic>(); }

void Button::applyTint() {
    if (Graphic* g = graphic()) g->setTransitionTint(stateColor());
}

void Button::press() {
    if (!interactable || !isActiveAndEnabled()) return;
    onClick.invoke();
}

void Button::setFocused(bool on) {
    focused_ = on;
    applyTint();
}

void Button::onEnable() { applyTint(); }

// Ids are dropped so that a press begun before the disable cannot show after it. focused_ stays,
// so a focused button comes back highlighted.
void Button::onDisable() {
    inside_.clear();
    down_.clear();
    if (Graphic* g = graphic()) g->setTransitionTint(Color::white());
}

void Button::onFrame() { applyTint(); }

void Button::onPointerEnter(const PointerEvent& e) {
    inside_.insert(e.pointerId);
    applyTint();
}

void Button::onPointerExit(const PointerEvent& e) {
    inside_.erase(e.pointerId);
    applyTint();
}

void Button::onPointerDown(const PointerEvent& e) {
    down_.insert(e.pointerId);
    applyTint();
}

void Button::onPointerUp(const PointerEvent& e) {
    down_.erase(e.pointerId);
    applyTint();
}

void Button::onPointerClick(const PointerEvent&) { press(); }

}  // namespace eng
