// SPDX-License-Identifier: LicenseRef-Proprietary
#include "RenameEngine/CaptureTime.h"
#include "RenameEngine/Counter.h"
#include "RenameEngine/RenameSubject.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <limits>
#include <unordered_set>

using namespace corvane;
using nlohmann::json;

namespace {

// Noon is the default hour so that a date-only call stays well inside its UTC day; seconds and
// nanoseconds are zero.
platform::TimePoint utc(int year, int month, int day, int hour = 12, int minute = 0) {
    return platform::CivilTime{year, month, day, hour, minute, 0, 0}.asUtc();
}

// Each subject has the same file name, so any difference between keys comes from the folder, the
// capture date or the metadata.
RenameSubject subjectIn(std::string folder, std::optional<platform::TimePoint> captured = std::nullopt) {
    RenameSubject subject;
    subject.name = FileName::fromFullName("IMG_0001.CR3");
    subject.folder = std::move(folder);
    subject.captureDate = captured;
    return subject;
}

// json::parse throws on malformed text, so every case handed to this helper must be valid JSON and
// fail only during decoding.
std::variant<Counter, DecodingError> decodeCounter(const char* text) {
    return RenameJson::decode<Counter>(json::parse(text), RenameJson::readCounter);
}

}  // namespace

TEST(Counter, NumberText) {
    constexpr auto lowest = std::numeric_limits<std::int64_t>::min();
    constexpr auto highest = std::numeric_limits<std::int64_t>::max();
    // Padding is a minimum digit count that goes after any sign: -5 with padding 3 gives "-005".
    // Zero, negative or int64-minimum padding adds no zeros, and padding 25 and the int64 maximum
    // both give the same 20-digit text.
    const struct {
        std::int64_t value;
        std::int64_t padding;
        std::string text;
    } cases[] = {
        {7, 3, "007"},
        {1234, 3, "1234"},
        {7, 0, "7"},
        {7, -2, "7"},
        {7, 25, "00000000000000000007"},
        {7, lowest, "7"},
        {7, highest, "00000000000000000007"},
        {-5, 3, "-005"},
        {0, 0, "0"},
        {0, 2, "00"},
        {lowest, 0, "-9223372036854775808"},
        {lowest, 20, "-09223372036854775808"},
        {highest, 0, "9223372036854775807"},
    };
    for (const auto& c : cases) {
        Counter counter;
        counter.padding = c.padding;
        // text is static and reads only the counter it is given, so a fresh counter with only
        // padding set isolates that field.
        EXPECT_EQ(Counter::text(c.value, counter), c.text) << c.value << " padding " << c.padding;
    }
}

TEST(Counter, SequenceKeys) {
    Counter counter;
    const auto newYear = subjectIn("/shoot/a", utc(2024, 1, 1, 0, 30));
    const auto mayDay = subjectIn("/shoot/b", utc(2024, 5, 5, 23, 59));
    const auto undated = subjectIn("/shoot/a");
    auto datedByMetadata = subjectIn("/shoot/c");
    datedByMetadata.metadata.insert_or_assign(MetadataKey::date, MetadataValue::date(utc(2023, 12, 31, 23)));
    auto textDate = subjectIn("/shoot/c");  // a date written as text is no capture date
    textDate.metadata.insert_or_assign(MetadataKey::date, MetadataValue::text("2023-12-31"));

    // With reset never, the key is the empty string whatever the folder, date or long-night day,
    // so all subjects share one count.
    counter.reset = CounterReset::never;
    EXPECT_EQ(Counter::key(newYear, std::nullopt, counter), "");
    EXPECT_EQ(Counter::key(undated, CalendarDay{2020, 2, 2}, counter), "");

    // Per folder, the key is the folder path as stored; a long-night day given alongside has no
    // effect.
    counter.reset = CounterReset::perFolder;
    EXPECT_EQ(Counter::key(newYear, std::nullopt, counter), "/shoot/a");
    EXPECT_EQ(Counter::key(undated, std::nullopt, counter), "/shoot/a");
    EXPECT_EQ(Counter::key(mayDay, CalendarDay{2020, 2, 2}, counter), "/shoot/b");

    // Per day, the key is year-month-day with no zero padding, so January 1 gives "2024-1-1" and
    // not "2024-01-01".
    counter.reset = CounterReset::perDay;
    EXPECT_EQ(Counter::key(newYear, std::nullopt, counter), "2024-1-1");
    EXPECT_EQ(Counter::key(mayDay, std::nullopt, counter), "2024-5-5");
    // With no capture date, the date metadata dates the subject, but only when it holds a date
    // value.
    EXPECT_EQ(Counter::key(datedByMetadata, std::nullopt, counter), "2023-12-31");
    // A long night's day stands in for the capture day, but never dates an undated file.
    EXPECT_EQ(Counter::key(newYear, CalendarDay{2023, 12, 31}, counter), "2023-12-31");
    // Subjects with no usable date share the literal key "undated".
    EXPECT_EQ(Counter::key(undated, std::nullopt, counter), "undated");
    EXPECT_EQ(Counter::key(undated, CalendarDay{2024, 1, 1}, counter), "undated");
    EXPECT_EQ(Counter::key(textDate, std::nullopt, counter), "undated");
}

TEST(Counter, CaptureDaysDoNotFollowTheComputerZone) {
    Counter counter;
    counter.reset = CounterReset::perDay;
    const auto late = subjectIn("/s", utc(2024, 5, 1, 23, 30));
    ::setenv("TZ", "Asia/Tokyo", 1);
    ::tzset();
    // 23:30 UTC on May 1 is already May 2 in Tokyo, so "2024-5-1" shows that the day comes from
    // the capture calendar and not from the process zone.
    EXPECT_EQ(Counter::key(late, std::nullopt, counter), "2024-5-1");
    ::unsetenv("TZ");
    ::tzset();
}

TEST(Counter, ValuesAndOverflow) {
    constexpr auto highest = std::numeric_limits<std::int64_t>::max();
    constexpr auto lowest = std::numeric_limits<std::int64_t>::min();
    Counter counter;
    counter.start = 10;
    counter.step = -5;
    std::vector<std::int64_t> values;
    // valueAt(start, count) is start + step × count: 10 + (-5 × 4) gives the last value, -10.
    for (std::int64_t count = 0; count < 5; ++count) values.push_back(*counter.valueAt(counter.start, count));
    EXPECT_EQ(values, (std::vector<std::int64_t>{10, 5, 0, -5, -10}));

    counter.step = 0;
    // A zero step leaves every position at start, however large the count.
    EXPECT_EQ(counter.valueAt(counter.start, 1'000'000), 10);

    counter.step = 1;
    EXPECT_EQ(counter.valueAt(highest - 1, 1), highest);
    // highest + 1 cannot be represented, so valueAt returns nullopt instead of wrapping.
    EXPECT_EQ(counter.valueAt(highest, 1), std::nullopt);  // the addition overflows
    counter.step = highest;
    // Even from a start of 0, highest × 2 is out of range, so the product is checked before the
    // addition.
    EXPECT_EQ(counter.valueAt(0, 2), std::nullopt);  // the multiplication overflows
    counter.step = -1;
    // The overflow check also covers the negative end: lowest - 1 fails, but (lowest + 1) - 1 is
    // exactly lowest.
    EXPECT_EQ(counter.valueAt(lowest, 1), std::nullopt);
    EXPECT_EQ(counter.valueAt(lowest + 1, 1), lowest);
}

TEST(Counter, TallyCountsEachKeyApart) {
    CounterTally tally;
    // A key that was never advanced counts 0, and the empty key used by reset never is tallied
    // like any other key.
    EXPECT_EQ(tally.count("2024-5-1"), 0);
    tally.advance("2024-5-1");
    tally.advance("2024-5-1");
    tally.advance("");
    EXPECT_EQ(tally.count("2024-5-1"), 2);
    EXPECT_EQ(tally.count(""), 1);
    EXPECT_EQ(tally.count("2024-5-2"), 0);
}

TEST(Counter, EqualityAndHashCoverEveryField) {
    // The aggregate order is start, step, padding, reset, position, continues; each variant below
    // changes exactly one of them.
    const Counter base{1, 1, 3, CounterReset::perDay, InsertPosition::end(), false};
    std::vector<Counter> variants(6, base);
    variants[0].start = 2;
    variants[1].step = 2;
    variants[2].padding = 4;
    variants[3].reset = CounterReset::perFolder;
    variants[4].position = InsertPosition::index(0);
    variants[5].continues = true;
    std::unordered_set<Counter> set{base};
    for (const auto& variant : variants) {
        EXPECT_NE(variant, base);
        set.insert(variant);
    }
    // Seven entries means that base and all six variants are pairwise unequal, so equality covers
    // each of the six fields.
    EXPECT_EQ(set.size(), 7u);
    EXPECT_EQ(base.hash(), (Counter{1, 1, 3, CounterReset::perDay, InsertPosition::end(), false}).hash());
}

TEST(CounterReset, RawValues) {
    EXPECT_EQ(toRaw(CounterReset::never), "never");
    EXPECT_EQ(toRaw(CounterReset::perFolder), "perFolder");
    EXPECT_EQ(toRaw(CounterReset::perDay), "perDay");
    EXPECT_EQ(fromRaw<CounterReset>("perDay"), CounterReset::perDay);
    // Raw names match only with their exact case; "perday" and the empty string are rejected.
    EXPECT_EQ(fromRaw<CounterReset>("perday"), std::nullopt);
    EXPECT_EQ(fromRaw<CounterReset>(""), std::nullopt);
}

TEST(CounterJson, WrittenFormAndRoundTrip) {
    const Counter counter{-3, 2, 4, CounterReset::perFolder, InsertPosition::after({"_", true, Occurrence::last}), true};
    // Enum cases with data become an object whose single key names the case, and an unlabelled
    // payload goes under "_0"; a case without data, such as end, is written as an empty object.
    EXPECT_EQ(RenameJson::encode(counter),
              json::parse(R"({"start":-3,"step":2,"padding":4,"reset":"perFolder",
                  "position":{"after":{"_0":{"text":"_","caseSensitive":true,"occurrence":"last"}}},"continues":true})"));
    const auto decoded = RenameJson::decode<Counter>(RenameJson::encode(counter), RenameJson::readCounter);
    ASSERT_TRUE(std::holds_alternative<Counter>(decoded));
    EXPECT_EQ(std::get<Counter>(decoded), counter);
    EXPECT_EQ(RenameJson::encode(CounterReset::perDay), json("perDay"));
}

TEST(CounterJson, ContinuesMayBeAbsentAndIsAlwaysWritten) {
    // Reading accepts a document with no "continues" member, which then counts as false, and skips
    // unknown members such as "extra".
    const auto decoded = decodeCounter(R"({"start":1,"step":1,"padding":3,"reset":"never","position":{"end":{}},"extra":[]})");
    ASSERT_TRUE(std::holds_alternative<Counter>(decoded));
    const auto& counter = std::get<Counter>(decoded);
    EXPECT_EQ(counter, (Counter{1, 1, 3, CounterReset::never, InsertPosition::end(), false}));
    // "continues" is written even when it is false, so encoding never leaves out that member.
    EXPECT_EQ(RenameJson::encode(counter).at("continues"), json(false));
}

TEST(CounterJson, ReadingFailures) {
    using K = DecodingError::Kind;
    // A missing required member is keyNotFound at the level of the object that lacks it. An
    // unknown enum string or a non-integral number is dataCorrupted at that member, and a value of
    // the wrong JSON type is typeMismatch.
    const struct {
        const char* text;
        K kind;
        std::vector<std::string> path;
    } cases[] = {
        {R"({"step":1,"padding":3,"reset":"never","position":{"end":{}}})", K::keyNotFound, {}},
        {R"({"start":1,"step":1,"padding":3,"position":{"end":{}}})", K::keyNotFound, {}},
        {R"({"start":1,"step":1,"padding":3,"reset":"never"})", K::keyNotFound, {}},
        {R"({"start":1,"step":1,"padding":3,"reset":"PerDay","position":{"end":{}}})", K::dataCorrupted, {"reset"}},
        {R"({"start":1,"step":1,"padding":3,"reset":"perday","position":{"end":{}}})", K::dataCorrupted, {"reset"}},
        {R"({"start":1,"step":1,"padding":3,"reset":3,"position":{"end":{}}})", K::typeMismatch, {"reset"}},
        {R"({"start":1.5,"step":1,"padding":3,"reset":"never","position":{"end":{}}})", K::dataCorrupted, {"start"}},
        {R"({"start":1,"step":1,"padding":3,"reset":"never","position":{"end":{},"start":{}}})", K::typeMismatch, {"position"}},
        {R"({"start":1,"step":1,"padding":3,"reset":"never","position":{"index":{}}})", K::keyNotFound, {"position", "index"}},
        {R"({"start":1,"step":1,"padding":3,"reset":"never","position":{"end":{}},"continues":"yes"})", K::typeMismatch, {"continues"}},
        {R"([1,2])", K::typeMismatch, {}},
    };
    for (const auto& c : cases) {
        const auto decoded = decodeCounter(c.text);
        ASSERT_TRUE(std::holds_alternative<DecodingError>(decoded)) << c.text;
        EXPECT_EQ(std::get<DecodingError>(decoded).kind, c.kind) << c.text;
        // The coding path lists the member names from the top object down to the one that failed,
        // such as position then index when the "_0" payload of index is absent.
        EXPECT_EQ(std::get<DecodingError>(decoded).codingPath, c.path) << c.text;
    }
}
