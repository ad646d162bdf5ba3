// SPDX-License-Identifier: LicenseRef-Proprietary
#include "platform/XmlText.h"

#include "platform/Unicode.h"

#include <charconv>
#include <cstdint>

namespace corvane::platform::XmlText {
namespace {

// Zero and surrogates are rejected as well as values past U+10FFFF, so "&#0;" and "&#xD800;" stay
// as written.
bool isScalar(std::uint32_t c) { return c > 0 && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF); }

}  // namespace

std::string decodeEntities(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto semi = text[i] == '&' ? text.find(';', i) : std::string_view::npos;
        // Only references of up to 9 characters between "&" and ";" are decoded; "&#x1F600;" just
        // fits. Anything longer, or an "&" with no ";", is copied one byte at a time.
        if (semi == std::string_view::npos || semi - i > 10) {
            out += text[i];
            continue;
        }
        const std::string_view entity = text.substr(i + 1, semi - i - 1);
        std::uint32_t code = 0;
        if (entity == "amp") out += '&';
        else if (entity == "lt") out += '<';
        else if (entity == "gt") out += '>';
        else if (entity == "quot") out += '"';
        else if (entity == "apos") out += '\'';
        else if (entity.size() > 1 && entity[0] == '#') {
            const bool hex = entity[1] == 'x' || entity[1] == 'X';
            const std::string_view digits = entity.substr(hex ? 2 : 1);
            const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
            // The digits must all be used: "&#12a;" and "&#;" stay literal. `from_chars` also
            // fails on a sign or on overflow.
            if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || !isScalar(code)) {
                out += text[i];
                continue;
            }
            Unicode::appendUtf8(out, code);
        } else {
            out += text[i];
            continue;
        }
        // Skips to the semicolon; the loop's increment then moves past it.
        i = semi;
    }
    return out;
}

}  // namespace corvane::platform::XmlText
