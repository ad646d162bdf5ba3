// SPDX-License-Identifier: LicenseRef-Proprietary
#include "platform/Uuid.h"

#include <openssl/rand.h>

#include <cstdio>
#include <random>

namespace corvane::platform::Uuid {

std::string random() {
    unsigned char b[16];
    // OpenSSL's generator is used first; if it reports failure, each byte comes from
    // `std::random_device`, keeping only the low 8 bits of each draw.
    if (RAND_bytes(b, sizeof b) != 1) {
        std::random_device device;
        for (auto& byte : b) byte = static_cast<unsigned char>(device());
    }
    // Sets the high nibble of byte 6 to 4, which marks the version.
    b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);
    // Sets the top two bits of byte 8 to 10, which marks the variant.
    b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);
    // 32 hex digits, 4 dashes and the terminating NUL.
    char text[37];
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X", b[0], b[1],
                  b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
    return text;
}

}  // namespace corvane::platform::Uuid
