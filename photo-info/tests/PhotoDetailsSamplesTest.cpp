// SPDX-License-Identifier: LicenseRef-Proprietary
// Photo details read from real camera files, checked against what exiftool reports for them.
#include "photo-info/PhotoDetails.h"
#include "platform/TimeZone.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <thread>

using namespace corvane;
using corvane::testing::sample;

namespace {

struct Fact {
    const char* file;
    const char* dateTimeOriginal;      // the camera's wall clock, as exiftool prints it
    const char* subSecTimeOriginal;    // nullptr: none
    const char* serialNumber;          // the body serial (exiftool's SerialNumber/CameraSerialNumber)
    const char* lensModel;
    double latitude, longitude;        // NAN: no GPS
    int width, height;                 // Composite:ImageSize
    int iso;                           // Composite:ISO
};

// Read on Debian 12 with exiftool 12.57:
//   exiftool -j -DateTimeOriginal -SubSecTimeOriginal -SerialNumber -CameraSerialNumber -LensModel
//            -n -Composite:GPSLatitude -Composite:GPSLongitude -Composite:ImageSize FILE
// and -ISO, and -LensID where the file has no LensModel.
// (SubSecTimeOriginal read without -n so that its leading zeros stay).
const Fact facts[] = {
    {"jpeg/_MG_0631.JPG", "2020:02:18 08:55:27", "91", "082023000439", "RF35mm F1.8 MACRO IS STM", NAN, NAN, 6240, 4160, 100},
    {"jpeg/_K6A7942.JPG", "2023:09:01 17:19:48", "11", "302022000566", "EF28-135mm f/3.5-5.6 IS USM", NAN, NAN, 5760, 3840, 320},
    {"jpeg/canon-dslr.jpg", "2019:10:26 16:07:24", "54", "223073000724", "EF-S18-55mm f/3.5-5.6 III", NAN, NAN, 5184, 3456, 400},
    {"jpeg/DSC_0001.JPG", "2020:07:15 08:34:44", "80", "3685428", "AF-S DX VR Zoom-Nikkor 18-55mm f/3.5-5.6G", NAN, NAN, 4608, 3072, 100},
    {"jpeg/42_IndexError.jpg", "2014:08:23 13:05:43", nullptr, "B9V508278", "OLYMPUS M.14-42mm F3.5-5.6 II R", NAN, NAN, 4032, 3024, 1600},
    {"jpeg/DSCN0010.jpg", "2008:10:22 16:28:39", nullptr, nullptr, nullptr, 43.4674483333333, 11.8851266666639, 640, 480, 64},
    {"jpeg/burst-iphone-xr/IMG_3580.JPG", "2020:04:17 10:03:42", "144", nullptr, "iPhone XR back camera 4.25mm f/1.8", NAN, NAN, 4032, 3024, 320},
    {"raw/sony-arw/ARW.exif", "2017:10:22 11:54:20", nullptr, nullptr, "DT 18-200mm F3.5-6.3", 34.0070513888889, 36.2051213888889, 4928, 3280, 100},
    {"raw/nikon-nef/NEF.exif", "2013:09:03 09:45:16", "40", "7302381", "Manual Lens No CPU", NAN, NAN, 6036, 4020, 100},
    {"raw/canon-cr2/CR2.exif", "2007:10:18 13:44:32", "00", "600005", "EF50mm f/1.2L USM", NAN, NAN, 5616, 3744, 100},
    {"raw/canon-cr3/Canon-R6-pruned.CR3", "2021:05:12 12:21:21", "92", "093022004357", "RF70-200mm F2.8 L IS USM", NAN, NAN, 3408, 2272, 100},
    {"raw/dng/IMG_1361.dng", "2020:12:29 14:24:45", "700", nullptr, "iPhone 12 Pro back triple camera 4.2mm f/1.6", 34.0596083333333, -84.681725, 4032, 3024, 32},
    {"raw/pentax-pef/jølstravatnet.pef", "2021:02:05 10:56:53", nullptr, "6211161", "smc PENTAX-DA* 16-50mm F2.8 ED AL [IF] SDM", 61.5554583333333, 6.46989666666667, 6080, 4032, 100},
    {"heic/Canon.HIF", "2021:02:18 19:54:47", "20", "023021000484", "RF24-70mm F2.8 L IS USM", NAN, NAN, 2400, 1600, 100},
    {"heic/IMG_1034.heic", "2018:02:05 15:11:44", "277", nullptr, "iPhone 8 back camera 3.99mm f/1.8", 23.1779166666667, 113.394316666667, 4032, 3024, 80},
    {"raw/fujifilm-raf/FujiFilm.raf", "2007:05:22 13:58:30", nullptr, nullptr, nullptr, NAN, NAN, 4256, 1424, 100},
    {"pairs/gopro-hero7/GOPR8508.GPR", "2020:10:28 08:54:19", nullptr, "C3281327008278", nullptr, NAN, NAN, 4000, 3000, 267},
    {"pairs/gopro-hero7/GOPR8508.JPG", "2020:10:28 08:54:19", nullptr, "C3281327008278", nullptr, NAN, NAN, 4000, 3000, 267},
    // Nikon bodies write no EXIF lens model: the lens is the maker note's lens ID, as exiftool's
    // LensID names it. The D70s file is a JPEG under a RAW name; it and the D90 keep the ISO in the
    // maker notes alone, and the D70s its serial as "NO= 1005a431" (exiftool: "No= 1005a431").
    {"raw/nikon-nef/Issue 247-1.nef", "2010:03:01 21:50:21", "70", "1005a431", "AF Nikkor 50mm f/1.8D", NAN, NAN, 2000, 3008, 200},
    {"scenes/same-scene/chart-session-hp-m417-nikon-d90/DSC_0003.JPG", "2021:06:25 10:32:57", "00", "3217259", "AF-S Nikkor 50mm f/1.8G", NAN, NAN, 4288, 2848, 159},
    {"scenes/brackets/office-fisheye-canon-5d2/IMG_6961.JPG", "2017:07:13 15:45:18", "87", "4262105093", "8mm", NAN, NAN, 5616, 3744, 100},
};

std::optional<std::string> text(const char* value) { return value ? std::optional<std::string>(value) : std::nullopt; }

void expectCoordinate(const std::optional<double>& actual, double expected, const char* file) {
    if (std::isnan(expected)) {
        EXPECT_EQ(actual, std::nullopt) << file;
    } else {
        ASSERT_TRUE(actual) << file;
        EXPECT_NEAR(*actual, expected, 1e-9) << file;
    }
}

}  // namespace

TEST(PhotoDetailsSamples, MatchWhatExiftoolReads) {
    CORVANE_REQUIRE_SAMPLES();
    // Read in UTC, the capture date's UTC fields are the camera's wall clock.
    const auto utc = platform::TimeZone::utc();
    for (const Fact& fact : facts) {
        const std::string path = sample(fact.file);
        ASSERT_FALSE(path.empty()) << fact.file;
        const auto details = PhotoDetails::read(path, utc);
        ASSERT_TRUE(details) << fact.file;
        ASSERT_TRUE(details->captureDate) << fact.file;
        EXPECT_EQ(PhotoDetails::parseExifDate(fact.dateTimeOriginal, utc), details->captureDate) << fact.file;
        EXPECT_EQ(details->subseconds, text(fact.subSecTimeOriginal)) << fact.file;
        EXPECT_EQ(details->cameraSerial, text(fact.serialNumber)) << fact.file;
        EXPECT_EQ(details->lens, text(fact.lensModel)) << fact.file;
        EXPECT_EQ(details->iso, fact.iso) << fact.file;
        expectCoordinate(details->latitude, fact.latitude, fact.file);
        expectCoordinate(details->longitude, fact.longitude, fact.file);
        EXPECT_EQ(details->pixelWidth, fact.width) << fact.file;
        EXPECT_EQ(details->pixelHeight, fact.height) << fact.file;
        EXPECT_EQ(details->fileSize, static_cast<std::int64_t>(std::filesystem::file_size(path))) << fact.file;
        EXPECT_TRUE(details->fileType) << fact.file;
        EXPECT_FALSE(details->all.empty()) << fact.file;
    }
}

TEST(PhotoDetailsSamples, FileTypesComeFromTheSharedMimeDatabase) {
    CORVANE_REQUIRE_SAMPLES();
    const auto utc = platform::TimeZone::utc();
    // The English names of shared-mime-info, whatever the test machine's language.
    ::setenv("LANGUAGE", "C", 1);
    struct Case {
        const char* file;
        const char* fileType;
    } cases[] = {
        {"raw/canon-cr3/Canon-R6-pruned.CR3", "Canon CR3 raw image"},
        {"raw/canon-cr2/CR2.exif", "Canon CR2 raw image"},  // no pattern for ".exif": the content decides
        {"jpeg/_MG_0631.JPG", "JPEG image"},
        {"raw/nikon-nef/Issue 247-1.nef", "JPEG image"},  // a JPEG under a RAW name: the content decides
        {"heic/Canon.HIF", "HEIF image"},
    };
    for (const auto& c : cases) {
        const auto details = PhotoDetails::read(sample(c.file), utc);
        ASSERT_TRUE(details) << c.file;
        EXPECT_EQ(details->fileType, c.fileType) << c.file;
    }
    ::unsetenv("LANGUAGE");
}

TEST(PhotoDetailsSamples, ColourProfilesAndOrientation) {
    CORVANE_REQUIRE_SAMPLES();
    const auto utc = platform::TimeZone::utc();
    const auto iphone = PhotoDetails::read(sample("heic/IMG_8563.HEIC"), utc);
    ASSERT_TRUE(iphone);
    EXPECT_EQ(iphone->colorSpace, "Display P3");  // the embedded ICC profile's description
    EXPECT_EQ(iphone->orientation, 6);            // as stored: the image is rotated on display
    const auto nikon = PhotoDetails::read(sample("jpeg/DSC_0001.JPG"), utc);
    ASSERT_TRUE(nikon);
    EXPECT_EQ(nikon->colorSpace, "sRGB IEC61966-2.1");  // no profile: the EXIF colour space names it
    EXPECT_EQ(nikon->orientation, 8);
}

TEST(PhotoDetailsSamples, TwinsOfOneShotAgreeOnTheBody) {
    CORVANE_REQUIRE_SAMPLES();
    const auto utc = platform::TimeZone::utc();
    const auto raw = PhotoDetails::read(sample("pairs/gopro-hero7/GOPR8508.GPR"), utc);
    const auto jpeg = PhotoDetails::read(sample("pairs/gopro-hero7/GOPR8508.JPG"), utc);
    ASSERT_TRUE(raw && jpeg);
    EXPECT_EQ(raw->cameraSerial, jpeg->cameraSerial);
    EXPECT_EQ(raw->model, jpeg->model);
    EXPECT_EQ(raw->captureDate, jpeg->captureDate);
}

TEST(PhotoDetailsSamples, FilesThatAreNoImageGiveNothing) {
    corvane::testing::TempDir dir;
    EXPECT_EQ(PhotoDetails::read(dir.write("notes.jpg", "not a photo at all"), platform::TimeZone::utc()), std::nullopt);
    EXPECT_EQ(PhotoDetails::read(dir.write("empty.cr3", ""), platform::TimeZone::utc()), std::nullopt);
    EXPECT_EQ(PhotoDetails::read(dir.path() + "/missing.jpg", platform::TimeZone::utc()), std::nullopt);
    EXPECT_EQ(PhotoDetails::read(dir.path(), platform::TimeZone::utc()), std::nullopt);
    const std::string fifo = dir.path() + "/pipe.jpg";  // nothing ever writes to it: reading must not wait
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(PhotoDetails::read(fifo, platform::TimeZone::utc()), std::nullopt);
}

TEST(PhotoDetailsSamples, PngWithoutExifHasSizeButNoDate) {
    // A 3 x 2 RGB PNG without any metadata chunk.
    static const unsigned char png[] = {
        0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00,
        0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x02, 0x08, 0x02, 0x00, 0x00, 0x00, 0x12, 0x16, 0xF1, 0x4D, 0x00,
        0x00, 0x00, 0x10, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0xF8, 0xCF, 0xC0, 0x00, 0x41, 0x0C, 0x70,
        0x16, 0x00, 0x41, 0xD2, 0x05, 0xFB, 0x87, 0xF0, 0xB9, 0x48, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E,
        0x44, 0xAE, 0x42, 0x60, 0x82};
    corvane::testing::TempDir dir;
    const std::string path = dir.write("plain.png", std::string_view(reinterpret_cast<const char*>(png), sizeof png));
    const auto details = PhotoDetails::read(path, platform::TimeZone::utc());
    ASSERT_TRUE(details);
    EXPECT_EQ(details->captureDate, std::nullopt);
    EXPECT_EQ(details->pixelWidth, 3);
    EXPECT_EQ(details->pixelHeight, 2);
    EXPECT_EQ(details->fileSize, static_cast<std::int64_t>(sizeof png));
    EXPECT_TRUE(details->fileType);
}

TEST(PhotoDetailsSamples, ReadingOnManyThreadsGivesTheSameDetails) {
    CORVANE_REQUIRE_SAMPLES();
    const auto utc = platform::TimeZone::utc();
    std::vector<std::string> files;
    for (const Fact& fact : facts) files.push_back(sample(fact.file));
    files.push_back(sample("xmp/lightroom/IMG_5910.jpg"));  // XMP and IPTC
    std::vector<std::optional<PhotoDetails>> expected;
    for (const auto& file : files) expected.push_back(PhotoDetails::read(file, utc));

    std::atomic<int> mismatches = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < 3; ++round)
                for (std::size_t i = 0; i < files.size(); ++i) {
                    const std::size_t k = (i + static_cast<std::size_t>(t)) % files.size();
                    if (PhotoDetails::read(files[k], utc) != expected[k]) ++mismatches;
                }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(mismatches, 0);
}
