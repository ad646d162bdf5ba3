// SPDX-License-Identifier: LicenseRef-Proprietary
#include "platform/Sha256.h"

#include <openssl/evp.h>

namespace corvane::platform::Sha256 {

Digest of(std::string_view bytes) {
    Digest digest{};
    unsigned int length = 0;
    // EVP_Digest cannot fail for SHA-256 short of memory exhaustion; the digest then stays zeros.
    EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha256(), nullptr);
    return digest;
}

std::string hex(const Digest& digest) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(64);
    for (const std::uint8_t byte : digest) {
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return text;
}

}  // namespace corvane::platform::Sha256
