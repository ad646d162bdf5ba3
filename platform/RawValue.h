// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace corvane {

// Enumerations that are stored or exchanged by a raw value pair `toRaw(e)` (overloaded per
// enumeration) with `fromRaw<E>(raw)`, which answers nothing for a raw value outside the cases.
template <typename E>
std::optional<E> fromRaw(std::string_view raw);
template <typename E>
std::optional<E> fromRaw(std::int64_t raw);

}  // namespace corvane
