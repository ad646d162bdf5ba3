// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/browsing/PhotoSorter.h"
#include "RenameEngine/CameraBodies.h"
#include "photo-info/PhotoDetails.h"
#include "platform/TimeZone.h"

#include <gtest/gtest.h>

#include <map>

using namespace corvane;

namespace {

// Every photo in these tests is taken on the same calendar day in UTC, so only the hour, minute
// and second set the order; for example, at(10, 30) is 10:30:00.
platform::TimePoint at(int hour, int minute, int second = 0) { return platform::CivilTime{2024, 5, 4, hour, minute, second}.asUtc(); }

// Without a serial the camera table can only key the body by its model, which defaults to
// "ILCE-7M3".
PhotoDetails taken(platform::TimePoint when, std::optional<std::string> model = "ILCE-7M3", std::optional<std::string> serial = {}) {
    PhotoDetails d;
    d.captureDate = when;
    d.model = std::move(model);
    d.cameraSerial = std::move(serial);
    // Setting the modification time one hour after capture keeps the modified order equal to the
    // capture order, so both keys expect the same sequence.
    d.modified = when + std::chrono::hours(1);
    return d;
}

// Keeps the listing order in photos and the per-path details, marks and camera table that sorted()
// hands to PhotoSorter::sort.
struct Shoot {
    std::vector<std::string> photos;
    std::map<std::string, PhotoDetails> details;
    std::map<std::string, Marks> marks;
    CameraBodies bodies;

    // A path is always listed, but its details are stored only when given and its marks only when
    // stars is nonzero; the lookups in sorted() then report such a path as missing.
    void add(const std::string& path, std::optional<PhotoDetails> d = {}, int stars = 0) {
        photos.push_back(path);
        if (d) details[path] = *d;
        if (stars) marks[path] = Marks(stars, std::nullopt, Flag::none);
    }
    std::vector<std::string> sorted(PhotoOrder order) const {
        // PhotoSorter::sort returns positions into photos; a path with no marks gets default Marks
        // and a path with no details gets nullptr.
        const auto positions = PhotoSorter::sort(
            photos, order,
            [&](const std::string& p) {
                const auto it = marks.find(p);
                return it == marks.end() ? Marks() : it->second;
            },
            bodies,
            [&](const std::string& p) -> const PhotoDetails* {
                const auto it = details.find(p);
                return it == details.end() ? nullptr : &it->second;
            });
        std::vector<std::string> out;
        // at() throws on a position outside the list, so a bad index fails the test instead of
        // reading past the end.
        for (const auto position : positions) out.push_back(photos.at(position));
        return out;
    }
};

}  // namespace

// Each RAW and its JPEG share folder and stem, ignoring letter case, and for every key and both
// directions the RAW must come directly before its JPEG.
TEST(PhotoSorter, TwinsStayTogetherRawFirstInEveryOrder) {
    Shoot shoot;
    // The JPEG is listed first and differs from its RAW in letter case: still one shot.
    shoot.add("/s/img_0002.jpg", taken(at(9, 0)), 1);  // its own details are never sorted on
    shoot.add("/s/IMG_0001.CR3", taken(at(10, 0)), 3);
    shoot.add("/s/IMG_0002.CR3", taken(at(11, 0)), 2);
    shoot.add("/s/IMG_0001.JPG", taken(at(10, 0)), 3);
    shoot.add("/s/DSC_0003.NEF", taken(at(10, 30), "D850"), 5);
    // This JPEG has no details of its own, so its group is placed at 10:30 from the NEF.
    shoot.add("/s/DSC_0003.jpeg");
    shoot.add("/s/IMG_0009.HEIC", taken(at(8, 0), "iPhone"));
    shoot.add("/other/IMG_0001.JPG", taken(at(12, 0)));  // same name in another folder: another shot
    for (const PhotoSortKey key : allPhotoSortKeys) {
        for (const bool ascending : {true, false}) {
            const auto order = shoot.sorted({key, ascending});
            ASSERT_EQ(order.size(), shoot.photos.size());
            for (const auto& [raw, jpeg] : std::vector<std::pair<std::string, std::string>>{
                     {"/s/IMG_0002.CR3", "/s/img_0002.jpg"}, {"/s/IMG_0001.CR3", "/s/IMG_0001.JPG"},
                     {"/s/DSC_0003.NEF", "/s/DSC_0003.jpeg"}}) {
                const auto r = std::find(order.begin(), order.end(), raw);
                ASSERT_NE(r, order.end());
                // The RAW must not be last, so that reading the element after it is valid.
                ASSERT_NE(r + 1, order.end()) << toRaw(key) << ascending;
                EXPECT_EQ(*(r + 1), jpeg) << toRaw(key) << (ascending ? " ascending" : " descending");
            }
        }
    }
    // Ascending capture time: the HEIC at 8:00, the IMG_0001 pair at 10:00, DSC_0003 at 10:30, the
    // IMG_0002 pair at 11:00, and the file in /other at 12:00.
    EXPECT_EQ(shoot.sorted({PhotoSortKey::captureTime, true}),
              (std::vector<std::string>{"/s/IMG_0009.HEIC", "/s/IMG_0001.CR3", "/s/IMG_0001.JPG", "/s/DSC_0003.NEF",
                                        "/s/DSC_0003.jpeg", "/s/IMG_0002.CR3", "/s/img_0002.jpg", "/other/IMG_0001.JPG"}));
}

// b.png and b.JPG share a stem, so they form one group, and b.png leads it because it is listed
// first; a.jpg is on its own.
TEST(PhotoSorter, GroupsWithoutRawAreLedByTheirFirstFile) {
    Shoot shoot;
    shoot.add("/s/b.png", taken(at(10, 0)));
    shoot.add("/s/a.jpg", taken(at(11, 0)));
    shoot.add("/s/b.JPG", taken(at(9, 0)));
    EXPECT_EQ(shoot.sorted({PhotoSortKey::captureTime, true}), (std::vector<std::string>{"/s/b.png", "/s/b.JPG", "/s/a.jpg"}));
    // The group sorts on its leader's details; a leader without details lends the next member's.
    shoot.details.erase("/s/b.png");
    // With b.png's details erased the group takes b.JPG's 9:00, which still comes before a.jpg's
    // 11:00.
    EXPECT_EQ(shoot.sorted({PhotoSortKey::captureTime, true}), (std::vector<std::string>{"/s/b.png", "/s/b.JPG", "/s/a.jpg"}));
}

TEST(PhotoSorter, ClockOffsetsAndSubsecondsCorrectCaptureTimes) {
    Shoot shoot;
    shoot.add("/s/A_1030.ARW", taken(at(10, 30), "ILCE-1", "111"));
    shoot.add("/s/B_1000.NEF", taken(at(10, 0), "Z 9"));
    shoot.bodies.clockOffsets["ilce-1"] = -3600;  // keyed by model: the serial is unknown to the table
    // The -3600 offset moves A from 10:30 to 9:30, which puts it before B at 10:00.
    EXPECT_EQ(shoot.sorted({PhotoSortKey::captureTime, true}), (std::vector<std::string>{"/s/A_1030.ARW", "/s/B_1000.NEF"}));
    shoot.bodies.tags["111"] = "Left";  // now the serial is known and has no offset of its own
    // With the serial keying the body, the offset stored under the model no longer applies, so A
    // is back at 10:30 and comes after B.
    EXPECT_EQ(shoot.sorted({PhotoSortKey::captureTime, true}), (std::vector<std::string>{"/s/B_1000.NEF", "/s/A_1030.ARW"}));

    // All three shots share one second; only their sub-second digits (144, 262, 366) order them,
    // against the listing order 3, 1, 2.
    Shoot burst;
    for (const auto& [name, subseconds] : std::vector<std::pair<std::string, std::string>>{{"/b/3.JPG", "366"}, {"/b/1.JPG", "144"}, {"/b/2.JPG", "262"}}) {
        PhotoDetails d = taken(at(10, 3, 42), "iPhone XR");
        d.subseconds = subseconds;
        burst.add(name, d);
    }
    EXPECT_EQ(burst.sorted({PhotoSortKey::captureTime, true}), (std::vector<std::string>{"/b/1.JPG", "/b/2.JPG", "/b/3.JPG"}));
}

// Files without details go to the end in their listing order (none1 before none2), whichever
// direction is chosen.
TEST(PhotoSorter, MissingValuesComeLastInBothDirections) {
    Shoot shoot;
    shoot.add("/s/none1.CR3");
    shoot.add("/s/early.CR3", taken(at(9, 0)));
    shoot.add("/s/none2.CR3");
    shoot.add("/s/late.CR3", taken(at(11, 0)));
    EXPECT_EQ(shoot.sorted({PhotoSortKey::captureTime, true}),
              (std::vector<std::string>{"/s/early.CR3", "/s/late.CR3", "/s/none1.CR3", "/s/none2.CR3"}));
    EXPECT_EQ(shoot.sorted({PhotoSortKey::captureTime, false}),
              (std::vector<std::string>{"/s/late.CR3", "/s/early.CR3", "/s/none1.CR3", "/s/none2.CR3"}));
    EXPECT_EQ(shoot.sorted({PhotoSortKey::modified, false}),
              (std::vector<std::string>{"/s/late.CR3", "/s/early.CR3", "/s/none1.CR3", "/s/none2.CR3"}));
}

// For rating descending, a, c and d all have 5 stars: c at 11:00 comes before a at 12:00, d has no
// time and follows them, and b with 3 stars is last.
TEST(PhotoSorter, TiesFallBackToAscendingCaptureTimeThenListOrder) {
    Shoot shoot;
    shoot.add("/s/a.CR3", taken(at(12, 0)), 5);
    shoot.add("/s/b.CR3", taken(at(10, 0)), 3);
    shoot.add("/s/c.CR3", taken(at(11, 0)), 5);
    shoot.add("/s/d.CR3", std::nullopt, 5);
    EXPECT_EQ(shoot.sorted({PhotoSortKey::rating, false}),
              (std::vector<std::string>{"/s/c.CR3", "/s/a.CR3", "/s/d.CR3", "/s/b.CR3"}));
    EXPECT_EQ(shoot.sorted({PhotoSortKey::name, false}), (std::vector<std::string>{"/s/d.CR3", "/s/c.CR3", "/s/b.CR3", "/s/a.CR3"}));
}

// Body 1 sorts as "Body 10" and body 2 as "body 2"; body 2 comes first, so the comparison ignores
// letter case and reads digits as numbers. A file with no model goes last.
TEST(PhotoSorter, TextKeysUseTheFileBrowsersOrder) {
    Shoot shoot;
    shoot.add("/s/1.JPG", taken(at(10, 0), "Body 10"));
    shoot.add("/s/2.cr3", taken(at(10, 0), "body 2"));
    shoot.add("/s/3.NEF", taken(at(9, 0), "Z 9", "SER"));
    shoot.add("/s/4.tif", taken(at(8, 0), std::nullopt));
    // The tag is stored under "ser" but must still match the serial "SER"; the test expects
    // "Alpha" to lead.
    shoot.bodies.tags["ser"] = "Alpha";
    EXPECT_EQ(shoot.sorted({PhotoSortKey::body, true}), (std::vector<std::string>{"/s/3.NEF", "/s/2.cr3", "/s/1.JPG", "/s/4.tif"}));
    EXPECT_EQ(shoot.sorted({PhotoSortKey::fileType, true}), (std::vector<std::string>{"/s/2.cr3", "/s/1.JPG", "/s/3.NEF", "/s/4.tif"}));
    EXPECT_EQ(shoot.sorted({PhotoSortKey::fileType, false}), (std::vector<std::string>{"/s/4.tif", "/s/3.NEF", "/s/1.JPG", "/s/2.cr3"}));
}

// precedes must be a strict order for sorting: a group never precedes itself, two groups are never
// each before the other, and a group without text comes after the others in both directions.
TEST(PhotoSorter, PrecedesIsAStrictOrder) {
    using PhotoSorter::Group;
    const PhotoOrder ascending{PhotoSortKey::body, true}, descending{PhotoSortKey::body, false};
    // The fields are the member positions, the sort text and the capture time in seconds; "IMG 2"
    // comes before "img 10" because the digits compare as numbers.
    const Group a{{0}, std::string("IMG 2"), 5.0}, b{{1}, std::string("img 10"), 1.0}, none{{2}, std::nullopt, 0.0};
    EXPECT_TRUE(PhotoSorter::precedes(a, b, ascending));
    EXPECT_FALSE(PhotoSorter::precedes(b, a, ascending));
    EXPECT_TRUE(PhotoSorter::precedes(b, a, descending));
    EXPECT_TRUE(PhotoSorter::precedes(a, none, descending));
    EXPECT_FALSE(PhotoSorter::precedes(none, a, ascending));
    const Group sameText{{3}, std::string("IMG 2"), 4.0};  // equal texts: the earlier time decides
    // The texts are equal, so sameText's time of 4.0 puts it before a's 5.0, even in descending
    // order.
    EXPECT_TRUE(PhotoSorter::precedes(sameText, a, descending));
    EXPECT_FALSE(PhotoSorter::precedes(a, a, ascending));
    EXPECT_EQ(PhotoSorter::nonPrimaryExtensions().size(), 7u);
}
