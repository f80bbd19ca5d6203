/*
 * Turns pointers on a screen control into an axis value, a held button or both, passed to Input
 * under a source key of its own. onCreate builds the key and checks the names, hold tracks
 * pointers by id, and feed sends the current state.
 */
#include "platform/input/TouchButton.h"

#include "platform/core/Engine.h"
#include "platform/interface/Graphic.h"
#include "platform/input/Input.h"

namespace eng {

namespace {
const Registrar<TouchButton> kRegister("TouchButton", [](TypeBuilder<TouchButton>& t) {
    t.field("axis", &TouchButton::axis);
    t.field("axisValue", &TouchButton::axisValue);
    t.field("button", &TouchButton::button);
    t.field("heldColor", &TouchButton::heldColor);
    t.op("ReleaseAll", &TouchButton::releaseAll);
});
}  // namespace

void TouchButton::onCreate() {
    // One input source per control, so that letting go of one never lets go of another.
    source_ = "touch:" + node().path() + "#" + std::to_string(objectId().index);
    // Logs and carries on, so one object can report several errors. With valid_ false, feed still
    // tints the graphic but sends nothing to Input.
    auto bad = [&](const std::string& field, const std::string& detail) {
        valid_ = false;
        log::error("content error: object '" + node().path() + "': field 'TouchButton." + field + "': " + detail);
    };
    if (const Input* input = engine().service<Input>(); input && input->controlsLoaded()) {
        const InputMap& controls = input->controls();
        if (!axis.empty() && axis != controls.axis().name) bad("axis", "unknown axis '" + axis + "' (expected \"" + controls.axis().name + "\")");
        if (!button.empty() && !controls.buttonIndex(button))
            bad("button", "unknown button '" + button + "' (expected " + controls.buttonList() + ")");
    }
    if (axis.empty() && button.empty()) bad("axis", "a touch control needs an axis or a button");
}

// Compares held() before and after, so feed runs only when the state changes.
void TouchButton::hold(int pointerId, bool on) {
    bool was = held();
    if (on) pointers_.insert(pointerId);
    else pointers_.erase(pointerId);
    if (held() != was) feed();
}

void TouchButton::feed() {
    if (Graphic* g = get<Graphic>()) g->setTransitionTint(held() ? heldColor : Color::white());
    Input* input = engine().service<Input>();
    if (!input || !valid_) return;
    // Release is sent as 0 under the same source.
    if (!axis.empty()) input->setVirtualAxisSource(source_, held() ? axisValue : 0.0f, axis);
    if (!button.empty()) input->setVirtualButton(source_, button, held());
}

void TouchButton::releaseAll() {
    if (pointers_.empty()) return;
    // Must come before feed, which reads held() to decide what to send.
    pointers_.clear();
    feed();
}

void TouchButton::onDisable() { releaseAll(); }

void TouchButton::onDestroy() {
    // source_ is empty until onCreate has run, and then there is nothing to clear.
    if (Input* input = engine().service<Input>(); input && !source_.empty()) input->clearVirtualSource(source_);
}

}  // namespace eng
