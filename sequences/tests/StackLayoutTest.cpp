// SPDX-License-Identifier: LicenseRef-Proprietary
#include "sequences/SiblingGroups.h"
#include "sequences/StackLayout.h"

#include <gtest/gtest.h>

using namespace corvane;

namespace {

using Files = std::vector<std::string>;

// Builds a PhotoStack in the field order kind, origin, frames, members, cover, defaulting to a
// certain HDR stack; frames are the bracketed shots, and members also hold their twins such as a
// JPEG beside a RAW.
PhotoStack stack(Files frames, Files members, std::string cover, PhotoStack::Origin origin = PhotoStack::Origin::certain,
                 SequenceKind kind = SequenceKind::hdr) {
    return {kind, origin, std::move(frames), std::move(members), std::move(cover)};
}

}  // namespace

// Twins share a path once the extension is dropped and case is folded, including accented letters
// (É and é). The test expects each group to be keyed by its first entry: the RAW file when there
// is one, otherwise the first file listed, with the rest following in input order. A file without
// an extension forms a group of its own.
TEST(SiblingGroups, TwinsByPathWithoutExtensionIgnoringCase) {
    const auto groups = siblingGroups({"/f/IMG_1.ARW", "/f/img_1.jpg", "/f/IMG_1.JPG", "/f/a.jpg", "/f/a.png", "/f/b.tif", "/f/B.cr3",
                                       "/f/noext", "/f/É.jpg", "/f/é.NEF"});
    EXPECT_EQ(groups.size(), 5u);
    EXPECT_EQ(groups.at("/f/IMG_1.ARW"), (Files{"/f/IMG_1.ARW", "/f/img_1.jpg", "/f/IMG_1.JPG"}));
    EXPECT_EQ(groups.at("/f/a.jpg"), (Files{"/f/a.jpg", "/f/a.png"}));
    EXPECT_EQ(groups.at("/f/B.cr3"), (Files{"/f/B.cr3", "/f/b.tif"}));
    EXPECT_EQ(groups.at("/f/noext"), (Files{"/f/noext"}));
    EXPECT_EQ(groups.at("/f/é.NEF"), (Files{"/f/é.NEF", "/f/É.jpg"}));
}

TEST(StackLayout, WithoutStacksTheListIsUnchanged) {
    const Files files = {"/f/1", "/f/2"};
    const StackLayout layout(files, {}, {});
    EXPECT_EQ(layout.files, files);
    EXPECT_TRUE(layout.cells.empty());
    EXPECT_TRUE(layout.closed.empty());
    // With no stacks, expand only drops repeats and keeps first occurrences: 2, 1, 2 gives 2, 1.
    EXPECT_EQ(layout.expand({"/f/2", "/f/1", "/f/2"}, {}), (Files{"/f/2", "/f/1"}));
    EXPECT_TRUE(layout.expand({}, {}).empty());
}

TEST(StackLayout, ClosedStacksCollapseToTheirCoverOrFirstVisibleMember) {
    const std::vector<PhotoStack> stacks = {stack({"/f/b", "/f/c", "/f/d"}, {"/f/b", "/f/c", "/f/d"}, "/f/c"),
                                            stack({"/f/x", "/f/y"}, {"/f/x", "/f/y"}, "/f/y")};
    // The second stack has no visible member, so it yields no entry.
    const StackLayout layout({"/f/a", "/f/b", "/f/c", "/f/d", "/f/e"}, stacks, {});
    EXPECT_EQ(layout.files, (Files{"/f/a", "/f/c", "/f/e"}));
    // The cell reads stack 0, closed, the cover's 1-based place among the frames (c is frame 2),
    // and the frame count 3.
    EXPECT_EQ(layout.cells, (std::unordered_map<std::string, StackCell>{{"/f/c", {0, true, 2, 3}}}));
    EXPECT_EQ(layout.closed, (std::unordered_map<std::string, int>{{"/f/c", 0}}));
    // c expands in place into the stack's frames b, c, d; the later b is already present and is
    // dropped, so the result is a, b, c, d.
    EXPECT_EQ(layout.expand({"/f/a", "/f/c", "/f/b"}, stacks), (Files{"/f/a", "/f/b", "/f/c", "/f/d"}));

    // The cover filtered out: the first visible member stands for the stack.
    const StackLayout filtered({"/f/a", "/f/d", "/f/b"}, stacks, {});
    EXPECT_EQ(filtered.files, (Files{"/f/a", "/f/b"}));
    // b stands for the stack although d comes first in the list: the first visible member is taken
    // in the stack's own order, and its frame number is 1.
    EXPECT_EQ(filtered.cells.at("/f/b"), (StackCell{0, true, 1, 3}));
}

TEST(StackLayout, AnOpenStackGathersItsVisibleMembersAtItsRepresentative) {
    // Sorted so that the stack's later members come first and its cover late.
    const std::vector<PhotoStack> stacks = {stack({"/f/IMG_1.ARW", "/f/IMG_2.ARW", "/f/IMG_3.ARW"},
                                                  {"/f/IMG_1.ARW", "/f/IMG_1.JPG", "/f/IMG_2.ARW", "/f/IMG_2.JPG", "/f/IMG_3.ARW"},
                                                  "/f/IMG_2.ARW")};
    const Files arranged = {"/f/IMG_3.ARW", "/f/z", "/f/IMG_1.JPG", "/f/IMG_2.ARW", "/f/IMG_2.JPG", "/f/IMG_1.ARW"};
    const StackLayout layout(arranged, stacks, {"/f/IMG_1.ARW"});
    // Every visible member is gathered at the cover's place, in the stack's member order. z moves
    // first because IMG_3 no longer precedes it.
    EXPECT_EQ(layout.files, (Files{"/f/z", "/f/IMG_1.ARW", "/f/IMG_1.JPG", "/f/IMG_2.ARW", "/f/IMG_2.JPG", "/f/IMG_3.ARW"}));
    EXPECT_EQ(layout.cells.at("/f/IMG_2.ARW"), (StackCell{0, false, 2, 3}));
    EXPECT_EQ(layout.cells.at("/f/IMG_2.JPG"), (StackCell{0, false, 2, 3}));  // a twin shares its frame's number
    EXPECT_EQ(layout.cells.at("/f/IMG_1.JPG"), (StackCell{0, false, 1, 3}));
    EXPECT_TRUE(layout.closed.empty());
    // The open set names stacks by their first frame's standardized path.
    EXPECT_EQ(StackLayout(arranged, stacks, {"/f/./IMG_1.ARW"}).files.size(), 2u);
    EXPECT_EQ(stacks[0].id(), "/f/IMG_1.ARW");

    // None of its members visible: the stack does not appear.
    EXPECT_EQ(StackLayout({"/f/z"}, stacks, {}).files, (Files{"/f/z"}));
}

TEST(StackLayout, AFileOfTwoStacksBelongsToTheLaterOne) {
    const std::vector<PhotoStack> stacks = {stack({"/f/a", "/f/b"}, {"/f/a", "/f/b"}, "/f/a"), stack({"/f/b", "/f/c"}, {"/f/b", "/f/c"}, "/f/c")};
    const StackLayout layout({"/f/a", "/f/b", "/f/c"}, stacks, {});
    // b belongs to the second stack, so the first stack shows only a and the second shows only its
    // cover c.
    EXPECT_EQ(layout.files, (Files{"/f/a", "/f/c"}));
    EXPECT_EQ(layout.closed, (std::unordered_map<std::string, int>{{"/f/a", 0}, {"/f/c", 1}}));
    // An index the given list does not hold keeps the target itself.
    EXPECT_EQ(layout.expand({"/f/c"}, {stacks[0]}), (Files{"/f/c"}));
}

TEST(PhotoStack, BadgeTexts) {
    const auto certainHDR = stack({"a", "b", "c"}, {"a", "b", "c"}, "b");
    const auto probablePano = stack({"a", "b", "c", "d"}, {"a", "b", "c", "d"}, "b", PhotoStack::Origin::probable, SequenceKind::panorama);
    const auto manualPano = stack({"a", "b"}, {"a", "b"}, "a", PhotoStack::Origin::manual, SequenceKind::panorama);
    // The count comes from the frames (12), not from the empty member list.
    const auto probableHDR = stack({"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"}, {}, "a", PhotoStack::Origin::probable);
    // For a closed stack the second argument goes unused; the label shows the frame count, and
    // probable adds a suffix that manual and certain do not.
    EXPECT_EQ(certainHDR.label(true, 1), "HDR · 3");
    EXPECT_EQ(probablePano.label(true, 1), "PANO · 4 · probable");
    EXPECT_EQ(manualPano.label(true, 2), "PANO · 2");
    EXPECT_EQ(probableHDR.label(true, 1), "HDR · 12 · probable");
    // For an open stack the label shows the position over the frame count.
    EXPECT_EQ(certainHDR.label(false, 2), "HDR 2/3");
    EXPECT_EQ(probablePano.label(false, 4), "PANO 4/4");
    StackLabelTexts italian;
    italian.closedProbableHDR = "HDR · %1 · probabile";
    // In the given texts, %1 is the position and %2 is the count.
    italian.openHDR = "HDR %1 di %2";
    EXPECT_EQ(probableHDR.label(true, 1, italian), "HDR · 12 · probabile");
    EXPECT_EQ(certainHDR.label(false, 3, italian), "HDR 3 di 3");
}
