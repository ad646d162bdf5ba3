// SPDX-License-Identifier: LicenseRef-Proprietary
// The operations that edit the base at a place: by position, by a located text or by a block.
#include "RenameEngine/NameEdits.h"

#include "RenameEngine/BlockedName.h"
#include "RenameEngine/NameText.h"
#include "RenameEngine/TextLocating.h"

#include <algorithm>

namespace corvane::NameEdits {
namespace {

// Concatenates every token, separators included, so tokens left untouched rebuild their original
// text.
std::string join(const std::vector<NameToken>& tokens) {
    std::string out;
    for (const auto& token : tokens) out += token.text.str();
    return out;
}

// Removes or replaces the ranges, last first, so that earlier ranges stay valid.
std::string replaceRanges(std::string base, const std::vector<TextLocating::Range>& ranges, std::string_view with) {
    // Going backward needs the ranges in ascending order; each splice then shifts only bytes after
    // the range being edited.
    for (auto range = ranges.rbegin(); range != ranges.rend(); ++range)
        base = NameText::splice(base, range->lower, range->upper, with);
    return base;
}

}  // namespace

std::string insert(const RenameOperation::Insert& op, const std::string& base, const Separators& separators) {
    // Stays empty when an anchor or block is not found, and the base is then returned unchanged.
    std::optional<std::size_t> place;
    std::visit(
        [&](const auto& position) {
            using T = std::decay_t<decltype(position)>;
            if constexpr (std::is_same_v<T, InsertPosition::Start>) {
                place = 0;
            } else if constexpr (std::is_same_v<T, InsertPosition::End>) {
                place = base.size();
            } else if constexpr (std::is_same_v<T, InsertPosition::Index>) {
                // The index counts characters, clamped to 0 through their count: index 10 in "ab"
                // inserts at the end, and index 1 in "éa" lands at byte 2, after both bytes of
                // "é".
                const auto characters = NameText::characters(base);
                const auto count = static_cast<std::int64_t>(characters.size());
                place = NameText::byteOffset(base, characters,
                                             static_cast<std::size_t>(NameText::clamp(position.value, 0, count)));
            } else if constexpr (std::is_same_v<T, InsertPosition::Before> || std::is_same_v<T, InsertPosition::After>) {
                // Before takes the start of the anchor's match and After its end.
                if (const auto range = TextLocating::anchorRange(position.anchor, base))
                    place = std::is_same_v<T, InsertPosition::Before> ? range->lower : range->upper;
            } else {
                // The block cases: BeforeBlock takes the referenced block's start, the other its
                // end.
                const BlockedName blocked(base, separators);
                if (const auto index = TextLocating::tokenIndex(position.block, blocked.tokens)) {
                    const auto range = TextLocating::tokenRange(*index, blocked.tokens);
                    place = std::is_same_v<T, InsertPosition::BeforeBlock> ? range.lower : range.upper;
                }
            }
        },
        op.at.place);
    if (!place) return base;
    return NameText::splice(base, *place, *place, op.text.str());
}

std::string deleteBlock(const BlockRef& ref, const std::string& base, const Separators& separators) {
    BlockedName blocked(base, separators);
    const auto index = TextLocating::tokenIndex(ref, blocked.tokens);
    if (!index) return base;
    auto& tokens = blocked.tokens;
    const auto e = static_cast<std::ptrdiff_t>(*index);
    // With blocks and separators alternating, the block goes with the separator after it, or for
    // the last block the one before it: in "a_b_c", deleting "b" gives "a_c" and deleting "c"
    // gives "a_b".
    if (*index + 1 < tokens.size()) tokens.erase(tokens.begin() + e, tokens.begin() + e + 2);
    else if (*index > 0) tokens.erase(tokens.begin() + e - 1, tokens.begin() + e + 1);
    else tokens.erase(tokens.begin() + e);
    return join(tokens);
}

std::string deleteText(const Anchor& anchor, const std::string& base) {
    // Removes every range anchorRanges yields for the anchor, in one backward pass.
    return replaceRanges(base, TextLocating::anchorRanges(anchor, base), "");
}

std::string deleteCharacters(std::int64_t from, std::int64_t count, const std::string& base) {
    const auto characters = NameText::characters(base);
    const auto n = static_cast<std::int64_t>(characters.size());
    const std::int64_t s = NameText::clamp(from, 0, n);
    // A negative `from` is not counted from the end: the span still ends at from + count.
    const std::int64_t e = NameText::clamp(NameText::saturatingAdd(from, std::max<std::int64_t>(count, 0)), 0, n);
    // A zero count or a start past the end removes nothing.
    if (e <= s) return base;
    return NameText::splice(base, NameText::byteOffset(base, characters, static_cast<std::size_t>(s)),
                            NameText::byteOffset(base, characters, static_cast<std::size_t>(e)), "");
}

std::string deleteBetween(const RenameOperation::DeleteBetween& op, const std::string& base) {
    const auto r1 = TextLocating::anchorRange(op.first, base);
    if (!r1) return base;
    std::vector<TextLocating::Range> kept;
    // The second anchor is searched only from the end of the first match onward, then its first or
    // last occurrence there is taken.
    for (const auto& range : TextLocating::ranges(op.second.text.str(), op.second.caseSensitive, base))
        if (range.lower >= r1->upper) kept.push_back(range);
    if (kept.empty()) return base;
    const auto r2 = op.second.occurrence == Occurrence::last ? kept.back() : kept.front();
    // If the first match is the first "-" of "a-b-c-d" and the second takes the last "-",
    // inclusive gives "ad" and exclusive "a--d".
    if (op.inclusive) return NameText::splice(base, r1->lower, r2.upper, "");
    return NameText::splice(base, r1->upper, r2.lower, "");
}

std::string deleteBefore(const Anchor& anchor, bool inclusive, const std::string& base) {
    const auto r = TextLocating::anchorRange(anchor, base);
    if (!r) return base;
    // Inclusive also drops the anchor: "2024_photo" before "_" gives "photo", else "_photo".
    return base.substr(inclusive ? r->upper : r->lower);
}

std::string deleteAfter(const Anchor& anchor, bool inclusive, const std::string& base) {
    const auto r = TextLocating::anchorRange(anchor, base);
    if (!r) return base;
    // Inclusive also drops the anchor: "photo_2024" after "_" gives "photo", else "photo_".
    return base.substr(0, inclusive ? r->lower : r->upper);
}

std::string replace(const Anchor& anchor, const std::string& with, const std::string& base) {
    return replaceRanges(base, TextLocating::anchorRanges(anchor, base), with);
}

std::string replaceBlock(const BlockRef& ref, const std::string& with, const std::string& base,
                         const Separators& separators) {
    BlockedName blocked(base, separators);
    const auto index = TextLocating::tokenIndex(ref, blocked.tokens);
    if (!index) return base;
    // Only the block's text changes; the separators around it stay.
    blocked.tokens[*index].text = with;
    return join(blocked.tokens);
}

std::string replaceBefore(const Anchor& anchor, const std::string& with, const std::string& base) {
    const auto r = TextLocating::anchorRange(anchor, base);
    if (!r) return base;
    // The anchor itself is kept, with the new text in front of it.
    return with + base.substr(r->lower);
}

std::string replaceAfter(const Anchor& anchor, const std::string& with, const std::string& base) {
    const auto r = TextLocating::anchorRange(anchor, base);
    if (!r) return base;
    // The anchor itself is kept, with the new text after it.
    return base.substr(0, r->upper) + with;
}

std::string moveBlock(const BlockRef& ref, std::int64_t toIndex, const std::string& base, const Separators& separators) {
    BlockedName blocked(base, separators);
    const auto index = TextLocating::tokenIndex(ref, blocked.tokens);
    if (!index) return base;
    // Only block texts are reordered; every separator stays in its place rather than moving with
    // the block.
    std::vector<std::size_t> blockTokens;
    for (std::size_t i = 0; i < blocked.tokens.size(); ++i)
        if (blocked.tokens[i].kind == NameToken::Kind::block) blockTokens.push_back(i);
    std::vector<CanonicalText> texts;
    for (const auto i : blockTokens) texts.push_back(blocked.tokens[i].text);
    // The moved block's position among blocks only, not among all tokens.
    const auto from = static_cast<std::size_t>(std::find(blockTokens.begin(), blockTokens.end(), *index) - blockTokens.begin());
    CanonicalText moved = texts[from];
    texts.erase(texts.begin() + static_cast<std::ptrdiff_t>(from));
    // The target clamps to the first through last block: in "a_b_c", moving "a" to 2 gives
    // "b_c_a", and moving it to 7 gives the same.
    const auto to = NameText::clamp(toIndex, 0, static_cast<std::int64_t>(blockTokens.size()) - 1);
    texts.insert(texts.begin() + to, std::move(moved));
    for (std::size_t k = 0; k < blockTokens.size(); ++k) blocked.tokens[blockTokens[k]].text = texts[k];
    return join(blocked.tokens);
}

}  // namespace corvane::NameEdits
