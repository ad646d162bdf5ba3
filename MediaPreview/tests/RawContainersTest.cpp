// SPDX-License-Identifier: LicenseRef-Proprietary
#include "MediaPreview/EmbeddedPreviews.h"
#include "MediaPreview/RawContainers.h"
#include "MediaPreview/tests/ContainerBuilder.h"
#include "testsupport/TestImages.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::testing;

namespace {

using Jpegs = std::vector<EmbeddedJPEG>;

std::string segment(std::uint8_t marker, const std::string& data) {
    const auto length = static_cast<std::uint32_t>(data.size() + 2);
    return std::string{'\xFF', static_cast<char>(marker), static_cast<char>(length >> 8), static_cast<char>(length)} + data;
}

std::string exifWithOrientation(int orientation) {
    TiffFile tiff(false);
    tiff.ifd(8, {{274, tiffShort, 1, static_cast<std::uint32_t>(orientation)}});
    return segment(0xE1, std::string("Exif\0\0", 6) + tiff.bytes());
}

}  // namespace

TEST(RawContainers, Cr3TrackAndPreviewJpegs) {
    Cr3Track track;
    track.firstTableEntry = 2'500'000;  // the sample size 0 sends the reader to the table
    track.stco = 80'000;
    const std::string prvwJpeg = fakeJpeg(300'000);
    const std::string file = cr3File(cr3Moov(0, track) + cr3PreviewBox(prvwJpeg));
    const std::int64_t prvwStart = static_cast<std::int64_t>(file.find("PRVW")) + 4 + 16;
    const auto found = EmbeddedPreviews::parse(file, 3'000'000);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->jpegs, (Jpegs{{prvwStart, 300'000}, {80'000, 2'500'000}}));
    EXPECT_EQ(found->orientation, 1);  // no metadata box

    // "co64" wins over "stco"; the metadata box's CMT1 header gives the orientation.
    track.co64 = 90'000;
    const auto both = RawContainers::cr3Previews(cr3File(cr3Moov(8, track)), 3'000'000);
    EXPECT_EQ(both->jpegs, (Jpegs{{90'000, 2'500'000}}));
    EXPECT_EQ(both->orientation, 8);

    // The track's JPEG past the end of the file: truncated.
    EXPECT_EQ(RawContainers::cr3Previews(cr3File(cr3Moov(0, track)), 2'000'000).error(), PreviewError::truncated);
    // A moov whose first track has no sample table, and no preview box: no preview.
    EXPECT_EQ(RawContainers::cr3Previews(cr3File(box("moov", box("trak", box("mdia", "")))), 1'000'000).error(),
              PreviewError::noPreview);
}

TEST(RawContainers, Cr3ThumbnailStaysWhenTheLargerJpegsAreCutOff) {
    Cr3Track track;
    track.sampleSize = 2'500'000;
    track.stco = 80'000;
    const std::string thumbnail = fakeJpeg(16'000);
    const std::string file = cr3File(cr3Moov(6, track, thumbnail) + cr3PreviewBox(fakeJpeg(300'000)));
    const std::int64_t thumbnailStart = static_cast<std::int64_t>(file.find("THMB")) + 4 + 16;
    const std::int64_t prvwStart = static_cast<std::int64_t>(file.find("PRVW")) + 4 + 16;
    // Whole: three JPEGs, the thumbnail first.
    const auto whole = RawContainers::cr3Previews(file, 3'000'000);
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->jpegs, (Jpegs{{thumbnailStart, 16'000}, {prvwStart, 300'000}, {80'000, 2'500'000}}));
    EXPECT_EQ(whole->orientation, 6);
    // Cut in the middle of the PRVW JPEG: the thumbnail is what is left.
    const auto cut = RawContainers::cr3Previews(file, prvwStart + 1000);
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->jpegs, (Jpegs{{thumbnailStart, 16'000}}));
    // Cut inside the thumbnail itself: nothing.
    EXPECT_FALSE(RawContainers::cr3Previews(file, thumbnailStart + 100));
}

TEST(RawContainers, Cr3BeyondTheHeadHasNoPreview) {
    // A moov that starts after the 2 MiB head is not seen.
    Cr3Track track;
    track.sampleSize = 100'000;
    track.stco = 10'000;
    std::string file = cr3File(box("mdat", std::string(EmbeddedPreviews::cr3HeadBytes, '\0')) + cr3Moov(0, track));
    EXPECT_EQ(EmbeddedPreviews::parse(std::string_view(file).substr(0, EmbeddedPreviews::cr3HeadBytes), static_cast<std::int64_t>(file.size())).error(),
              PreviewError::noPreview);
}

TEST(RawContainers, BoxListingStopsAtBrokenSizes) {
    const std::string good = box("ftyp", "crx ");
    struct Row {
        std::string broken;
        std::size_t listed;
    };
    const Row rows[] = {
        {be32(1) + "free" + be32(256) + be32(0), 1},  // 64-bit size with a high half of 256
        {be32(5) + "free", 1},                         // sizes 2 to 7 are impossible
        {be32(4) + "free", 1},
        {be32(100) + "free", 1},                       // ends past the range
        {box64("free", "12345678"), 2},                // a valid 64-bit size
        {be32(0) + "mdat" + std::string(20, 'x'), 2},  // size 0 runs to the range end
    };
    for (const auto& r : rows) {
        const std::string bytes = good + r.broken;
        const auto list = RawContainers::boxes(bytes, 0, static_cast<std::int64_t>(bytes.size()));
        EXPECT_EQ(list.size(), r.listed) << r.broken.substr(4, 4);
        if (list.size() == 2) {
            EXPECT_EQ(list[1].end, static_cast<std::int64_t>(bytes.size()));
        }
    }
    const auto list = RawContainers::boxes(good + box64("free", "12345678"), 0, 100);
    EXPECT_EQ(list[1], (RawContainers::Box{"free", static_cast<std::int64_t>(good.size()), static_cast<std::int64_t>(good.size()) + 16,
                                           static_cast<std::int64_t>(good.size()) + 24}));
    // Type bytes that are not UTF-8 are repaired.
    EXPECT_EQ(RawContainers::boxes(box("\xFF\x61\x62\x63", ""), 0, 8)[0].type, "\xEF\xBF\xBD" "abc");
}

TEST(RawContainers, RafHeaderRules) {
    EXPECT_EQ(RawContainers::rafPreview(rafFile(1000, 0, ""), 5000).error(), PreviewError::noPreview);
    EXPECT_EQ(RawContainers::rafPreview(rafFile(0, 100, ""), 5000).error(), PreviewError::noPreview);
    EXPECT_EQ(RawContainers::rafPreview(rafFile(1000, 5000, ""), 5000).error(), PreviewError::truncated);
    EXPECT_EQ(RawContainers::rafPreview("FUJIFILMCCD-RAW 0201", 5000).error(), PreviewError::noPreview);  // cut header

    // The JPEG's own EXIF orientation applies, after an APP0 segment.
    const std::string jpeg = std::string("\xFF\xD8", 2) + segment(0xE0, std::string("JFIF\0\1\1\0\0\1\0\1\0\0", 14)) +
                             exifWithOrientation(6) + std::string("\xFF\xDA\0\x02", 4) + fakeJpeg(2000);
    const std::string file = rafFile(200, static_cast<std::uint32_t>(jpeg.size()), jpeg);
    const auto found = EmbeddedPreviews::parse(file, static_cast<std::int64_t>(file.size()));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->jpegs, (Jpegs{{200, static_cast<std::int64_t>(jpeg.size())}}));
    EXPECT_EQ(found->orientation, 6);
}

TEST(RawContainers, OrientationReaders) {
    // An XMP APP1 before the EXIF one is skipped.
    const std::string xmpFirst = quadrantJpeg(16, 16, JpegOptions().withOrientation(3).withXmpFirst());
    EXPECT_EQ(RawContainers::jpegOrientation(xmpFirst, 0), 3);
    const std::string head = "xx" + xmpFirst;
    EXPECT_EQ(RawContainers::jpegOrientation(head, 2), 3);
    EXPECT_FALSE(RawContainers::jpegOrientation(head, 0));  // no SOI there

    const std::string soi("\xFF\xD8", 2);
    const std::string scan("\xFF\xDA\0\x02", 4);
    std::string comments;
    for (int i = 0; i < 16; ++i) comments += segment(0xFE, "note");
    const struct {
        std::string bytes;
        std::optional<int> orientation;
    } rows[] = {
        {soi + exifWithOrientation(8), 8},
        {soi + scan + exifWithOrientation(8), std::nullopt},     // the scan ends the walk
        {soi + comments + exifWithOrientation(8), std::nullopt}, // past 16 segments
        {soi + segment(0xFE, "x").substr(0, 3), std::nullopt},   // a segment cut by the head
        {soi + exifWithOrientation(9), std::nullopt},
        {soi + std::string("\x12\x34", 2), std::nullopt},        // no marker
    };
    for (const auto& r : rows) EXPECT_EQ(RawContainers::jpegOrientation(r.bytes, 0), r.orientation);

    TiffFile tiff(true);
    tiff.ifd(8, {{256, tiffLong, 1, 5}, {274, tiffShort, 1, 9}, {274, tiffShort, 1, 5}});
    EXPECT_EQ(RawContainers::tiffOrientation(tiff.bytes(), 0), 5);  // the first entry with a valid value
    TiffFile huge(false);
    huge.u16(8, 1000);
    EXPECT_FALSE(RawContainers::tiffOrientation(huge.bytes(), 0));
    EXPECT_FALSE(RawContainers::tiffOrientation("XX*\0\x08\0\0\0", 0));
}

// The container's own offsets and byte counts against the file's size: a block ending exactly at
// the end is whole, one byte further is cut.
TEST(RawContainers, ImageDataPastTheEndIsCut) {
    // A NEF-like layout: IFD0 with a thumbnail strip, a SubIFD holding the sensor data in strips.
    auto nef = [](std::uint32_t subIFD, std::uint16_t rawTag, std::uint16_t lengthTag) {
        TiffFile tiff(false);
        tiff.ifd(8, {{254, tiffLong, 1, 1}, {273, tiffLong, 1, 200}, {279, tiffLong, 1, 100}, {330, tiffLong, 1, subIFD}});
        // Three blocks through offset arrays: 1,000 bytes at 300, 1,300 and 2,300 (so the file's end is 3,300).
        tiff.ifd(120, {{254, tiffLong, 1, 0}, {rawTag, tiffLong, 3, 170}, {lengthTag, tiffShort, 3, 190}});
        tiff.u32(170, 300).u32(174, 1300).u32(178, 2300).u16(190, 1000).u16(192, 1000).u16(194, 1000);
        return tiff.bytes();
    };
    struct Row {
        const char* what;
        std::string head;
        std::int64_t fileSize;
        bool cut;
    };
    const std::string strips = nef(120, 273, 279), tiles = nef(120, 324, 325);
    TiffFile jpeg(true);  // big-endian, the thumbnail's JPEG through its offset and length
    jpeg.ifd(8, {{513, tiffLong, 1, 100}, {514, tiffLong, 1, 500}});
    const Row rows[] = {
        {"strips whole", strips, 3300, false},
        {"last strip one byte short", strips, 3299, true},
        {"tiles whole", tiles, 3300, false},
        {"last tile cut", tiles, 2400, true},
        {"sensor directory past the end", nef(5000, 273, 279), 4000, true},
        {"JPEG whole", jpeg.bytes(), 600, false},
        {"JPEG cut", jpeg.bytes(), 599, true},
        {"no container", std::string(64, 'x'), 10, false},
    };
    for (const Row& r : rows) EXPECT_EQ(RawContainers::imageDataCut(r.head, r.fileSize), r.cut) << r.what;

    // A CR3 whose sensor track ends past the file, or whose media box does.
    Cr3Track track;
    track.sampleSize = 2'000'000;
    track.co64 = 100'000;
    const std::string cr3 = cr3File(cr3Moov(0, track));
    EXPECT_FALSE(RawContainers::imageDataCut(cr3, 2'100'000));
    EXPECT_TRUE(RawContainers::imageDataCut(cr3, 2'099'999));
    const std::string withMedia = cr3File(box("mdat", std::string(100, '\0')));
    EXPECT_FALSE(RawContainers::imageDataCut(withMedia, static_cast<std::int64_t>(withMedia.size())));
    EXPECT_TRUE(RawContainers::imageDataCut(withMedia.substr(0, withMedia.size() - 1), static_cast<std::int64_t>(withMedia.size()) - 1));

    // A RAF's JPEG, CFA header and CFA blocks.
    std::string raf = rafFile(200, 100, fakeJpeg(100));
    raf.replace(92, 16, be32(300) + be32(50) + be32(350) + be32(1000));
    EXPECT_FALSE(RawContainers::imageDataCut(raf, 1350));
    EXPECT_TRUE(RawContainers::imageDataCut(raf, 1349));
}
