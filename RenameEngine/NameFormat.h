// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "RenameEngine/CanonicalText.h"
#include "RenameEngine/Counter.h"
#include "RenameEngine/LongNight.h"
#include "RenameEngine/RenameJson.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

struct VariableContext;

// A file's whole new base name built from a template such as {date}_{counter:3}: the template's
// variables are resolved for the file, its counter tokens ({counter}, {contatore}) receive the
// file's number, dates may carry hundredths of a second, and the photos of a long night may be
// dated by the day on which the night began.
struct NameFormat {
    CanonicalText templateText;  // the template; it may hold counter tokens
    Counter counter;             // numbers the counter tokens; its `position` is not used
    LongNight longNight = LongNight::off();
    bool hundredths = false;  // date variables whose format shows seconds also show hundredths

    bool operator==(const NameFormat&) const = default;
    std::size_t hash() const;

    // True when the template holds a counter token; the parts before an unclosed "{" count too.
    bool usesCounter() const;
    // True when a variable name as written is a counter token: composed and lower-cased it is
    // "counter" or "contatore". Outside a name format such a token is an unknown variable.
    static bool isCounterToken(std::string_view writtenName);

    // The template ready for `Template::render`: every counter token replaced by the number text of
    // `value` (padded by the token's own format when that is a padding, else by the counter's), or
    // by nothing without a value; literal braces doubled again; and, with `hundredths`, date formats
    // that show seconds extended to hundredths. A template that does not parse comes back unchanged,
    // so that rendering it reports it.
    std::string render(std::optional<std::int64_t> value) const;
    // The same with a fixed text in place of every counter token, whatever its format.
    std::string render(std::string_view fixedText) const;

    // The first number that continues the numbering already present in a folder: the template is
    // rendered for the file with a placeholder for the counter, and every existing base name that
    // starts with the text before the placeholder and goes on with ASCII digits offers that number.
    // The largest plus the counter's step; nothing without a counter token, a matching name, or
    // when the sum overflows.
    std::optional<std::int64_t> continuationStart(const VariableContext& context, std::string_view missingText,
                                                  const std::vector<std::string>& existingBaseNames) const;

    // A date format extended to hundredths of a second: its last "ss" becomes "ssSS", unless the
    // format already has a fractional-second field ("S") or shows no seconds.
    static std::string withHundredths(std::string_view dateFormat);
};

namespace RenameJson {
Value encode(const NameFormat& format);
// "template" and "counter" are required; a missing "longNight" reads as `off`, a missing
// "hundredths" as false.
NameFormat readNameFormat(const Value& value, const CodingPath& path);
}  // namespace RenameJson

}  // namespace corvane

template <>
struct std::hash<corvane::NameFormat> {
    std::size_t operator()(const corvane::NameFormat& format) const noexcept { return format.hash(); }
};
