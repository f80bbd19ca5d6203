// The state of the game's controls in one frame, as the player gave it: the axis, the buttons
// held and the keys held, before game code zeroed or released anything. Replays record and
// play back exactly this. Buttons are indexes into the controls' InputMap.
#pragma once
#include <cstdint>

#include "platform/input/Key.h"

namespace eng {

struct InputFrame {
    float horizontal = 0;   // the axis, -1..1
    uint32_t buttons = 0;   // bit i: button i of the InputMap held
    KeySet keys;
    // The mouse (or the first finger) pressed on the screen, at this fraction of the screen's
    // width and height from its top-left corner. Menus are replayed through it.
    bool pointerDown = false;
    float pointerX = 0, pointerY = 0;

    bool held(int button) const { return button >= 0 && button < 32 && ((buttons >> button) & 1u); }
    void setHeld(int button, bool on) {
        if (button < 0 || button >= 32) return;
        buttons = on ? buttons | (1u << button) : buttons & ~(1u << button);
    }
    bool operator==(const InputFrame&) const = default;
};

}  // namespace eng
