// Numbers as text, the same on every machine: "." as the decimal point, no grouping, no
// dependence on the user's locale. Saved values, digests and time texts all go through here.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// Switches the C and C++ global locales to "C" so that no library formats numbers the
// user's way behind our back. Call once, first thing in main, before any other thread starts.
void useInvariantLocale();

// The shortest text that reads back as the same float ("0.5", "-3", "1e+30"; "nan", "inf").
std::string formatFloat(float value);
// Fixed notation with the given number of decimals (0 to 9), rounded to nearest ("2.50").
std::string formatFloat(double value, int decimals);
// Decimal text of an integer, a leading "-" for negatives.
std::string formatInt(int64_t value);

// The float written by the whole text (optional leading "-", digits, ".", exponent); nullopt
// for empty text, stray characters (spaces, ",", a leading "+"), or a value out of range,
// infinite or not a number.
std::optional<float> parseFloat(std::string_view text);
// The 32-bit integer written by the whole text; nullopt on stray characters or overflow.
std::optional<int32_t> parseInt(std::string_view text);

// a + b, held at INT32_MAX or INT32_MIN instead of wrapping: counters of saved progress stop
// at the top rather than turn negative.
int32_t saturatingAdd(int32_t a, int32_t b);

}  // namespace eng
