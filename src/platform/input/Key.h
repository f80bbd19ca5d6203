// Keyboard keys the game may read by key (Input::getKey). Names are what replay files write.
#pragma once
#include <bitset>
#include <optional>
#include <string_view>

namespace eng {

enum class Key : unsigned char {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    Left, Right, Up, Down, Space, Return, Escape, Tab, Backspace,
    LeftShift, RightShift, LeftCtrl, RightCtrl,
    Count
};

constexpr int kKeyCount = int(Key::Count);
using KeySet = std::bitset<kKeyCount>;

// "A", "7", "Left", "Space" ...
std::string_view keyName(Key key);
std::optional<Key> keyFromName(std::string_view name);

}  // namespace eng
