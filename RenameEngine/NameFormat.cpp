// SPDX-License-Identifier: LicenseRef-Proprietary
#include "RenameEngine/NameFormat.h"

#include "RenameEngine/Template.h"
#include "RenameEngine/TemplateVariable.h"
#include "platform/Unicode.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <limits>

namespace corvane {
namespace {

// Stands for the counter while a continuing counter looks for the folder's numbering: a
// private-use character that no variable value or literal text of a real template holds.
constexpr std::string_view placeholder = "\xEE\x80\x80";  // U+E000

// The padding a counter token's format asks for, or nothing when the format is none: a decimal
// integer with an optional sign that is 0 or more. Digits past 64 bits ask for the most padding
// there is.
std::optional<std::int64_t> tokenPadding(const std::optional<std::string>& format) {
    if (!format || format->empty()) return std::nullopt;
    std::string_view text = *format;
    bool negative = false;
    if (text.front() == '+' || text.front() == '-') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    for (const char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    const bool zero = text.find_first_not_of('0') == std::string_view::npos;
    if (negative) return zero ? std::optional<std::int64_t>(0) : std::nullopt;
    if (error == std::errc::result_out_of_range) return Counter::maximumPadding;
    return value;
}

// Literal text written so that it parses back to itself: each brace doubled. A brace that carries a
// combining mark is no brace to the parser and stays single, else its doubled form would open a
// variable.
std::string doubledBraces(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 4);
    if (platform::Unicode::isAscii(text)) {
        for (const char c : text) {
            out += c;
            if (c == '{' || c == '}') out += c;
        }
        return out;
    }
    for (const std::string_view character : platform::Unicode::characters(text)) {
        out += character;
        if (character == "{" || character == "}") out += character;
    }
    return out;
}

bool isDateVariable(std::string_view writtenName) {
    const auto variable = TemplateVariables::named(writtenName);
    return variable == TemplateVariable::created || variable == TemplateVariable::modified ||
           variable == TemplateVariable::date;
}

template <typename CounterText>
std::string expand(const NameFormat& format, CounterText counterText) {
    const Template parsed = Template::parse(format.templateText.str());
    if (!parsed.isValid) return format.templateText.str();
    std::string out;
    for (const TemplatePart& part : parsed.parts) {
        if (const auto* text = std::get_if<TemplatePart::Text>(&part.part)) {
            out += doubledBraces(text->text.str());
            continue;
        }
        const auto& variable = std::get<TemplatePart::Variable>(part.part);
        const std::string& name = variable.name.str();
        std::optional<std::string> variableFormat;
        if (variable.format) variableFormat = variable.format->str();
        if (NameFormat::isCounterToken(name)) {
            out += counterText(variableFormat);
            continue;
        }
        out += '{';
        out += name;
        if (variableFormat) {
            out += ':';
            out += format.hundredths && isDateVariable(name) ? NameFormat::withHundredths(*variableFormat) : *variableFormat;
        }
        out += '}';
    }
    return out;
}

// The number at the start of `rest`: its run of ASCII digits, a digit that carries a combining mark
// not included; nothing when there is no digit or the number passes 64 bits.
std::optional<std::int64_t> leadingNumber(std::string_view rest) {
    std::size_t digits = 0;
    while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9') ++digits;
    if (digits == 0) return std::nullopt;
    if (digits < rest.size() && static_cast<unsigned char>(rest[digits]) >= 0x80) {
        // A mark joined to the last digit makes one character of them that is no ASCII digit.
        const auto characters = platform::Unicode::characters(rest.substr(digits - 1, 16));
        if (!characters.empty() && characters.front().size() > 1) --digits;
        if (digits == 0) return std::nullopt;
    }
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + digits, value);
    if (error != std::errc()) return std::nullopt;
    return value;
}

}  // namespace

std::size_t NameFormat::hash() const {
    return HashFeed().add(templateText).add(counter.hash()).add(longNight.hash()).add(hundredths).value();
}

bool NameFormat::isCounterToken(std::string_view writtenName) {
    const std::string key = platform::Unicode::lowercase(platform::Unicode::nfc(writtenName));
    return key == "counter" || key == "contatore";
}

bool NameFormat::usesCounter() const {
    // Parts are kept also when the template is not valid: those before the unclosed "{" count.
    for (const TemplatePart& part : Template::parse(templateText.str()).parts)
        if (const auto* variable = std::get_if<TemplatePart::Variable>(&part.part))
            if (isCounterToken(variable->name.str())) return true;
    return false;
}

std::string NameFormat::render(std::optional<std::int64_t> value) const {
    return expand(*this, [&](const std::optional<std::string>& tokenFormat) -> std::string {
        if (!value) return {};
        return Counter::text(*value, tokenPadding(tokenFormat).value_or(counter.padding));
    });
}

std::string NameFormat::render(std::string_view fixedText) const {
    return expand(*this, [&](const std::optional<std::string>&) { return std::string(fixedText); });
}

std::optional<std::int64_t> NameFormat::continuationStart(const VariableContext& context, std::string_view missingText,
                                                          const std::vector<std::string>& existingBaseNames) const {
    std::vector<OperationIssue> dropped;
    const std::string rendered = Template::render(render(placeholder), dropped, context, missingText);
    const auto at = rendered.find(placeholder);
    if (at == std::string::npos) return std::nullopt;
    const std::string prefix = platform::Unicode::nfc(rendered.substr(0, at));

    std::optional<std::int64_t> largest;
    for (const std::string& existing : existingBaseNames) {
        const std::string name = platform::Unicode::nfc(existing);
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        if (const auto number = leadingNumber(std::string_view(name).substr(prefix.size())))
            if (!largest || *number > *largest) largest = number;
    }
    if (!largest) return std::nullopt;
    std::int64_t next = 0;
    if (__builtin_add_overflow(*largest, counter.step, &next)) return std::nullopt;
    return next;
}

std::string NameFormat::withHundredths(std::string_view dateFormat) {
    std::string out(dateFormat);
    if (out.find('S') != std::string::npos) return out;
    const auto seconds = out.rfind("ss");
    if (seconds != std::string::npos) out.insert(seconds + 2, "SS");
    return out;
}

namespace RenameJson {

Value encode(const NameFormat& format) {
    Value out = Value::object();
    out["template"] = format.templateText.str();
    out["counter"] = encode(format.counter);
    out["longNight"] = encode(format.longNight);
    out["hundredths"] = format.hundredths;
    return out;
}

NameFormat readNameFormat(const Value& value, const CodingPath& path) {
    const Value& object = requireObject(value, "NameFormat", path);
    NameFormat format;
    format.templateText = readString(requireMember(object, "template", path), appended(path, "template"));
    format.counter = readCounter(requireMember(object, "counter", path), appended(path, "counter"));
    // An optional member written as null counts as absent, as for a counter's "continues".
    const auto longNight = object.find("longNight");
    if (longNight != object.end() && !longNight->is_null())
        format.longNight = readLongNight(*longNight, appended(path, "longNight"));
    const auto hundredths = object.find("hundredths");
    format.hundredths = hundredths != object.end() && !hundredths->is_null() && readBool(*hundredths, appended(path, "hundredths"));
    return format;
}

}  // namespace RenameJson
}  // namespace corvane
