// A how-to line that names the controls of the device in use. Beside a LocalizedText, whose
// key is the touch wording ("how-jump": "Tap jump to leap"): while a keyboard or a controller
// is in use the label shows deviceKey instead ("how-jump-press": "Press {controls} to leap"),
// with {controls} replaced by what the controls file binds to `control` on that device
// ("Space / Up", "A"). It follows the device and the language as they change.
#pragma once
#include <string>

#include "platform/core/GameComponent.h"
#include "platform/input/InputDevice.h"

class ControlsHint : public eng::Component {
public:
    std::string control;    // an axis or button of the controls file: "Horizontal", "Jump"
    std::string deviceKey;  // the language key of the wording with {controls}

    // What the label shows now (tests).
    eng::InputDevice shownFor() const { return device_; }

    void onStart() override;
    void onFrame() override;

private:
    void apply();
    std::string touchKey_;
    std::string shown_;
    eng::InputDevice device_ = eng::InputDevice::Touch;
    bool started_ = false;
};
