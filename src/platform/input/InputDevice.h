// The kind of device the player used last: what the touch controls and the hints follow.
#pragma once

namespace eng {

enum class InputDevice : unsigned char { Touch, Keyboard, Gamepad };

}  // namespace eng
