// SPDX-License-Identifier: LicenseRef-Proprietary
#include "RenameEngine/BlockedName.h"

#include "platform/Unicode.h"

#include <algorithm>

namespace corvane {
namespace {

using Characters = std::vector<std::string_view>;

// Identical bytes are always the same character, and two different ASCII characters can never
// become equal under NFC. So only pairs where at least one side is non-ASCII pay for normalising
// both sides.
bool sameCharacter(std::string_view a, std::string_view b) {
    if (a == b) return true;
    if (platform::Unicode::isAscii(a) && platform::Unicode::isAscii(b)) return false;
    return platform::Unicode::nfc(a) == platform::Unicode::nfc(b);
}

// Compares whole characters one by one, so a separator matches only at character boundaries. The
// caller keeps `at` below the size, so the subtraction cannot wrap.
bool startsWith(const Characters& name, std::size_t at, const Characters& prefix) {
    if (prefix.size() > name.size() - at) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (!sameCharacter(name[at + i], prefix[i])) return false;
    return true;
}

}  // namespace

BlockedName::BlockedName(std::string_view name, const std::vector<std::string>& separators) {
    std::vector<Characters> cutters;
    // Empty separators are dropped because they would match at every position. The stable sort
    // puts longer separators first and keeps the given order among equal lengths, so "__" is tried
    // before "_".
    for (const auto& separator : separators)
        if (!separator.empty()) cutters.push_back(platform::Unicode::characters(separator));
    std::stable_sort(cutters.begin(), cutters.end(),
                     [](const Characters& a, const Characters& b) { return a.size() > b.size(); });

    const Characters characters = platform::Unicode::characters(name);
    std::size_t at = 0;
    while (at < characters.size()) {
        // When no separator matches, one character is taken as block text; runs of such characters
        // are joined by the merge below.
        std::size_t length = 1;
        NameToken::Kind kind = NameToken::Kind::block;
        for (const auto& cutter : cutters) {
            if (startsWith(characters, at, cutter)) {
                length = cutter.size();
                kind = NameToken::Kind::separator;
                break;
            }
        }
        // The byte range of the piece comes from where its first and last character views sit
        // within `name`, so the token text keeps the name's own bytes rather than a normalised
        // copy.
        const auto begin = static_cast<std::size_t>(characters[at].data() - name.data());
        const auto& last = characters[at + length - 1];
        const auto end = static_cast<std::size_t>(last.data() - name.data()) + last.size();
        const std::string_view piece = name.substr(begin, end - begin);
        // Appending a piece to a token of the same kind keeps blocks and separators alternating.
        // With separators "_" and "-", "a_-b" gives the tokens "a", "_-" and "b".
        if (!tokens.empty() && tokens.back().kind == kind) {
            tokens.back().text = CanonicalText(tokens.back().text.str() + std::string(piece));
        } else {
            tokens.push_back({kind, CanonicalText(piece)});
        }
        at += length;
    }
}

std::vector<std::string> BlockedName::blocks() const {
    std::vector<std::string> out;
    for (const auto& token : tokens)
        if (token.kind == NameToken::Kind::block) out.push_back(token.text.str());
    return out;
}

std::string BlockedName::text() const {
    std::string out;
    for (const auto& token : tokens) out += token.text.str();
    return out;
}

// Block numbers skip separator tokens. Example: for tokens "IMG", "_", "0001", number -1 gives
// count 2, number 1 and token index 2; numbers -3 and 2 give nothing.
std::optional<std::size_t> BlockedName::tokenIndexOfBlock(const std::vector<NameToken>& tokens, std::int64_t number) {
    std::vector<std::size_t> indices;
    for (std::size_t i = 0; i < tokens.size(); ++i)
        if (tokens[i].kind == NameToken::Kind::block) indices.push_back(i);
    const auto count = static_cast<std::int64_t>(indices.size());
    if (number < 0) number += count;
    if (number < 0 || number >= count) return std::nullopt;
    return indices[static_cast<std::size_t>(number)];
}

const std::vector<std::string>& BlockedName::defaultSeparators() {
    static const std::vector<std::string> separators = {"_", "-", " ", "."};
    return separators;
}

std::size_t BlockedName::hash() const {
    HashFeed feed;
    feed.add(tokens.size());
    // The token count and each token's kind go in with its text, so the same text cut differently
    // hashes differently.
    for (const auto& token : tokens) feed.add(static_cast<std::size_t>(token.kind)).add(token.text);
    return feed.value();
}

}  // namespace corvane
