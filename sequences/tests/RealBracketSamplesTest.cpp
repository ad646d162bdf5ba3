// SPDX-License-Identifier: LicenseRef-Proprietary
// The maker-note reader on real camera files: the Sony RX100 VI bracket series and a Canon 6D AEB
// frame. They are camera JPEGs (which the reader itself never opens: a folder's brackets are read
// from its RAW files), so their Exif block is found here and handed to the reader, once as a TIFF
// view and once inside a RAF container, the way a RAW file carries the same block.
#include "sequences/MakerNoteBracket.h"

#include "platform/Files.h"
#include "platform/ImageMetadata.h"
#include "sequences/tests/BracketFixtures.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <exiv2/exiv2.hpp>
#pragma GCC diagnostic pop

#include <optional>
#include <string>

using namespace corvane;
using namespace corvane::testing;

namespace {

// The offset of the Exif APP1 segment's TIFF header, walking the JPEG's segments from the start.
std::optional<std::size_t> exifTiffOffset(const std::string& jpeg) {
    std::size_t at = 2;
    while (at + 4 <= jpeg.size() && static_cast<unsigned char>(jpeg[at]) == 0xFF) {
        const auto marker = static_cast<unsigned char>(jpeg[at + 1]);
        const std::size_t length = (static_cast<unsigned char>(jpeg[at + 2]) << 8) | static_cast<unsigned char>(jpeg[at + 3]);
        if (marker == 0xE1 && jpeg.compare(at + 4, 6, std::string("Exif\0\0", 6)) == 0) return at + 10;
        if (marker == 0xDA) break;
        at += 2 + length;
    }
    return std::nullopt;
}

std::optional<BracketTag> viaTiffView(const std::string& jpeg) {
    const auto offset = exifTiffOffset(jpeg);
    if (!offset) return std::nullopt;
    const auto view = TIFF::open(platform::ByteSource::fromBytes(jpeg), static_cast<std::int64_t>(*offset));
    if (!view) return std::nullopt;
    return MakerNoteBracket::dispatch(*view);
}

// The camera's Exif block as the first segment of a RAF's embedded JPEG.
std::optional<BracketTag> viaRaf(const std::string& jpeg) {
    const auto offset = exifTiffOffset(jpeg);
    if (!offset) return std::nullopt;
    const std::size_t segmentLength = (static_cast<unsigned char>(jpeg[*offset - 8]) << 8) | static_cast<unsigned char>(jpeg[*offset - 7]);
    const std::string embedded = exifJpeg(jpeg.substr(*offset, segmentLength - 8));
    return MakerNoteBracket::read(platform::ByteSource::fromBytes(rafFile(160, static_cast<std::uint32_t>(embedded.size()), embedded)));
}

}  // namespace

TEST(RealBracketSamples, SonyRX100VISeries) {
    CORVANE_REQUIRE_SAMPLES();
    struct Frame {
        const char* name;
        std::optional<BracketTag> expected;
    };
    // A single shot, frames 1-2 of an interrupted series of 5, then a complete series of 5.
    const Frame frames[] = {
        {"DSC08193.JPG", std::nullopt},
        {"DSC08194.JPG", BracketTag{1, 5, false}},
        {"DSC08195.JPG", BracketTag{2, 5, false}},
        {"DSC08196.JPG", BracketTag{1, 5, false}},
        {"DSC08197.JPG", BracketTag{2, 5, false}},
        {"DSC08198.JPG", BracketTag{3, 5, false}},
        {"DSC08199.JPG", BracketTag{4, 5, false}},
        {"DSC08200.JPG", BracketTag{5, 5, false}},
    };
    for (const auto& frame : frames) {
        SCOPED_TRACE(frame.name);
        const auto path = sample(std::string("brackets/sony-rx100m6/") + frame.name);
        ASSERT_FALSE(path.empty());
        const auto bytes = platform::Files::readAll(path);
        ASSERT_TRUE(bytes);
        EXPECT_EQ(MakerNoteBracket::read(path), std::nullopt);  // a JPEG file is not read
        EXPECT_EQ(viaTiffView(*bytes), frame.expected);
        EXPECT_EQ(viaRaf(*bytes), frame.expected);
    }
}

TEST(RealBracketSamples, CanonAEBFrameNumberedZeroAndOtherRealFilesGiveNoTag) {
    CORVANE_REQUIRE_SAMPLES();
    // The 6D writes BracketShotNumber 0 in this frame: not a numbered frame.
    const auto canon = platform::Files::readAll(sample("brackets/canon-6d/exiv2-bug876.jpg"));
    ASSERT_TRUE(canon);
    EXPECT_EQ(viaTiffView(*canon), std::nullopt);
    // Real RAW files without a numbered bracket frame, one per container and maker.
    for (const char* name : {"raw/canon-cr3/Canon-R6-pruned.CR3", "raw/fujifilm-raf/FujiFilm.raf", "raw/panasonic-rw2/Panasonic.rw2",
                             "raw/sony-arw/ARW.exif", "raw/sony-arw/sample.arw", "raw/nikon-nef/NEF.exif", "raw/canon-cr2/CR2.exif"}) {
        SCOPED_TRACE(name);
        const auto path = sample(name);
        if (path.empty()) continue;
        EXPECT_EQ(MakerNoteBracket::read(path), std::nullopt);
    }
}

// exiv2 as an independent reader of the same plain tags: the make in IFD0, and Sony's ReleaseMode
// (0xB049) and SequenceNumber (0xB04A) in the maker-note directory.
TEST(RealBracketSamples, PlainTagsAgreeWithExiv2) {
    CORVANE_REQUIRE_SAMPLES();
    platform::ImageMetadata::prepareExiv2();
    for (const char* name : {"DSC08193.JPG", "DSC08194.JPG", "DSC08195.JPG", "DSC08196.JPG", "DSC08197.JPG", "DSC08198.JPG",
                             "DSC08199.JPG", "DSC08200.JPG"}) {
        SCOPED_TRACE(name);
        const std::string path = sample(std::string("brackets/sony-rx100m6/") + name);
        const auto bytes = platform::Files::readAll(path);
        ASSERT_TRUE(bytes);
        auto image = Exiv2::ImageFactory::open(path);
        image->readMetadata();
        const Exiv2::ExifData& exif = image->exifData();
        const auto value = [&](const char* key) -> std::optional<std::int64_t> {
            const auto found = exif.findKey(Exiv2::ExifKey(key));
            if (found == exif.end()) return std::nullopt;
            return static_cast<std::int64_t>(found->toLong());
        };
        const auto make = exif.findKey(Exiv2::ExifKey("Exif.Image.Make"));
        ASSERT_NE(make, exif.end());

        const auto offset = exifTiffOffset(*bytes);
        ASSERT_TRUE(offset);
        const auto view = TIFF::open(platform::ByteSource::fromBytes(*bytes), static_cast<std::int64_t>(*offset));
        ASSERT_TRUE(view);
        const auto ifd0 = view->directory(view->firstIFD);
        ASSERT_TRUE(ifd0);
        EXPECT_EQ(view->string(ifd0->at(0x010F)), make->toString());

        const auto exifIFD = view->directory(*view->integer(ifd0->at(0x8769)));
        ASSERT_TRUE(exifIFD);
        const std::int64_t noteOffset = view->dataOffset(exifIFD->at(0x927C));
        ASSERT_EQ(bytes->compare(*offset + static_cast<std::size_t>(noteOffset), 12, std::string("SONY DSC \0\0\0", 12)), 0);
        const auto note = view->directory(noteOffset + 12);
        ASSERT_TRUE(note);
        EXPECT_EQ(view->integer(note->at(0xB049)), value("Exif.Sony1.ReleaseMode").value_or(value("Exif.Sony2.ReleaseMode").value_or(-1)));
        EXPECT_EQ(view->integer(note->at(0xB04A)),
                  value("Exif.Sony1.SequenceNumber").value_or(value("Exif.Sony2.SequenceNumber").value_or(-1)));
    }
}
