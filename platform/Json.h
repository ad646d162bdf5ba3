// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

// Only the forward declarations: the full JSON header stays in the .cpp files that build or read values.
#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>

namespace corvane::platform::Json {

using Value = nlohmann::json;

// Compact text with keys in lexicographic order and non-ASCII written as UTF-8. With
// `escapeSlashes` every "/" inside a string becomes "\/", as the program's JSON Lines files
// and their existing readers expect. Invalid UTF-8 in a string is replaced, never thrown on.
std::string compact(const Value& value, bool escapeSlashes = true);

// Pretty-printed (two-space indent, "key" : value), keys sorted; slashes escaped unless
// `escapeSlashes` is false (documents people read and share, such as rename presets).
std::string pretty(const Value& value, bool escapeSlashes = true);

// Parses one JSON text; false (and `out` untouched) when it is not valid JSON.
bool parse(std::string_view text, Value& out);

}  // namespace corvane::platform::Json
