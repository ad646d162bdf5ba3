// SPDX-License-Identifier: LicenseRef-Proprietary
// Regular-expression replace with a replacement template: "$0" is the whole match, "$n" a capture
// group, and a backslash makes the next character literal.
#include "RenameEngine/NameEdits.h"
#include "RenameEngine/NameText.h"
#include "RenameEngine/UserRegex.h"
#include "platform/Regex.h"

#include <cctype>

namespace corvane {
namespace {

// Builds the replacement text for one match from the template. Group text is read from `base` at
// the match's offsets, not from the partly rewritten result. A backslash makes the next character
// literal, and a backslash at the very end is dropped. A "$" that is last or not followed by a
// digit is copied as is.
std::string expand(std::string_view replacementTemplate, const platform::Regex::Match& match, std::string_view base) {
    std::string out;
    const std::size_t groups = match.groups.size();
    // The index also moves inside the body: escapes and group numbers consume more than one
    // template character per turn.
    for (std::size_t i = 0; i < replacementTemplate.size(); ++i) {
        const char c = replacementTemplate[i];
        if (c == '\\') {
            if (i + 1 < replacementTemplate.size()) out += replacementTemplate[++i];
            continue;
        }
        if (c != '$' || i + 1 >= replacementTemplate.size() || !std::isdigit(static_cast<unsigned char>(replacementTemplate[i + 1]))) {
            out += c;
            continue;
        }
        // As many digits as still name a group; the first digit always belongs to the reference.
        std::size_t number = static_cast<std::size_t>(replacementTemplate[++i] - '0');
        while (i + 1 < replacementTemplate.size() && std::isdigit(static_cast<unsigned char>(replacementTemplate[i + 1]))) {
            const std::size_t longer = number * 10 + static_cast<std::size_t>(replacementTemplate[i + 1] - '0');
            // The digit run takes the longest number that still names a group. With 3 groups,
            // "$12" gives group 1 followed by a literal "2"; with 12 groups, "$123" gives group 12
            // followed by "3".
            if (longer > groups) break;
            number = longer;
            ++i;
        }
        // A reference whose first digit already exceeds the group count, such as "$5" with 3
        // groups, writes nothing: both "$" and the digit have been consumed.
        if (number <= groups) out += match.group(base, number);
    }
    return out;
}

}  // namespace

// Puts a backslash before each backslash and "$", which `expand` turns back into the plain
// characters: "a$1" becomes "a\$1".
std::string escapedRegexTemplate(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (c == '\\' || c == '$') out += '\\';
        out += c;
    }
    return out;
}

std::variant<std::string, OperationIssue> NameEdits::replaceRegex(const RenameOperation::ReplaceRegex& op,
                                                                  const std::string& base) {
    // The second argument is the negation of `caseSensitive`.
    const platform::Regex expression = userRegex(op.pattern.str(), !op.caseSensitive);
    if (!expression.valid()) return OperationIssue::invalidPattern();
    auto matches = expression.searchAllBounded(base);
    if (!matches) return OperationIssue::patternTooComplex();
    if (matches->empty()) return base;
    std::vector<platform::Regex::Match> chosen;
    switch (op.occurrence) {
    case Occurrence::first: chosen.push_back(matches->front()); break;
    case Occurrence::last: chosen.push_back(matches->back()); break;
    case Occurrence::all: chosen = std::move(*matches); break;
    }
    std::string result = base;
    // Splices from the last chosen match to the first, so that the offsets of earlier matches,
    // taken from `base`, stay valid while later replacements change the length.
    for (auto match = chosen.rbegin(); match != chosen.rend(); ++match)
        result = NameText::splice(result, match->whole.begin, match->whole.end,
                                  expand(op.replacementTemplate.str(), *match, base));
    return result;
}

}  // namespace corvane
