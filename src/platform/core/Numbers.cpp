/*
 * Converts numbers to and from text with to_chars and from_chars, which ignore the locale, and
 * adds integers without wrapping. The parsers report bad input as nullopt, and the formatters
 * write into local buffers and return a copy.
 */
#include "platform/core/Numbers.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <limits>
#include <locale>
#include <system_error>

namespace eng {

void useInvariantLocale() {
    std::setlocale(LC_ALL, "C");
    std::locale::global(std::locale::classic());
}

std::string formatFloat(float value) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

std::string formatFloat(double value, int decimals) {
    if (decimals < 0) decimals = 0;
    if (decimals > 9) decimals = 9;
    // Fixed notation of a large double needs up to 309 digits before the point.
    char buf[400];
    // The longest fixed text is a sign, 309 digits, the point and 9 decimals, 320 characters, so
    // it fits in buf.
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    if (res.ec != std::errc()) return formatFloat(float(value));
    return std::string(buf, res.ptr);
}

std::string formatInt(int64_t value) {
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

std::optional<float> parseFloat(std::string_view text) {
    float v = 0;
    const char* end = text.data() + text.size();
    auto res = std::from_chars(text.data(), end, v);
    // from_chars stops quietly at the first character it can't use, so "1.5x" is caught only by
    // comparing res.ptr with end.
    if (res.ec != std::errc() || res.ptr != end || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<int32_t> parseInt(std::string_view text) {
    int32_t v = 0;
    const char* end = text.data() + text.size();
    auto res = std::from_chars(text.data(), end, v);
    if (res.ec != std::errc() || res.ptr != end) return std::nullopt;
    return v;
}

int32_t saturatingAdd(int32_t a, int32_t b) {
    int32_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    // Overflow needs both operands to have the same sign, so b alone tells the direction:
    // INT32_MAX + 1 gives the maximum.
    return b > 0 ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int32_t>::min();
}

}  // namespace eng
