// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "CullCore/DiaryEntry.h"

#include <optional>
#include <string_view>

namespace corvane::DiaryLineParser {

// The launch replays the whole diary, so its lines are read by this direct parser of the exact form
// the diary writes (compact, known keys, no white space). It accepts only lines that are valid JSON
// and decode as entries; anything else it is unsure of (other keys, white space, exponents, escapes
// in keys) it leaves to the general JSON decoder.
enum class Verdict { entry, invalid, unsure };

Verdict parse(std::string_view line, DiaryEntry& out);

}  // namespace corvane::DiaryLineParser
