// SPDX-License-Identifier: LicenseRef-Proprietary
#include "RenameEngine/LongNight.h"

#include "RenameEngine/CaptureTime.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <unordered_set>

using namespace corvane;
using nlohmann::json;

namespace {

using Days = std::vector<std::optional<CalendarDay>>;

// The nanosecond field is left at its default, so each instant falls on a whole second.
platform::TimePoint utc(int year, int month, int day, int hour, int minute = 0, int second = 0) {
    return platform::CivilTime{year, month, day, hour, minute, second}.asUtc();
}

// The name is built from its parts because the day rules look only at the dates.
RenameSubject dated(std::optional<platform::TimePoint> time) {
    RenameSubject subject;
    subject.name = FileName("IMG", "CR3");
    subject.captureDate = time;
    return subject;
}

RenameSubject undated() { return dated(std::nullopt); }

}  // namespace

// The five values differ by case or by number; only the diagonal of the equality matrix may be
// true.
TEST(LongNight, ValuesCompareAndHashByCaseAndNumber) {
    const std::vector<LongNight> distinct = {LongNight::off(), LongNight::sessions(3), LongNight::sessions(4),
                                             LongNight::fixedHour(3), LongNight::fixedHour(5)};
    std::unordered_set<std::size_t> hashes;
    for (std::size_t i = 0; i < distinct.size(); ++i) {
        for (std::size_t j = 0; j < distinct.size(); ++j) EXPECT_EQ(distinct[i] == distinct[j], i == j) << i << " " << j;
        hashes.insert(std::hash<LongNight>()(distinct[i]));
    }
    // Sessions and a fixed hour with the same number are told apart by their case.
    EXPECT_EQ(hashes.size(), distinct.size());
    EXPECT_EQ(LongNight::defaultPauseHours, 3);
    EXPECT_EQ(LongNight::defaultFixedHour, 5);
}

TEST(LongNight, JsonFormsRoundTrip) {
    // Sessions carries a labelled pauseHours member and fixedHour an unlabelled "_0" member; a
    // negative pause is written and read back unchanged.
    const std::vector<std::pair<LongNight, const char*>> cases = {
        {LongNight::off(), R"({"off":{}})"},
        {LongNight::sessions(-4), R"({"sessions":{"pauseHours":-4}})"},
        {LongNight::fixedHour(5), R"({"fixedHour":{"_0":5}})"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(RenameJson::encode(value), json::parse(text)) << text;
        const auto read = RenameJson::decode<LongNight>(json::parse(text), RenameJson::readLongNight);
        ASSERT_TRUE(std::holds_alternative<LongNight>(read)) << text;
        EXPECT_EQ(std::get<LongNight>(read), value) << text;
    }
    // Members that name no case are ignored.
    const auto extra = RenameJson::decode<LongNight>(json::parse(R"({"fixedHour":{"_0":2,"x":1},"note":"y"})"),
                                                     RenameJson::readLongNight);
    ASSERT_TRUE(std::holds_alternative<LongNight>(extra));
    EXPECT_EQ(std::get<LongNight>(extra), LongNight::fixedHour(2));
}

TEST(LongNight, ReadingFailures) {
    struct Case {
        const char* text;
        DecodingError::Kind kind;
        std::vector<std::string> path;
        const char* description;  // checked when not null
    };
    // Exactly one member must name a known case: two cases, none or a misspelled "Off" all fail
    // with the same typeMismatch at the top. Errors inside a case add its name to the path, and a
    // null payload is valueNotFound rather than typeMismatch.
    const std::vector<Case> cases = {
        {R"({"sessions":{}})", DecodingError::Kind::keyNotFound, {"sessions"}, "No value associated with key \"pauseHours\"."},
        {R"({"fixedHour":{}})", DecodingError::Kind::keyNotFound, {"fixedHour"}, nullptr},
        {R"({"off":{},"fixedHour":{"_0":5}})", DecodingError::Kind::typeMismatch, {}, "Invalid number of keys found, expected one."},
        {R"({})", DecodingError::Kind::typeMismatch, {}, "Invalid number of keys found, expected one."},
        {R"({"Off":{}})", DecodingError::Kind::typeMismatch, {}, "Invalid number of keys found, expected one."},
        {R"({"sessions":{"pauseHours":"3"}})", DecodingError::Kind::typeMismatch, {"sessions", "pauseHours"}, nullptr},
        {R"({"fixedHour":{"_0":2.5}})", DecodingError::Kind::dataCorrupted, {"fixedHour", "_0"}, nullptr},
        {R"({"fixedHour":{"_0":null}})", DecodingError::Kind::valueNotFound, {"fixedHour", "_0"}, nullptr},
        {R"({"off":true})", DecodingError::Kind::typeMismatch, {"off"}, nullptr},
        {R"([])", DecodingError::Kind::typeMismatch, {}, nullptr},
    };
    for (const auto& c : cases) {
        const auto read = RenameJson::decode<LongNight>(json::parse(c.text), RenameJson::readLongNight);
        ASSERT_TRUE(std::holds_alternative<DecodingError>(read)) << c.text;
        const auto& error = std::get<DecodingError>(read);
        EXPECT_EQ(error.kind, c.kind) << c.text;
        EXPECT_EQ(error.codingPath, c.path) << c.text;
        if (c.description) {
            EXPECT_EQ(error.description, c.description) << c.text;
        }
    }
}

TEST(LongNight, OffGivesNoDays) {
    // Off gives one empty day per subject, dated or not, so the result always lines up with the
    // input.
    EXPECT_EQ(LongNight::days({dated(utc(2024, 5, 2, 3)), undated()}, LongNight::off()), Days(2));
    // An empty input gives an empty result, whatever the setting.
    EXPECT_TRUE(LongNight::days({}, LongNight::sessions(3)).empty());
}

TEST(LongNight, FixedHour) {
    struct Case {
        std::int64_t hour;
        platform::TimePoint time;
        CalendarDay day;
    };
    // A photo taken before the given hour belongs to the day before: 03:12 on May 2 with hour 5 is
    // May 1, while 05:00 exactly stays on May 2. Stepping back crosses month, leap-day and year
    // ends. An hour of 0 or less moves no photo and 24 or more moves every one, the int64 extremes
    // included.
    const std::vector<Case> cases = {
        {5, utc(2024, 5, 2, 3, 12), {2024, 5, 1}},
        {5, utc(2024, 5, 2, 5, 0), {2024, 5, 2}},
        {5, utc(2024, 5, 2, 4, 59, 59), {2024, 5, 1}},
        {5, utc(2024, 3, 1, 1, 0), {2024, 2, 29}},  // leap day
        {5, utc(2023, 3, 1, 1, 0), {2023, 2, 28}},
        {5, utc(2024, 1, 1, 0, 30), {2023, 12, 31}},  // across the year
        {0, utc(2024, 5, 2, 0, 0), {2024, 5, 2}},     // 0 or less moves no photo
        {-3, utc(2024, 5, 2, 0, 0), {2024, 5, 2}},
        {24, utc(2024, 5, 2, 23, 59), {2024, 5, 1}},  // 24 or more moves every photo
        {INT64_MAX, utc(2024, 5, 2, 12, 0), {2024, 5, 1}},
        {INT64_MIN, utc(2024, 5, 2, 0, 0), {2024, 5, 2}},
        {5, utc(1969, 12, 31, 2, 0), {1969, 12, 30}},  // before 1970
    };
    for (const auto& c : cases) {
        const auto days = LongNight::days({dated(c.time)}, LongNight::fixedHour(c.hour));
        ASSERT_EQ(days.size(), 1u);
        EXPECT_EQ(days[0], c.day) << c.hour << " " << platform::Iso8601::format(c.time);
    }
}

TEST(LongNight, FixedHourAtTheStartOfTimeKeepsTheDay) {
    const auto earliest = platform::TimePoint::min();
    // Stepping back a day from the earliest time point is out of range, so the photo keeps its own
    // calendar day.
    const auto days = LongNight::days({dated(earliest)}, LongNight::fixedHour(24));
    const auto fields = CaptureTime::calendar().components(earliest);
    EXPECT_EQ(days[0], (CalendarDay{fields.year, fields.month, fields.day}));
}

TEST(LongNight, Sessions) {
    struct Case {
        const char* what;
        std::int64_t pauseHours;
        std::vector<RenameSubject> subjects;
        Days days;
    };
    const CalendarDay may1{2024, 5, 1};
    const CalendarDay may2{2024, 5, 2};
    // Photos are taken in time order, and a gap of at most pauseHours since the previous photo
    // keeps the session, whose day is that of its first photo. In the first case the gaps are
    // 2:30, 2:20 and 2:50, all within 3 hours, so all four are May 1; the 3:20 gap before 08:00
    // opens a session on May 2. The result stays in input order.
    const std::vector<Case> cases = {
        {"a night past midnight is one session; a photo after a long pause opens the next",
         3,
         {dated(utc(2024, 5, 1, 21, 0)), dated(utc(2024, 5, 1, 23, 30)), dated(utc(2024, 5, 2, 1, 50)),
          dated(utc(2024, 5, 2, 4, 40)), dated(utc(2024, 5, 2, 8, 0))},
         {may1, may1, may1, may1, may2}},
        {"subjects out of time order",
         3,
         {dated(utc(2024, 5, 2, 1, 50)), dated(utc(2024, 5, 1, 21, 0)), dated(utc(2024, 5, 1, 23, 30))},
         {may1, may1, may1}},
        {"a pause of exactly the allowed hours continues the session",
         3,
         {dated(utc(2024, 5, 1, 22, 0)), dated(utc(2024, 5, 2, 1, 0))},
         {may1, may1}},
        {"a second past the allowed pause opens a new session",
         3,
         {dated(utc(2024, 5, 1, 22, 0)), dated(utc(2024, 5, 2, 1, 0, 1))},
         {may1, may2}},
        {"pause 0: each photo its own day",
         0,
         {dated(utc(2024, 5, 1, 23, 59)), dated(utc(2024, 5, 2, 0, 0)), dated(utc(2024, 5, 2, 0, 0))},
         {may1, may2, may2}},
        {"negative pause: each photo its own day",
         -4,
         {dated(utc(2024, 5, 1, 23, 59)), dated(utc(2024, 5, 2, 0, 1))},
         {may1, may2}},
        {"an undated subject gets no day and does not break the session",
         3,
         {dated(utc(2024, 5, 1, 22, 0)), undated(), dated(utc(2024, 5, 2, 0, 30))},
         {may1, std::nullopt, may1}},
        {"the pause counts from the previous photo, so a session runs for many hours",
         1,
         {dated(utc(2024, 5, 1, 20, 0)), dated(utc(2024, 5, 1, 21, 0)), dated(utc(2024, 5, 1, 22, 0)),
          dated(utc(2024, 5, 1, 23, 0)), dated(utc(2024, 5, 2, 0, 0)), dated(utc(2024, 5, 2, 1, 0))},
         {may1, may1, may1, may1, may1, may1}},
        {"a huge pause joins everything without overflowing",
         INT64_MAX,
         {dated(utc(1700, 1, 1, 0, 0)), dated(utc(2200, 1, 1, 0, 0))},
         {CalendarDay{1700, 1, 1}, CalendarDay{1700, 1, 1}}},
    };
    // Each case message names the rule that its expected days show.
    for (const auto& c : cases) EXPECT_EQ(LongNight::days(c.subjects, LongNight::sessions(c.pauseHours)), c.days) << c.what;
}

TEST(LongNight, UsesTheDateMetadataWhenThereIsNoCaptureDate) {
    RenameSubject byMetadata = undated();
    byMetadata.metadata.emplace(MetadataKey::date, MetadataValue::date(utc(2024, 5, 2, 2, 0)));
    RenameSubject textDate = undated();
    textDate.metadata.emplace(MetadataKey::date, MetadataValue::text("2024-05-02"));
    // Date metadata dates an undated subject: 02:00 on May 2 before hour 5 becomes May 1. A text
    // date gives no day.
    EXPECT_EQ(LongNight::days({byMetadata, textDate}, LongNight::fixedHour(5)), (Days{CalendarDay{2024, 5, 1}, std::nullopt}));
    // The metadata date also joins a session: 02:00 is three hours after 23:00, so it takes May 1,
    // the day that session started.
    EXPECT_EQ(LongNight::days({dated(utc(2024, 5, 1, 23, 0)), byMetadata, textDate}, LongNight::sessions(3)),
              (Days{CalendarDay{2024, 5, 1}, CalendarDay{2024, 5, 1}, std::nullopt}));
}
