// The state of the game's controls in one frame, as the player gave it: the axis "Horizontal",
// the buttons held and the keys held, before game code zeroed or released anything. Replays
// record and play back exactly this.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/input/Key.h"

namespace eng {

enum class VirtualButton : unsigned char { Jump, Kick, Pause, Count };
constexpr int kButtonCount = int(VirtualButton::Count);

// "Jump", "Kick", "Pause".
std::string_view buttonName(VirtualButton button);
std::optional<VirtualButton> buttonFromName(std::string_view name);

struct InputFrame {
    float horizontal = 0;  // -1..1
    uint8_t buttons = 0;   // bit i: VirtualButton(i) held
    KeySet keys;
    // The mouse (or the first finger) pressed on the screen, at this fraction of the screen's
    // width and height from its top-left corner. Menus are replayed through it.
    bool pointerDown = false;
    float pointerX = 0, pointerY = 0;

    bool held(VirtualButton b) const { return (buttons >> int(b)) & 1u; }
    void setHeld(VirtualButton b, bool on) {
        buttons = uint8_t(on ? buttons | (1u << int(b)) : buttons & ~(1u << int(b)));
    }
    bool operator==(const InputFrame&) const = default;
};

}  // namespace eng
