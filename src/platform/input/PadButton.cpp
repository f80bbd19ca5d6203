/*
 * Gives controller inputs two kinds of text: names, which can be read back, and labels for the
 * player, which have no way back. The tables are indexed by enum value, so their entries must keep
 * the enum's order. An index out of range reads "?", and an unknown name gives nullopt.
 */
#include "platform/input/PadButton.h"

namespace eng {

namespace {
// The enum fixes the size: an entry too many does not compile, one too few leaves an empty name at
// the end.
constexpr std::string_view kNames[kPadButtonCount] = {
    "South", "East", "West", "North", "Back", "Guide", "Start", "LeftStick", "RightStick", "LeftShoulder", "RightShoulder",
    "DpadUp", "DpadDown", "DpadLeft", "DpadRight", "LeftStickUp", "LeftStickDown", "LeftStickLeft", "LeftStickRight"};
constexpr std::string_view kLabels[kPadButtonCount] = {
    "A", "B", "X", "Y", "Back", "Guide", "Start", "L3", "R3", "LB", "RB",
    "D-pad up", "D-pad down", "D-pad left", "D-pad right", "stick up", "stick down", "stick left", "stick right"};
constexpr std::string_view kStickNames[kPadStickCount] = {"LeftX", "LeftY", "RightX", "RightY"};
// Both axes of a stick share one label.
constexpr std::string_view kStickLabels[kPadStickCount] = {"left stick", "left stick", "right stick", "right stick"};

template <class E, size_t N> std::optional<E> find(const std::string_view (&names)[N], std::string_view name) {
    for (size_t i = 0; i < N; ++i)
        if (names[i] == name) return E(i);
    return std::nullopt;
}
template <size_t N> std::string_view at(const std::string_view (&names)[N], int i) {
    return i >= 0 && i < int(N) ? names[i] : std::string_view("?");
}
}  // namespace

std::string_view padButtonName(PadButton b) { return at(kNames, int(b)); }
std::optional<PadButton> padButtonFromName(std::string_view name) { return find<PadButton>(kNames, name); }
std::string_view padButtonLabel(PadButton b) { return at(kLabels, int(b)); }
std::string_view padStickName(PadStick s) { return at(kStickNames, int(s)); }
std::optional<PadStick> padStickFromName(std::string_view name) { return find<PadStick>(kStickNames, name); }
std::string_view padStickLabel(PadStick s) { return at(kStickLabels, int(s)); }

}  // namespace eng
