// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/browsing/PhotoOrder.h"
#include "CorvaneTessora/browsing/SignedDurationText.h"

#include <QString>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

using namespace corvane;

TEST(PhotoOrder, KeysInMenuOrderWithRawValuesAndTitles) {
    // raws and titles are indexed in allPhotoSortKeys order, so both arrays must follow the menu
    // order.
    const char* raws[] = {"captureTime", "name", "modified", "body", "rating", "fileType"};
    const char* titles[] = {"Capture Time", "File Name", "Modification Date", "Camera Body", "Rating", "File Type"};
    for (std::size_t i = 0; i < allPhotoSortKeys.size(); ++i) {
        EXPECT_EQ(toRaw(allPhotoSortKeys[i]), raws[i]);
        EXPECT_EQ(fromRaw<PhotoSortKey>(raws[i]), allPhotoSortKeys[i]);
        EXPECT_EQ(title(allPhotoSortKeys[i]), QString::fromUtf8(titles[i]));
    }
    // Raw names are matched case-sensitively.
    EXPECT_EQ(fromRaw<PhotoSortKey>("CaptureTime"), std::nullopt);
}

TEST(PhotoOrder, JsonFormRequiresBothKeys) {
    const PhotoOrder order{PhotoSortKey::fileType, false};
    // The expected text lists "ascending" before "key", because nlohmann's default object keeps
    // its keys sorted.
    EXPECT_EQ(order.toJson().dump(), R"({"ascending":false,"key":"fileType"})");
    EXPECT_EQ(PhotoOrder::fromJson(order.toJson()), order);
    // The five rejected forms are: a missing direction, a missing key, an unknown key, a direction
    // that is not a boolean, and an array.
    for (const char* bad : {R"({"key":"name"})", R"({"ascending":true})", R"({"key":"size","ascending":true})",
                            R"({"key":"name","ascending":"yes"})", R"(["name",true])"})
        EXPECT_EQ(PhotoOrder::fromJson(platform::Json::Value::parse(bad)), std::nullopt) << bad;
    // Unknown extra fields are ignored.
    EXPECT_EQ(PhotoOrder::fromJson(platform::Json::Value::parse(R"({"key":"name","ascending":true,"extra":1})")),
              (PhotoOrder{PhotoSortKey::name, true}));
}

TEST(SignedDurationText, RoundsAndWritesTheSign) {
    struct Case {
        double seconds;
        const char* text;
    } cases[] = {
        {-0.4, "+0 s"},          {0, "+0 s"},           {0.5, "+1 s"},
        {59.5, "+1 min 00 s"},   {-42, "\u221242 s"},   {-3725, "\u22121 h 02 min 05 s"},
        {3600, "+1 h 00 min 00 s"}, {-59.4, "\u221259 s"}, {90061, "+25 h 01 min 01 s"},
    };
    for (const auto& c : cases) EXPECT_EQ(signedDurationText(c.seconds), c.text) << c.seconds;
}

TEST(SubsecondFraction, ReadsDigitsAsAFraction) {
    struct Case {
        std::optional<std::string> text;
        double fraction;
    } cases[] = {{"5", 0.5},   {"05", 0.05},     {"123", 0.123},      {"", 0},      {std::nullopt, 0},
                 {"12 ", 0},   {"\u0663", 0},    {"1a", 0},           {"-5", 0},    {"007", 0.007}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(subsecondFraction(c.text), c.fraction) << c.text.value_or("<none>");
}
