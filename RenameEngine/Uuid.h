// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace corvane {

// A 128-bit identifier, as rules carry to be told apart in results and traces. Its text form is
// 32 hexadecimal digits in groups 8-4-4-4-12, written in upper case and read in either case.
struct Uuid {
    std::array<std::uint8_t, 16> bytes{};

    // A new random (version 4) identifier.
    static Uuid random();
    // Nothing unless the text is exactly the 36-character grouped form.
    static std::optional<Uuid> parse(std::string_view text);
    std::string text() const;

    bool operator==(const Uuid&) const = default;
    auto operator<=>(const Uuid&) const = default;
    std::size_t hash() const;
};

}  // namespace corvane

template <>
struct std::hash<corvane::Uuid> {
    std::size_t operator()(const corvane::Uuid& id) const noexcept { return id.hash(); }
};
