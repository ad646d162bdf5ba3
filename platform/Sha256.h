// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace corvane::platform::Sha256 {

using Digest = std::array<std::uint8_t, 32>;

// The SHA-256 digest of the bytes (OpenSSL).
Digest of(std::string_view bytes);

// The digest as 64 lower-case hexadecimal digits.
std::string hex(const Digest& digest);

}  // namespace corvane::platform::Sha256
