// SPDX-License-Identifier: LicenseRef-Proprietary
#include "RenameEngine/RuleCondition.h"

#include "RenameEngine/CaseStyle.h"
#include "RenameEngine/NameKey.h"
#include "RenameEngine/Overloaded.h"
#include "RenameEngine/TextLocating.h"
#include "platform/Unicode.h"

namespace corvane {
namespace {

// Equal texts under a comparison that ignores letter case but not accents or width, without a
// locale: the comparison of name keys.
bool sameIgnoringCase(std::string_view a, std::string_view b) { return a == b || NameKey(a) == NameKey(b); }

// A missing value never matches, not even a wanted text that is empty.
bool optionalSameIgnoringCase(const std::optional<std::string>& value, const CanonicalText& wanted) {
    return value && sameIgnoringCase(*value, wanted.str());
}

// Lowercases and canonicalizes both sides, and strips leading dots from each entry. For example,
// the entry ".JPG" becomes "JPG", then "jpg", and matches a file whose extension is "Jpg".
bool extensionListed(const std::vector<CanonicalText>& extensions, std::string_view extension) {
    const CanonicalText own = platform::Unicode::lowercase(extension);
    for (const auto& entry : extensions)
        if (CanonicalText(platform::Unicode::lowercase(extensionWithoutLeadingDots(entry.str()))) == own) return true;
    return false;
}

}  // namespace

// The order must follow the variant, because both `caseName` and `readRuleCondition` rely on the
// case number to find the name.
const std::array<std::string_view, std::variant_size_v<RuleCondition::Case>>& RuleCondition::caseNames() {
    static constexpr std::array<std::string_view, std::variant_size_v<Case>> names = {
        "kind", "fileExtension", "cameraModel", "bodyTag", "nameContains"};
    return names;
}

// Kind and extension read `subject.name.ext`, the extension as passed in. Only `NameContains`
// reads `base`, so only it can see what earlier rules changed.
bool RuleCondition::matches(const RenameSubject& subject, std::string_view base) const {
    return std::visit(
        Overloaded{
            [&](const Kind& c) { return c.kinds.count(fileKind(subject.name.ext)) > 0; },
            [&](const FileExtension& c) { return extensionListed(c.extensions, subject.name.ext); },
            [&](const CameraModel& c) { return optionalSameIgnoringCase(subject.cameraModel, c.model); },
            [&](const BodyTag& c) { return optionalSameIgnoringCase(subject.bodyTag, c.tag); },
            [&](const NameContains& c) {
                // Empty text is refused before searching, so it never holds. Any range found means
                // at least one occurrence, whatever the anchor's occurrence setting says.
                return !c.anchor.text.empty() && !TextLocating::ranges(c.anchor.text.str(), c.anchor.caseSensitive, base).empty();
            },
        },
        condition);
}

std::size_t RuleCondition::hash() const {
    HashFeed feed;
    feed.add(condition.index());
    std::visit(Overloaded{
                   [&](const Kind& c) {
                       // A `std::set` iterates in sorted order, so equal sets always hash alike.
                       feed.add(c.kinds.size());
                       for (const auto kind : c.kinds) feed.add(static_cast<std::size_t>(kind));
                   },
                   [&](const FileExtension& c) {
                       feed.add(c.extensions.size());
                       // Extensions are fed in list order. Reordering a list therefore changes the
                       // hash, just as it makes `==` false.
                       for (const auto& extension : c.extensions) feed.add(extension);
                   },
                   [&](const CameraModel& c) { feed.add(c.model); },
                   [&](const BodyTag& c) { feed.add(c.tag); },
                   [&](const NameContains& c) { feed.add(c.anchor.hash()); },
               },
               condition);
    return feed.value();
}

}  // namespace corvane
