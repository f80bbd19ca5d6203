// Game-controller inputs the controls may be bound to, named as the controls file writes them.
// Positions follow the common layout: South is the bottom face button, East the right one.
// The LeftStick directions count as held while the stick is pushed more than half way.
#pragma once
#include <bitset>
#include <optional>
#include <string_view>

namespace eng {

enum class PadButton : unsigned char {
    South, East, West, North, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
    DpadUp, DpadDown, DpadLeft, DpadRight,
    LeftStickUp, LeftStickDown, LeftStickLeft, LeftStickRight,
    Count
};

constexpr int kPadButtonCount = int(PadButton::Count);
using PadButtonSet = std::bitset<kPadButtonCount>;

// The sticks' axes, -1..1 (y is -1 up, as controllers report it).
enum class PadStick : unsigned char { LeftX, LeftY, RightX, RightY, Count };
constexpr int kPadStickCount = int(PadStick::Count);

// "South", "DpadLeft" ...
std::string_view padButtonName(PadButton button);
std::optional<PadButton> padButtonFromName(std::string_view name);
// What a player reads on a common controller: "A", "B", "Start", "D-pad left" ...
std::string_view padButtonLabel(PadButton button);
std::string_view padStickName(PadStick stick);
std::optional<PadStick> padStickFromName(std::string_view name);
std::string_view padStickLabel(PadStick stick);

}  // namespace eng
