#include "platform/storage/Md5.h"

#include <cassert>

#include <openssl/evp.h>

namespace eng {

std::string md5Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    int ok = EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr);
    // Only fails when libcrypto has no MD5 at all (a FIPS-only build): a broken install.
    assert(ok == 1 && length == 16);
    if (ok != 1) return std::string(32, '0');
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(2 * length);
    for (unsigned int i = 0; i < length; ++i) {
        out.push_back(kHex[digest[i] >> 4]);
        out.push_back(kHex[digest[i] & 0x0f]);
    }
    return out;
}

}  // namespace eng
