/*
 * Turns the JSON controls file into an InputMap and answers lookups on it by name or index. load
 * reads the file and hands its text to parse, which walks the document through small typed
 * readers; a reader that meets bad content throws and so ends the walk at the first error. Buttons
 * are read before menus because menu entries are stored as indexes into the button list. Names are
 * compared exactly, so case counts.
 */
#include "platform/input/InputMap.h"

#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

namespace eng {

namespace {
using json = nlohmann::json;

// Thrown inside the reader only; parse turns it into the one error line.
struct Fault {
    std::string field, detail;
};

// The result points into object and is good only while the document lives. With required true it
// is never null, so callers dereference it at once; an optional field that is absent gives null. A
// field written as JSON null still counts as present and is left to the caller's type check. where
// carries its own dot: "buttons[2]." and "name" report as buttons[2].name.
const json* member(const json& object, const char* name, const std::string& where, bool required) {
    auto it = object.find(name);
    if (it == object.end()) {
        if (required) throw Fault{where + name, "is missing"};
        return nullptr;
    }
    return &*it;
}

std::string text(const json& v, const std::string& field) {
    if (!v.is_string()) throw Fault{field, "must be a text"};
    return v.get<std::string>();
}

// An absent list gives an empty vector, so a control may go without bindings of one kind, but a
// lone text in place of a list is refused. find turns a name into an optional T; the first unknown
// one ends the reading and is reported with its position, such as axes[0].negativeKeys[1]. Order
// and duplicates are kept.
template <class T, class Find> std::vector<T> names(const json* list, const std::string& field, Find&& find, const char* kind) {
    std::vector<T> out;
    if (!list) return out;
    if (!list->is_array()) throw Fault{field, "must be a list of " + std::string(kind) + " names"};
    for (size_t i = 0; i < list->size(); ++i) {
        std::string name = text((*list)[i], field + "[" + std::to_string(i) + "]");
        auto v = find(name);
        if (!v) throw Fault{field + "[" + std::to_string(i) + "]", "unknown " + std::string(kind) + " '" + name + "'"};
        out.push_back(*v);
    }
    return out;
}

std::vector<Key> keys(const json& o, const char* name, const std::string& where) {
    return names<Key>(member(o, name, where, false), where + name, keyFromName, "key");
}
std::vector<PadButton> pads(const json& o, const char* name, const std::string& where) {
    return names<PadButton>(member(o, name, where, false), where + name, padButtonFromName, "controller button");
}

// Keeps the order of first appearance: Space, Up, Space gives "Space / Up". seen holds views
// rather than copies, so label must return text that outlives the call, as the static tables
// behind keyName and padButtonLabel do.
template <class T> std::string join(const std::vector<T>& items, std::string_view (*label)(T)) {
    std::string out;
    std::set<std::string_view> seen;  // the stick's directions all read "left stick"
    for (T t : items) {
        std::string_view l = label(t);
        if (!seen.insert(l).second) continue;
        out += (out.empty() ? "" : " / ") + std::string(l);
    }
    return out;
}
}  // namespace

std::optional<InputMap> InputMap::load(const std::filesystem::path& contentDir, std::string& error) {
    std::ifstream in(contentDir / kFile, std::ios::binary);
    if (!in) {
        error = std::string("content error: ") + kFile + ": missing (the game's controls are read from it)";
        return std::nullopt;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    // The label is the path relative to the content folder, so messages do not depend on where
    // that folder lies.
    return parse(ss.str(), kFile, error);
}

std::optional<InputMap> InputMap::parse(std::string_view source, const std::string& label, std::string& error) {
    // The false turns the parser's exceptions off: bad syntax comes back as a discarded value,
    // because the catch below handles Fault alone.
    json root = json::parse(source, nullptr, false);
    if (root.is_discarded()) {
        error = "content error: " + label + ": not valid JSON";
        return std::nullopt;
    }
    InputMap map;
    try {
        if (!root.is_object()) throw Fault{"(top)", "must be an object"};
        const json& axes = *member(root, "axes", "", true);
        if (!axes.is_array() || axes.size() != 1) throw Fault{"axes", "must list exactly one axis (replay files keep one axis)"};
        const json& a = axes[0];
        if (!a.is_object()) throw Fault{"axes[0]", "must be an object"};
        map.axis_.name = text(*member(a, "name", "axes[0].", true), "axes[0].name");
        if (map.axis_.name.empty()) throw Fault{"axes[0].name", "must not be empty"};
        map.axis_.negativeKeys = keys(a, "negativeKeys", "axes[0].");
        map.axis_.positiveKeys = keys(a, "positiveKeys", "axes[0].");
        map.axis_.negativePad = pads(a, "negativePad", "axes[0].");
        map.axis_.positivePad = pads(a, "positivePad", "axes[0].");
        if (const json* s = member(a, "stick", "axes[0].", false)) {
            std::string name = text(*s, "axes[0].stick");
            // An empty text means no stick, the same as leaving the field out.
            if (!name.empty()) {
                map.axis_.stick = padStickFromName(name);
                if (!map.axis_.stick) throw Fault{"axes[0].stick", "unknown stick axis '" + name + "' (LeftX, LeftY, RightX or RightY)"};
            }
        }

        const json& buttons = *member(root, "buttons", "", true);
        if (!buttons.is_array() || buttons.empty()) throw Fault{"buttons", "must be a list of buttons"};
        // InputFrame keeps the held buttons as bits of a uint32_t, so index 31 is the last one
        // with a bit.
        if (buttons.size() > size_t(kMaxButtons)) throw Fault{"buttons", "more than " + std::to_string(kMaxButtons) + " buttons"};
        std::set<std::string> seen;
        for (size_t i = 0; i < buttons.size(); ++i) {
            std::string where = "buttons[" + std::to_string(i) + "].";
            const json& b = buttons[i];
            if (!b.is_object()) throw Fault{"buttons[" + std::to_string(i) + "]", "must be an object"};
            Button button;
            button.name = text(*member(b, "name", where, true), where + "name");
            // Replay files separate names with commas and write "-" for none.
            if (button.name.empty() || button.name == "-" || button.name.find_first_of(", \t") != std::string::npos)
                throw Fault{where + "name", "'" + button.name + "' is not a usable name (no spaces or commas, not '-')"};
            // Menus and replays find buttons by name and take the first match, so a second button
            // of the same name could not be reached.
            if (!seen.insert(button.name).second) throw Fault{where + "name", "a second button named '" + button.name + "'"};
            button.keys = keys(b, "keys", where);
            button.pad = pads(b, "pad", where);
            map.buttons_.push_back(std::move(button));
        }

        if (const json* menus = member(root, "menus", "", false)) {
            if (!menus->is_object()) throw Fault{"menus", "must be an object"};
            // Writes only when the field is present, so an absent one keeps its -1. An empty text
            // is refused, since the loop above lets no button have an empty name.
            auto one = [&](const char* name, int& out) {
                if (const json* v = member(*menus, name, "menus.", false)) {
                    std::string b = text(*v, std::string("menus.") + name);
                    auto i = map.buttonIndex(b);
                    if (!i) throw Fault{std::string("menus.") + name, "no button named '" + b + "'"};
                    out = *i;
                }
            };
            auto list = [&](const char* name, std::vector<int>& out) {
                const json* v = member(*menus, name, "menus.", false);
                if (!v) return;
                std::string field = std::string("menus.") + name;
                if (!v->is_array()) throw Fault{field, "must be a list of button names"};
                for (size_t i = 0; i < v->size(); ++i) {
                    std::string b = text((*v)[i], field + "[" + std::to_string(i) + "]");
                    auto index = map.buttonIndex(b);
                    if (!index) throw Fault{field + "[" + std::to_string(i) + "]", "no button named '" + b + "'"};
                    out.push_back(*index);
                }
            };
            one("up", map.menus_.up);
            one("down", map.menus_.down);
            one("left", map.menus_.left);
            one("right", map.menus_.right);
            list("press", map.menus_.press);
            list("back", map.menus_.back);
        }
    } catch (const Fault& f) {
        // The partly filled map is dropped on return. error is written on failure only, so after
        // success it still holds whatever the caller had in it.
        error = "content error: " + label + ": field '" + f.field + "': " + f.detail;
        return std::nullopt;
    }
    return map;
}

std::optional<int> InputMap::buttonIndex(std::string_view name) const {
    for (size_t i = 0; i < buttons_.size(); ++i)
        if (buttons_[i].name == name) return int(i);
    return std::nullopt;
}

// The view points into the stored name and must not outlive this map.
std::string_view InputMap::buttonName(int index) const {
    return index >= 0 && index < buttonCount() ? std::string_view(buttons_[size_t(index)].name) : std::string_view("?");
}

// The last separator is " and ", the earlier ones commas: two buttons give "Jump and Kick", three
// give "Jump, Kick and Pause".
std::string InputMap::buttonList() const {
    std::string out;
    for (size_t i = 0; i < buttons_.size(); ++i)
        out += (i == 0 ? "" : i + 1 == buttons_.size() ? " and " : ", ") + buttons_[i].name;
    return out;
}

// The axis is compared first, so a button with the same name as the axis would be described as the
// axis.
std::string InputMap::describe(std::string_view control, InputDevice device) const {
    if (device == InputDevice::Touch) return "";
    if (control == axis_.name) {
        if (device == InputDevice::Keyboard) {
            // Negative keys come first, so a left/right axis reads "Left / Right".
            std::vector<Key> both = axis_.negativeKeys;
            both.insert(both.end(), axis_.positiveKeys.begin(), axis_.positiveKeys.end());
            return join(both, keyName);
        }
        std::string out = axis_.stick ? std::string(padStickLabel(*axis_.stick)) : std::string();
        std::vector<PadButton> both = axis_.negativePad;
        both.insert(both.end(), axis_.positivePad.begin(), axis_.positivePad.end());
        // With LeftX, DpadLeft and DpadRight, out is already "left stick" and the joined text
        // shrinks to "D-pad", giving "left stick / D-pad". The match is on the whole text: with a
        // further pad button bound, the long form stays.
        std::string buttons = join(both, padButtonLabel);
        // "D-pad left / D-pad right" reads better as one "D-pad".
        if (buttons == "D-pad left / D-pad right") buttons = "D-pad";
        if (!buttons.empty()) out += (out.empty() ? "" : " / ") + buttons;
        return out;
    }
    auto i = buttonIndex(control);
    if (!i) return "";
    const Button& b = buttons_[size_t(*i)];
    return device == InputDevice::Keyboard ? join(b.keys, keyName) : join(b.pad, padButtonLabel);
}

}  // namespace eng
