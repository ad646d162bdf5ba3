// SPDX-License-Identifier: LicenseRef-Proprietary
#include "MediaPreview/EmbeddedPreviews.h"
#include "MediaPreview/tests/ContainerBuilder.h"
#include "MediaPreview/tests/CountingSource.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::testing;

namespace {

using Jpegs = std::vector<EmbeddedJPEG>;

Jpegs jpegsOf(const Outcome<EmbeddedPreviews>& found) { return found ? found->jpegs : Jpegs{}; }

Outcome<EmbeddedPreviews> parse(const TiffFile& file, std::int64_t fileSize = 0) {
    return EmbeddedPreviews::parse(file.bytes(), fileSize ? fileSize : static_cast<std::int64_t>(file.bytes().size()));
}

// A TIFF-based RAW: IFD0 holds a 10,000-byte thumbnail through tags 513/514, its SubIFD a strip
// with the given compression and NewSubfileType (none when negative).
TiffFile rawWithStrip(bool bigEndian, std::uint32_t compression, int subfileType) {
    TiffFile file(bigEndian);
    file.ifd(8, {{330, tiffLong, 1, 200}, {513, tiffLong, 1, 1000}, {514, tiffLong, 1, 10000}});
    std::vector<TiffEntry> sub = {{259, tiffShort, 1, compression}, {273, tiffLong, 1, 20000}, {279, tiffLong, 1, 300000}};
    if (subfileType >= 0) sub.insert(sub.begin(), {254, tiffLong, 1, static_cast<std::uint32_t>(subfileType)});
    file.ifd(200, sub);
    file.put(1000, fakeJpeg(10000)).put(20000, fakeJpeg(300000));
    return file;
}

}  // namespace

TEST(EmbeddedPreviews, ThumbnailAndReducedStripInBothByteOrders) {
    for (const bool bigEndian : {false, true}) {
        const auto found = parse(rawWithStrip(bigEndian, 7, 1));
        ASSERT_TRUE(found) << bigEndian;
        EXPECT_EQ(found->jpegs, (Jpegs{{1000, 10000}, {20000, 300000}}));
        EXPECT_EQ(*found->largest(), (EmbeddedJPEG{20000, 300000}));
        EXPECT_EQ(*found->firstOfAtLeast(50000), (EmbeddedJPEG{20000, 300000}));
        EXPECT_FALSE(found->firstOfAtLeast(300001));
        EXPECT_EQ(found->orientation, 1);
        // The full-resolution strip (bit 0 clear) is never a preview.
        EXPECT_EQ(jpegsOf(parse(rawWithStrip(bigEndian, 7, 0))), (Jpegs{{1000, 10000}}));
    }
}

TEST(EmbeddedPreviews, StripRulesByDirectory) {
    // An old-style JPEG strip in IFD0 without NewSubfileType counts; in IFD1 it does not, and in
    // IFD0 a lossless one (7) does not either.
    auto stripIn = [](bool inIFD1, std::uint32_t compression) {
        TiffFile file;
        const std::vector<TiffEntry> strip = {{259, tiffShort, 1, compression}, {273, tiffLong, 1, 4000}, {279, tiffLong, 1, 50000}};
        if (inIFD1) file.ifd(8, {{256, tiffLong, 1, 1}}, 100).ifd(100, strip);
        else file.ifd(8, strip);
        file.put(4000, fakeJpeg(50000));
        return parse(file);
    };
    EXPECT_EQ(jpegsOf(stripIn(false, 6)), (Jpegs{{4000, 50000}}));
    EXPECT_EQ(stripIn(true, 6).error(), PreviewError::noPreview);
    EXPECT_EQ(stripIn(false, 7).error(), PreviewError::noPreview);
}

TEST(EmbeddedPreviews, WalkIsBoundedAndDeduplicated) {
    // Two SubIFD pointers to one directory, a second directory with the same JPEG, and a chain that
    // loops back to IFD0: the JPEG is listed once.
    TiffFile file;
    file.ifd(8, {{330, tiffLong, 3, 400}}, 8);
    file.u32(400, 100).u32(404, 100).u32(408, 200);
    file.ifd(100, {{513, tiffLong, 1, 1000}, {514, tiffLong, 1, 5000}}, 8);
    file.ifd(200, {{513, tiffLong, 1, 1000}, {514, tiffLong, 1, 5000}});
    file.put(1000, fakeJpeg(5000));
    EXPECT_EQ(jpegsOf(parse(file)), (Jpegs{{1000, 5000}}));

    // Only the first 32 offsets of a SubIFDs array are followed.
    TiffFile many;
    many.ifd(8, {{330, tiffLong, 40, 400}});
    for (std::uint32_t k = 0; k < 40; ++k) many.u32(400 + 4 * k, k < 32 ? 0 : 800);
    many.ifd(800, {{513, tiffLong, 1, 1000}, {514, tiffLong, 1, 5000}}).put(1000, fakeJpeg(5000));
    EXPECT_EQ(parse(many).error(), PreviewError::noPreview);

    // A long chain: at most 32 directories are parsed, so a JPEG in the 33rd is not seen.
    auto chain = [](int jpegDirectory) {
        TiffFile file;
        for (int k = 0; k < 40; ++k) {
            std::vector<TiffEntry> entries = {{256, tiffLong, 1, 1}};
            if (k == jpegDirectory) entries = {{513, tiffLong, 1, 4000}, {514, tiffLong, 1, 5000}};
            file.ifd(8 + 100 * k, entries, k < 39 ? 8 + 100 * (k + 1) : 0);
        }
        file.put(4000, fakeJpeg(5000));
        return parse(file);
    };
    EXPECT_TRUE(chain(31));
    EXPECT_EQ(chain(32).error(), PreviewError::noPreview);
}

TEST(EmbeddedPreviews, NoPreviewAndTruncatedRules) {
    TiffFile file;
    file.ifd(8, {{513, tiffLong, 1, 1000}, {514, tiffLong, 1, 20000}}).put(1000, fakeJpeg(20000));
    // A 20,000-byte JPEG is no preview of a 25 MB file, but is one of a 1.5 MB file.
    EXPECT_EQ(parse(file, 25'000'000).error(), PreviewError::noPreview);
    EXPECT_EQ(jpegsOf(parse(file, 1'500'000)), (Jpegs{{1000, 20000}}));
    EXPECT_EQ(jpegsOf(parse(file, 2 * 1024 * 1024)), (Jpegs{{1000, 20000}}));  // up to 2 MiB
    // One byte past the end of the file: dropped; as the only candidate, the file is truncated.
    EXPECT_EQ(parse(file, 1000 + 20000 - 1).error(), PreviewError::truncated);
    EXPECT_TRUE(parse(file, 1000 + 20000));
}

TEST(EmbeddedPreviews, OrientationComesFromIFD0Only) {
    auto withOrientation = [](std::uint32_t inIFD0, std::uint32_t inSub, std::uint32_t inExif) {
        TiffFile file;
        std::vector<TiffEntry> ifd0 = {{330, tiffLong, 1, 200}, {34665, tiffLong, 1, 300}, {513, tiffLong, 1, 1000}, {514, tiffLong, 1, 5000}};
        if (inIFD0) ifd0.insert(ifd0.begin(), {274, tiffShort, 1, inIFD0});
        file.ifd(8, ifd0).ifd(200, {{274, tiffShort, 1, inSub}}).ifd(300, {{274, tiffShort, 1, inExif}}).put(1000, fakeJpeg(5000));
        return parse(file)->orientation;
    };
    EXPECT_EQ(withOrientation(6, 0, 0), 6);
    EXPECT_EQ(withOrientation(9, 0, 0), 1);
    EXPECT_EQ(withOrientation(0, 8, 3), 1);
    EXPECT_EQ(withOrientation(8, 3, 3), 8);
}

TEST(EmbeddedPreviews, MakerNoteAndPanasonicPreviews) {
    // Olympus: the camera-settings directory and the preview start count from the maker note's
    // first byte; OM System's directory starts 16 bytes in; "MM" before it means big-endian.
    struct Row {
        std::string_view signature;
        std::uint32_t directoryStart;
        bool bigEndian;
    };
    for (const Row r : {Row{std::string_view("OLYMPUS\0II\3\0", 12), 12, false}, Row{std::string_view("OLYMPUS\0MM\0\3", 12), 12, true},
                        Row{std::string_view("OM SYSTEM\0\0\0II\3\0", 16), 16, false}}) {
        const std::uint32_t m = 2000;  // the maker note's offset
        TiffFile file;
        file.ifd(8, {{34665, tiffLong, 1, 100}}).ifd(100, {{37500, tiffUndefined, 500, m}});
        TiffFile note(r.bigEndian);  // directories written in the maker note's byte order
        note.ifd(r.directoryStart, {{0x2020, tiffLong, 1, 100}});
        note.ifd(100, {{0x0101, tiffLong, 1, 3000}, {0x0102, tiffLong, 1, 60000}});
        std::string bytes = note.bytes();
        bytes.replace(0, r.signature.size(), r.signature);
        file.put(m, bytes).put(m + 3000, fakeJpeg(60000));
        EXPECT_EQ(jpegsOf(parse(file)), (Jpegs{{m + 3000, 60000}})) << r.signature.substr(0, 2);
    }
    // Panasonic: tag 46 is a JPEG at its offset with its count as length, in a file whose magic is 0x55.
    TiffFile rw2(false, 0x55);
    rw2.ifd(8, {{46, tiffUndefined, 70000, 500}}).put(500, fakeJpeg(70000));
    EXPECT_EQ(jpegsOf(parse(rw2)), (Jpegs{{500, 70000}}));
}

TEST(EmbeddedPreviews, HeadsThatAreNoTIFF) {
    const std::string olympus = TiffFile(false, 0x4F52).ifd(8, {{513, tiffLong, 1, 100}, {514, tiffLong, 1, 50}}).put(100, fakeJpeg(50)).bytes();
    EXPECT_EQ(olympus.substr(0, 4), "IIRO");
    EXPECT_TRUE(EmbeddedPreviews::parse(olympus, static_cast<std::int64_t>(olympus.size())));
    const std::string heads[] = {"", "II*\0\x08\0", std::string("\xFF\xD8\xFF\xE0", 4) + std::string(100, '\0'),
                                 "\x89PNG\r\n\x1A\n" + std::string(100, '\0'), box("ftyp", "heic") + std::string(100, '\0'),
                                 TiffFile(false, 43).ifd(8, {}).bytes()};
    for (const auto& head : heads) {
        EXPECT_EQ(EmbeddedPreviews::parse(head, 1000).error(), PreviewError::notTIFF);
        EXPECT_EQ(EmbeddedPreviews::scanTIFF(head, 1000).needed, 0);
    }
}

TEST(EmbeddedPreviews, ReadsTheHeadWithFewEnlargements) {
    // An IFD at 300,000 in a 20 MB file: the 256 KiB head does not hold it, the walk asks for
    // 365,536 bytes, and the second read sees it.
    TiffFile file;
    file.ifd(8, {{330, tiffLong, 1, 300000}});
    file.ifd(300000, {{513, tiffLong, 1, 400000}, {514, tiffLong, 1, 100000}});
    file.put(400000, fakeJpeg(100000));
    std::string bytes = file.bytes();
    bytes.resize(20'000'000, '\0');
    EXPECT_EQ(EmbeddedPreviews::scanTIFF(std::string_view(bytes).substr(0, 262144), 20'000'000).needed, 365536);
    auto counting = CountingSource::of(bytes);
    EXPECT_EQ(jpegsOf(EmbeddedPreviews::read(*counting)), (Jpegs{{400000, 100000}}));
    ASSERT_EQ(counting->reads.size(), 2u);
    EXPECT_EQ(counting->reads[1].second, 365536);

    // Directories ever further in: three enlargements at most, never past 8 MiB.
    TiffFile deep;
    deep.ifd(8, {{330, tiffLong, 1, 300000}});
    deep.ifd(300000, {{330, tiffLong, 1, 1'000'000}});
    deep.ifd(1'000'000, {{330, tiffLong, 1, 3'000'000}});
    deep.ifd(3'000'000, {{330, tiffLong, 1, 6'000'000}});
    deep.ifd(6'000'000, {{513, tiffLong, 1, 7'000'000}, {514, tiffLong, 1, 100000}});
    deep.put(7'000'000, fakeJpeg(100000));
    std::string far = deep.bytes();
    far.resize(30'000'000, '\0');
    auto farCounting = CountingSource::of(far);
    EXPECT_EQ(EmbeddedPreviews::read(*farCounting).error(), PreviewError::noPreview);
    EXPECT_EQ(farCounting->reads.size(), 4u);
    for (const auto& [offset, length] : farCounting->reads) EXPECT_LE(offset + length, EmbeddedPreviews::maxHeadBytes);
}

TEST(EmbeddedPreviews, UnreadableFiles) {
    EXPECT_EQ(EmbeddedPreviews::read(std::string("/nonexistent/IMG_0001.CR2")).error(), PreviewError::unreadable);
    auto empty = CountingSource::of("");
    EXPECT_EQ(EmbeddedPreviews::read(*empty).error(), PreviewError::notTIFF);
    auto tiny = CountingSource::of("II*\0\x08\0\0");
    EXPECT_EQ(EmbeddedPreviews::read(*tiny).error(), PreviewError::notTIFF);
}
