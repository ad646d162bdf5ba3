// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "platform/RawValue.h"

#include <string>
#include <string_view>
#include <vector>

namespace corvane {

enum class CaseStyle { upper, lower, title };
std::string_view toRaw(CaseStyle style);
template <>
std::optional<CaseStyle> fromRaw<CaseStyle>(std::string_view raw);

// Full Unicode case mappings without a locale (one letter may become several). Title case cuts the
// text into blocks at the separators and gives each block an upper-case first character and a
// lower-case rest; separators keep their text.
std::string applyCaseStyle(CaseStyle style, std::string_view text, const std::vector<std::string>& separators);

// The text without its leading "." characters; inner dots, case and white space stay.
std::string extensionWithoutLeadingDots(std::string_view text);

}  // namespace corvane
