// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "RenameEngine/CanonicalText.h"
#include "RenameEngine/Counter.h"
#include "RenameEngine/LongNight.h"
#include "RenameEngine/RenameJson.h"

#include <cstddef>

namespace corvane {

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
