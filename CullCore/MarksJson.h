// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "CullCore/FileIdentity.h"
#include "CullCore/Marks.h"
#include "platform/Json.h"

#include <optional>

// The JSON forms of marks and file identities that the diary and the moves journal store.
namespace corvane::MarksJson {

// {"color": raw text (left out without a colour), "flag": -1/0/1, "stars": n}
platform::Json::Value encode(const Marks& marks);
// Requires "stars" and "flag"; "color" is optional; an unknown colour or flag fails; stars are not clamped.
std::optional<Marks> decodeMarks(const platform::Json::Value& value);

// {"modified": seconds, "size": bytes}, both required.
platform::Json::Value encode(const FileIdentity& identity);
std::optional<FileIdentity> decodeIdentity(const platform::Json::Value& value);

}  // namespace corvane::MarksJson
