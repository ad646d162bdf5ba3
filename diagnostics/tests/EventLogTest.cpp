// SPDX-License-Identifier: LicenseRef-Proprietary
#include "diagnostics/EventLog.h"
#include "platform/AppFolders.h"
#include "platform/Files.h"
#include "platform/JsonLines.h"
#include "platform/Paths.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <regex>
#include <thread>

using namespace corvane;
using corvane::testing::TempDir;

namespace {
// An unreadable or missing file reads as the empty string, so it counts as 0 bytes in the size
// checks below.
std::string readLog(const std::string& file) { return platform::Files::readAll(file).value_or(""); }
}  // namespace

TEST(EventLog, TheDiscardingLogWritesNothing) {
    // The shared discarding log reports that it writes nothing, and logging through it must not
    // even create the folder of its file.
    EventLog& log = EventLog::discarding();
    EXPECT_FALSE(log.writes());
    log.log(EventLog::Kind::error, "niente", {{"a", "b"}});
    EXPECT_FALSE(platform::Files::exists(platform::Paths::parent(log.file())));
}

TEST(EventLog, RecordsAreCompactSortedLinesWithEscapedSlashes) {
    const std::string file = EventLog::defaultFile("Corvane Tessora");
    EXPECT_EQ(file, platform::AppFolders::logs("Corvane Tessora") + "/events.jsonl");
    EventLog log(file, "Corvane Tessora", "1.2", 5'000'000);
    log.log(EventLog::Kind::error, "cartella non trovata", {{"percorso", "/Foto/Città"}, {"a", "1"}});
    log.log(EventLog::Kind::launch, "avvio");
    EXPECT_EQ(platform::Files::attributes(file)->mode, 0644u);
    const std::string text = readLog(file);
    // Keys stand in sorted order, details included ("a" before "percorso"), with no spaces,
    // slashes written as \/, the time in UTC to the second ending in Z, an empty details object
    // when none are given, and a newline after each record.
    const std::regex line(
        R"(\{"app":"Corvane Tessora","details":\{"a":"1","percorso":"\\/Foto\\/Città"\},"kind":"error","message":"cartella non trovata","time":"\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ","version":"1\.2"\}
\{"app":"Corvane Tessora","details":\{\},"kind":"launch","message":"avvio","time":"[^"]+","version":"1\.2"\}
)");
    EXPECT_TRUE(std::regex_match(text, line)) << text;
    EXPECT_EQ(fromRaw<EventLog::Kind>("slow"), EventLog::Kind::slow);
    EXPECT_FALSE(fromRaw<EventLog::Kind>("warning"));
}

TEST(EventLog, RotatesBeforeARecordWouldPassTheLimit) {
    TempDir dir;
    const std::string file = dir.path() + "/logs/events.jsonl";
    // Measure one record: every record of this test has the same length.
    {
        EventLog probe(dir.path() + "/probe/events.jsonl", "A", "1", 1'000'000);
        probe.log(EventLog::Kind::info, "m");
    }
    const auto recordLength = static_cast<std::int64_t>(readLog(dir.path() + "/probe/events.jsonl").size());

    // With a limit of three records of length L, three fill the file to exactly 3L; the fourth
    // would make 4L, so the file first moves to .1 and the new file holds only L.
    EventLog log(file, "A", "1", 3 * recordLength);
    for (int i = 0; i < 3; ++i) log.log(EventLog::Kind::info, "m");
    EXPECT_EQ(static_cast<std::int64_t>(readLog(file).size()), 3 * recordLength);  // exactly at the limit: no rotation
    EXPECT_FALSE(platform::Files::exists(file + ".1"));
    log.log(EventLog::Kind::info, "m");
    EXPECT_EQ(static_cast<std::int64_t>(readLog(file + ".1").size()), 3 * recordLength);
    EXPECT_EQ(static_cast<std::int64_t>(readLog(file).size()), recordLength);
    // Starting from L, these make 2L, then 3L, then would make 4L, which rotates again: .1 is
    // overwritten by the full 3L file and the current file is back to one record.
    for (int i = 0; i < 3; ++i) log.log(EventLog::Kind::info, "m");
    EXPECT_EQ(static_cast<std::int64_t>(readLog(file + ".1").size()), 3 * recordLength);  // the older copy was replaced
    EXPECT_EQ(static_cast<std::int64_t>(readLog(file).size()), recordLength);
}

TEST(EventLog, ALimitOfZeroKeepsOnlyTheLatestRecord) {
    TempDir dir;
    const std::string file = dir.path() + "/events.jsonl";
    dir.write("events.jsonl.1", "old copy\n");
    // Any record passes a limit of zero, so each one rotates the file first and the current file
    // keeps only the newest record.
    EventLog log(file, "A", "1", 0);
    log.log(EventLog::Kind::info, "primo");
    EXPECT_FALSE(platform::Files::exists(file + ".1"));  // a rotation of a missing file still drops the old copy
    log.log(EventLog::Kind::info, "secondo");
    EXPECT_NE(readLog(file).find("secondo"), std::string::npos);
    EXPECT_EQ(platform::JsonLines::split(readLog(file)).size(), 1u);
}

TEST(EventLog, ThreadsNeverInterleaveBytes) {
    TempDir dir;
    const std::string file = dir.path() + "/events.jsonl";
    EventLog log(file, "A", "1", 5'000'000);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&log, t] {
            // Each thread writes records of its own length (100 to 450 characters) and its own
            // letter, so a torn or merged line would fail to parse or change the count of 8 × 200
            // = 1600.
            for (int i = 0; i < 200; ++i) log.log(EventLog::Kind::info, std::string(100 + t * 50, 'a' + t));
        });
    for (auto& thread : threads) thread.join();
    const auto values = platform::JsonLines::read(file);
    EXPECT_EQ(values.size(), 1600u);
    EXPECT_EQ(platform::JsonLines::split(readLog(file)).size(), 1600u);
}
