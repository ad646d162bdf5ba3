// SPDX-License-Identifier: LicenseRef-Proprietary
#include "platform/Paths.h"
#include "platform/Time.h"

#include <gtest/gtest.h>

using namespace corvane::platform;

TEST(Paths, StandardizeFoldsDotsAndSlashes) {
    // Each pair is an input and its expected output. "." and doubled slashes vanish, ".." removes
    // the component before it and a trailing slash goes. ".." at the root stays at the root, and
    // non-ASCII names pass through unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"/a/b/c.jpg", "/a/b/c.jpg"},  {"/a/./b//c.jpg", "/a/b/c.jpg"}, {"/a/b/../c.jpg", "/a/c.jpg"},
        {"/a/b/", "/a/b"},             {"/", "/"},                      {"/..", "/"},
        {"/Città/Foto 1.NEF", "/Città/Foto 1.NEF"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(Paths::standardize(in), out) << in;
}

TEST(Paths, IsUnderNeedsAWholeComponent) {
    // A path counts as under itself. "/a/bc" is not under "/a/b" because the match must end at a
    // component boundary, while every absolute path is under "/".
    EXPECT_TRUE(Paths::isUnder("/a/b", "/a/b"));
    EXPECT_TRUE(Paths::isUnder("/a/b/c.jpg", "/a/b"));
    EXPECT_FALSE(Paths::isUnder("/a/bc/d.jpg", "/a/b"));
    EXPECT_TRUE(Paths::isUnder("/a", "/"));
}

TEST(Paths, NameParts) {
    EXPECT_EQ(Paths::parent("/a/b/c.jpg"), "/a/b");
    // The parent of a file at the root is "/", not an empty string.
    EXPECT_EQ(Paths::parent("/c.jpg"), "/");
    EXPECT_EQ(Paths::fileName("/a/b/c.jpg"), "c.jpg");
    EXPECT_EQ(Paths::extension("/a/IMG_1.CR3"), "CR3");
    // A leading dot marks a hidden name, not an extension. baseName strips only the last
    // extension.
    EXPECT_EQ(Paths::extension("/a/.hidden"), "");
    EXPECT_EQ(Paths::baseName("/a/x.tar.gz"), "x.tar");
    // join does not double the slash when the first part already ends in one.
    EXPECT_EQ(Paths::join("/a/", "b"), "/a/b");
}

TEST(Iso8601, FormatsWholeSecondsInUtc) {
    // Fractions of a second are dropped, not rounded, so 999 ms more gives the same text.
    EXPECT_EQ(Iso8601::format(TimePoint(std::chrono::seconds(1714558830))), "2024-05-01T10:20:30Z");
    EXPECT_EQ(Iso8601::format(TimePoint(std::chrono::milliseconds(1714558830999))), "2024-05-01T10:20:30Z");
    // Half a second before the epoch floors to the previous whole second.
    EXPECT_EQ(Iso8601::format(TimePoint(std::chrono::milliseconds(-500))), "1969-12-31T23:59:59Z");
}

TEST(Iso8601, ParsesOnlyTheInternetForm) {
    EXPECT_EQ(Iso8601::parse("2024-05-01T10:20:30Z"), TimePoint(std::chrono::seconds(1714558830)));
    // The offset is subtracted, so 12:20:30 at +02:00 is the same instant as 10:20:30Z.
    EXPECT_EQ(Iso8601::parse("2024-05-01T12:20:30+02:00"), TimePoint(std::chrono::seconds(1714558830)));
    EXPECT_EQ(Iso8601::parse("2024-02-29T00:00:00Z"), TimePoint(std::chrono::seconds(1709164800)));
    // These are rejected: fractional seconds, a space instead of T, a missing zone, a leap day in
    // a common year, month 13, years outside the accepted range, trailing text, empty input and
    // plain words.
    for (const char* bad : {"2024-05-01T10:20:30.5Z", "2024-05-01 10:20:30Z", "2024-05-01T10:20:30", "2023-02-29T00:00:00Z",
                            "2024-13-01T00:00:00Z", "1012-05-01T10:20:30Z", "9999-01-01T00:00:00Z", "2024-05-01T10:20:30Zx", "", "yesterday"})
        EXPECT_FALSE(Iso8601::parse(bad)) << bad;
}

TEST(Time, FloorSecondsRoundsTowardThePast) {
    EXPECT_EQ(floorSeconds(TimePoint(std::chrono::milliseconds(1000900))), 1000);
    // The floor goes toward the past, not toward zero: -500 ms gives -1, where plain integer
    // division would give 0.
    EXPECT_EQ(floorSeconds(TimePoint(std::chrono::milliseconds(-500))), -1);
}
