/*
 * Swaps the key of the LocalizedText beside it by input device, lets that component fill the
 * label, then puts the bound controls into the result. onStart remembers the touch key and sets
 * started_, without which onFrame does nothing. From then on onFrame compares the device and the
 * label's text with what was last applied, and calls apply again on a difference.
 */
#include "localization/ControlsHint.h"

#include "localization/LocalizedText.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/interface/Text.h"

using namespace eng;

namespace {
const Registrar<ControlsHint> kRegister("ControlsHint", [](TypeBuilder<ControlsHint>& t) {
    t.field("control", &ControlsHint::control);
    t.field("deviceKey", &ControlsHint::deviceKey);
});

constexpr std::string_view kPlaceholder = "{controls}";

InputDevice deviceInUse() {
    const Input* input = Engine::current().service<Input>();
    return input ? input->device() : InputDevice::Touch;
}
}  // namespace

void ControlsHint::onStart() {
    LocalizedText* words = get<LocalizedText>();
    if (!words || !get<Text>() || control.empty() || deviceKey.empty()) {
        log::error("content error: object '" + node().path() +
                   "': ControlsHint needs a LocalizedText and a Text beside it, a control and a deviceKey");
        return;
    }
    // Taken before apply() first overwrites words->key; later the touch wording's key could no
    // longer be read from there.
    touchKey_ = words->key;
    started_ = true;
    device_ = deviceInUse();
    apply();
}

void ControlsHint::apply() {
    LocalizedText* words = get<LocalizedText>();
    Text* label = get<Text>();
    if (!words || !label) return;
    const Input* input = engine().service<Input>();
    std::string controls = input ? input->controls().describe(control, device_) : std::string();
    // Touch, or a control this device has nothing bound to: the touch wording.
    words->key = controls.empty() ? touchKey_ : deviceKey;
    // Writes the plain words, placeholder included, so the replacement has to follow it. While
    // there is no manager the label keeps its old text; the later retry changes it and onFrame
    // applies again.
    words->UpdateText();
    std::string text = label->text;
    if (size_t at = text.find(kPlaceholder); at != std::string::npos && !controls.empty()) text.replace(at, kPlaceholder.size(), controls);
    label->text = text;
    shown_ = text;
}

void ControlsHint::onFrame() {
    if (!started_) return;
    InputDevice now = deviceInUse();
    // A new language table rewrote the label: put the controls back in.
    if (now == device_ && get<Text>() && get<Text>()->text == shown_) return;
    device_ = now;
    apply();
}
