// SPDX-License-Identifier: LicenseRef-Proprietary
// Running an operation around protected blocks: each protected block is replaced by one
// private-use placeholder character, the operation is adapted to the masked base and run there, and
// the blocks are put back only when every placeholder survived exactly once.
#include "RenameEngine/Overloaded.h"
#include "RenameEngine/BlockedName.h"
#include "RenameEngine/NameText.h"
#include "RenameEngine/RenameOperation.h"
#include "RenameEngine/TextLocating.h"
#include "platform/Unicode.h"

#include <algorithm>
#include <set>

namespace corvane {
namespace {

// The placeholder of the nth protected block met from the left is this code point plus n, so the
// blocks of one name get distinct characters (U+E000, U+E001, ...).
constexpr char32_t firstPlaceholder = U'\uE000';

// Case-sensitive matching compares the canonical texts as they are; otherwise both sides are
// composed to NFC and case-folded first, so a decomposed "É" matches a composed "é".
bool textsMatch(const CanonicalText& a, const CanonicalText& b, bool caseSensitive) {
    if (caseSensitive) return a == b;
    return platform::Unicode::foldCase(platform::Unicode::nfc(a.str())) ==
           platform::Unicode::foldCase(platform::Unicode::nfc(b.str()));
}

// The number of non-overlapping occurrences of `needle`, counted from the left.
std::size_t occurrences(std::string_view text, std::string_view needle) {
    std::size_t count = 0;
    // The search resumes past the whole match, so "aaa" holds "aa" once, not twice.
    for (auto at = text.find(needle); at != std::string_view::npos; at = text.find(needle, at + needle.size())) ++count;
    return count;
}

}  // namespace

// An anchor is redirected only when its whole text equals one protected block's text; the first
// matching mask wins. The new anchor matches the placeholder case-sensitively and keeps the
// occurrence. An anchor that covers part of a block, or more than one block, passes unchanged.
Anchor maskedAnchor(const Anchor& anchor, const std::vector<RenameOperation::Mask>& masks) {
    for (const auto& mask : masks) {
        if (!textsMatch(mask.text, anchor.text, anchor.caseSensitive)) continue;
        return Anchor{platform::Unicode::nfc(mask.placeholder), true, anchor.occurrence};
    }
    return anchor;
}

// Only references by text are rewritten, and only on an exact canonical match with no case
// folding; every other kind of reference passes unchanged.
BlockRef maskedBlockRef(const BlockRef& ref, const std::vector<RenameOperation::Mask>& masks) {
    const auto* text = std::get_if<BlockRef::Text>(&ref.ref);
    if (!text) return ref;
    for (const auto& mask : masks)
        if (CanonicalText(mask.text) == text->value) return BlockRef::text(mask.placeholder);
    return ref;
}

// Start and End need no change. An Index is shifted into the masked base and yields nullopt when
// it falls inside a block, which refuses the whole Insert. Anchors and block references are
// redirected to placeholders.
std::optional<InsertPosition> maskedInsertPosition(const InsertPosition& position,
                                                   const std::vector<RenameOperation::Mask>& masks, std::int64_t count) {
    return std::visit(
        Overloaded{
            [&](const InsertPosition::Start&) -> std::optional<InsertPosition> { return position; },
            [&](const InsertPosition::End&) -> std::optional<InsertPosition> { return position; },
            [&](const InsertPosition::Index& index) -> std::optional<InsertPosition> {
                const auto offset = RenameOperation::maskedOffset(index.value, count, masks);
                if (!offset) return std::nullopt;
                return InsertPosition::index(*offset);
            },
            [&](const InsertPosition::Before& before) -> std::optional<InsertPosition> {
                return InsertPosition::before(maskedAnchor(before.anchor, masks));
            },
            [&](const InsertPosition::After& after) -> std::optional<InsertPosition> {
                return InsertPosition::after(maskedAnchor(after.anchor, masks));
            },
            [&](const InsertPosition::BeforeBlock& block) -> std::optional<InsertPosition> {
                return InsertPosition::beforeBlock(maskedBlockRef(block.block, masks));
            },
            [&](const InsertPosition::AfterBlock& block) -> std::optional<InsertPosition> {
                return InsertPosition::afterBlock(maskedBlockRef(block.block, masks));
            },
        },
        position.place);
}

// Maps a character offset in the unmasked base to the masked base. Each block that ends at or
// before the offset shrinks to one character, so the offset moves left by the block's length minus
// one. With "abXYZcd" and block [2,5), offset 6 becomes 4 (before "d" in "ab?cd"), 5 becomes 3, 2
// stays 2, and 3 or 4 yields nullopt because it lies inside the block.
std::optional<std::int64_t> RenameOperation::maskedOffset(std::int64_t offset, std::int64_t count,
                                                           const std::vector<Mask>& masks) {
    const std::int64_t b = NameText::clamp(offset, 0, count);
    std::int64_t shifted = b;
    for (const auto& mask : masks) {
        if (mask.start < b && b < mask.end) return std::nullopt;
        if (mask.end <= b) shifted -= (mask.end - mask.start) - 1;
    }
    return shifted;
}

// Each operation is rewritten to work on the masked base. Only Insert, DeleteCharacters and
// Truncate can refuse. Kinds not listed here are returned as they are.
std::optional<RenameOperation> RenameOperation::masked(const std::vector<Mask>& masks, std::int64_t count) const {
    return std::visit(
        Overloaded{
            [&](const Insert& op) -> std::optional<RenameOperation> {
                const auto at = maskedInsertPosition(op.at, masks, count);
                if (!at) return std::nullopt;
                return Insert{op.text, *at};
            },
            [&](const DeleteBlock& op) -> std::optional<RenameOperation> { return DeleteBlock{maskedBlockRef(op.block, masks)}; },
            [&](const ReplaceBlock& op) -> std::optional<RenameOperation> {
                return ReplaceBlock{maskedBlockRef(op.block, masks), op.with};
            },
            [&](const MoveBlock& op) -> std::optional<RenameOperation> {
                return MoveBlock{maskedBlockRef(op.block, masks), op.toIndex};
            },
            [&](const DeleteText& op) -> std::optional<RenameOperation> { return DeleteText{maskedAnchor(op.anchor, masks)}; },
            [&](const DeleteBefore& op) -> std::optional<RenameOperation> {
                return DeleteBefore{maskedAnchor(op.anchor, masks), op.inclusive};
            },
            [&](const DeleteAfter& op) -> std::optional<RenameOperation> {
                return DeleteAfter{maskedAnchor(op.anchor, masks), op.inclusive};
            },
            [&](const Replace& op) -> std::optional<RenameOperation> { return Replace{maskedAnchor(op.anchor, masks), op.with}; },
            [&](const ReplaceBefore& op) -> std::optional<RenameOperation> {
                return ReplaceBefore{maskedAnchor(op.anchor, masks), op.with};
            },
            [&](const ReplaceAfter& op) -> std::optional<RenameOperation> {
                return ReplaceAfter{maskedAnchor(op.anchor, masks), op.with};
            },
            [&](const DeleteBetween& op) -> std::optional<RenameOperation> {
                return DeleteBetween{maskedAnchor(op.first, masks), maskedAnchor(op.second, masks), op.inclusive};
            },
            [&](const DeleteCharacters& op) -> std::optional<RenameOperation> {
                // The range is [s, e): from is clamped to the base, and the end is clamped to
                // between s and count, with a negative count treated as zero.
                const std::int64_t s = NameText::clamp(op.from, 0, count);
                const std::int64_t e =
                    std::min(std::max(NameText::saturatingAdd(op.from, std::max<std::int64_t>(op.count, 0)), s), count);
                // A range touching any block is refused. Otherwise the range holds no placeholder,
                // so its length e - s is the same in both bases. Example with "abXYZcd" and block
                // [2,5): from 5, count 2 becomes DeleteCharacters{3, 2}, removing "cd"; from 1,
                // count 3 is refused.
                for (const auto& mask : masks)
                    if (mask.start < e && mask.end > s) return std::nullopt;
                const auto from = maskedOffset(s, count, masks);
                if (!from) return std::nullopt;
                return DeleteCharacters{*from, e - s};
            },
            [&](const Truncate& op) -> std::optional<RenameOperation> {
                const std::int64_t limit = std::max<std::int64_t>(op.maxCharacters, 0);
                // A limit that would cut into or drop any block is refused. An allowed limit is
                // shifted like any offset: with block [2,5), maxCharacters 6 becomes 4.
                for (const auto& mask : masks)
                    if (mask.end > limit) return std::nullopt;
                const auto to = maskedOffset(op.maxCharacters, count, masks);
                if (!to) return std::nullopt;
                return Truncate{*to};
            },
            [&](const auto&) -> std::optional<RenameOperation> { return *this; },
        },
        operation);
}

OperationOutcome RenameOperation::perform(const FileName& name, const OperationContext& context) const {
    // The unmasked run is both the result when nothing is protected and the reference that the
    // masked result is compared against.
    OperationOutcome first = apply(name, context.separators);
    if (context.protectedBlocks.empty() || std::holds_alternative<SetExtension>(operation) ||
        std::holds_alternative<ChangeExtensionCase>(operation))
        return first;

    BlockedName blocked(name.base, context.separators);
    // The set removes duplicate references and keeps indices ascending. References that match no
    // token are ignored, and if none match, the unmasked run stands.
    std::set<std::size_t> resolved;
    for (const auto& ref : context.protectedBlocks)
        if (const auto index = TextLocating::tokenIndex(ref, blocked.tokens)) resolved.insert(*index);
    if (resolved.empty()) return first;

    // A refusal leaves the name unchanged and reports the protected block.
    const OperationOutcome refused{name, OperationIssue::protectedBlock()};
    std::vector<Mask> masks;
    std::int64_t offset = 0;
    std::size_t next = 0;
    // The offsets count characters, not bytes, across every token, so mask start and end share
    // their frame with the operation's offsets and with the count passed below.
    for (std::size_t i = 0; i < blocked.tokens.size(); ++i) {
        const std::string text = blocked.tokens[i].text.str();
        const std::int64_t length = NameText::characterCount(text);
        if (resolved.count(i)) {
            Mask mask;
            platform::Unicode::appendUtf8(mask.placeholder, firstPlaceholder + static_cast<char32_t>(next++));
            mask.text = text;
            mask.start = offset;
            mask.end = offset + length;
            blocked.tokens[i].text = mask.placeholder;
            masks.push_back(std::move(mask));
        }
        offset += length;
    }
    const FileName maskedName(blocked.text(), name.ext);

    // The count is the unmasked base's character count, the frame that the operation's offsets are
    // written in.
    const auto adapted = masked(masks, NameText::characterCount(name.base));
    if (!adapted) return refused;
    const OperationOutcome run = adapted->apply(maskedName, context.separators);

    std::string working = run.name.base;
    for (const auto& mask : masks) {
        // A placeholder that is missing means the operation deleted its block; one that appears
        // twice means it copied the block. Either refuses. find and splice work in bytes here,
        // over the placeholder's UTF-8 encoding.
        if (occurrences(working, mask.placeholder) != 1) return refused;
        const auto at = working.find(mask.placeholder);
        working = NameText::splice(working, at, at + mask.placeholder.size(), mask.text);
    }
    const FileName restored(working, run.name.ext);
    // An issue from the masked run is passed on with the restored name.
    if (run.issue) return {restored, run.issue};
    // A result that differs from the unmasked run means protection changed the outcome, so the
    // restored name carries the protectedBlock issue.
    if (restored == first.name) return {restored, std::nullopt};
    return {restored, OperationIssue::protectedBlock()};
}

}  // namespace corvane
