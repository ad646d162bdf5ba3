// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "CullCore/Marks.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// What an XMP sidecar says about marks: xmp:Rating (stars; -1 means rejected), photoshop:LabelColor
// or xmp:Label (the colour), xmpDM:pick (-1 rejected, 1 picked). The text is searched, never parsed
// as XML, so sidecars of every catalogue read alike whatever their layout. Pure functions.
namespace corvane::SidecarMarks {

// The marks of a sidecar, or nothing when it holds no mark property (or is not UTF-8).
std::optional<Marks> read(std::string_view bytes);

// The marks that the mark properties say, read by the rules of `read`: `value` gives the text of a
// property by name ("xmp:Rating"), or nothing when there is none. For readings of a sidecar other
// than this text search, which must come to the same marks by the same rules.
std::optional<Marks> fromProperties(const std::function<std::optional<std::string>(std::string_view name)>& value);

// The xmp:Label text as written (references decoded, not trimmed), or nothing.
std::optional<std::string> label(std::string_view bytes);

// The value of the first occurrence of a property ("xmp:Rating"), looked for only
// where readers take properties from (SidecarPatch::occurrences: the descriptions' start tags and
// content): a double-quoted attribute wins over a single-quoted one, and both over the element form
// with plain text, whichever description holds them. Comments are skipped; a name under a known
// prefix is looked up under the prefix the text binds to that namespace (SidecarPatch::boundName).
// Values are decoded as XML decodes them: the named entities and numeric character references
// (exiftool writes an apostrophe as "&#39;").
std::optional<std::string> property(std::string_view name, std::string_view text);

// The text as every sidecar search sees it: each XML comment ("<!--" through "-->", or through the
// end of the text when it never closes) keeps its "<" and its length, while its other bytes become
// 0x01, which no search matches. So nothing inside a comment is found, read or patched, and a
// position in the result is the same position in the text. Without comments this is the text
// itself; otherwise the copy lives in `storage`.
std::string_view withoutComments(std::string_view text, std::string& storage);

// A whole decimal number with an optional sign and blanks around it; nothing for any other text
// or one that does not fit 64 bits.
std::optional<std::int64_t> integer(std::string_view value);

}  // namespace corvane::SidecarMarks
