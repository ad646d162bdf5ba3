// SPDX-License-Identifier: LicenseRef-Proprietary
// Raw values and hashing of the small values that operations carry.
#include "RenameEngine/Anchor.h"
#include "RenameEngine/BlockRef.h"
#include "RenameEngine/CaseStyle.h"
#include "RenameEngine/InsertPosition.h"
#include "RenameEngine/OperationContext.h"
#include "RenameEngine/OperationOutcome.h"

#include <functional>
#include <string>

namespace corvane {

// Raw text of an occurrence. `fromRaw` and `Anchor::hash` both depend on it, so changing a string
// changes both the JSON form and the hashes.
std::string_view toRaw(Occurrence occurrence) {
    switch (occurrence) {
    case Occurrence::first: return "first";
    case Occurrence::last: return "last";
    case Occurrence::all: return "all";
    }
    // Reached only by a value outside the three enumerators, which then reads as "first".
    return "first";
}

template <>
std::optional<Occurrence> fromRaw<Occurrence>(std::string_view raw) {
    // Each enumerator must be listed here for its raw text to parse. Unknown text gives no value.
    for (const auto occurrence : {Occurrence::first, Occurrence::last, Occurrence::all})
        if (toRaw(occurrence) == raw) return occurrence;
    return std::nullopt;
}

// Raw text of a case style, which is matched back by `fromRaw<CaseStyle>`.
std::string_view toRaw(CaseStyle style) {
    switch (style) {
    case CaseStyle::upper: return "upper";
    case CaseStyle::lower: return "lower";
    case CaseStyle::title: return "title";
    }
    return "upper";
}

template <>
std::optional<CaseStyle> fromRaw<CaseStyle>(std::string_view raw) {
    // Same round trip as for `Occurrence`. Any new style must be added to this list.
    for (const auto style : {CaseStyle::upper, CaseStyle::lower, CaseStyle::title})
        if (toRaw(style) == raw) return style;
    return std::nullopt;
}

std::size_t Anchor::hash() const {
    // The occurrence goes in as the hash of its raw text, which ties anchor hashes to the strings
    // above.
    return HashFeed().add(text).add(caseSensitive).add(std::hash<std::string_view>()(toRaw(occurrence))).value();
}

std::size_t BlockRef::hash() const {
    HashFeed feed;
    // The variant index goes in first, so an index 3 and a text "3" hash apart.
    feed.add(ref.index());
    if (const auto* index = std::get_if<Index>(&ref)) feed.add(index->value);
    else feed.add(std::get<Text>(ref).value);
    return feed.value();
}

std::size_t InsertPosition::hash() const {
    HashFeed feed;
    // The index fed here is what separates `Before` from `After`, and `BeforeBlock` from
    // `AfterBlock`. Each pair feeds the same payload hash inside the visitor.
    feed.add(place.index());
    std::visit(
        [&](const auto& value) {
            using T = std::decay_t<decltype(value)>;
            // An alternative that none of the branches names adds nothing beyond its index.
            if constexpr (std::is_same_v<T, Index>) feed.add(value.value);
            else if constexpr (std::is_same_v<T, Before> || std::is_same_v<T, After>) feed.add(value.anchor.hash());
            else if constexpr (std::is_same_v<T, BeforeBlock> || std::is_same_v<T, AfterBlock>) feed.add(value.block.hash());
        },
        place);
    return feed.value();
}

bool OperationContext::operator==(const OperationContext& other) const {
    // Separators compare pairwise in list order, so the same set in another order is unequal.
    // Protected blocks use their own `==`.
    if (separators.size() != other.separators.size() || protectedBlocks != other.protectedBlocks) return false;
    for (std::size_t i = 0; i < separators.size(); ++i)
        if (!(CanonicalText(separators[i]) == CanonicalText(other.separators[i]))) return false;
    return true;
}

std::size_t OperationContext::hash() const {
    HashFeed feed;
    feed.add(separators.size());
    // Separators are hashed as canonical text to stay consistent with `==`, which compares them
    // the same way.
    for (const auto& separator : separators) feed.add(CanonicalText(separator));
    feed.add(protectedBlocks.size());
    for (const auto& block : protectedBlocks) feed.add(block.hash());
    return feed.value();
}

// Only these three kinds name a variable. For every other kind the `variable` field plays no part
// in the message, in equality or in the hash.
bool OperationIssue::carriesText() const {
    return kind == Kind::missingVariable || kind == Kind::unknownVariable || kind == Kind::invalidFormat;
}

std::string OperationIssue::message() const {
    const std::string name = variable.str();
    switch (kind) {
    case Kind::invalidPattern:
        // `tooComplex` only changes the wording of `invalidPattern`. Elsewhere it still counts in
        // `==` and in the hash.
        return tooComplex ? "The pattern is too complex to match this name; simplify it."
                          : "The pattern is not a valid regular expression.";
    case Kind::protectedBlock: return "A protected block kept this change from being made.";
    case Kind::counterOverflow: return "The counter ran past the largest number it can hold.";
    // The variable is written in braces, so an issue for a variable named date reads "{date}".
    case Kind::missingVariable: return "The variable {" + name + "} has no value for this file.";
    case Kind::unknownVariable: return "{" + name + "} is not a known variable.";
    case Kind::invalidFormat: return "The format written for {" + name + "} does not apply to it.";
    case Kind::invalidTemplate: return "The template cannot be read.";
    }
    return {};
}

// Two issues of a kind that carries no text are equal whatever their `variable` fields hold. This
// matches the hash, which skips the field for those kinds.
bool OperationIssue::operator==(const OperationIssue& other) const {
    if (kind != other.kind || tooComplex != other.tooComplex) return false;
    return !carriesText() || variable == other.variable;
}

std::size_t OperationIssue::hash() const {
    HashFeed feed;
    feed.add(static_cast<std::size_t>(kind));
    if (carriesText()) feed.add(variable);
    // Added only when set, so an issue without the flag hashes as if the field did not exist.
    if (tooComplex) feed.add(true);
    return feed.value();
}

std::size_t OperationOutcome::hash() const {
    HashFeed feed;
    feed.add(std::hash<FileName>()(name));
    // A 1 or 0 marker precedes the issue, so an outcome without an issue never hashes like one
    // that has an issue.
    if (issue) feed.add(std::size_t{1}).add(issue->hash());
    else feed.add(std::size_t{0});
    return feed.value();
}

}  // namespace corvane
