// SPDX-License-Identifier: LicenseRef-Proprietary
#include "photo-info/PhotoDetails.h"
#include "photo-info/PhotoFormat.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace corvane;

// The separator follows the locale but digits are never grouped, a whole value drops its fraction
// ("2", not "2.0"), and with one fraction digit 0.25 rounds down to 0.2 because ties go to the
// even digit.
TEST(PhotoFormat, NumbersFollowTheLocaleSeparatorOnly) {
    EXPECT_EQ(PhotoFormat::number(2.0, 1, "en_US"), "2");
    EXPECT_EQ(PhotoFormat::number(2.84, 1, "en_US"), "2.8");
    EXPECT_EQ(PhotoFormat::number(2.8, 1, "it_IT"), "2,8");
    EXPECT_EQ(PhotoFormat::number(12345.6, 1, "en_US"), "12345.6");  // no grouping
    EXPECT_EQ(PhotoFormat::number(0.25, 1, "en_US"), "0.2");         // half to even on the last digit
}

TEST(PhotoFormat, ExposureTimes) {
    struct Case {
        double seconds;
        const char* locale;
        const char* text;
    } cases[] = {
        {0.004, "en_US", "1/250 s"}, {0.0166667, "en_US", "1/60 s"}, {0.5, "en_US", "1/2 s"},
        {0.7, "en_US", "0.7 s"},     {0.3, "en_US", "0.3 s"},        {0.3, "it_IT", "0,3 s"},
        {0.25, "it_IT", "1/4 s"},    {1.0 / 3, "en_US", "1/3 s"},    {0.999, "en_US", "1/1 s"},
        {1, "en_US", "1 s"},         {2.5, "en_US", "2.5 s"},        {30, "en_US", "30 s"},
        {0, "en_US", "0 s"},         {0.0000004, "en_US", "0 s"},    {NAN, "en_US", "\u2013"},
        {INFINITY, "en_US", "\u2013"},
        // Uneven fractions of short times: the nearest whole fraction, never "0 s".
        {0.01543209, "en_US", "1/65 s"}, {0.06, "en_US", "1/17 s"},
    };
    for (const auto& c : cases) EXPECT_EQ(PhotoFormat::exposureTime(c.seconds, c.locale), c.text) << c.seconds;
}

// Apertures keep at most one fraction digit (5.66 gives f/5.7, 8 gives f/8). Exposure bias carries
// an explicit plus or a true minus sign (U+2212, not a hyphen), and a value that rounds to zero,
// such as -0.04 or -0.0, prints unsigned as "0 EV".
TEST(PhotoFormat, ApertureIsoAndBias) {
    EXPECT_EQ(PhotoFormat::aperture(2.8, "en_US"), "f/2.8");
    EXPECT_EQ(PhotoFormat::aperture(8, "en_US"), "f/8");
    EXPECT_EQ(PhotoFormat::aperture(5.66, "en_US"), "f/5.7");
    EXPECT_EQ(PhotoFormat::iso(12800), "ISO 12800");
    struct Case {
        double ev;
        const char* text;
    } cases[] = {{0.33, "+0.3 EV"}, {-0.67, "\u22120.7 EV"}, {-0.04, "0 EV"}, {1, "+1 EV"},
                 {0.05, "+0.1 EV"}, {-0.05, "\u22120.1 EV"}, {0, "0 EV"},     {-0.0, "0 EV"}};
    for (const auto& c : cases) EXPECT_EQ(PhotoFormat::exposureBias(c.ev, "en_US"), c.text) << c.ev;
    EXPECT_EQ(PhotoFormat::exposureBias(-0.67, "it_IT"), "\u22120,7 EV");
}

// The 35 mm equivalent is added only when it is present, non-zero and differs; 24.4 against 24
// also leaves it out. Megapixels are width times height in millions with one digit: 6048 × 4024 is
// 24,337,152, hence "24,3 MP" in Italian, while 200 × 113 is 0.0226 million, which would print as
// zero, so nothing is returned.
TEST(PhotoFormat, FocalLengthMegapixelsAndFileSize) {
    EXPECT_EQ(PhotoFormat::focalLength(50, 75, "en_US"), "50 mm (35 mm: 75 mm)");
    EXPECT_EQ(PhotoFormat::focalLength(24, 24, "en_US"), "24 mm");
    EXPECT_EQ(PhotoFormat::focalLength(24.4, 24, "en_US"), "24.4 mm");
    EXPECT_EQ(PhotoFormat::focalLength(8.8, std::nullopt, "en_US"), "8.8 mm");
    EXPECT_EQ(PhotoFormat::focalLength(35, 0, "en_US"), "35 mm");
    EXPECT_EQ(PhotoFormat::focalLength(0, 0, "en_US"), "0 mm");
    EXPECT_EQ(PhotoFormat::megapixels(6000, 4000, "en_US"), "24 MP");
    EXPECT_EQ(PhotoFormat::megapixels(6048, 4024, "it_IT"), "24,3 MP");
    EXPECT_EQ(PhotoFormat::megapixels(320, 240, "en_US"), "0.1 MP");
    EXPECT_EQ(PhotoFormat::megapixels(200, 113, "en_US"), std::nullopt);  // would read "0 MP"
    EXPECT_EQ(PhotoFormat::megapixels(0, 4000, "en_US"), std::nullopt);
}

// File sizes write their one fraction digit with the decimal separator of the interface's numbers,
// like the megapixels beside them, whatever the C library's numeric locale says.
TEST(PhotoFormat, FileSizesFollowTheLocaleSeparator) {
    // Units step by 1000: 999,960 bytes is 999.96 kB, which rounds to 1000.0 and so moves up to
    // "1.0 MB", and 1,250,000,000 rounds half to even into "1.2 GB". Below 1000 the count is
    // whole, with "byte" for exactly one, and an empty locale falls back to a point.
    struct Case {
        std::int64_t bytes;
        const char* locale;
        const char* text;
    } cases[] = {
        {1, "en_US", "1 byte"},           {999, "en_US", "999 bytes"},     {24'300'000, "en_US", "24.3 MB"},
        {1'000, "en_US", "1.0 kB"},       {999'960, "en_US", "1.0 MB"},    {1'250'000'000, "en_US", "1.2 GB"},
        {24'300'000, "it_IT", "24,3 MB"}, {1'300'000, "it_IT", "1,3 MB"},  {1'000, "it_IT", "1,0 kB"},
        {999, "it_IT", "999 bytes"},      {24'300'000, "", "24.3 MB"},     {2'000'000'000'000, "de_DE", "2,0 TB"},
    };
    for (const auto& c : cases) EXPECT_EQ(PhotoFormat::fileSize(c.bytes, c.locale), c.text) << c.bytes << " " << c.locale;
}

TEST(PhotoFormat, Coordinates) {
    EXPECT_EQ(PhotoFormat::coordinates(45.46, 9.19), "45°27′36″ N  9°11′24″ E");
    EXPECT_EQ(PhotoFormat::coordinates(-33.8568, 151.2153), "33°51′24″ S  151°12′55″ E");
    EXPECT_EQ(PhotoFormat::coordinates(90, -180), "90°0′0″ N  180°0′0″ W");
    EXPECT_EQ(PhotoFormat::coordinates(0, 59.99999), "0°0′0″ N  60°0′0″ E");
    EXPECT_EQ(PhotoFormat::coordinates(90.0001, 0), std::nullopt);
    EXPECT_EQ(PhotoFormat::coordinates(0, 180.5), std::nullopt);
    EXPECT_EQ(PhotoFormat::coordinates(NAN, 0), std::nullopt);
}

// Empty details give an empty string, and present values are joined by " · " in the order time,
// aperture, ISO, focal length.
TEST(PhotoFormat, ExposureSummary) {
    PhotoDetails details;
    EXPECT_EQ(PhotoFormat::exposureSummary(details, "en_US"), "");
    details.iso = 100;
    EXPECT_EQ(PhotoFormat::exposureSummary(details, "en_US"), "ISO 100");
    details.exposureTime = 0.004;
    details.fNumber = 2.8;
    details.iso = 400;
    details.focalLength = 35;
    details.focalLength35 = 52;  // never in the summary
    EXPECT_EQ(PhotoFormat::exposureSummary(details, "en_US"), "1/250 s · f/2.8 · ISO 400 · 35 mm");
}
