// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "CullCore/DiaryEntry.h"

#include <optional>
#include <string_view>

namespace corvane::DiaryLineParser {

// The launch replays the whole diary, so its lines are read by this direct parser of the exact form
// the diary writes (compact, known keys, no white space). It accepts only lines that are valid JSON
// and decode as entries, and rejects only lines that are not JSON at all (a bad escape, broken
// UTF-8, a control character). Everything else (other keys, white space, exponents, a value that
// does not decode, which a repeated key could still replace) it leaves to the general JSON decoder.
enum class Verdict { entry, invalid, unsure };

Verdict parse(std::string_view line, DiaryEntry& out);

}  // namespace corvane::DiaryLineParser
