// SPDX-License-Identifier: LicenseRef-Proprietary
#include "diagnostics/BetaDiary.h"

#include "platform/Files.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace corvane {
namespace {

using namespace std::chrono_literals;

const platform::TimePoint t0 = platform::fromSeconds(1714558830);  // 2024-05-01T10:20:30Z

// An unreadable file yields "<missing>" rather than an empty text, so an expected empty file
// cannot pass by accident.
std::string read(const std::string& path) { return platform::Files::readAll(path).value_or("<missing>"); }

// Only a repeat of the line just before is dropped: the "Launched" at t0+5s vanishes, but the one
// at t0+20s follows "Folder opened" and is kept.
TEST(BetaDiary, RecordsTimedLinesAndSkipsOnlyImmediateRepeats) {
    testing::TempDir dir;
    const std::string file = dir.path() + "/Diary.log";
    BetaDiary diary(file);
    diary.record("Launched", t0);
    diary.record("Launched", t0 + 5s);  // a repeat in a row: nothing new
    diary.record("Folder opened", t0 + 10s);
    diary.record("Launched", t0 + 20s);
    EXPECT_EQ(read(file),
              "2024-05-01T10:20:30Z Launched\n"
              "2024-05-01T10:20:40Z Folder opened\n"
              "2024-05-01T10:20:50Z Launched\n");

    // A new run starts without a previous event, so the file's last event is recorded again.
    BetaDiary relaunched(file);
    // The reopened diary loads all three lines from the file before it records anything.
    EXPECT_EQ(relaunched.lines().size(), 3u);
    relaunched.record("Launched", t0 + 60s);
    EXPECT_EQ(relaunched.lines().back(), "2024-05-01T10:21:30Z Launched");
    EXPECT_EQ(relaunched.lines().size(), 4u);
}

TEST(BetaDiary, KeepsTheLastThreeHundredLines) {
    testing::TempDir dir;
    const std::string file = dir.path() + "/Diary.log";
    BetaDiary diary(file);
    // 301 records against a limit of 300: "event 0" falls off the front, and the file is rewritten
    // to the same 300 lines, each ending in a line feed.
    for (int i = 0; i < 301; ++i) diary.record("event " + std::to_string(i), t0);
    ASSERT_EQ(diary.lines().size(), 300u);
    EXPECT_EQ(diary.lines().front(), "2024-05-01T10:20:30Z event 1");
    const std::string text = read(file);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 300);
    EXPECT_EQ(text.back(), '\n');
}

TEST(BetaDiary, LoadsTheLastNonEmptyLinesOfAnUntidyFile) {
    testing::TempDir dir;
    std::string text = "\n\n";
    for (int i = 0; i < 350; ++i) text += "line " + std::to_string(i) + (i % 7 == 0 ? "\n\n" : "\n");
    text.pop_back();  // no final line feed
    BetaDiary diary(dir.write("Diary.log", text));
    ASSERT_EQ(diary.lines().size(), 300u);
    EXPECT_EQ(diary.lines().front(), "line 50");
    EXPECT_EQ(diary.lines().back(), "line 349");
}

TEST(BetaDiary, AnUnreadableFileStartsEmptyAndIsReplaced) {
    testing::TempDir dir;
    // The invalid bytes on the second line make the whole file unreadable, so even the valid first
    // line is not loaded, and the first record replaces the file's content.
    const std::string file = dir.write("Diary.log", "2024-05-01T10:20:30Z ok\n\xff\xfe broken\n");
    BetaDiary diary(file);
    EXPECT_TRUE(diary.lines().empty());
    diary.record("Quit", t0);
    EXPECT_EQ(read(file), "2024-05-01T10:20:30Z Quit\n");
}

TEST(BetaDiary, CreatesItsFolderAndLivesInMemoryWithoutAFile) {
    testing::TempDir dir;
    const std::string file = dir.path() + "/Corvane Tessora/Beta/Diary.log";
    // The missing nested folders are created by the first record; the temporary diary is gone
    // after this statement, but its file stays.
    BetaDiary(file).record("Launched", t0);
    EXPECT_EQ(read(file), "2024-05-01T10:20:30Z Launched\n");

    // A default-constructed diary keeps its lines in memory only and has no file.
    BetaDiary memory;
    memory.record("Launched", t0);
    EXPECT_EQ(memory.lines(), std::vector<std::string>{"2024-05-01T10:20:30Z Launched"});
    EXPECT_FALSE(memory.fileURL());
}

}  // namespace
}  // namespace corvane
