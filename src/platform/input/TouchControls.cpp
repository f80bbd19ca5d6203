#include "platform/input/TouchControls.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace eng {

namespace {
const Registrar<TouchControls> kRegister("TouchControls", [](TypeBuilder<TouchControls>&) {});

bool touchInUse() {
    const Input* input = Engine::current().service<Input>();
    return !input || input->device() == InputDevice::Touch;
}
}  // namespace

void TouchControls::show(bool on) {
    shown_ = on;
    // The children go, not this object: its frame hook has to see the first touch. Each
    // control lets go of its axis and button as it is disabled.
    for (int i = 0; i < node().childCount(); ++i)
        if (Node* child = node().child(i); child->activeSelf() != on) child->setActive(on);
}

void TouchControls::onEnable() { show(touchInUse()); }

void TouchControls::onFrame() {
    if (touchInUse() != shown_) show(!shown_);
}

}  // namespace eng
