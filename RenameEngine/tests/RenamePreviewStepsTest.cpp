// SPDX-License-Identifier: LicenseRef-Proprietary
#include "RenameEngine/RenamePreviewSteps.h"

#include "RenameTestSubjects.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using namespace corvane;
namespace Steps = RenamePreviewSteps;

namespace corvane {
// Defined elsewhere. Declared here so gtest can print NameError values in failure messages from
// this file.
void PrintTo(const NameError& error, std::ostream* out);  // NameCheckTest.cpp
// gtest finds PrintTo through argument-dependent lookup in corvane and uses it for failure
// messages. The kind prints as its integer value, followed by the missing names.
void PrintTo(const PreviewWarning& warning, std::ostream* out) {
    *out << "PreviewWarning(" << static_cast<int>(warning.kind) << ", [";
    for (const auto& name : warning.missing) *out << name.str() << " ";
    *out << "])";
}
}  // namespace corvane

namespace {

// Subjects built without a folder argument are treated by the expectations below as living here,
// so listings keyed by this path count as their folder.
const std::string dcim = "/card/DCIM";

using renametest::subject;
using renametest::twinsOn;

// Items planned as `plans` says (a full name per subject), before any check.
std::vector<PlannedRename> planned(const std::vector<RenameSubject>& subjects, const std::vector<std::string>& plans) {
    // Pairs subjects and plans by index, so plans must have at least as many entries. Issue,
    // errors and warnings start empty.
    std::vector<PlannedRename> items;
    for (std::size_t i = 0; i < subjects.size(); ++i)
        items.push_back({subjects[i], FileName::fromFullName(plans[i]), std::nullopt, {}, {}});
    return items;
}

// Full names, extension included, in item order.
std::vector<std::string> newNames(const std::vector<PlannedRename>& items) {
    std::vector<std::string> names;
    for (const auto& item : items) names.push_back(item.newName.fullName());
    return names;
}

}  // namespace

// A twin group's primary is its CR3, not its first member: IMG_10.JPG at index 0 joins group 3.
// BatchOrder::name sorts by the primary's name with numbers read as numbers, so IMG_2 comes before
// IMG_3 and IMG_3 before IMG_10. asGiven sorts by the primary's index: 1, 3, 4. No subjects give
// no groups.
TEST(RenamePreviewSteps, GroupsFollowTheBatchOrderOfTheirPrimaries) {
    const std::vector<RenameSubject> subjects = {subject("IMG_10.JPG"), subject("IMG_2.CR3"), subject("IMG_2.JPG"),
                                                 subject("IMG_10.CR3"), subject("IMG_3.txt")};
    EXPECT_EQ(Steps::orderedGroups(subjects, twinsOn(), BatchOrder::name),
              (std::vector<TwinGroup>{{1, {1, 2}}, {4, {4}}, {3, {0, 3}}}));
    EXPECT_EQ(Steps::orderedGroups(subjects, twinsOn(), BatchOrder::asGiven),
              (std::vector<TwinGroup>{{1, {1, 2}}, {3, {0, 3}}, {4, {4}}}));
    EXPECT_TRUE(Steps::orderedGroups({}, twinsOn(), BatchOrder::captureTime).empty());
}

TEST(RenamePreviewSteps, ExistingStemsLeaveOutTheBatch) {
    const std::vector<RenameSubject> subjects = {subject("IMG_1.CR3"), subject("Caf\u00e9.jpg"), subject("x.jpg", "/other")};
    const FolderContents contents = {
        {dcim,
         {"IMG_1.CR3", "Wed_7.CR3", "Wed_12.CR3.xmp", "img_1.cr3", "Cafe\u0301.jpg", ".profile", "README", "x.jpg"}},
        {"/empty", {}},
    };
    const FolderContents stems = Steps::existingStems(contents, subjects);
    // Batch files go by their exact composed name: a listed name differing in case is another file.
    EXPECT_EQ(stems.at(dcim), (std::vector<std::string>{"Wed_7", "Wed_12", "img_1", ".profile", "README", "x"}));
    EXPECT_TRUE(stems.at("/empty").empty());
    EXPECT_FALSE(stems.count("/other"));  // never listed
    // One entry per listed folder, an empty one included. A subject's folder that has no listing
    // gets no entry.
    EXPECT_EQ(stems.size(), 2u);
}

// Names clash regardless of case, and a clash takes "-N" from 2 upward, skipping numbers already
// taken. Each extension keeps its own count: in the last-but-one case the png group skips the
// listed Trip-3.png to reach Trip-4.png, and "trip.JPG" counts among the jpg names, so it takes
// -3.
TEST(RenamePreviewSteps, Suffixes) {
    struct Case {
        const char* description;
        std::vector<RenameSubject> subjects;
        std::vector<std::string> plans;
        FolderContents contents;
        std::vector<std::string> expected;
    } cases[] = {
        {"case-only clash: the later group is numbered, keeping its extension",
         {subject("a.jpg"), subject("b.JPG")},
         {"Trip.jpg", "trip.JPG"},
         {},
         {"Trip.jpg", "trip-2.JPG"}},
        {"a listed file outside the batch takes the name",
         {subject("a.jpg")},
         {"Trip.jpg"},
         {{dcim, {"a.jpg", "TRIP.JPG"}}},
         {"Trip-2.jpg"}},
        {"names swapped within the batch are free",
         {subject("a.jpg"), subject("b.jpg")},
         {"b.jpg", "a.jpg"},
         {{dcim, {"a.jpg", "b.jpg"}}},
         {"b.jpg", "a.jpg"}},
        {"a file keeping its name blocks it",
         {subject("Trip.jpg"), subject("a.jpg")},
         {"Trip.jpg", "trip.jpg"},
         {},
         {"Trip.jpg", "trip-2.jpg"}},
        {"numbers already taken are skipped",
         {subject("a.jpg"), subject("b.jpg")},
         {"Trip.jpg", "Trip.jpg"},
         {{dcim, {"Trip-2.jpg", "Trip-3.jpg"}}},
         {"Trip.jpg", "Trip-4.jpg"}},
        {"the same name in two folders is no clash",
         {subject("a.jpg", "/one"), subject("b.jpg", "/two")},
         {"Trip.jpg", "Trip.jpg"},
         {},
         {"Trip.jpg", "Trip.jpg"}},
        {"a listed file differing only in case from a batch file still takes its name",
         {subject("IMG_1.JPG"), subject("b.jpg")},
         {"X.JPG", "img_1.jpg"},
         {{dcim, {"IMG_1.JPG", "img_1.jpg", "b.jpg"}}},
         {"X.JPG", "img_1-2.jpg"}},
        {"groups of different extensions are numbered each on their own",
         {subject("a.jpg"), subject("b.png"), subject("c.jpg"), subject("d.png"), subject("e.png"), subject("f.jpg")},
         {"Trip.jpg", "Trip.png", "Trip.jpg", "Trip.png", "Trip.png", "trip.JPG"},
         {{dcim, {"a.jpg", "b.png", "c.jpg", "d.png", "e.png", "f.jpg", "Trip-3.png"}}},
         {"Trip.jpg", "Trip.png", "Trip-2.jpg", "Trip-2.png", "Trip-4.png", "trip-3.JPG"}},
        {"a free name is only composed",
         {subject("a.jpg")},
         {"Cafe\u0301.jpg"},
         {},
         {"Caf\u00e9.jpg"}},
    };
    // Groups are in asGiven order, so earlier subjects keep the plain name and later ones are
    // numbered.
    for (const auto& c : cases) {
        const auto groups = Steps::orderedGroups(c.subjects, twinsOn(), BatchOrder::asGiven);
        auto items = planned(c.subjects, c.plans);
        Steps::addSuffixes(items, groups, Steps::Listings::of(c.subjects, c.contents));
        EXPECT_EQ(newNames(items), c.expected) << c.description;
    }
}

TEST(RenamePreviewSteps, AWholeTwinGroupTakesOneNumber) {
    const std::vector<RenameSubject> subjects = {subject("IMG_1.CR3"), subject("IMG_1.JPG"), subject("IMG_1.CR3.xmp"),
                                                 subject("IMG_2.CR3")};
    const auto groups = Steps::orderedGroups(subjects, twinsOn(), BatchOrder::asGiven);
    // Only the sidecar's name would clash, yet the RAW and the JPEG move with it.
    auto items = planned(subjects, {"Wed.CR3", "Wed.JPG", "Wed.CR3.xmp", "Other.CR3"});
    // wed.cr3.XMP clashes, regardless of case, only with the sidecar's planned name, yet all three
    // twins take -2 together. IMG_2's group keeps Other.CR3.
    const FolderContents contents = {{dcim, {"IMG_1.CR3", "IMG_1.JPG", "IMG_1.CR3.xmp", "IMG_2.CR3", "wed.cr3.XMP"}}};
    Steps::addSuffixes(items, groups, Steps::Listings::of(subjects, contents));
    EXPECT_EQ(newNames(items), (std::vector<std::string>{"Wed-2.CR3", "Wed-2.JPG", "Wed-2.CR3.xmp", "Other.CR3"}));
}

// b.JPG and b.jpg clash under every number, so the search runs past 10000, the last number tried,
// and ends at 10001. checkNames then marks both as duplicates.
TEST(RenamePreviewSteps, AGroupCollidingWithItselfEndsPastTheLastNumber) {
    // Twins whose extensions differ only in case clash under every number.
    const std::vector<RenameSubject> subjects = {subject("a.JPG"), subject("a.jpg")};
    const auto groups = Steps::orderedGroups(subjects, twinsOn(), BatchOrder::asGiven);
    ASSERT_EQ(groups.size(), 1u);
    auto items = planned(subjects, {"b.JPG", "b.jpg"});
    Steps::addSuffixes(items, groups, Steps::Listings::of(subjects, {}));
    EXPECT_EQ(newNames(items), (std::vector<std::string>{"b-10001.JPG", "b-10001.jpg"}));
    Steps::checkNames(items, groups, Steps::Listings::of(subjects, {{dcim, {"a.JPG", "a.jpg"}}}), twinsOn());
    for (const auto& item : items) EXPECT_EQ(item.errors, std::vector<NameError>{NameError::duplicateInBatch()});
}

// A batch larger than the numbers tested: every group up to the last number gets its own, the rest
// share the number past it and are reported as duplicates. Groups of another shape still find
// their own free numbers among them.
TEST(RenamePreviewSteps, ABatchPastTheLastNumber) {
    std::vector<RenameSubject> subjects;
    std::vector<std::string> plans;
    // 10,003 JPGs all planned as Trip.JPG. At i = 1, 2001, 4001, 6001, 8001 and 10001 a MOV is
    // added as well, six in all, and the movies are numbered apart from the JPGs.
    for (int i = 0; i < 10'003; ++i) {
        subjects.push_back(subject("DSC_" + std::to_string(i) + ".JPG"));
        plans.push_back("Trip.JPG");
        if (i % 2000 == 1) {
            subjects.push_back(subject("DSC_" + std::to_string(i) + ".MOV"));
            plans.push_back("Trip.MOV");
        }
    }
    const auto groups = Steps::orderedGroups(subjects, TwinOptions{}, BatchOrder::asGiven);
    auto items = planned(subjects, plans);
    const FolderContents contents = {{dcim, {"Trip-5000.JPG"}}};
    const auto listings = Steps::Listings::of(subjects, contents);
    Steps::addSuffixes(items, groups, listings);
    std::vector<std::string> jpegs;
    std::vector<std::string> movies;
    for (const auto& item : items) (item.newName.ext == "JPG" ? jpegs : movies).push_back(item.newName.base);
    // JPG k takes Trip-(k+1). The listed Trip-5000 pushes JPG 4999 to Trip-5001. JPG 9998 takes
    // Trip-10000, and the four left share Trip-10001.
    ASSERT_EQ(jpegs.size(), 10'003u);
    EXPECT_EQ(jpegs[0], "Trip");
    EXPECT_EQ(jpegs[1], "Trip-2");
    EXPECT_EQ(jpegs[4998], "Trip-4999");
    EXPECT_EQ(jpegs[4999], "Trip-5001");  // the listed file keeps its name
    EXPECT_EQ(jpegs[9998], "Trip-10000");
    for (std::size_t i = 9999; i < jpegs.size(); ++i) EXPECT_EQ(jpegs[i], "Trip-10001") << i;
    EXPECT_EQ(movies, (std::vector<std::string>{"Trip", "Trip-2", "Trip-3", "Trip-4", "Trip-5", "Trip-6"}));

    Steps::checkNames(items, groups, listings, TwinOptions{});
    std::size_t duplicates = 0;
    // The bool adds 1 for each item whose only error is duplicateInBatch: just the four JPGs
    // sharing Trip-10001.
    for (const auto& item : items) duplicates += item.errors == std::vector<NameError>{NameError::duplicateInBatch()};
    EXPECT_EQ(duplicates, 4u);
}

// Errors come in a fixed order: the item's own, then batch duplicates, then existing files.
// existingFile quotes the listing's spelling, and when two listed names clash alike the later one
// is reported. A folder without a listing warns only items that change name. Incomplete twins are
// listed files in the folder that share the stem, regardless of case, and are left out of the
// batch, sorted by code point, so uppercase comes first. IMG_1.txt and IMG_10.JPG are not
// reported.
TEST(RenamePreviewSteps, Checks) {
    using E = NameError;
    using W = PreviewWarning;
    struct Case {
        const char* description;
        std::vector<RenameSubject> subjects;
        std::vector<std::string> plans;
        FolderContents contents;
        std::vector<std::vector<NameError>> errors;
        std::vector<std::vector<PreviewWarning>> warnings;
    } cases[] = {
        {"duplicates within the batch, case aside",
         {subject("a.jpg"), subject("b.jpg"), subject("c.jpg")},
         {"Trip.jpg", "trip.JPG", "c.jpg"},
         {{dcim, {"a.jpg", "b.jpg", "c.jpg"}}},
         {{E::duplicateInBatch()}, {E::duplicateInBatch()}, {}},
         {{}, {}, {}}},
        {"a listed file outside the batch, named as listed",
         {subject("a.jpg")},
         {"Trip.jpg"},
         {{dcim, {"a.jpg", "TRIP.JPG"}}},
         {{E::existingFile("TRIP.JPG")}},
         {{}}},
        {"the later of two listed names with one key is the one reported",
         {subject("a.jpg")},
         {"Trip.jpg"},
         {{dcim, {"TRIP.JPG", "trip.jpg"}}},
         {{E::existingFile("trip.jpg")}},
         {{}}},
        {"swapped names and a case-only rename",
         {subject("a.jpg"), subject("b.jpg"), subject("c.jpg")},
         {"b.jpg", "a.jpg", "C.JPG"},
         {{dcim, {"a.jpg", "b.jpg", "c.jpg"}}},
         {{}, {}, {}},
         {{}, {}, {}}},
        {"no listing: a warning on renamed files only, never an existing file",
         {subject("a.jpg"), subject("b.jpg")},
         {"x.jpg", "b.jpg"},
         {},
         {{}, {}},
         {{W::folderNotListed()}, {}}},
        {"another folder's listing does not count",
         {subject("a.jpg")},
         {"x.jpg"},
         {{"/elsewhere", {"x.jpg"}}},
         {{}},
         {{W::folderNotListed()}}},
        {"own errors first, then duplicates, then files on disk",
         {subject("a.jpg"), subject("b.jpg")},
         {".x.jpg", ".X.jpg"},
         {{dcim, {"a.jpg", "b.jpg", ".x.JPG"}}},
         {{E::startsWithDot(), E::duplicateInBatch(), E::existingFile(".x.JPG")},
          {E::startsWithDot(), E::duplicateInBatch(), E::existingFile(".x.JPG")}},
         {{}, {}}},
        {"a listed file differing only in case from a batch file is still on disk",
         {subject("IMG_1.JPG"), subject("b.jpg")},
         {"X.JPG", "img_1.jpg"},
         {{dcim, {"IMG_1.JPG", "img_1.jpg", "b.jpg"}}},
         {{}, {E::existingFile("img_1.jpg")}},
         {{W::incompleteTwins({"img_1.jpg"})}, {}}},
        {"an unchanged file whose name fails a check is an error",
         {subject(".hidden")},
         {".hidden"},
         {{dcim, {".hidden"}}},
         {{E::startsWithDot()}},
         {{}}},
        {"twins left out of the batch, sorted by code point",
         {subject("IMG_1.CR2")},
         {"Wed_1.CR2"},
         {{dcim, {"IMG_1.CR2", "img_1.jpg", "IMG_1.CR2.xmp", "IMG_1.JPG", "IMG_1.txt", "IMG_10.JPG"}}},
         {{}},
         {{W::incompleteTwins({"IMG_1.CR2.xmp", "IMG_1.JPG", "img_1.jpg"})}}},
        {"no incomplete twins when the file keeps its name",
         {subject("IMG_1.CR2")},
         {"IMG_1.CR2"},
         {{dcim, {"IMG_1.CR2", "IMG_1.CR2.xmp"}}},
         {{}},
         {{}}},
    };
    // errors and warnings are indexed like the subjects. Each case lists one entry per item.
    for (const auto& c : cases) {
        const auto groups = Steps::orderedGroups(c.subjects, twinsOn(), BatchOrder::asGiven);
        auto items = planned(c.subjects, c.plans);
        Steps::checkNames(items, groups, Steps::Listings::of(c.subjects, c.contents), twinsOn());
        for (std::size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i].errors, c.errors[i]) << c.description << ", item " << i;
            EXPECT_EQ(items[i].warnings, c.warnings[i]) << c.description << ", item " << i;
        }
    }
}

TEST(RenamePreviewSteps, IncompleteTwinsNeedTwinsEnabled) {
    const std::vector<RenameSubject> subjects = {subject("IMG_1.CR2")};
    // Twins switched off with the default extension list. The sidecar in the listing must then
    // raise no incompleteTwins warning.
    const TwinOptions off{false, TwinOptions::defaultExtensions()};
    const auto groups = Steps::orderedGroups(subjects, off, BatchOrder::asGiven);
    auto items = planned(subjects, {"Wed_1.CR2"});
    Steps::checkNames(items, groups, Steps::Listings::of(subjects, {{dcim, {"IMG_1.CR2", "IMG_1.CR2.xmp"}}}), off);
    EXPECT_TRUE(items[0].warnings.empty());
}
