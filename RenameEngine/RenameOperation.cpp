// SPDX-License-Identifier: LicenseRef-Proprietary
#include "RenameEngine/RenameOperation.h"

#include "RenameEngine/Overloaded.h"

#include "RenameEngine/NameEdits.h"
#include "platform/Unicode.h"

namespace corvane {
namespace {

// Converts user-supplied operation text to Unicode composed form (NFC) before it is inserted,
// matched or used as a replacement.
std::string composed(const CanonicalText& text) { return platform::Unicode::nfc(text.str()); }

}  // namespace

// The array has one name per variant alternative, in the same order as `Case`. Both `caseName()`
// and the JSON reader index it by variant index, so adding or reordering a case needs the same
// change here.
const std::array<std::string_view, std::variant_size_v<RenameOperation::Case>>& RenameOperation::caseNames() {
    static constexpr std::array<std::string_view, std::variant_size_v<Case>> names = {
        "insert",       "deleteBlock",   "deleteText",         "deleteCharacters", "deleteBetween",
        "deleteBefore", "deleteAfter",   "replace",            "replaceRegex",     "replaceBlock",
        "replaceBefore", "replaceAfter", "moveBlock",          "changeCase",       "collapseWhitespace",
        "removeAccents", "removeInvalidCharacters", "truncate", "removeEmoji",     "setExtension",
        "changeExtensionCase"};
    return names;
}

// Edits copies of the base and extension, so `name` is never changed. Separators matter only to
// the block and case-style edits.
OperationOutcome RenameOperation::apply(const FileName& name, const std::vector<std::string>& separators) const {
    std::string base = name.base;
    std::string ext = name.ext;
    std::optional<OperationIssue> issue;
    using namespace NameEdits;
    // Each case replaces either the base or the extension. SetExtension drops leading dots from
    // the new extension, and ChangeExtensionCase treats "." as the only separator for its case
    // styling.
    std::visit(
        Overloaded{
            [&](const Insert& op) { base = insert({composed(op.text), op.at}, base, separators); },
            [&](const DeleteBlock& op) { base = deleteBlock(op.block, base, separators); },
            [&](const DeleteText& op) { base = deleteText(op.anchor, base); },
            [&](const DeleteCharacters& op) { base = deleteCharacters(op.from, op.count, base); },
            [&](const DeleteBetween& op) { base = deleteBetween(op, base); },
            [&](const DeleteBefore& op) { base = deleteBefore(op.anchor, op.inclusive, base); },
            [&](const DeleteAfter& op) { base = deleteAfter(op.anchor, op.inclusive, base); },
            [&](const Replace& op) { base = replace(op.anchor, composed(op.with), base); },
            [&](const ReplaceRegex& op) {
                // Works on a copy so that the pattern and template can be composed without
                // changing this operation.
                ReplaceRegex ready = op;
                ready.pattern = composed(op.pattern);
                ready.replacementTemplate = composed(op.replacementTemplate);
                auto replaced = replaceRegex(ready, base);
                // On failure the base stays as it was and the issue is recorded; this is the only
                // case here that sets an issue.
                if (auto* text = std::get_if<std::string>(&replaced)) base = std::move(*text);
                else issue = std::get<OperationIssue>(std::move(replaced));
            },
            [&](const ReplaceBlock& op) { base = replaceBlock(op.block, composed(op.with), base, separators); },
            [&](const ReplaceBefore& op) { base = replaceBefore(op.anchor, composed(op.with), base); },
            [&](const ReplaceAfter& op) { base = replaceAfter(op.anchor, composed(op.with), base); },
            [&](const MoveBlock& op) { base = moveBlock(op.block, op.toIndex, base, separators); },
            [&](const ChangeCase& op) { base = applyCaseStyle(op.style, base, separators); },
            [&](const CollapseWhitespace&) { base = collapseWhitespace(base); },
            [&](const RemoveAccents&) { base = removeAccents(base); },
            [&](const RemoveInvalidCharacters& op) { base = removeInvalidCharacters(composed(op.replacement), base); },
            [&](const Truncate& op) { base = truncate(op.maxCharacters, base); },
            [&](const RemoveEmoji&) { base = removeEmoji(base); },
            [&](const SetExtension& op) { ext = extensionWithoutLeadingDots(composed(op.extension)); },
            [&](const ChangeExtensionCase& op) { ext = applyCaseStyle(op.style, ext, {"."}); },
        },
        operation);
    // Returns the rebuilt name with at most one issue.
    return {FileName(base, ext), issue};
}

// The variant index is fed first, so cases with equal fields hash differently: DeleteBefore and
// DeleteAfter with the same anchor and flag, for example. Every field of each case is fed, so
// operations that compare equal also hash equal.
std::size_t RenameOperation::hash() const {
    HashFeed feed;
    feed.add(operation.index());
    std::visit(
        Overloaded{
            [&](const Insert& op) { feed.add(op.text).add(op.at.hash()); },
            [&](const DeleteBlock& op) { feed.add(op.block.hash()); },
            [&](const DeleteText& op) { feed.add(op.anchor.hash()); },
            [&](const DeleteCharacters& op) { feed.add(op.from).add(op.count); },
            [&](const DeleteBetween& op) { feed.add(op.first.hash()).add(op.second.hash()).add(op.inclusive); },
            [&](const DeleteBefore& op) { feed.add(op.anchor.hash()).add(op.inclusive); },
            [&](const DeleteAfter& op) { feed.add(op.anchor.hash()).add(op.inclusive); },
            [&](const Replace& op) { feed.add(op.anchor.hash()).add(op.with); },
            [&](const ReplaceRegex& op) {
                // Enumerations are fed as their underlying numbers.
                feed.add(op.pattern).add(op.replacementTemplate).add(static_cast<std::size_t>(op.occurrence)).add(op.caseSensitive);
            },
            [&](const ReplaceBlock& op) { feed.add(op.block.hash()).add(op.with); },
            [&](const ReplaceBefore& op) { feed.add(op.anchor.hash()).add(op.with); },
            [&](const ReplaceAfter& op) { feed.add(op.anchor.hash()).add(op.with); },
            [&](const MoveBlock& op) { feed.add(op.block.hash()).add(op.toIndex); },
            [&](const ChangeCase& op) { feed.add(static_cast<std::size_t>(op.style)); },
            [&](const CollapseWhitespace&) {},
            [&](const RemoveAccents&) {},
            [&](const RemoveInvalidCharacters& op) { feed.add(op.replacement); },
            [&](const Truncate& op) { feed.add(op.maxCharacters); },
            [&](const RemoveEmoji&) {},
            [&](const SetExtension& op) { feed.add(op.extension); },
            [&](const ChangeExtensionCase& op) { feed.add(static_cast<std::size_t>(op.style)); },
        },
        operation);
    return feed.value();
}

}  // namespace corvane
