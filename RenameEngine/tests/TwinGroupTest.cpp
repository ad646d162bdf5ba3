// SPDX-License-Identifier: LicenseRef-Proprietary
#include "RenameEngine/TwinGroup.h"

#include "RenameTestSubjects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <unordered_set>
#include <vector>

using namespace corvane;

namespace corvane {
// Prints the primary and member indices in failure messages.
void PrintTo(const TwinGroup& group, std::ostream* out) {
    *out << "{primary " << group.primary << ", members [";
    for (std::size_t i = 0; i < group.members.size(); ++i) *out << (i ? ", " : "") << group.members[i];
    *out << "]}";
}
}  // namespace corvane

namespace {

using renametest::subject;
using renametest::twinsOn;

}  // namespace

// 38 lower-case extensions; the lists spot-check members and non-members.
TEST(TwinOptions, DefaultExtensionsAreTheMediaExtensionsAndXmp) {
    const auto& extensions = TwinOptions::defaultExtensions();
    EXPECT_EQ(extensions.size(), 38u);
    for (const char* ext : {"cr2", "cr3", "nef", "gpr", "jpg", "jpeg", "heic", "hif", "tiff", "png", "mp4", "mov", "mxf", "xmp"})
        EXPECT_TRUE(extensions.count(ext)) << ext;
    for (const char* ext : {"gif", "webp", "avi", "mp3", "pdf", "txt"}) EXPECT_FALSE(extensions.count(ext)) << ext;
}

// Extension order does not matter, but the enabled flag does. The hash agrees, so the
// three-element set keeps 2.
TEST(TwinOptions, EqualityAndHashFollowBothFields) {
    const TwinOptions a{true, {"jpg", "cr3"}};
    const TwinOptions sameSetOtherOrder{true, {"cr3", "jpg"}};
    EXPECT_EQ(a, sameSetOtherOrder);
    EXPECT_EQ(a.hash(), sameSetOtherOrder.hash());
    EXPECT_NE(a, (TwinOptions{false, {"jpg", "cr3"}}));
    EXPECT_NE(a, (TwinOptions{true, {"jpg"}}));
    const std::unordered_set<TwinOptions> set = {a, sameSetOtherOrder, TwinOptions{false, {"jpg", "cr3"}}};
    EXPECT_EQ(set.size(), 2u);
}

// The key is the base in lower case and composed form. It is given only when twins are on and
// every non-empty dot-separated piece of the extension is in the set, compared without case. An
// empty extension gives no key, and digits are not normalised.
TEST(TwinGroup, Key) {
    const auto all = TwinOptions::defaultExtensions();
    const std::set<std::string> noneAllowed;
    struct Case {
        const char* base;
        const char* ext;
        bool enabled;
        // A pointer lets the aggregate cases refer to both sets without copying them.
        const std::set<std::string>* extensions;
        std::optional<std::string> expected;
    } cases[] = {
        {"IMG_1", "CR2", true, &all, "img_1"},
        {"IMG_1", "CR2.xmp", true, &all, "img_1"},
        {"IMG_1", "JPG.XMP", true, &all, "img_1"},
        {"IMG_1", "CR2", false, &all, std::nullopt},
        {"IMG_1", "", true, &all, std::nullopt},
        {"IMG_1", "txt", true, &all, std::nullopt},
        {"IMG_1", "txt.xmp", true, &all, std::nullopt},  // every piece must be a twin extension
        {"IMG_1", "jpg", true, &noneAllowed, std::nullopt},
        {"IMG_1", "..jpg", true, &all, "img_1"},  // empty pieces vanish
        {"IMG_1", "..", true, &all, "img_1"},     // only dots: no piece fails
        {"Caf\u00e9", "jpg", true, &all, "caf\u00e9"},
        {"CAFE\u0301", "jpg", true, &all, "caf\u00e9"},  // decomposed and upper case: the same key
        {"IMG_01", "jpg", true, &all, "img_01"},          // never the same as IMG_1
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TwinGroup::key(c.base, c.ext, c.enabled, *c.extensions), c.expected) << c.base << "." << c.ext;
    }
}

// Members share a folder and key. The primary is ranked raw, then image, then sidecar, and within
// a rank by file browser order of full names, ignoring case. A tie goes to the lower index. Groups
// are sorted by primary and members by index.
TEST(TwinGroup, Grouping) {
    const std::set<std::string> noneAllowed;
    struct Case {
        const char* description;
        std::vector<RenameSubject> subjects;
        TwinOptions options;
        std::vector<TwinGroup> expected;
    } cases[] = {
        {"twins off: every file alone, by index",
         {subject("IMG_1.CR2"), subject("IMG_1.JPG")},
         {false, TwinOptions::defaultExtensions()},
         {{0, {0}}, {1, {1}}}},
        {"raw before image before sidecar",
         {subject("IMG_1.CR2.xmp"), subject("IMG_1.JPG"), subject("IMG_1.CR2")},
         twinsOn(),
         {{2, {0, 1, 2}}}},
        {"two images: the one the file browser sorts first",
         {subject("IMG_1.JPG"), subject("IMG_1.HEIC")},
         twinsOn(),
         {{1, {0, 1}}}},
        {"case is ignored by the comparison",
         {subject("a.JPG"), subject("a.jpeg")},
         twinsOn(),
         {{1, {0, 1}}}},
        {"a clip before its sidecar",
         {subject("clip.xmp"), subject("clip.MOV")},
         twinsOn(),
         {{1, {0, 1}}}},
        {"the same file twice: the lower index",
         {subject("IMG_1.JPG"), subject("IMG_1.JPG")},
         twinsOn(),
         {{0, {0, 1}}}},
        {"an extension outside the set stays single",
         {subject("IMG_1.CR2"), subject("IMG_1.txt")},
         twinsOn(),
         {{0, {0}}, {1, {1}}}},
        {"the same base in two folders",
         {subject("IMG_1.CR2", "/a"), subject("IMG_1.JPG", "/b")},
         twinsOn(),
         {{0, {0}}, {1, {1}}}},
        {"an empty extension set",
         {subject("IMG_1.CR2"), subject("IMG_1.JPG")},
         {true, noneAllowed},
         {{0, {0}}, {1, {1}}}},
        {"a file without extension is single",
         {subject("IMG_1"), subject("IMG_1.JPG")},
         twinsOn(),
         {{0, {0}}, {1, {1}}}},
        {"groups are ordered by primary, not by first member",
         {subject("a.JPG"), subject("b.txt"), subject("a.CR2")},
         twinsOn(),
         {{1, {1}}, {2, {0, 2}}}},
        {"bases differing in case and composition are twins",
         {subject("Caf\u00e9.JPG"), subject("CAFE\u0301.CR3")},
         twinsOn(),
         {{1, {0, 1}}}},
        {"within one rank, the file browser order of the full names",
         {subject("x.jpg"), subject("x.tif"), subject("x.png")},
         twinsOn(),
         {{0, {0, 1, 2}}}},
        {"no subjects", {}, twinsOn(), {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TwinGroup::group(c.subjects, c.options), c.expected) << c.description;
    }
}

// A property check over 60 mixed subjects. Every index lands in exactly one group, primaries
// strictly increase, members are sorted and the primary is among them.
TEST(TwinGroup, EveryIndexInExactlyOneGroup) {
    std::vector<RenameSubject> subjects;
    for (int i = 0; i < 60; ++i) {
        const char* exts[] = {"CR3", "JPG", "CR3.xmp", "txt", "MOV"};
        // With 17 bases, 5 extensions and 2 folders, one base recurs in both folders: i=0 gives
        // IMG_0.CR3 in /b and i=17 gives IMG_0.CR3.xmp in /a.
        subjects.push_back(subject("IMG_" + std::to_string(i % 17) + "." + exts[i % 5], i % 2 ? "/a" : "/b"));
    }
    const auto groups = TwinGroup::group(subjects, twinsOn());
    std::vector<int> seen(subjects.size(), 0);
    std::size_t previousPrimary = 0;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const auto& group = groups[g];
        if (g > 0) {
            EXPECT_LT(previousPrimary, group.primary);
        }
        previousPrimary = group.primary;
        EXPECT_TRUE(std::is_sorted(group.members.begin(), group.members.end()));
        EXPECT_NE(std::find(group.members.begin(), group.members.end(), group.primary), group.members.end());
        for (const auto m : group.members) ++seen[m];
    }
    for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], 1) << i;
}

TEST(TwinGroup, EqualityAndHash) {
    const TwinGroup a{2, {0, 2}};
    EXPECT_EQ(a, (TwinGroup{2, {0, 2}}));
    EXPECT_EQ(a.hash(), (TwinGroup{2, {0, 2}}).hash());
    EXPECT_NE(a, (TwinGroup{0, {0, 2}}));
    // Member order takes part in equality.
    EXPECT_NE(a, (TwinGroup{2, {2, 0}}));
}
