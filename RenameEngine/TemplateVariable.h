// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "RenameEngine/CanonicalText.h"
#include "RenameEngine/FileName.h"
#include "RenameEngine/RenameCalendar.h"
#include "platform/RawValue.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace corvane {

struct RenameSubject;
namespace platform::DateFormat {
class PatternFormatter;
}

// The values a template can name: the file's names, folder, extension, body tag, resolution and
// frame digits, then the 26 metadata values in the order (and with the raw values) of
// `MetadataKey`. Each raw value is the case's name.
enum class TemplateVariable {
    name, original, folder, ext, body, resolution, frame,
    created, modified, date, make, model, lens, serial, iso, shutter, aperture, focal, city, location,
    author, title, headline, duration, width, height, fps, codec, artist, album, track, year, pages
};

std::string_view toRaw(TemplateVariable variable);
// Exactly the 33 raw texts, with case.
template <>
std::optional<TemplateVariable> fromRaw<TemplateVariable>(std::string_view raw);

// What a file is renamed against: the file as the caller gave it, its name as the earlier rules
// left it, the calendar of its file dates and the day a long night makes it count for. Built for
// one rendering; `subject` must outlive it.
struct VariableContext {
    const RenameSubject& subject;
    FileName currentName;
    RenameCalendar calendar;
    std::optional<CalendarDay> day;  // only inside a name format, when its long night gives one
};

// The result of resolving one variable for one file.
struct VariableValue {
    enum class Kind { value, missing, invalidFormat };
    Kind kind = Kind::missing;
    CanonicalText text;  // the value, ready for a file name; for invalidFormat the value without the format

    static VariableValue value(std::string text) { return {Kind::value, std::move(text)}; }
    static VariableValue missing() { return {Kind::missing, {}}; }
    static VariableValue invalidFormat(std::string text) { return {Kind::invalidFormat, std::move(text)}; }

    bool operator==(const VariableValue& other) const;
    std::size_t hash() const;
};

// A value written into a variable's format: {city:?=Rome} stands in for a missing city,
// {city:=Rome} always writes Rome; a format may stand before it ({date:yyyy?=undated}).
struct VariableOverride {
    std::optional<CanonicalText> format;  // absent when nothing stands before the "="
    CanonicalText value;                  // everything after the first "="
    bool onlyIfMissing = false;           // written "?="

    // The override in a format text; nothing when the text holds no "=".
    static std::optional<VariableOverride> parse(std::string_view formatText);
    // The format text that writes this override (braces dropped from the value, which would end the
    // token); absent when there is nothing to write.
    std::optional<std::string> formatText() const;

    bool operator==(const VariableOverride&) const = default;
    std::size_t hash() const;
};

// How a person's name is written by the format of `author`.
enum class PersonFormat {
    joined,    // "joined" or "unito": MarioDeRossi
    surname,   // "surname" or "cognome": Rossi
    initials,  // "initials" or "iniziali": MDR
};

namespace TemplateVariables {

inline constexpr std::array<TemplateVariable, 33> allCases = {
    TemplateVariable::name,     TemplateVariable::original, TemplateVariable::folder,   TemplateVariable::ext,
    TemplateVariable::body,     TemplateVariable::resolution, TemplateVariable::frame,  TemplateVariable::created,
    TemplateVariable::modified, TemplateVariable::date,     TemplateVariable::make,     TemplateVariable::model,
    TemplateVariable::lens,     TemplateVariable::serial,   TemplateVariable::iso,      TemplateVariable::shutter,
    TemplateVariable::aperture, TemplateVariable::focal,    TemplateVariable::city,     TemplateVariable::location,
    TemplateVariable::author,   TemplateVariable::title,    TemplateVariable::headline, TemplateVariable::duration,
    TemplateVariable::width,    TemplateVariable::height,   TemplateVariable::fps,      TemplateVariable::codec,
    TemplateVariable::artist,   TemplateVariable::album,    TemplateVariable::track,    TemplateVariable::year,
    TemplateVariable::pages};

// The Italian names of 26 variables ("nome", "data", "città"...), built once and never changed.
const std::unordered_map<std::string, TemplateVariable>& aliases();

// The variable a name written in a template stands for: composed and lower-cased, a raw value or
// an alias. Nothing for any other name.
std::optional<TemplateVariable> named(std::string_view writtenName);

// The variable's value for the file, with the format written after the ":" (absent without one).
// Never fails: no value is `missing`, a format the variable does not take is `invalidFormat`.
VariableValue value(TemplateVariable variable, const std::optional<std::string>& format, const VariableContext& context);

// The person format a format text names, in either language and any letter case.
std::optional<PersonFormat> personFormat(std::string_view format);

// A shared formatter for the pattern in the Gregorian calendar of `zone`. Making one is costly and
// a batch writes the same pattern for every file, so they are kept (up to 64) under a lock.
std::shared_ptr<const platform::DateFormat::PatternFormatter> dateFormatter(std::string_view pattern,
                                                                           const platform::TimeZone& zone);

}  // namespace TemplateVariables
}  // namespace corvane

template <>
struct std::hash<corvane::VariableValue> {
    std::size_t operator()(const corvane::VariableValue& value) const noexcept { return value.hash(); }
};
template <>
struct std::hash<corvane::VariableOverride> {
    std::size_t operator()(const corvane::VariableOverride& value) const noexcept { return value.hash(); }
};
