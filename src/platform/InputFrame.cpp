/*
 * Converts between buttons and their names through one table indexed by the enum value.
 */
#include "platform/InputFrame.h"

namespace eng {

namespace {
constexpr std::string_view kButtonNames[kButtonCount] = {"Jump", "Kick", "Pause"};
}

std::string_view buttonName(Button button) {
    // Values outside the table give "?".
    int i = int(button);
    return i >= 0 && i < kButtonCount ? kButtonNames[i] : std::string_view("?");
}

std::optional<Button> buttonFromName(std::string_view name) {
    for (int i = 0; i < kButtonCount; ++i)
        if (kButtonNames[i] == name) return Button(i);
    return std::nullopt;
}

}  // namespace eng
