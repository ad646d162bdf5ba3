// SPDX-License-Identifier: LicenseRef-Proprietary
#include "photo-info/CaptureTime.h"
#include "platform/TimeZone.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace corvane;

TEST(CaptureTime, GivesWhatTheFullReadingGivesForEverySampleItCanRead) {
    // Every TIFF-based RAW and JPEG among the camera samples: the quick reading finds the same
    // capture date, sub-seconds, make and model as the full one; other kinds (CR3, HEIF, RAF) it
    // leaves to the full reading.
    const std::string samples = std::string(CORVANE_SAMPLES_DIR);
    if (!std::filesystem::is_directory(samples)) GTEST_SKIP() << "the camera samples are not installed at " << samples;
    const auto zone = platform::TimeZone::named("Europe/Rome");
    ASSERT_TRUE(zone);
    int compared = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(samples)) {
        if (!entry.is_regular_file()) continue;
        const std::string path = entry.path().string();
        const auto quick = CaptureTime::read(path, *zone);
        if (!quick) continue;
        const auto full = PhotoDetails::read(path, *zone);
        ASSERT_TRUE(full) << path;
        EXPECT_EQ(quick->captureDate, full->captureDate) << path;
        EXPECT_EQ(quick->subseconds, full->subseconds) << path;
        EXPECT_EQ(quick->make, full->make) << path;
        EXPECT_EQ(quick->model, full->model) << path;
        ++compared;
    }
    EXPECT_GE(compared, 5);
}

TEST(CaptureTime, HeadsWithoutADateGiveNothing) {
    const auto zone = platform::TimeZone::named("UTC");
    ASSERT_TRUE(zone);
    for (const std::string head : {std::string(), std::string("not a photo at all"), std::string("II*\0\x08\0\0\0\0\0", 10),
                                   std::string("MM\0*\xFF\xFF\xFF\xF0", 8), std::string("\xFF\xD8\xFF\xD9", 4)})
        EXPECT_FALSE(CaptureTime::parse(head, *zone)) << head.size();
}
