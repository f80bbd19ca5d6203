/*
 * Maps keys to names and back through one table, built on first use and kept until the program
 * ends, so the views keyName returns stay valid. The table follows the enum's order: letters from
 * 0, digits from Num0, named keys from Left to the end.
 */
#include "platform/input/Key.h"

#include <array>
#include <string>

namespace eng {

namespace {
const char* const kNamed[] = {"Left", "Right", "Up", "Down", "Space", "Return", "Escape", "Tab", "Backspace",
                              "LeftShift", "RightShift", "LeftCtrl", "RightCtrl"};
constexpr int kFirstNamed = int(Key::Left);
// Compares counts only (36 + 13 = 49); names in the wrong order would still compile.
static_assert(kFirstNamed + int(std::size(kNamed)) == kKeyCount, "every key needs a name");

const std::array<std::string, kKeyCount>& names() {
    static const std::array<std::string, kKeyCount> table = [] {
        std::array<std::string, kKeyCount> t;
        for (int i = 0; i < 26; ++i) t[size_t(i)] = std::string(1, char('A' + i));
        for (int i = 0; i < 10; ++i) t[size_t(int(Key::Num0) + i)] = std::string(1, char('0' + i));
        for (int i = 0; i < int(std::size(kNamed)); ++i) t[size_t(kFirstNamed + i)] = kNamed[i];
        return t;
    }();
    return table;
}
}  // namespace

std::string_view keyName(Key key) {
    int i = int(key);
    return i >= 0 && i < kKeyCount ? std::string_view(names()[size_t(i)]) : std::string_view("?");
}

std::optional<Key> keyFromName(std::string_view name) {
    const auto& t = names();
    for (int i = 0; i < kKeyCount; ++i)
        if (t[size_t(i)] == name) return Key(i);
    return std::nullopt;
}

}  // namespace eng
