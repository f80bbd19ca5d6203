/*
 * Converts a button to its name and back through one table indexed by button number; out of range
 * reads "?", an unmatched name gives nullopt.
 */
#include "platform/input/InputFrame.h"

namespace eng {

namespace {
constexpr std::string_view kButtonNames[kButtonCount] = {"Jump", "Kick", "Pause"};
}

std::string_view buttonName(VirtualButton button) {
    int i = int(button);
    return i >= 0 && i < kButtonCount ? kButtonNames[i] : std::string_view("?");
}

std::optional<VirtualButton> buttonFromName(std::string_view name) {
    for (int i = 0; i < kButtonCount; ++i)
        if (kButtonNames[i] == name) return VirtualButton(i);
    return std::nullopt;
}

}  // namespace eng
