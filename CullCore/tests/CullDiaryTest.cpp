// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CullCore/CullDiary.h"
#include "diagnostics/EventLog.h"
#include "platform/AppFolders.h"
#include "platform/Files.h"
#include "platform/JsonLines.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <random>
#include <thread>

using namespace corvane;
using corvane::testing::TempDir;

namespace {

DiaryEntry marksLine(const std::string& path, Marks marks, std::int64_t second = 1714558830) {
    return {DiaryEntry::Kind::marks, path, marks, platform::TimePoint(std::chrono::seconds(second)), std::nullopt};
}

DiaryEntry viewedLine(const std::string& path) {
    return {DiaryEntry::Kind::viewed, path, std::nullopt, platform::TimePoint(std::chrono::seconds(1714558830)), std::nullopt};
}

void appendRaw(const std::string& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::app);
    out << bytes;
}

}  // namespace

TEST(CullDiary, TheFirstBatchCreatesTheFolderAndEndsWithALineFeed) {
    auto diary = CullDiary::standard();
    const std::string folder = platform::AppFolders::applicationSupport();
    EXPECT_EQ(diary->file(), folder + "/diario.jsonl");
    EXPECT_FALSE(platform::Files::exists(folder));  // making the diary touches no file
    diary->append({marksLine("/p/a.NEF", Marks(3, std::nullopt, Flag::pick))});
    const auto entries = diary->load();  // waits for the write
    ASSERT_EQ(entries.size(), 1u);
    const auto text = platform::Files::readAll(diary->file());
    ASSERT_TRUE(text);
    EXPECT_EQ(text->back(), '\n');
    EXPECT_NE(text->find(R"("path":"\/p\/a.NEF")"), std::string::npos);
}

TEST(CullDiary, AnUnfinishedLastLineStaysALineOfItsOwn) {
    TempDir dir;
    const std::string file = dir.path() + "/diario.jsonl";
    appendRaw(file, marksLine("/old", Marks(1, std::nullopt, Flag::none)).encode() + "\n{\"kind\":\"marks\",\"pa");
    CullDiary diary(file);
    diary.append({marksLine("/new", Marks(2, std::nullopt, Flag::none))});
    const auto entries = diary.load();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].path, "/old");
    EXPECT_EQ(entries[1].path, "/new");
}

TEST(CullDiary, LoadingReadsOnlyDecodableLines) {
    TempDir dir;
    EXPECT_TRUE(CullDiary(dir.path() + "/absent.jsonl").load().empty());
    const std::string file = dir.path() + "/diario.jsonl";
    appendRaw(file, "\n\nplain text\n" + viewedLine("/v").encode() + "\n\n" +
                        R"({"kind":"marks","path":"\/m","time":"2024-05-01T10:20:30Z"})" + "\n" +
                        R"({"kind":"marks","path":"\/n"})");
    const auto entries = CullDiary(file).load();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].kind, DiaryEntry::Kind::viewed);
    EXPECT_FALSE(entries[1].marks);  // a marks line without marks still reads
}

TEST(CullDiary, BatchesLandWholeAndInOrderAndPathsRoundTrip) {
    TempDir dir;
    CullDiary diary(dir.path() + "/diario.jsonl");
    const std::string odd = "/Foto/Città ☀/\"virgolette\"\\DSC_0001.NEF";
    diary.append({marksLine("/a", Marks(1, std::nullopt, Flag::none)), marksLine(odd, Marks(2, LabelColor::green, Flag::none))});
    diary.append({viewedLine("/c")});
    diary.append({});
    const auto entries = diary.load();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].path, "/a");
    EXPECT_EQ(entries[1].path, odd);
    EXPECT_EQ(entries[2].path, "/c");
}

TEST(CullDiary, AFailedBatchIsDroppedAndLoggedAndTheNextOneStillLands) {
    TempDir dir;
    auto log = std::make_shared<EventLog>(dir.path() + "/logs/events.jsonl", "Corvane Tessora", "1", 5'000'000);
    // The diary's folder is a plain file, so the diary cannot be opened.
    const std::string blocker = dir.write("blocked", "");
    CullDiary diary(blocker + "/diario.jsonl", log);
    diary.append({marksLine("/a", Marks(1, std::nullopt, Flag::none)), marksLine("/b", Marks(1, std::nullopt, Flag::none))});
    diary.append({marksLine("/c", Marks(1, std::nullopt, Flag::none))});
    EXPECT_TRUE(diary.load().empty());
    const auto events = platform::JsonLines::read(log->file());
    ASSERT_EQ(events.size(), 2u);  // one event per lost batch
    EXPECT_EQ(events[0]["kind"], "error");
    EXPECT_EQ(events[0]["message"], "diario non scritto");
    EXPECT_EQ(events[0]["details"]["righe"], "2");

    // Once the folder can be made, the next batch opens the file again.
    (void)platform::Files::remove(blocker);
    diary.append({marksLine("/d", Marks(4, std::nullopt, Flag::none))});
    const auto entries = diary.load();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].path, "/d");
}

// A process killed at any moment while it appends loses at most the batch being written: every
// earlier line reads back, and the next run's batches land after them.
TEST(CullDiary, AKilledWriterLosesAtMostTheBatchItWasWriting) {
    TempDir dir;
    const std::string file = dir.path() + "/diario.jsonl";
    std::mt19937 random(11);
    int expectedNext = 0;
    for (int round = 0; round < 12; ++round) {
        const auto existing = platform::Files::attributes(file);
        const off_t before = existing ? existing->size : 0;
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            CullDiary diary(file);
            [[maybe_unused]] auto n = ::write(ready[1], "r", 1);
            for (int batch = 0;; ++batch) {
                std::vector<DiaryEntry> lines;
                // Long paths make each batch many kilobytes, so a kill often lands inside a write.
                for (int i = 0; i < 40; ++i)
                    lines.push_back(marksLine("/round" + std::to_string(round) + "/" + std::string(300, 'x') + "/" +
                                                  std::to_string(batch) + "-" + std::to_string(i),
                                              Marks(batch % 6, std::nullopt, Flag::none)));
                diary.append(std::move(lines));
                if (batch % 4 == 3) diary.load();  // lets the queue catch up now and then
            }
        }
        ::close(ready[1]);
        char c;
        ASSERT_EQ(::read(ready[0], &c, 1), 1);
        ::close(ready[0]);
        ::usleep(static_cast<useconds_t>(2000 + random() % 30000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // The kernel finishes a write to a file before the kill takes effect; a machine that loses
        // power does not. Tear the last batch as such a crash would, in every other round.
        const auto after = platform::Files::attributes(file);
        const off_t written = after ? after->size - before : 0;  // cut 1 to 8000 bytes off what this round wrote
        if (round % 2 == 0 && written > 1) ::truncate(file.c_str(), before + 1 + static_cast<off_t>(random() % std::min<off_t>(written - 1, 8000)) + std::max<off_t>(0, written - 8001));

        // Every line that decodes belongs to whole batches in order, except possibly the last batch.
        CullDiary reader(file);
        reader.append({marksLine("/marker/" + std::to_string(round), Marks(1, std::nullopt, Flag::none))});
        const auto entries = reader.load();
        ASSERT_FALSE(entries.empty());
        EXPECT_EQ(entries.back().path, "/marker/" + std::to_string(round));
        std::vector<int> batches;
        for (const auto& e : entries) {
            const std::string prefix = "/round" + std::to_string(round) + "/";
            if (e.path.rfind(prefix, 0) != 0) continue;
            const auto tail = e.path.substr(e.path.rfind('/') + 1);
            batches.push_back(std::stoi(tail.substr(0, tail.find('-'))));
        }
        // Batches appear in order without gaps; all but the last are complete.
        for (std::size_t i = 1; i < batches.size(); ++i) ASSERT_GE(batches[i], batches[i - 1]);
        if (!batches.empty()) {
            for (int b = 0; b < batches.back(); ++b)
                EXPECT_EQ(std::count(batches.begin(), batches.end(), b), 40) << "round " << round << " batch " << b;
        }
        expectedNext = round + 1;
    }
    // Every round's marker line survived all the later kills.
    const auto all = CullDiary(file).load();
    // A kill in the middle of a write leaves a torn line, which reading skips; whether any kill landed
    // mid-write depends on the timing (a sanitizer build writes more slowly), so only none is added.
    EXPECT_GE(platform::JsonLines::split(*platform::Files::readAll(file)).size(), all.size());
    int markers = 0;
    for (const auto& e : all) markers += e.path.rfind("/marker/", 0) == 0;
    EXPECT_EQ(markers, expectedNext);
}

// The launch replay reads the diary as a stream: each line is handed on as soon as it is read, so
// neither the whole file nor all its entries are ever held (a long-used diary runs to hundreds of
// megabytes). A pipe stands for the file, so the second line is written only once the first came out.
TEST(CullDiary, ReadingHandsEachLineOnAsItArrives) {
    TempDir dir;
    const std::string pipe = dir.path() + "/diario.jsonl";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> seen;
    bool firstCameOutAlone = false;
    std::thread writer([&] {
        const int fd = ::open(pipe.c_str(), O_WRONLY | O_CLOEXEC);
        const auto send = [&](const std::string& path) {
            const std::string line = marksLine(path, Marks(1, std::nullopt, Flag::none)).encode() + "\n";
            EXPECT_EQ(::write(fd, line.data(), line.size()), static_cast<ssize_t>(line.size()));
        };
        send("/shoot/A.NEF");
        {
            std::unique_lock lock(mutex);
            // However long the reading takes; a reader that held the line back for more would
            // leave the test waiting here until its time limit ends it.
            changed.wait(lock, [&] { return !seen.empty(); });
            firstCameOutAlone = seen.size() == 1;
        }
        send("/shoot/B.NEF");
        ::close(fd);
    });
    CullDiary(pipe).read([&](const DiaryEntry& entry) {
        std::lock_guard lock(mutex);
        seen.push_back(entry.path);
        changed.notify_all();
    });
    writer.join();
    EXPECT_TRUE(firstCameOutAlone);
    EXPECT_EQ(seen, (std::vector<std::string>{"/shoot/A.NEF", "/shoot/B.NEF"}));
}

// Read in pieces side by side, a diary folds exactly as line by line: the same photos in the order
// the diary first names them, the last marks line of each (even when it lies in a later piece than
// the first), a path forgotten after its last marks line as never marked, viewed from any piece,
// garbled lines skipped wherever the cuts fall.
TEST(CullDiary, AReplayInPiecesFoldsAsLineByLine) {
    TempDir dir;
    const std::string file = dir.path() + "/diario.jsonl";
    std::mt19937 random(11);
    std::string bytes;
    for (int i = 0; i < 6000; ++i) {
        const std::string path = "/shoot/IMG_" + std::to_string(random() % 700) + ".CR3";
        if (i % 250 == 3) {
            bytes += "{\"kind\":\"marks\",\"path\":\"/shoot/torn\n";  // a line cut short by a crash
            continue;
        }
        if (random() % 4 == 0) {
            bytes += viewedLine(path).encode() + "\n";
            continue;
        }
        if (random() % 10 == 0) {  // its marks went elsewhere with the photo
            bytes += DiaryEntry{DiaryEntry::Kind::forgotten, path, std::nullopt, platform::Clock::now(), std::nullopt}.encode() + "\n";
            continue;
        }
        const int roll = static_cast<int>(random() % 8);
        DiaryEntry entry = marksLine(path, Marks(roll % 6, roll < 2 ? std::optional(allLabelColors[roll]) : std::nullopt,
                                                 roll == 7 ? Flag::reject : Flag::none));
        if (roll == 7) entry.identity = FileIdentity{1000 + i, 1714000000 + i};
        bytes += entry.encode() + "\n";
    }
    appendRaw(file, bytes);
    DiaryReplay lineByLine;
    CullDiary diary(file);
    diary.read([&](const DiaryEntry& entry) { lineByLine.add(entry); });
    const auto expected = lineByLine.photos();
    ASSERT_GT(expected.size(), 600u);
    for (const std::size_t threads : {1, 2, 5, 16}) {
        DiaryReplay pieced = diary.replay(threads, 4096);
        EXPECT_EQ(pieced.photos(), expected) << threads << " pieces";
    }
    EXPECT_TRUE(CullDiary(dir.path() + "/absent.jsonl").replay().photos().empty());
}
