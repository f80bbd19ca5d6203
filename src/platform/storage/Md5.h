// The MD5 digest (RFC 1321). For tamper checks on saved values only: it is not a secure hash.
#pragma once
#include <string>
#include <string_view>

namespace eng {

// The digest of the bytes of text as 32 lower-case hexadecimal characters, two per byte,
// high nibble first.
std::string md5Hex(std::string_view bytes);

}  // namespace eng
