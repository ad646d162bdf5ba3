// SPDX-License-Identifier: LicenseRef-Proprietary
// What each template variable yields for a file, with its formats and overrides.
#include "RenameEngine/CaptureTime.h"
#include "RenameEngine/Counter.h"
#include "RenameEngine/RenameSubject.h"
#include "RenameEngine/TemplateVariable.h"

#include "platform/DateFormat.h"
#include "platform/Unicode.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace corvane {
namespace {

using Kind = VariableValue::Kind;
using Format = std::optional<std::string>;

// A value before the clean-up: its text and whether it is a value, written without a format that
// does not apply, or missing.
struct Plain {
    Kind kind = Kind::missing;
    std::string text;
};

Plain written(std::string text) { return {Kind::value, std::move(text)}; }
Plain invalid(std::string text) { return {Kind::invalidFormat, std::move(text)}; }
Plain missing() { return {}; }
// For variables that take no format: any format, an empty one included, does not apply.
Plain withoutFormat(std::string text, const Format& format) { return format ? invalid(std::move(text)) : written(std::move(text)); }

// The longest run a frame format may pad to: no file name holds more characters, and a format of a
// billion digits must not make a text of that size.
constexpr std::int64_t maximumFramePadding = 255;

// A decimal integer with an optional sign, as a format writes a padding or a digit count.
std::optional<std::int64_t> parseInteger(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    std::uint64_t magnitude = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        if (magnitude > (std::numeric_limits<std::uint64_t>::max() - 9) / 10) return std::nullopt;
        magnitude = magnitude * 10 + static_cast<std::uint64_t>(c - '0');
    }
    constexpr auto highest = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    if (negative) {
        if (magnitude > highest + 1) return std::nullopt;
        return magnitude == highest + 1 ? std::numeric_limits<std::int64_t>::min() : -static_cast<std::int64_t>(magnitude);
    }
    if (magnitude > highest) return std::nullopt;
    return static_cast<std::int64_t>(magnitude);
}

// The number in fixed-point notation with `decimals` decimals, then without trailing zeros and
// without a "." left at the end. Locale-free: file names must not change with the language.
std::string fixed(double value, int decimals) {
    char buffer[512];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value + 0.0, std::chars_format::fixed, decimals);
    if (result.ec != std::errc()) return {};  // past any finite double's digits; never happens
    std::string text(buffer, result.ptr);
    if (text.find('.') != std::string::npos) {
        while (text.ends_with('0')) text.pop_back();
        if (text.ends_with('.')) text.pop_back();
    }
    return text;
}

// Rounded to the nearest integer, halves away from zero, in decimal ("-0" written "0").
std::string rounded(double value) { return fixed(std::round(value) + 0.0, 0); }

// The digits at the end of a base name: the last run of ASCII digits, whatever follows it.
std::string frameDigits(std::string_view base) {
    std::size_t end = base.size();
    while (end > 0 && (base[end - 1] < '0' || base[end - 1] > '9')) --end;
    std::size_t begin = end;
    while (begin > 0 && base[begin - 1] >= '0' && base[begin - 1] <= '9') --begin;
    return std::string(base.substr(begin, end - begin));
}

Plain frame(const VariableContext& context, const Format& format) {
    const std::string digits = frameDigits(context.subject.name.base);
    if (digits.empty()) return missing();
    if (!format) return written(digits);
    const auto count = parseInteger(*format);
    if (!count || *count <= 0) return invalid(digits);
    const auto width = static_cast<std::size_t>(std::min(*count, maximumFramePadding));
    if (digits.size() >= width) return written(digits.substr(digits.size() - width));
    return written(std::string(width - digits.size(), '0') + digits);
}

std::string lastPathComponent(std::string_view path) {
    while (path.size() > 1 && path.ends_with('/')) path.remove_suffix(1);
    if (path == "/") return {};
    const auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string upperFirst(std::string_view word) {
    const auto characters = platform::Unicode::characters(word);
    if (characters.empty()) return {};
    const std::size_t firstSize = characters.front().size();
    return platform::Unicode::uppercase(word.substr(0, firstSize)) + std::string(word.substr(firstSize));
}

// A person's name from a credit line: copyright signs and words, "photo", "by" and years dropped.
std::optional<std::string> personName(std::string_view credit, PersonFormat style) {
    std::string text;
    for (std::size_t at = 0; at < credit.size();) {
        if (credit.substr(at).starts_with("\u00a9")) {
            text += ' ';
            at += 2;
        } else {
            text += credit[at++];
        }
    }
    std::vector<std::string> words;
    for (auto& word : platform::Unicode::splitWhitespace(text)) {
        const std::string lower = platform::Unicode::lowercase(word);
        if (lower == "(c)" || lower == "copyright" || lower == "photo" || lower == "by" || lower == ":") continue;
        if (platform::Unicode::isNumeric(word)) continue;
        words.push_back(std::move(word));
    }
    if (words.empty()) return std::nullopt;
    std::string out;
    switch (style) {
    case PersonFormat::joined:
        for (const auto& word : words) out += upperFirst(word);
        break;
    case PersonFormat::surname: out = upperFirst(words.back()); break;
    case PersonFormat::initials:
        for (const auto& word : words) {
            const auto characters = platform::Unicode::characters(word);
            out += platform::Unicode::uppercase(characters.front());
        }
        break;
    }
    return out;
}

Plain number(MetadataKey key, double value, const Format& format) {
    // A number that is no number (NaN, infinity) names nothing a file name could carry.
    if (!std::isfinite(value)) return missing();
    switch (key) {
    case MetadataKey::shutter: {
        std::string text = fixed(value, 1);
        if (value > 0 && value < 1) {
            const double inverse = 1 / value;
            const double nearest = std::round(inverse);
            if (nearest >= 2 && std::abs(inverse - nearest) / nearest < 0.03) text = "1-" + fixed(nearest, 0);
        }
        return withoutFormat(std::move(text), format);
    }
    case MetadataKey::aperture: return withoutFormat(fixed(value, 1), format);
    case MetadataKey::focal: return withoutFormat(rounded(value), format);
    case MetadataKey::duration: {
        const double seconds = std::round(value);
        if (format && *format == "s") return written(rounded(value));
        if (std::abs(seconds) >= 9.2e18) return missing();
        const auto total = static_cast<long long>(seconds);
        char buffer[96];
        std::snprintf(buffer, sizeof buffer, "%02lld-%02lld-%02lld", total / 3600, total % 3600 / 60, total % 60);
        return withoutFormat(buffer, format);
    }
    default: return withoutFormat(fixed(value, 2), format);
    }
}

Plain date(MetadataKey key, platform::TimePoint time, const Format& format, const VariableContext& context) {
    const std::string pattern = format ? *format : std::string("yyyy-MM-dd");
    if (key != MetadataKey::date)
        return written(TemplateVariables::dateFormatter(pattern, context.calendar.timeZone)->format(time));
    // A capture date keeps its time of day but takes the day a long night gives the file.
    const auto calendar = CaptureTime::calendar();
    if (context.day) {
        auto fields = calendar.components(time);
        fields.year = context.day->year;
        fields.month = context.day->month;
        fields.day = context.day->day;
        if (const auto moved = calendar.date(fields)) time = *moved;
    }
    return written(TemplateVariables::dateFormatter(pattern, platform::TimeZone::utc())->format(time));
}

Plain metadata(MetadataKey key, const VariableContext& context, const Format& format) {
    const auto found = context.subject.metadata.find(key);
    if (found == context.subject.metadata.end()) return missing();
    const MetadataValue& value = found->second;
    if (const auto* text = value.asText()) {
        if (key == MetadataKey::author && format) {
            if (const auto style = TemplateVariables::personFormat(*format)) {
                auto name = personName(*text, *style);
                return name ? written(std::move(*name)) : missing();
            }
        }
        return withoutFormat(*text, format);
    }
    if (const auto* integer = value.asInteger()) {
        const std::string plain = Counter::text(*integer, 0);
        if (!format) return written(plain);
        const auto padding = parseInteger(*format);
        if (!padding || *padding < 0) return invalid(plain);
        return written(Counter::text(*integer, *padding));
    }
    if (const auto* real = value.asNumber()) return number(key, *real, format);
    return date(key, *value.asDate(), format, context);
}

Plain plainValue(TemplateVariable variable, const Format& format, const VariableContext& context) {
    const RenameSubject& subject = context.subject;
    switch (variable) {
    case TemplateVariable::name: return withoutFormat(context.currentName.base, format);
    case TemplateVariable::original: return withoutFormat(subject.name.base, format);
    case TemplateVariable::folder: return withoutFormat(lastPathComponent(subject.folder), format);
    case TemplateVariable::ext: return withoutFormat(context.currentName.ext, format);
    case TemplateVariable::body: return subject.bodyTag ? withoutFormat(*subject.bodyTag, format) : missing();
    case TemplateVariable::resolution: {
        const auto width = subject.metadata.find(MetadataKey::width);
        const auto height = subject.metadata.find(MetadataKey::height);
        if (width == subject.metadata.end() || height == subject.metadata.end()) return missing();
        if (!width->second.asInteger() || !height->second.asInteger()) return missing();
        return withoutFormat(
            Counter::text(*width->second.asInteger(), 0) + "x" + Counter::text(*height->second.asInteger(), 0), format);
    }
    case TemplateVariable::frame: return frame(context, format);
    default: break;
    }
    return metadata(*fromRaw<MetadataKey>(toRaw(variable)), context, format);
}

// Every value goes through this before it enters a file name: composed, no path separators or
// colons, no control characters, no outer spaces.
std::optional<std::string> cleaned(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    if (platform::Unicode::isAscii(text)) {
        for (const char c : text) {
            if (c == '/' || c == ':') out += '-';
            else if (c >= 0x20 && c != 0x7f) out += c;
        }
    } else {
        for (const char32_t c : platform::Unicode::scalars(platform::Unicode::nfc(text))) {
            if (c == U'/' || c == U':') out += '-';
            else if (!platform::Unicode::isControl(c)) platform::Unicode::appendUtf8(out, c);
        }
    }
    const auto trimmed = platform::Unicode::trimBlanks(out);
    if (trimmed.empty()) return std::nullopt;
    return std::string(trimmed);
}

VariableValue resolved(TemplateVariable variable, const Format& format, const VariableContext& context) {
    Plain plain = plainValue(variable, format, context);
    if (plain.kind == Kind::missing) return VariableValue::missing();
    auto text = cleaned(plain.text);
    if (!text) return VariableValue::missing();
    return {plain.kind, std::move(*text)};
}

VariableValue cleanedValue(std::string_view text) {
    auto clean = cleaned(text);
    return clean ? VariableValue::value(std::move(*clean)) : VariableValue::missing();
}

}  // namespace

namespace TemplateVariables {

VariableValue value(TemplateVariable variable, const std::optional<std::string>& format, const VariableContext& context) {
    const auto override = format ? VariableOverride::parse(*format) : std::nullopt;
    if (!override) return resolved(variable, format, context);

    const Format overrideFormat = override->format ? Format(override->format->str()) : std::nullopt;
    VariableValue result = resolved(variable, overrideFormat, context);
    const std::string_view text = platform::Unicode::trimBlanks(override->value.str());
    if (text.empty()) return result;
    if (override->onlyIfMissing && result.kind != Kind::missing) return result;
    if (variable == TemplateVariable::author && overrideFormat) {
        if (const auto style = personFormat(*overrideFormat)) {
            const auto name = personName(text, *style);
            return name ? cleanedValue(*name) : VariableValue::missing();
        }
    }
    return cleanedValue(text);
}

}  // namespace TemplateVariables
}  // namespace corvane
