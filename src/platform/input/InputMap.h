// The game's controls as content names them (settings/input.json): one axis and up to 32
// buttons, each bound to keyboard keys and controller inputs, and which buttons drive menus.
//
//   { "axes":    [ { "name": "Horizontal", "negativeKeys": ["Left"], "positiveKeys": ["Right"],
//                    "stick": "LeftX", "negativePad": ["DpadLeft"], "positivePad": ["DpadRight"] } ],
//     "buttons": [ { "name": "Jump", "keys": ["Space", "Up"], "pad": ["South"] }, ... ],
//     "menus":   { "up": "MenuUp", "down": "MenuDown", "left": "MenuLeft", "right": "MenuRight",
//                  "press": ["Submit"], "back": ["Cancel", "Pause"] } }
//
// Key names are those of Key.h, controller names those of PadButton.h. One axis only: replay
// files keep one axis value per frame. Several buttons may share a key (Space both jumps and
// presses the focused menu button).
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputDevice.h"
#include "platform/input/Key.h"
#include "platform/input/PadButton.h"

namespace eng {

class InputMap {
public:
    static constexpr int kMaxButtons = 32;
    // Relative to the content folder.
    static constexpr const char* kFile = "settings/input.json";

    struct Axis {
        std::string name;
        std::vector<Key> negativeKeys, positiveKeys;
        std::optional<PadStick> stick;
        std::vector<PadButton> negativePad, positivePad;
    };
    struct Button {
        std::string name;
        std::vector<Key> keys;
        std::vector<PadButton> pad;
    };
    // Button indexes (-1: none) and lists of them.
    struct Menus {
        int up = -1, down = -1, left = -1, right = -1;
        std::vector<int> press, back;
    };

    // Reads the controls file of a content folder; nullopt with one "content error" line
    // naming the file and the field at fault.
    static std::optional<InputMap> load(const std::filesystem::path& contentDir, std::string& error);
    static std::optional<InputMap> parse(std::string_view json, const std::string& fileLabel, std::string& error);

    const Axis& axis() const { return axis_; }
    int buttonCount() const { return int(buttons_.size()); }
    const Button& button(int index) const { return buttons_[size_t(index)]; }
    std::optional<int> buttonIndex(std::string_view name) const;
    // "Jump"; "?" out of range.
    std::string_view buttonName(int index) const;
    const Menus& menus() const { return menus_; }
    // "Jump, Kick and Pause": for messages.
    std::string buttonList() const;

    // What the player presses for a control (the axis or a button) on a device, for hints:
    // "Space / Up", "A", "Left / Right", "left stick / D-pad left / D-pad right". Empty for
    // touch and for an unknown control.
    std::string describe(std::string_view control, InputDevice device) const;

private:
    Axis axis_;
    std::vector<Button> buttons_;
    Menus menus_;
};

}  // namespace eng
