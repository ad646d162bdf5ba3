// SPDX-License-Identifier: LicenseRef-Proprietary
#include "photo-info/PhotoDetails.h"
#include "platform/TimeZone.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace corvane;
using platform::Properties;
using platform::PropertyList;
using platform::PropertyValue;

namespace {

PropertyValue detailsDict(Properties properties) { return PropertyValue::dictionary(std::move(properties)); }

PhotoDetails parse(Properties properties) {
    // Every parse here uses a fixed UTC+2 zone and no path, so expected UTC times are two hours
    // behind the EXIF text and the file attributes stay absent.
    return PhotoDetails::parse(properties, std::nullopt, platform::TimeZone::fixed(2 * 3600));
}

// A calendar time read as UTC, for comparison with parsed instants.
platform::TimePoint utc(int y, int mo, int d, int h, int mi, int s) {
    return platform::CivilTime{y, mo, d, h, mi, s}.asUtc();
}

}  // namespace

TEST(PhotoDetailsParse, CaptureDateIsTheWallClockReadInTheGivenZone) {
    const auto d = parse({{"{Exif}", detailsDict({{"DateTimeOriginal", "2024:06:01 18:30:05"}, {"SubsecTimeOriginal", "07"}})}});
    // 18:30:05 at UTC+2 is 16:30:05 UTC; the sub-seconds keep their leading zero because they stay
    // text.
    EXPECT_EQ(d.captureDate, utc(2024, 6, 1, 16, 30, 5));
    EXPECT_EQ(d.subseconds, "07");
}

TEST(PhotoDetailsParse, CaptureDateTakesTheFirstDateKeyThatHoldsAText) {
    // DateTimeDigitized alone, or TIFF DateTime alone, also supplies the date: 10:00 becomes 08:00
    // UTC.
    EXPECT_EQ(parse({{"{Exif}", detailsDict({{"DateTimeDigitized", "2024:06:01 10:00:00"}})}}).captureDate, utc(2024, 6, 1, 8, 0, 0));
    EXPECT_EQ(parse({{"{TIFF}", detailsDict({{"DateTime", "2024:06:01 10:00:00"}})}}).captureDate, utc(2024, 6, 1, 8, 0, 0));
    // An unreadable first date leaves the date absent even though a later key would parse.
    EXPECT_EQ(parse({{"{Exif}", detailsDict({{"DateTimeOriginal", "0000:00:00 00:00:00"},
                                      {"DateTimeDigitized", "2024:06:01 10:00:00"}})}})
                  .captureDate,
              std::nullopt);
    // A blank text yields nothing, so the next key is used.
    EXPECT_EQ(parse({{"{Exif}", detailsDict({{"DateTimeOriginal", "   "}, {"DateTimeDigitized", "2024:06:01 10:00:00"}})}})
                  .captureDate,
              utc(2024, 6, 1, 8, 0, 0));
}

TEST(PhotoDetailsParse, ValueConversionsAreStrictAboutKinds) {
    // Numbers must arrive as numbers and texts as texts; a list gives its first element (200 from
    // {200, 400}), and an empty list gives nothing.
    const auto d = parse({{"{Exif}", detailsDict({{"ISOSpeedRatings", PropertyList{200, 400}},
                                          {"ExposureTime", "0.004"},  // a text is never parsed as a number
                                          {"FNumber", 2.8},
                                          {"FocalLenIn35mmFilm", 52.9},  // fractions are cut toward zero
                                          {"LensModel", 35}})},         // a number is never a text
                          {"{TIFF}", detailsDict({{"Make", " \n Sony\t"}, {"Model", PropertyList{}}})}});
    EXPECT_EQ(d.iso, 200);
    EXPECT_EQ(d.exposureTime, std::nullopt);
    EXPECT_EQ(d.fNumber, 2.8);
    EXPECT_EQ(d.focalLength35, 52);
    EXPECT_EQ(d.lens, std::nullopt);
    EXPECT_EQ(d.make, "Sony");
    EXPECT_EQ(d.model, std::nullopt);

    EXPECT_EQ(parse({{"{Exif}", detailsDict({{"RecommendedExposureIndex", 800}})}}).iso, 800);
    // RecommendedExposureIndex gives the ISO when it is the only one present, but ISOSpeed takes
    // precedence over it.
    EXPECT_EQ(parse({{"{Exif}", detailsDict({{"ISOSpeed", 640}, {"RecommendedExposureIndex", 800}})}}).iso, 640);
}

TEST(PhotoDetailsParse, SerialRuleSkipsSerialsOfZeros) {
    // The all-zero maker-note serial is passed over, so the identifying serial falls back to the
    // trimmed EXIF body serial.
    auto d = parse({{"{ExifAux}", detailsDict({{"SerialNumber", "0000000"}})},
                    {"{Exif}", detailsDict({{"BodySerialNumber", "  12345  "}})}});
    EXPECT_EQ(d.cameraSerial, "12345");
    EXPECT_EQ(d.bodySerial, "12345");

    // A body serial of zeros is kept as the body serial but never becomes the camera serial.
    d = parse({{"{Exif}", detailsDict({{"BodySerialNumber", "000"}})}});
    EXPECT_EQ(d.bodySerial, "000");
    EXPECT_EQ(d.cameraSerial, std::nullopt);

    // The maker-note serial identifies the body before the EXIF one; the EXIF one is the body serial.
    d = parse({{"{ExifAux}", detailsDict({{"SerialNumber", "AUX1"}})}, {"{Exif}", detailsDict({{"BodySerialNumber", "EXIF1"}})}});
    EXPECT_EQ(d.cameraSerial, "AUX1");
    EXPECT_EQ(d.bodySerial, "EXIF1");
}

TEST(PhotoDetailsParse, GpsRule) {
    struct Case {
        Properties gps;
        std::optional<double> latitude, longitude, altitude;
    } cases[] = {
        {{{"Latitude", 45.5}, {"LatitudeRef", "S"}}, -45.5, {}, {}},
        {{{"Latitude", 45.5}, {"LatitudeRef", "s"}}, 45.5, {}, {}},  // only "S" exactly negates
        {{{"Latitude", 95.0}}, {}, {}, {}},
        {{{"Latitude", NAN}}, {}, {}, {}},
        {{{"Longitude", 9.2}}, {}, 9.2, {}},
        {{{"Longitude", 180.0}, {"LongitudeRef", "W"}}, {}, -180.0, {}},
        {{{"Longitude", 180.5}}, {}, {}, {}},
        {{{"Altitude", 12.0}, {"AltitudeRef", 1}}, {}, {}, -12.0},
        {{{"Altitude", 12.0}, {"AltitudeRef", 0}}, {}, {}, 12.0},
    };
    // Only "S" and "W" negate. Latitudes beyond 90, longitudes beyond 180 and NaN are dropped,
    // while 180 itself is kept; AltitudeRef 1 means below sea level.
    for (const auto& c : cases) {
        const auto d = parse({{"{GPS}", detailsDict(c.gps)}});
        EXPECT_EQ(d.latitude, c.latitude);
        EXPECT_EQ(d.longitude, c.longitude);
        EXPECT_EQ(d.altitude, c.altitude);
    }
}

TEST(PhotoDetailsParse, IptcTextsKeywordsAndTiffFallbacks) {
    auto d = parse({{"{IPTC}", detailsDict({{"Keywords", "alpha, beta"}, {"Caption/Abstract", "   "}, {"Byline", PropertyList{"Ann"}}})},
                    {"{TIFF}", detailsDict({{"ImageDescription", "From TIFF"}, {"Artist", "Bob"}, {"Copyright", "(c) Bob"}})}});
    EXPECT_EQ(d.keywords, std::vector<std::string>{"alpha, beta"});  // never split
    EXPECT_EQ(d.caption, "From TIFF");
    EXPECT_EQ(d.author, "Ann");
    EXPECT_EQ(d.copyright, "(c) Bob");

    // A keyword list keeps its non-blank texts; the nested list contributes only its first element
    // "b", and the number is dropped.
    d = parse({{"{IPTC}", detailsDict({{"Keywords", PropertyList{"a", "  ", PropertyList{"b", "c"}, 7}}})}});
    EXPECT_EQ(d.keywords, (std::vector<std::string>{"a", "b"}));
}

TEST(PhotoDetailsParse, FileAttributesOnlyWithAPath) {
    corvane::testing::TempDir dir;
    // A five-byte file, so fileSize must read 5.
    const std::string file = dir.write("photo.jpg", "12345");
    const auto withPath = PhotoDetails::parse({}, file, platform::TimeZone::utc());
    EXPECT_EQ(withPath.fileSize, 5);
    ASSERT_TRUE(withPath.modified);
    // The file was just written, so its modification time lies within minutes of now.
    EXPECT_LT(std::chrono::abs(*withPath.modified - platform::Clock::now()), std::chrono::minutes(5));
    // parse never sets the file type, even with a path.
    EXPECT_EQ(withPath.fileType, std::nullopt);

    // A path that does not exist still parses, leaving size and date absent.
    const auto missing = PhotoDetails::parse({}, dir.path() + "/gone.jpg", platform::TimeZone::utc());
    EXPECT_EQ(missing.fileSize, std::nullopt);
    EXPECT_EQ(missing.modified, std::nullopt);
    // Empty properties with no path leave every field empty, equal to a default PhotoDetails.
    EXPECT_EQ(PhotoDetails::parse({}, std::nullopt, platform::TimeZone::utc()), PhotoDetails{});
}
