// SPDX-License-Identifier: LicenseRef-Proprietary
#include "RenameEngine/TextLocating.h"

#include "RenameEngine/UserRegex.h"
#include "platform/Regex.h"
#include "platform/Unicode.h"

namespace corvane::TextLocating {
namespace {

// Equal bytes are the same character at once; two different ASCII strings can never be canonically
// equivalent, so only non-ASCII pairs pay for composing both sides.
bool sameCharacter(std::string_view a, std::string_view b) {
    if (a == b) return true;
    if (platform::Unicode::isAscii(a) && platform::Unicode::isAscii(b)) return false;
    return platform::Unicode::nfc(a) == platform::Unicode::nfc(b);
}

// A literal search by whole characters: canonically equivalent characters match, case and accents
// count, and a match never starts or ends inside a character.
std::vector<Range> literalRanges(std::string_view text, std::string_view name) {
    std::vector<Range> out;
    // A carriage return followed by a line feed forms one character, so a byte search could start
    // or end a match inside it; texts holding these go the character-by-character way below.
    if (platform::Unicode::isAscii(text) && platform::Unicode::isAscii(name) && text.find('\n') == std::string_view::npos &&
        text.find('\r') == std::string_view::npos && name.find('\r') == std::string_view::npos) {
        // Each search resumes at the end of the last match, so matches never overlap: "aa" in
        // "aaaa" gives [0,2) and [2,4).
        for (std::size_t at = name.find(text); at != std::string_view::npos; at = name.find(text, at + text.size()))
            out.push_back({at, at + text.size()});
        return out;
    }
    const auto needle = platform::Unicode::characters(text);
    const auto haystack = platform::Unicode::characters(name);
    std::size_t at = 0;
    // Slides a window the needle's size over the name's characters, one character at a time after
    // a miss and past the whole match after a hit.
    while (needle.size() <= haystack.size() && at + needle.size() <= haystack.size()) {
        bool found = true;
        for (std::size_t i = 0; i < needle.size() && found; ++i) found = sameCharacter(haystack[at + i], needle[i]);
        if (!found) {
            ++at;
            continue;
        }
        const auto& last = haystack[at + needle.size() - 1];
        // Byte offsets come from where each character's view points into `name`, so the ranges
        // index the UTF-8 name that was searched.
        out.push_back({static_cast<std::size_t>(haystack[at].data() - name.data()),
                       static_cast<std::size_t>(last.data() - name.data()) + last.size()});
        at += needle.size();
    }
    return out;
}

}  // namespace

std::vector<Range> ranges(std::string_view text, bool caseSensitive, std::string_view name) {
    // An empty text would match everywhere, so it locates nothing.
    if (text.empty()) return {};
    if (caseSensitive) return literalRanges(text, name);
    // The text is escaped, so its regex metacharacters match only themselves.
    const platform::Regex expression = userRegex(platform::Regex::escape(text), true);
    std::vector<Range> out;
    for (const auto& match : expression.searchAll(name)) out.push_back({match.whole.begin, match.whole.end});
    return out;
}

std::vector<Range> anchorRanges(const Anchor& anchor, std::string_view name) {
    auto all = ranges(anchor.text.str(), anchor.caseSensitive, name);
    if (all.empty() || anchor.occurrence == Occurrence::all) return all;
    if (anchor.occurrence == Occurrence::first) return {all.front()};
    return {all.back()};
}

std::optional<Range> anchorRange(const Anchor& anchor, std::string_view name) {
    const auto all = ranges(anchor.text.str(), anchor.caseSensitive, name);
    if (all.empty()) return std::nullopt;
    // An `all` occurrence takes the first match here.
    return anchor.occurrence == Occurrence::last ? all.back() : all.front();
}

std::optional<std::size_t> tokenIndex(const BlockRef& ref, const std::vector<NameToken>& tokens) {
    // Index references are resolved by BlockedName; text references compare against block tokens
    // only, never separators, and the first equal block wins.
    if (const auto* index = std::get_if<BlockRef::Index>(&ref.ref)) return BlockedName::tokenIndexOfBlock(tokens, index->value);
    const CanonicalText& wanted = std::get<BlockRef::Text>(ref.ref).value;
    for (std::size_t i = 0; i < tokens.size(); ++i)
        if (tokens[i].kind == NameToken::Kind::block && tokens[i].text == wanted) return i;
    return std::nullopt;
}

Range tokenRange(std::size_t index, const std::vector<NameToken>& tokens) {
    std::size_t start = 0;
    // The start is the byte length of all earlier tokens: for tokens "IMG", "_", "001", index 2
    // gives [4,7); an index past the end gives an empty range at the name's end.
    for (std::size_t i = 0; i < index && i < tokens.size(); ++i) start += tokens[i].text.str().size();
    const std::size_t length = index < tokens.size() ? tokens[index].text.str().size() : 0;
    return {start, start + length};
}

}  // namespace corvane::TextLocating
