// SPDX-License-Identifier: LicenseRef-Proprietary
// The operations that rewrite a whole part of the name: letter case, white space, accents,
// characters a file name may not hold, length, emoji, and the extension's own edits.
#include "RenameEngine/BlockedName.h"
#include "RenameEngine/CaseStyle.h"
#include "RenameEngine/NameEdits.h"
#include "RenameEngine/NameText.h"
#include "platform/Unicode.h"

namespace corvane {
namespace {

// False for an empty character; otherwise whether its first scalar is white space, as truncate
// needs when trimming the end.
bool firstScalarIsWhiteSpace(std::string_view character) {
    const auto scalars = platform::Unicode::scalars(character);
    return !scalars.empty() && platform::Unicode::isWhiteSpace(scalars.front());
}

}  // namespace

std::string applyCaseStyle(CaseStyle style, std::string_view text, const std::vector<std::string>& separators) {
    switch (style) {
    case CaseStyle::upper: return platform::Unicode::uppercase(text);
    case CaseStyle::lower: return platform::Unicode::lowercase(text);
    case CaseStyle::title: break;
    }
    std::string out;
    // Separator tokens are copied unchanged; each block gets its first character uppercased and
    // the rest lowercased, so "hELLO wORLD" with separator " " becomes "Hello World".
    for (const auto& token : BlockedName(text, separators).tokens) {
        if (token.kind == NameToken::Kind::separator) {
            out += token.text.str();
            continue;
        }
        const auto characters = NameText::characters(token.text.str());
        if (characters.empty()) continue;
        out += platform::Unicode::uppercase(characters.front());
        out += platform::Unicode::lowercase(std::string_view(token.text.str()).substr(characters.front().size()));
    }
    return out;
}

std::string extensionWithoutLeadingDots(std::string_view text) {
    // Every leading dot goes: "..jpg" gives "jpg" and "..." gives an empty string.
    const auto first = text.find_first_not_of('.');
    return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

namespace NameEdits {

std::string collapseWhitespace(const std::string& base) {
    std::string out;
    // The pieces are joined with one ASCII space each, whatever white space stood between them.
    for (const auto& piece : platform::Unicode::splitWhitespace(base)) {
        if (!out.empty()) out += ' ';
        out += piece;
    }
    return out;
}

std::string removeAccents(const std::string& base) { return platform::Unicode::removeDiacritics(base); }

std::string removeInvalidCharacters(const std::string& replacement, const std::string& base) {
    std::string out;
    // Works per user-perceived character, so one replacement stands for a whole character even
    // when only one of its scalars is a control.
    for (const auto character : NameText::characters(base)) {
        bool invalid = character == "/" || character == ":";
        for (const char32_t scalar : platform::Unicode::scalars(character)) invalid = invalid || platform::Unicode::isControl(scalar);
        if (invalid) out += replacement;
        else out += character;
    }
    return out;
}

std::string truncate(std::int64_t maxCharacters, const std::string& base) {
    auto characters = NameText::characters(base);
    // Negative limits clamp to 0 and give an empty base; limits past the length keep every
    // character.
    const auto keep = static_cast<std::size_t>(NameText::clamp(maxCharacters, 0, static_cast<std::int64_t>(characters.size())));
    // After the cut, trailing white space is dropped: "ab cd" with limit 3 keeps "ab " and returns
    // "ab".
    characters.resize(keep);
    while (!characters.empty() && firstScalarIsWhiteSpace(characters.back())) characters.pop_back();
    if (characters.empty()) return {};
    const auto& last = characters.back();
    // The result is a byte prefix of base ending at the last kept character, so the kept text
    // keeps its original bytes.
    return base.substr(0, static_cast<std::size_t>(last.data() - base.data()) + last.size());
}

std::string removeEmoji(const std::string& base) {
    std::string out;
    for (const auto character : NameText::characters(base)) {
        const auto scalars = platform::Unicode::scalars(character);
        bool remove = false;
        for (const char32_t scalar : scalars) remove = remove || platform::Unicode::isEmojiPresentation(scalar);
        // A character whose first scalar is emoji but not shown as emoji by default, such as a
        // digit, goes only with a variation selector or keycap mark, so a plain "1" stays but the
        // keycap sequence of "1" goes.
        if (!remove && !scalars.empty() && platform::Unicode::isEmoji(scalars.front())) {
            for (const char32_t scalar : scalars) remove = remove || scalar == U'\u20E3' || scalar == U'\uFE0F';
        }
        if (!remove) out += character;
    }
    return out;
}

}  // namespace NameEdits
}  // namespace corvane
