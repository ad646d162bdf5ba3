// SPDX-License-Identifier: LicenseRef-Proprietary
#include "platform/Json.h"

#include <nlohmann/json.hpp>

namespace corvane::platform::Json {
namespace {

// Outside strings JSON text never holds a slash, so escaping every slash of the text is exact.
std::string escapeSlashes(std::string text) {
    // Counting first lets text without a slash go back as it came in, with no second buffer;
    // otherwise the count sizes the output exactly: "a/b" has one slash, reserves 4 bytes and
    // becomes "a\/b".
    std::size_t count = 0;
    for (char c : text) count += c == '/';
    if (count == 0) return text;
    std::string out;
    out.reserve(text.size() + count);
    for (char c : text) {
        if (c == '/') out += '\\';
        out += c;
    }
    return out;
}

std::string dumpScalar(const Value& value) { return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); }

void prettyInto(const Value& value, int depth, std::string& out) {
    // Members sit one level deeper than the bracket that closes them: at depth 1 they get 4 spaces
    // and the closing bracket 2.
    const std::string indent(static_cast<std::size_t>(depth + 1) * 2, ' ');
    const std::string closing(static_cast<std::size_t>(depth) * 2, ' ');
    // Empty objects and arrays take the scalar branch and print as {} or [] on one line.
    if (value.is_object() && !value.empty()) {
        out += "{\n";
        bool first = true;
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (!first) out += ",\n";
            first = false;
            // The key goes through a Value so it is quoted and escaped like any string value.
            out += indent + dumpScalar(Value(it.key())) + " : ";
            prettyInto(it.value(), depth + 1, out);
        }
        out += "\n" + closing + "}";
    } else if (value.is_array() && !value.empty()) {
        out += "[\n";
        bool first = true;
        for (const auto& element : value) {
            if (!first) out += ",\n";
            first = false;
            out += indent;
            prettyInto(element, depth + 1, out);
        }
        out += "\n" + closing + "]";
    } else {
        out += dumpScalar(value);
    }
}

}  // namespace

std::string compact(const Value& value, bool slashes) {
    std::string text = dumpScalar(value);
    return slashes ? escapeSlashes(std::move(text)) : text;
}

std::string pretty(const Value& value, bool slashes) {
    std::string out;
    prettyInto(value, 0, out);
    return slashes ? escapeSlashes(std::move(out)) : out;
}

bool parse(std::string_view text, Value& out) {
    Value parsed = Value::parse(text.begin(), text.end(), nullptr, false);
    if (parsed.is_discarded()) return false;
    out = std::move(parsed);
    return true;
}

}  // namespace corvane::platform::Json
