// SPDX-License-Identifier: LicenseRef-Proprietary
#include "platform/Files.h"
#include "platform/Json.h"
#include "platform/JsonLines.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <random>
#include <nlohmann/json.hpp>

using namespace corvane::platform;
using corvane::testing::TempDir;

// The first expectation shows what compact does by default: it sorts keys at every depth, writes
// each forward slash as \/, escapes quotes and leaves non-ASCII letters as UTF-8. Passing false as
// the second argument keeps the slashes plain and changes nothing else.
TEST(Json, CompactSortsKeysEscapesSlashesAndKeepsUtf8) {
    const nlohmann::json value = {{"path", "/Foto/Città \"1\""}, {"a", {{"z", 1}, {"b", true}}}, {"n", nullptr}};
    EXPECT_EQ(Json::compact(value), R"({"a":{"b":true,"z":1},"n":null,"path":"\/Foto\/Città \"1\""})");
    EXPECT_EQ(Json::compact(value, false), R"({"a":{"b":true,"z":1},"n":null,"path":"/Foto/Città \"1\""})");
}

// The byte 0xFF never appears in valid UTF-8, so compact meets a bad sequence here. The test asks
// only that it not throw; the text that replaces the bad byte is left unchecked.
TEST(Json, InvalidUtf8IsReplacedNotThrown) {
    const nlohmann::json value = {{"k", std::string("a\xff" "b")}};
    EXPECT_NO_THROW(Json::compact(value));
}

TEST(Json, PrettyAndParseRoundTrip) {
    // An empty object sits beside the nested one, so the round trip shows that both survive pretty
    // printing and parsing as equal values.
    const nlohmann::json value = {{"tags", {{"SN1", "A"}}}, {"clockOffsets", nlohmann::json::object()}, {"list", {1, 2}}};
    nlohmann::json back;
    ASSERT_TRUE(Json::parse(Json::pretty(value), back));
    EXPECT_EQ(back, value);
    // pretty puts a space on each side of the colon and indents by two spaces, so any change to
    // the layout breaks these literal strings.
    EXPECT_NE(Json::pretty(value).find("\"tags\" : {"), std::string::npos);
    // A truncated document makes parse return false instead of throwing.
    EXPECT_FALSE(Json::parse("{\"a\":", back));
    const nlohmann::json path = {{"p", "a/b"}};
    // Like compact, pretty escapes slashes unless its second argument is false.
    EXPECT_EQ(Json::pretty(path), "{\n  \"p\" : \"a\\/b\"\n}");
    EXPECT_EQ(Json::pretty(path, false), "{\n  \"p\" : \"a/b\"\n}");
}

// split cuts on line feeds and drops every empty piece, so the three blank runs in the input leave
// just a, b and c.
TEST(JsonLines, SplitDropsEmptyPieces) {
    const auto lines = JsonLines::split("a\n\nb\n\n\nc");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2], "c");
}

// Lines come through a small buffer whatever their place in it: across reads, without a final line
// feed, blank ones dropped; a line that cannot fit the buffer is skipped whole, not cut in two.
TEST(JsonLines, ForEachLineStreamsThroughABoundedBuffer) {
    TempDir dir;
    // With its line feed, the alphabet line needs 20 bytes, more than an 8- or 9-byte buffer
    // holds. "1234567" plus its line feed just fills 8 bytes, and the last line "tu" has no line
    // feed.
    const std::string file = dir.write("lines.jsonl", "ab\n\ncdefg\nhijklmnopqrstuvwxyz\nrs\n\n1234567\ntu");
    // The 8- and 9-byte buffers move every cut to a different place in the lines. Only the 1 MiB
    // buffer holds the long line, so only there does it come through.
    for (const std::size_t buffer : {std::size_t{8}, std::size_t{9}, std::size_t{1} << 20}) {
        std::vector<std::string> lines;
        ASSERT_TRUE(JsonLines::forEachLine(file, [&](std::string_view line) { lines.emplace_back(line); }, buffer));
        // The threshold of 20 is the long line's length with its line feed.
        const std::vector<std::string> expected =
            buffer < 20 ? std::vector<std::string>{"ab", "cdefg", "rs", "1234567", "tu"}
                        : std::vector<std::string>{"ab", "cdefg", "hijklmnopqrstuvwxyz", "rs", "1234567", "tu"};
        EXPECT_EQ(lines, expected) << buffer;
    }
    // A file that cannot be opened makes forEachLine return false without calling the callback;
    // FAIL would fire if it did.
    EXPECT_FALSE(JsonLines::forEachLine(dir.path() + "/absent.jsonl", [](std::string_view) { FAIL(); }));
}

// Read side by side, the ranges give every line once and in order, whatever the cut: lines of every
// length, blank lines, a line too long for the buffer and a last line without its line feed.
TEST(JsonLines, LineRangesGiveEveryLineOnce) {
    TempDir dir;
    // The fixed seed gives the same file on every run, so a failure can be reproduced.
    std::mt19937 random(7);
    std::string bytes;
    for (int i = 0; i < 400; ++i) {
        const int length = i % 97 == 5 ? 300 : static_cast<int>(random() % 40);
        bytes += std::string(static_cast<std::size_t>(length), static_cast<char>('a' + i % 26));
        bytes += '\n';
    }
    bytes += "last";
    const std::string file = dir.write("lines.jsonl", bytes);
    std::vector<std::string> whole;
    ASSERT_TRUE(JsonLines::forEachLine(file, [&](std::string_view line) { whole.emplace_back(line); }, 128));
    // The part counts run from one to far more than there are lines, so a request larger than the
    // line count must still return no more ranges than asked.
    for (const std::size_t parts : {1, 2, 3, 7, 50, 10000}) {
        // With the third argument at 1 this small file is still cut. The call with the default
        // third argument at the end of this test returns a single range instead.
        const auto ranges = JsonLines::lineRanges(file, parts, 1);
        ASSERT_FALSE(ranges.empty());
        EXPECT_LE(ranges.size(), parts);
        EXPECT_EQ(ranges.front().begin, 0u);
        EXPECT_EQ(ranges.back().end, bytes.size());
        std::vector<std::string> pieced;
        for (std::size_t k = 0; k < ranges.size(); ++k) {
            if (k > 0) {
                // Each range starts exactly where the previous one ends and just after a line
                // feed. That is why reading them in turn with forEachLineIn gives the same lines
                // as one pass over the file.
                EXPECT_EQ(ranges[k].begin, ranges[k - 1].end);
                EXPECT_EQ(bytes[ranges[k].begin - 1], '\n') << "a range begins inside a line";
            }
            ASSERT_TRUE(JsonLines::forEachLineIn(file, ranges[k], [&](std::string_view line) { pieced.emplace_back(line); }, 128));
        }
        EXPECT_EQ(pieced, whole) << parts;
    }
    EXPECT_EQ(JsonLines::lineRanges(file, 8).size(), 1u);  // a small file is not worth cutting
    // A missing file gives no ranges, not one empty range.
    EXPECT_TRUE(JsonLines::lineRanges(dir.path() + "/absent.jsonl", 4).empty());
}

TEST(JsonLines, AppendRepairsAMissingFinalLineFeedAndReadSkipsBadLines) {
    TempDir dir;
    // The folders sub/folder do not exist yet, so append has to create them.
    const std::string file = dir.path() + "/sub/folder/log.jsonl";
    // The expected contents below show that each appended record ends in a line feed.
    ASSERT_TRUE(JsonLines::append(file, JsonLines::encode({{"n", 1}})).ok());
    {
        // A crash left a line without its line feed.
        FILE* f = std::fopen(file.c_str(), "a");
        std::fputs("{\"n\":2", f);
        std::fclose(f);
    }
    // append sees that the file does not end in a line feed and adds one first. The broken record
    // therefore stays on its own line instead of merging with the new one.
    ASSERT_TRUE(JsonLines::append(file, JsonLines::encode({{"n", 3}})).ok());
    EXPECT_EQ(*Files::readAll(file), "{\"n\":1}\n{\"n\":2\n{\"n\":3}\n");
    // read skips lines that do not parse, so of the three lines only n:1 and n:3 come back.
    const auto values = JsonLines::read(file);
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(values[1]["n"], 3);
    // A missing file gives an empty list rather than an error.
    EXPECT_TRUE(JsonLines::read(dir.path() + "/absent.jsonl").empty());
}
