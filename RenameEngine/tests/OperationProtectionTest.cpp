// SPDX-License-Identifier: LicenseRef-Proprietary
#include "RenameEngine/RenameOperation.h"

#include <gtest/gtest.h>

using namespace corvane;
using Op = RenameOperation;

namespace {

// One table row. `refused` is true when perform reports protectedBlock, and `expected` is the base
// name after perform.
struct Row {
    const char* base;
    std::vector<BlockRef> protectedBlocks;
    RenameOperation operation;
    const char* expected;
    bool refused;  // protectedBlock raised
};

}  // namespace

// With "_" as the separator, an operation that would change any character of a protected block
// leaves the name unchanged and reports protectedBlock. Truncate{4} cuts into "cd" and is refused,
// while Truncate{8} only drops " x" and goes through. An insert at 4 lands inside "cd" and is
// refused, while 3 and 5 sit on its edges and are allowed. References that match no block, such as
// "zz" or index 7, protect nothing.
TEST(OperationProtection, Table) {
    // Builds an anchor on the first occurrence, case-sensitive unless told otherwise.
    const auto a = [](const char* text, bool caseSensitive = true) { return Anchor{text, caseSensitive, Occurrence::first}; };
    const Row rows[] = {
        {"paris_trip", {BlockRef::text("paris")}, Op::ChangeCase{CaseStyle::upper}, "paris_TRIP", true},
        {"paris_trip", {BlockRef::text("trip")}, Op::Replace{a("paris"), "rome"}, "rome_trip", false},
        {"a_b_c", {BlockRef::text("b")}, Op::DeleteBlock{BlockRef::text("b")}, "a_b_c", true},
        {"a_b_c", {BlockRef::index(1)}, Op::DeleteBlock{BlockRef::index(1)}, "a_b_c", true},
        {"a_b_c", {BlockRef::index(1)}, Op::ReplaceBlock{BlockRef::text("b"), "x"}, "a_b_c", true},
        {"a_b_c", {BlockRef::text("a")}, Op::MoveBlock{BlockRef::text("a"), 2}, "b_c_a", false},
        {"a_b_c", {BlockRef::text("b")}, Op::DeleteText{a("B", false)}, "a_b_c", true},
        {"ab_cd_ef", {BlockRef::index(1)}, Op::DeleteCharacters{2, 3}, "ab_cd_ef", true},
        {"ab_cd_ef", {BlockRef::index(1)}, Op::Truncate{4}, "ab_cd_ef", true},
        {"ab_cd_ef x", {BlockRef::index(1)}, Op::Truncate{8}, "ab_cd_ef", false},
        {"ab_cd_ef", {BlockRef::index(0)}, Op::DeleteCharacters{3, 2}, "ab__ef", false},
        {"ab_cd_ef", {BlockRef::index(1)}, Op::Insert{"X", InsertPosition::index(4)}, "ab_cd_ef", true},
        {"ab_cd_ef", {BlockRef::index(1)}, Op::Insert{"X", InsertPosition::index(3)}, "ab_Xcd_ef", false},
        {"ab_cd_ef", {BlockRef::index(1)}, Op::Insert{"X", InsertPosition::index(5)}, "ab_cdX_ef", false},
        {"ab_cd", {BlockRef::index(1)}, Op::ReplaceRegex{".", "z", Occurrence::all, true}, "ab_cd", true},
        {"a\uE000_x", {BlockRef::text("x")}, Op::Insert{"!", InsertPosition::start()}, "a\uE000_x", true},
        {"a_b", {BlockRef::text("zz"), BlockRef::index(7)}, Op::ChangeCase{CaseStyle::upper}, "A_B", false},
        {"a_b", {BlockRef::index(0), BlockRef::text("a")}, Op::Replace{a("b"), "c"}, "a_c", false},
        {"a_x_a", {BlockRef::index(2)}, Op::DeleteBlock{BlockRef::text("a")}, "a_x_a", true},
        {"a_b", {BlockRef::index(0)}, Op::ReplaceRegex{"(", "z", Occurrence::all, true}, "a_b", false},
    };
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const auto& row = rows[i];
        const OperationContext context{{"_"}, row.protectedBlocks};
        const auto outcome = row.operation.perform(FileName(row.base, "jpg"), context);
        EXPECT_EQ(outcome.name.base, row.expected) << "row " << i;
        EXPECT_EQ(outcome.issue == OperationIssue::protectedBlock(), row.refused) << "row " << i;
    }
    // An invalid pattern leaves the name unchanged and reports invalidPattern rather than
    // protectedBlock.
    const auto invalid = RenameOperation(Op::ReplaceRegex{"(", "z", Occurrence::all, true})
                             .perform(FileName("a_b", "jpg"), {{"_"}, {BlockRef::index(0)}});
    EXPECT_EQ(invalid.issue, OperationIssue::invalidPattern());
}

// Extension operations ignore protected blocks. With no protected blocks, perform gives the same
// outcome as apply.
TEST(OperationProtection, ExtensionsAndEmptyContextsRunPlainly) {
    const OperationContext guarded{{"_"}, {BlockRef::index(0)}};
    const FileName name("a_b", "jpg");
    EXPECT_EQ(RenameOperation(Op::SetExtension{"png"}).perform(name, guarded), (OperationOutcome{FileName("a_b", "png"), {}}));
    EXPECT_EQ(RenameOperation(Op::ChangeExtensionCase{CaseStyle::upper}).perform(name, guarded).name.ext, "JPG");
    const RenameOperation upper = Op::ChangeCase{CaseStyle::upper};
    EXPECT_EQ(upper.perform(name, {{"_"}, {}}), upper.apply(name, {"_"}));
}

// A single placeholder character masks "cd" at 3 to 5, so the masked name is 8−2+1 = 7 long.
// Offset 4 lies inside the mask and has no image. Offset 5 maps to 4, and offsets out of range
// clamp to 0 and 7.
TEST(OperationProtection, MaskedOffsets) {
    const std::vector<Op::Mask> masks = {{"\uE000", "cd", 3, 5}};
    EXPECT_EQ(Op::maskedOffset(3, 8, masks), 3);
    EXPECT_EQ(Op::maskedOffset(4, 8, masks), std::nullopt);
    EXPECT_EQ(Op::maskedOffset(5, 8, masks), 4);
    EXPECT_EQ(Op::maskedOffset(99, 8, masks), 7);
    EXPECT_EQ(Op::maskedOffset(-3, 8, masks), 0);
}
