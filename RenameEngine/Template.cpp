// SPDX-License-Identifier: LicenseRef-Proprietary
#include "RenameEngine/Template.h"

#include "platform/Unicode.h"

namespace corvane {
namespace {

// Every separator is one ASCII byte; Output::finish and endsWithSeparator rely on this.
bool isSeparator(std::string_view character) {
    return character == "_" || character == "-" || character == " " || character == ".";
}

// Appends pieces to a rendering, dropping a separator that would stand next to the gap a missing
// value left.
class Output {
public:
    // Outside a gap, pieces are appended verbatim. Right after a gap, the first non-empty piece
    // loses a leading separator when the output is empty or already ends in one. For example,
    // "{a}_{b}_{c}" with a as "x", b missing and c as "y" gives "x_", then the second "_" is
    // dropped, then "y" follows, making "x_y".
    void append(std::string_view piece) {
        if (!afterMissing_) {
            text_ += piece;
            return;
        }
        // An empty piece, such as an empty value, leaves the gap open for the next piece.
        if (piece.empty()) return;
        const std::size_t first = firstCharacterSize(piece);
        if (isSeparator(piece.substr(0, first)) && (text_.empty() || endsWithSeparator()))
            text_ += piece.substr(first);
        else
            text_ += piece;
        afterMissing_ = false;
    }
    void markMissing() { afterMissing_ = true; }

    // A gap at the very end removes one trailing separator. For example, "{frame}_{title}" with
    // frame "7" and title missing gives "7_", which becomes "7".
    std::string finish() {
        if (afterMissing_ && endsWithSeparator()) text_.pop_back();  // every separator is one byte
        return std::move(text_);
    }

private:
    // A separator is one ASCII byte, and only characters outside ASCII join onto one (a prepended
    // sign before it, a combining mark after it): ASCII neighbours spare the character breaking.
    bool endsWithSeparator() const {
        // Quickly rejects unless the last byte is a separator.
        if (text_.empty() || !isSeparator(text_.substr(text_.size() - 1))) return false;
        // If the byte before is ASCII, the separator cannot join it, so no character breaking is
        // needed. Otherwise the full split decides whether the last character is the bare
        // separator.
        if (text_.size() == 1 || static_cast<unsigned char>(text_[text_.size() - 2]) < 0x80) return true;
        return isSeparator(platform::Unicode::characters(text_).back());
    }
    // piece is never empty here, because append returns earlier on empty pieces.
    static std::size_t firstCharacterSize(std::string_view piece) {
        if (static_cast<unsigned char>(piece[0]) < 0x80 && (piece.size() == 1 || static_cast<unsigned char>(piece[1]) < 0x80))
            return 1;
        return platform::Unicode::characters(piece).front().size();
    }

    std::string text_;
    bool afterMissing_ = false;
};

// An absent format reads as empty, so a bare text token writes nothing.
std::string_view view(const std::optional<CanonicalText>& text) {
    return text ? std::string_view(text->str()) : std::string_view();
}

}  // namespace

// The 0 and 1 tags keep a text part and a variable part with the same string apart. Feeding
// has_value keeps "{x}" apart from "{x:}".
std::size_t TemplatePart::hash() const {
    HashFeed feed;
    if (const auto* text = std::get_if<Text>(&part)) return feed.add(std::size_t{0}).add(text->text).value();
    const auto& variable = std::get<Variable>(part);
    feed.add(std::size_t{1}).add(variable.name).add(variable.format.has_value());
    if (variable.format) feed.add(*variable.format);
    return feed.value();
}

std::size_t Template::hash() const {
    HashFeed feed;
    feed.add(parts.size());
    for (const auto& part : parts) feed.add(part.hash());
    return feed.add(isValid).value();
}

bool Template::hasVariables() const {
    for (const auto& part : parts)
        if (std::holds_alternative<TemplatePart::Variable>(part.part)) return true;
    return false;
}

Template Template::parse(std::string_view text) {
    Template out;
    std::string buffer;
    // In ASCII text every byte is a character as far as braces go (a CR LF pair holds none).
    std::vector<std::string_view> characters;
    // ASCII fast path: one-byte views instead of a character split.
    if (platform::Unicode::isAscii(text)) {
        characters.reserve(text.size());
        for (std::size_t at = 0; at < text.size(); ++at) characters.push_back(text.substr(at, 1));
    } else {
        characters = platform::Unicode::characters(text);
    }
    const auto flush = [&] {
        if (!buffer.empty()) out.parts.push_back(TemplatePart::text(std::move(buffer)));
        buffer.clear();
    };
    for (std::size_t i = 0; i < characters.size();) {
        const std::string_view c = characters[i];
        // "{{" becomes "{" and "}}" becomes "}". A lone "}" falls through to the literal branch
        // below.
        const bool doubled = i + 1 < characters.size() && characters[i + 1] == c;
        if ((c == "{" || c == "}") && doubled) {
            buffer += c;
            i += 2;
            continue;
        }
        if (c != "{") {
            buffer += c;
            ++i;
            continue;
        }
        // There is no nesting: "{a{b}" yields a variable named "a{b".
        std::size_t close = i + 1;
        while (close < characters.size() && characters[close] != "}") ++close;
        // An unclosed "{" makes the rest of the text literal, from that brace on, and parsing
        // stops. For example, "ab{cd" becomes the single text part "ab{cd", and isValid is false.
        if (close == characters.size()) {
            // Byte offset of this "{": the characters are views into `text`.
            buffer += text.substr(static_cast<std::size_t>(c.data() - text.data()));
            out.isValid = false;
            break;
        }
        // Flushing before each variable keeps literal text split only at variables, never into two
        // text parts in a row.
        flush();
        // Byte offsets come from the views' pointers, which works on both paths because each
        // character view points into text.
        const auto begin = static_cast<std::size_t>(c.data() - text.data()) + c.size();
        const auto end = static_cast<std::size_t>(characters[close].data() - text.data());
        const std::string_view inside = text.substr(begin, end - begin);
        // The name is cut at the first ":" only. "{a:b:c}" has name "a" and format "b:c".
        const auto colon = inside.find(':');
        if (colon == std::string_view::npos) out.parts.push_back(TemplatePart::variable(std::string(inside)));
        else
            out.parts.push_back(
                TemplatePart::variable(std::string(inside.substr(0, colon)), std::string(inside.substr(colon + 1))));
        i = close + 1;
    }
    flush();
    return out;
}

bool Template::isTextToken(std::string_view writtenName) {
    // An ASCII name whose length is not 4 or 5 cannot match either token, so it skips composing.
    // Any non-ASCII name is always composed and lower-cased.
    if (writtenName.size() != 4 && writtenName.size() != 5 && platform::Unicode::isAscii(writtenName)) return false;
    const std::string key = platform::Unicode::lowercase(platform::Unicode::nfc(writtenName));
    return key == "text" || key == "testo";
}

std::string Template::render(std::string_view text, std::vector<OperationIssue>& issues, const VariableContext& context,
                             std::string_view missingText) {
    // The identity transform: values are inserted as they are.
    return render(text, issues, context, missingText, [](std::string_view value) { return std::string(value); });
}

std::string Template::render(std::string_view text, std::vector<OperationIssue>& issues, const VariableContext& context,
                             std::string_view missingText, const Transform& transform) {
    // An invalid template adds one issue, resolves no variable and is returned exactly as written.
    const Template parsed = parse(text);
    if (!parsed.isValid) {
        issues.push_back(OperationIssue::invalidTemplate());
        return std::string(text);
    }
    Output output;
    for (const auto& part : parsed.parts) {
        if (const auto* literal = std::get_if<TemplatePart::Text>(&part.part)) {
            output.append(literal->text.str());
            continue;
        }
        const auto& variable = std::get<TemplatePart::Variable>(part.part);
        // Checked before the variable lookup. The token's format is trimmed of blanks and then
        // goes through transform like a value.
        if (isTextToken(variable.name.str())) {
            output.append(transform(platform::Unicode::trimBlanks(view(variable.format))));
            continue;
        }
        const auto known = TemplateVariables::named(variable.name.str());
        // An unknown variable is written back with its name and format, such as "{foo:bar}",
        // without transform.
        if (!known) {
            issues.push_back(OperationIssue::unknownVariable(variable.name));
            std::string token = "{" + variable.name.str();
            if (variable.format) token += ":" + variable.format->str();
            output.append(token + "}");
            continue;
        }
        const std::optional<std::string> format =
            variable.format ? std::optional<std::string>(variable.format->str()) : std::nullopt;
        const VariableValue value = TemplateVariables::value(*known, format, context);
        switch (value.kind) {
        case VariableValue::Kind::value: output.append(transform(value.text.str())); break;
        // With an invalid format, the text that the lookup returned is still written.
        case VariableValue::Kind::invalidFormat:
            issues.push_back(OperationIssue::invalidFormat(std::string(toRaw(*known))));
            output.append(transform(value.text.str()));
            break;
        case VariableValue::Kind::missing:
            issues.push_back(OperationIssue::missingVariable(std::string(toRaw(*known))));
            // An empty missingText opens a gap, so Output drops one separator next to it.
            // Otherwise missingText is written like a value, transform included, and the
            // separators stay.
            if (missingText.empty()) output.markMissing();
            else output.append(transform(missingText));
            break;
        }
    }
    return output.finish();
}

}  // namespace corvane
