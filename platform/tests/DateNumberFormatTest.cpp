// SPDX-License-Identifier: LicenseRef-Proprietary
#include "platform/DateFormat.h"
#include "platform/NumberFormat.h"
#include "platform/TimeZone.h"

#include <gtest/gtest.h>

using namespace corvane::platform;

namespace {

// Spaces ICU puts around times and units vary by version (U+202F, U+00A0): compare without them.
std::string plain(std::string text) {
    // Each space is copied into a std::string. Every pass replaces one occurrence and searches
    // again from the start, until none is left.
    for (const std::string space : {"\u202f", "\u00a0"})
        for (auto at = text.find(space); at != std::string::npos; at = text.find(space)) text.replace(at, space.size(), " ");
    return text;
}

}  // namespace

// 12:04:05 UTC is 13:04:05 in Rome in December (UTC+1). The fixed zone takes its offset in
// seconds, so -5 * 3600 gives 07:04.
TEST(DateFormat, WritesTheAbbreviatedDateAndTimeOfTheLocaleInTheZone) {
    const TimePoint noonUtc = *Iso8601::parse("2026-12-14T12:04:05Z");
    const TimeZone rome = *TimeZone::named("Europe/Rome");
    EXPECT_EQ(plain(DateFormat::dateTime(noonUtc, rome, "en_US", DateFormat::TimeStyle::seconds)), "Dec 14, 2026, 1:04:05 PM");
    EXPECT_EQ(plain(DateFormat::dateTime(noonUtc, rome, "en_US", DateFormat::TimeStyle::minutes)), "Dec 14, 2026, 1:04 PM");
    EXPECT_EQ(plain(DateFormat::dateTime(noonUtc, rome, "it_IT", DateFormat::TimeStyle::seconds)), "14 dic 2026, 13:04:05");
    EXPECT_EQ(plain(DateFormat::dateTime(noonUtc, TimeZone::fixed(-5 * 3600), "it_IT", DateFormat::TimeStyle::minutes)),
              "14 dic 2026, 07:04");
}

// The instant is 23:30:05.1279 UTC. In Rome in May (UTC+2) that is 01:30 the next day, hence
// "2024-05-02" and "T01". LANG is set to Italian, yet "Wed" and "May" stay English.
TEST(DateFormat, PatternsWriteTheSameTextInEveryLocale) {
    const TimePoint time = *Iso8601::parse("2024-05-01T23:30:05Z") + std::chrono::microseconds(127'900);
    const TimeZone rome = *TimeZone::named("Europe/Rome");
    const struct {
        const char* pattern;
        const TimeZone* zone;
        const char* text;
    } cases[] = {
        {"yyyy-MM-dd", nullptr, "2024-05-01"},
        {"yyyy-MM-dd", &rome, "2024-05-02"},
        {"HHmmssSS", nullptr, "23300512"},  // fractions truncate
        {"HHmmssSSS", nullptr, "233005127"},
        {"EEE d MMM yy", nullptr, "Wed 1 May 24"},
        {"'T'HH", &rome, "T01"},
        {"", nullptr, ""},
        {"'unclosed", nullptr, "unclosed"},
        {"yyyy Photo", nullptr, "2024 "},  // an unknown field letter ends the text
    };
    ::setenv("LANG", "it_IT.UTF-8", 1);
    for (const auto& c : cases) {
        // A case with no zone is formatted in UTC.
        const DateFormat::PatternFormatter formatter(c.pattern, c.zone ? *c.zone : TimeZone::utc());
        EXPECT_EQ(formatter.format(time), c.text) << c.pattern;
    }
    ::unsetenv("LANG");
}

// grouped writes whole numbers: 1234.5 becomes "1,234" and 1235.5 becomes "1.236", so ties go to
// the even neighbour. -12.4 becomes "-12".
TEST(NumberFormat, GroupsPercentsAndSeparatorsFollowTheLocale) {
    EXPECT_EQ(NumberFormat::grouped(1234.5, "en_US"), "1,234");
    EXPECT_EQ(NumberFormat::grouped(1235.5, "it_IT"), "1.236");
    EXPECT_EQ(NumberFormat::grouped(-12.4, "en_US"), "-12");
    // 0.0034 is 0.34%, written with one fraction digit as 0.3%. A value of 1 is 100.0%, so the
    // fraction digits stay even when they are zero.
    EXPECT_EQ(plain(NumberFormat::percent(0.0034, 1, "en_US")), "0.3%");
    EXPECT_EQ(plain(NumberFormat::percent(0.0034, 1, "it_IT")), "0,3%");
    EXPECT_EQ(plain(NumberFormat::percent(1, 1, "en_US")), "100.0%");
    EXPECT_EQ(NumberFormat::decimalSeparator("en_US"), ".");
    EXPECT_EQ(NumberFormat::decimalSeparator("it_IT"), ",");
    // An empty locale falls back to ".".
    EXPECT_EQ(NumberFormat::decimalSeparator(""), ".");
}
