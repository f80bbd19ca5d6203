// Locale-free number texts and the MD5 digest.
#include <clocale>
#include <cmath>
#include <limits>
#include <locale>

#include <gtest/gtest.h>

#include "platform/storage/Md5.h"
#include "platform/core/Numbers.h"

using namespace eng;

namespace {

// Without a digit count, formatFloat gives a short text with no padding, as 0.5f becomes "0.5".
// With one, it rounds and pads to exactly that many decimals, as 2.5 with 2 becomes "2.50".
TEST(Numbers, FormatsWithPointAndNoGrouping) {
    struct Case {
        float value;
        const char* text;
    } cases[] = {{0.5f, "0.5"}, {-3.0f, "-3"}, {1234567.0f, "1234567"}, {0.1374366f, "0.1374366"}, {1e30f, "1e+30"}, {0.0f, "0"}};
    for (const auto& c : cases) EXPECT_EQ(formatFloat(c.value), c.text);
    EXPECT_EQ(formatFloat(2.5, 2), "2.50");
    EXPECT_EQ(formatFloat(-0.125, 1), "-0.1");
    EXPECT_EQ(formatFloat(0.25, 1), "0.2");  // an exact tie goes to the even digit
    EXPECT_EQ(formatFloat(1234.5678, 0), "1235");
    // The LL suffix matters: 2147483648 does not fit a 32-bit int, and the minus sign is applied
    // after the literal gets its type.
    EXPECT_EQ(formatInt(-2147483648LL), "-2147483648");
    EXPECT_EQ(formatInt(1000000), "1000000");
}

TEST(Numbers, ParsesWholeTextOnly) {
    EXPECT_EQ(parseFloat("0.5"), 0.5f);
    EXPECT_EQ(parseFloat("-12.25"), -12.25f);
    EXPECT_EQ(parseFloat("1e3"), 1000.0f);
    // Each text breaks one rule: nothing to read, a comma, spaces around the number, a plus sign,
    // trailing text, a word, a value out of range or hexadecimal. The result must test as false,
    // even where a valid number stands at the front, as in "1.2.3".
    for (const char* bad : {"", "1,5", " 1", "1 ", "+1", "1.2.3", "abc", "inf", "nan", "1e999", "0x10"})
        EXPECT_FALSE(parseFloat(bad)) << "'" << bad << "'";
    // Every float survives a round trip through its text.
    for (float v : {0.1f, 1.0f / 3.0f, 0.2248994f, -7.77e-20f, std::numeric_limits<float>::max(),
                    std::numeric_limits<float>::denorm_min()})
        EXPECT_EQ(parseFloat(formatFloat(v)), v) << formatFloat(v);
    EXPECT_EQ(parseInt("-42"), -42);
    EXPECT_EQ(parseInt("2147483647"), 2147483647);
    // 2147483648 is one above the largest value accepted just before, so it must be refused and
    // not wrapped or clamped.
    for (const char* bad : {"", "2147483648", "1.0", "1_000", "1,000", " 7", "+7"}) EXPECT_FALSE(parseInt(bad)) << bad;
}

// Another locale is set first, for C and for C++, so the checks can only pass if
// useInvariantLocale really changes both. std::locale throws if the system has no "C.UTF-8".
// Calling setlocale with a null pointer only asks for the current name.
TEST(Numbers, InvariantLocaleReplacesTheUsersOne) {
    std::setlocale(LC_ALL, "C.UTF-8");
    std::locale::global(std::locale("C.UTF-8"));
    useInvariantLocale();
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    EXPECT_EQ(std::locale().name(), "C");
    EXPECT_STREQ(std::localeconv()->decimal_point, ".");
}

// The test suite of RFC 1321, appendix A.5.
TEST(Md5, MatchesTheReferenceVectors) {
    // The lengths matter as well as the contents. MD5 works on 64-byte blocks and appends at least
    // 9 bytes, so the 62-character input needs a second block for its padding alone, and the
    // 80-character one spills over with its own data.
    struct Case {
        const char* input;
        const char* digest;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& c : cases) EXPECT_EQ(md5Hex(c.input), c.digest) << c.input;
    // Bytes, not C strings: an embedded zero counts.
    EXPECT_NE(md5Hex(std::string("a\0b", 3)), md5Hex("a"));
    // The digest is taken over the five UTF-8 bytes as they stand, so converting the text to
    // another encoding first would change it.
    EXPECT_EQ(md5Hex("caf\xc3\xa9"), "07117fe4a1ebd544965dc19573183da2");
}

}  // namespace
