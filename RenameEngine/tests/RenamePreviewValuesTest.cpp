// SPDX-License-Identifier: LicenseRef-Proprietary
#include "RenameEngine/DuplicatePolicy.h"
#include "RenameEngine/PlannedRename.h"
#include "RenameEngine/RenamePreview.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unordered_set>

using namespace corvane;
using nlohmann::json;

namespace {

// Two fixed, different rule ids, so the warning tests compare stable values.
const Uuid ruleA = *Uuid::parse("0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0");
const Uuid ruleB = *Uuid::parse("11111111-2222-3333-4444-555555555555");

// A planned rename in /card with no warnings or errors, so its status depends only on whether the
// name changes.
PlannedRename item(std::string_view current, std::string_view planned) {
    PlannedRename item;
    item.subject.name = FileName::fromFullName(current);
    item.subject.folder = "/card";
    item.newName = FileName::fromFullName(planned);
    return item;
}

}  // namespace

// Raw texts match exactly, letter case included, so "AddSuffix" is not read back.
TEST(DuplicatePolicy, RawTextsAndJson) {
    EXPECT_EQ(toRaw(DuplicatePolicy::markError), "markError");
    EXPECT_EQ(toRaw(DuplicatePolicy::addSuffix), "addSuffix");
    EXPECT_EQ(fromRaw<DuplicatePolicy>("addSuffix"), DuplicatePolicy::addSuffix);
    EXPECT_EQ(fromRaw<DuplicatePolicy>("AddSuffix"), std::nullopt);
    EXPECT_EQ(RenameJson::encode(DuplicatePolicy::addSuffix), json("addSuffix"));

    // Decodes through readDuplicatePolicy. The result holds either the policy or a DecodingError.
    const auto read = [](const json& value) {
        return RenameJson::decode<DuplicatePolicy>(value, RenameJson::readDuplicatePolicy);
    };
    EXPECT_EQ(std::get<DuplicatePolicy>(read(json("addSuffix"))), DuplicatePolicy::addSuffix);
    EXPECT_EQ(std::get<DuplicatePolicy>(read(json("markError"))), DuplicatePolicy::markError);
    // Wrong case, an empty string, a number and an object are all rejected.
    for (const json& bad : {json("AddSuffix"), json(""), json(1), json::object()}) {
        EXPECT_TRUE(std::holds_alternative<DecodingError>(read(bad))) << bad.dump();
    }
    // A string of the right JSON type but an unknown value is reported as dataCorrupted.
    EXPECT_EQ(std::get<DecodingError>(read(json("AddSuffix"))).kind, DecodingError::Kind::dataCorrupted);
}

// changesName compares full names. A letter-case difference is a change, but canonically
// equivalent Unicode (a composed é versus e plus a combining accent) is not.
TEST(PlannedRename, StatusAndChange) {
    struct Case {
        const char* description;
        PlannedRename item;
        bool changes;
        PreviewStatus status;
    } cases[] = {
        {"same name", item("IMG_1.JPG", "IMG_1.JPG"), false, PreviewStatus::unchanged},
        {"new name", item("IMG_1.JPG", "Wed_1.JPG"), true, PreviewStatus::ok},
        {"letter case is a change", item("IMG_1.JPG", "IMG_1.jpg"), true, PreviewStatus::ok},
        {"composition is no change", item("Cafe\u0301.jpg", "Caf\u00e9.jpg"), false, PreviewStatus::unchanged},
        {"the full name counts, not its cut", item("a.b.c", "a.b.c"), false, PreviewStatus::unchanged},
    };
    for (auto& c : cases) {
        EXPECT_EQ(c.item.changesName(), c.changes) << c.description;
        EXPECT_EQ(c.item.status(), c.status) << c.description;
    }
    // Set directly, so that the same full name is cut in two different ways.
    PlannedRename recut = item("a.b.c", "a.b.c");
    recut.newName.base = "a";
    recut.newName.ext = "b.c";
    // Only the full name is compared, so a different split into base and extension is still no
    // change.
    EXPECT_FALSE(recut.changesName());

    // Status ranks error above warning, and warning above unchanged, even when the name stays the
    // same.
    PlannedRename warned = item("IMG_1.JPG", "IMG_1.JPG");
    warned.warnings.push_back(PreviewWarning::ruleIssue({ruleA, OperationIssue::invalidPattern()}));
    EXPECT_EQ(warned.status(), PreviewStatus::warning);
    warned.errors.push_back(NameError::startsWithDot());
    EXPECT_EQ(warned.status(), PreviewStatus::error);
}

// Rule id, issue kind, issue detail, each twin list and the warning kind all take part in
// equality. An empty twin list is still unequal to folderNotListed.
TEST(PreviewWarning, EqualityAndHash) {
    const std::vector<PreviewWarning> distinct = {
        PreviewWarning::ruleIssue({ruleA, OperationIssue::invalidPattern()}),
        PreviewWarning::ruleIssue({ruleB, OperationIssue::invalidPattern()}),
        PreviewWarning::ruleIssue({ruleA, OperationIssue::missingVariable("date")}),
        PreviewWarning::incompleteTwins({"IMG_1.JPG"}),
        PreviewWarning::incompleteTwins({"IMG_1.JPG", "IMG_1.xmp"}),
        PreviewWarning::incompleteTwins({}),
        PreviewWarning::folderNotListed(),
    };
    for (std::size_t i = 0; i < distinct.size(); ++i)
        for (std::size_t j = 0; j < distinct.size(); ++j) EXPECT_EQ(distinct[i] == distinct[j], i == j) << i << " " << j;
    // Twin names compare by canonical equivalence, and their hashes agree, as an unordered_set
    // requires.
    EXPECT_EQ(PreviewWarning::incompleteTwins({"Cafe\u0301.jpg"}), PreviewWarning::incompleteTwins({"Caf\u00e9.jpg"}));
    EXPECT_EQ(PreviewWarning::incompleteTwins({"Cafe\u0301.jpg"}).hash(), PreviewWarning::incompleteTwins({"Caf\u00e9.jpg"}).hash());
    const std::unordered_set<PreviewWarning> set(distinct.begin(), distinct.end());
    // No two distinct warnings merge in the set.
    EXPECT_EQ(set.size(), distinct.size());
}

TEST(RenamePreview, DerivedValues) {
    const RenamePreview empty;
    EXPECT_FALSE(empty.hasErrors());
    EXPECT_EQ(empty.renameCount(), 0u);
    EXPECT_FALSE(empty.canApply());

    RenamePreview preview;
    // Item 0 keeps its name; b→B counts because case is a change; c→x counts. That gives 2.
    preview.items = {item("a.jpg", "a.jpg"), item("b.jpg", "B.jpg"), item("c.jpg", "x.jpg")};
    preview.items[0].warnings.push_back(PreviewWarning::folderNotListed());
    EXPECT_EQ(preview.renameCount(), 2u);
    EXPECT_TRUE(preview.canApply());  // warnings never block
    preview.items[0].errors.push_back(NameError::duplicateInBatch());
    EXPECT_TRUE(preview.hasErrors());
    // canApply needs at least one rename and no error on any item.
    EXPECT_FALSE(preview.canApply());  // an unchanged file's error blocks the batch too

    RenamePreview unchangedOnly;
    unchangedOnly.items = {item("a.jpg", "a.jpg")};
    EXPECT_FALSE(unchangedOnly.canApply());

    // changedFiles takes part in both equality and the hash.
    RenamePreview counted = preview;
    counted.changedFiles[ruleA] = 2;
    EXPECT_NE(counted, preview);
    RenamePreview same = counted;
    EXPECT_EQ(same, counted);
    EXPECT_EQ(same.hash(), counted.hash());
}
