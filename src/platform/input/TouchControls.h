// The on-screen touch controls as a whole (on the object that holds them): they stand aside
// while the player uses a keyboard or a controller, letting go of whatever they held, and come
// back at the first touch of the screen (or press of the mouse).
#pragma once
#include "platform/core/Component.h"

namespace eng {

class TouchControls : public Component {
public:
    // Showing now: touch is the device in use.
    bool shown() const { return shown_; }

    void onEnable() override;
    void onFrame() override;

private:
    void show(bool on);
    bool shown_ = true;
};

}  // namespace eng
