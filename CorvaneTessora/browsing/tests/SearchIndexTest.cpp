// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/browsing/SearchIndex.h"
#include "platform/ManualDispatcher.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>

using namespace corvane;
using Progress = SearchIndex::Progress;

namespace {

// A details reader that counts its calls per file; missing files and files named "bad*" cannot be read.
// Files put on hold are not read until `release()`, so a test can stop the index in the middle of a
// list however fast the readers run.
struct CountingReader {
    std::mutex mutex;
    std::condition_variable released;
    std::map<std::string, int> calls;
    std::set<std::string> held;

    SearchIndex::Reader reader() {
        return [this](const std::string& path) -> std::optional<PhotoDetails> {
            {
                std::unique_lock lock(mutex);
                ++calls[path];
                released.wait(lock, [&] { return held.count(path) == 0; });
            }
            if (!std::filesystem::exists(path) || std::filesystem::path(path).filename().string().rfind("bad", 0) == 0)
                return std::nullopt;
            PhotoDetails d;
            d.title = "Title of " + std::filesystem::path(path).filename().string();
            return d;
        };
    }
    void hold(std::vector<std::string> paths) {
        std::lock_guard lock(mutex);
        held.insert(paths.begin(), paths.end());
    }
    void release() {
        {
            std::lock_guard lock(mutex);
            held.clear();
        }
        released.notify_all();
    }
    int count(const std::string& path) {
        std::lock_guard lock(mutex);
        return calls[path];
    }
    int total() {
        std::lock_guard lock(mutex);
        int sum = 0;
        for (const auto& [path, n] : calls) sum += n;
        return sum;
    }
};

class SearchIndexTest : public ::testing::Test {
protected:
    std::vector<std::string> makeFiles(const std::string& folder, int count) {
        std::vector<std::string> files;
        for (int i = 0; i < count; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "IMG_%04d.CR3", i);
            files.push_back(dir.write(folder + "/" + name, name));
        }
        return files;
    }
    void watch(SearchIndex& index) {
        QObject::connect(&index, &SearchIndex::progressChanged, [this, &index] { history.push_back(index.progress()); });
        hearing.push_back(index.onUpdate([this, &index] { updates.push_back(index.progress()); }));
    }
    bool finish(SearchIndex& index) {
        return main.runUntil([&] { return !index.isReading(); });
    }

    corvane::testing::TempDir dir;
    platform::ManualDispatcher main;
    CountingReader reader;
    std::vector<std::optional<Progress>> history;
    std::vector<platform::Subscription> hearing;
    std::vector<std::optional<Progress>> updates;
};

}  // namespace

TEST_F(SearchIndexTest, ReadsANewListInBatchesOfFifty) {
    SearchIndex index(main, reader.reader(), 20'000);
    watch(index);
    const auto files = makeFiles("a", 120);
    index.update(files);
    ASSERT_TRUE(finish(index));
    using P = std::optional<Progress>;
    EXPECT_EQ(history, (std::vector<P>{P(), Progress{0, 120}, Progress{50, 120}, Progress{100, 120}, Progress{120, 120}, P()}));
    EXPECT_EQ(updates, (std::vector<P>{Progress{50, 120}, Progress{100, 120}, Progress{120, 120}, P()}));
    EXPECT_EQ(reader.total(), 120);
    ASSERT_TRUE(index.cachedDetails(files[7]));
    EXPECT_EQ(index.cachedDetails(files[7])->title, "Title of IMG_0007.CR3");
    EXPECT_EQ(*index.text(files[7]), "img_0007.cr3\ntitle of img_0007.cr3");
    ASSERT_EQ(index.stamps().count(files[7]), 1u);
    EXPECT_EQ(index.stamps().at(files[7]).size, 12);

    // The same list again, after the end: nothing happens at all.
    history.clear();
    updates.clear();
    index.update(files);
    main.runFor(std::chrono::milliseconds(50));
    EXPECT_TRUE(history.empty());
    EXPECT_TRUE(updates.empty());
    EXPECT_EQ(reader.total(), 120);
}

TEST_F(SearchIndexTest, SwitchingFoldersCancelsAndReturningReadsOnlyChangedFiles) {
    SearchIndex index(main, reader.reader(), 20'000);
    watch(index);
    const auto a = makeFiles("a", 300);
    const auto b = makeFiles("b", 30);
    // The second batch waits, so A is still being read when the list changes.
    reader.hold({a.begin() + 50, a.begin() + 100});
    struct ReleaseAtEnd {
        CountingReader& reader;
        ~ReleaseAtEnd() { reader.release(); }  // a failed assertion must not leave the index waiting on its readers
    } releaseAtEnd{reader};
    index.update(a);
    ASSERT_TRUE(main.runUntil([&] { return index.progress() && index.progress()->done >= 50; }));
    const auto reading = index.progress();
    ASSERT_EQ(reading, (Progress{50, 300}));
    index.update(a);  // the same list while reading changes nothing
    EXPECT_EQ(index.progress(), reading);
    std::set<std::string> storedOfA;
    for (const auto& [file, stamp] : index.stamps()) storedOfA.insert(file);
    EXPECT_EQ(storedOfA.size(), static_cast<std::size_t>(reading->done));

    history.clear();
    index.update(b);
    ASSERT_GE(history.size(), 2u);
    EXPECT_EQ(history[0], std::nullopt);
    EXPECT_EQ(history[1], (Progress{0, 30}));
    reader.release();  // A's held batch ends now; its results come too late to count
    ASSERT_TRUE(finish(index));
    EXPECT_EQ(index.progress(), std::nullopt);

    // Back to A, with one stored file changed on disk: it alone of the stored ones is read again.
    const std::string changed = a[3];
    dir.write("a/IMG_0003.CR3", "a longer content");
    history.clear();
    index.update(a);
    EXPECT_EQ(history.at(1), (Progress{0, 300}));  // unchanged files still pass through the batches
    ASSERT_TRUE(finish(index));
    for (const auto& file : a) {
        if (storedOfA.count(file))
            EXPECT_EQ(reader.count(file), file == changed ? 2 : 1) << file;
        else
            EXPECT_GE(reader.count(file), 1) << file;
    }
    EXPECT_EQ(index.details().size(), 330u);
}

TEST_F(SearchIndexTest, UnreadableAndVanishedFilesAreIndexedByName) {
    SearchIndex index(main, reader.reader(), 20'000);
    auto files = makeFiles("a", 3);
    files.push_back(dir.write("a/bad_one.CR3", "not a photo"));
    files.push_back(dir.path() + "/a/gone.CR3");
    index.update(files);
    ASSERT_TRUE(finish(index));
    EXPECT_EQ(*index.text(files[3]), "bad_one.cr3");
    EXPECT_EQ(index.cachedDetails(files[3]), nullptr);
    EXPECT_EQ(index.stamps().count(files[3]), 1u);
    EXPECT_EQ(*index.text(files[4]), "gone.cr3");
    EXPECT_EQ(index.stamps().count(files[4]), 0u);
    EXPECT_EQ(index.checked().size(), 5u);

    // After a change of list the vanished file is read again; the unreadable one, unchanged, is not.
    index.update({files[3], files[4]});
    ASSERT_TRUE(finish(index));
    EXPECT_EQ(reader.count(files[3]), 1);
    EXPECT_EQ(reader.count(files[4]), 2);
}

TEST_F(SearchIndexTest, EmptyListsStartNothingAndPrunesWaitForTheLimit) {
    SearchIndex index(main, reader.reader(), 3);
    watch(index);
    index.update({});
    EXPECT_EQ(history, (std::vector<std::optional<Progress>>{}));  // the same (empty) list: nothing at all
    const auto a = makeFiles("a", 3);
    const auto b = makeFiles("b", 1);
    index.update(a);
    ASSERT_TRUE(finish(index));
    history.clear();
    index.update({});
    EXPECT_EQ(history, (std::vector<std::optional<Progress>>{std::nullopt}));
    EXPECT_FALSE(index.isReading());
    EXPECT_EQ(index.texts().size(), 3u);  // at the limit: nothing pruned
    index.update(b);
    ASSERT_TRUE(finish(index));
    EXPECT_EQ(index.texts().size(), 4u);  // over the limit now, pruned at the next change of list
    index.update(a);
    EXPECT_EQ(index.texts().size(), 3u);
    EXPECT_EQ(index.texts().count(b[0]), 0u);
    EXPECT_EQ(index.stamps().count(b[0]), 0u);
    EXPECT_EQ(index.details().count(b[0]), 0u);
}

TEST_F(SearchIndexTest, AnIndexDestroyedWhileReadingDropsItsResults) {
    const auto files = makeFiles("a", 200);
    int heard = 0;
    platform::Subscription hearing;  // outlives the index
    {
        SearchIndex index(main, reader.reader(), 20'000);
        hearing = index.onUpdate([&] { ++heard; });
        index.update(files);
    }
    // Its own pool is gone with it: the batch being read was finished, its results are on their
    // way to the main thread, and no later batch was started.
    int reads = 0;
    for (const auto& file : files) reads += reader.count(file);
    EXPECT_EQ(reads, static_cast<int>(SearchIndex::defaultChunk));
    main.runFor(std::chrono::milliseconds(50));  // late results find no index and store nothing
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(main.pendingCount(), 0u);
    reads = 0;
    for (const auto& file : files) reads += reader.count(file);
    EXPECT_EQ(reads, static_cast<int>(SearchIndex::defaultChunk));
}

TEST_F(SearchIndexTest, APreloadReadsQuicklyAsideAndTheReadingProperReplacesIt) {
    // The quick reading gives what an order needs for 20 of 30 files; the other 10 are read in full
    // at once. Nothing is announced and no reading of the index starts.
    const auto files = makeFiles("shoot", 30);
    SearchIndex index(main, reader.reader(), 20'000);
    watch(index);
    index.quickRead = [](const std::string& path) -> std::optional<PhotoDetails> {
        if (path.find("IMG_002") != std::string::npos) return std::nullopt;
        PhotoDetails d;
        d.captureDate = platform::TimePoint(std::chrono::seconds(1'700'000'000));
        return d;
    };
    bool done = false;
    // A wait no run comes near, so that `done` comes from the reading however slowly it goes.
    index.preload(files, std::chrono::hours(1), [&] { done = true; });
    ASSERT_TRUE(main.runUntil([&] { return done; }));
    EXPECT_FALSE(index.progress());
    EXPECT_TRUE(history.empty());
    EXPECT_TRUE(updates.empty());
    EXPECT_EQ(reader.total(), 10);
    ASSERT_TRUE(index.cachedDetails(files[0]));
    EXPECT_TRUE(index.cachedDetails(files[0])->captureDate);
    EXPECT_FALSE(index.cachedDetails(files[0])->title);  // quick: until read in full
    EXPECT_EQ(index.cachedDetails(files[20])->title, "Title of IMG_0020.CR3");

    // The reading proper reads in full what was read quickly, and not again what was read in full.
    index.update(files);
    ASSERT_TRUE(finish(index));
    EXPECT_EQ(reader.total(), 30);
    EXPECT_EQ(index.cachedDetails(files[0])->title, "Title of IMG_0000.CR3");

    // Known files are not read again: done at once.
    bool again = false;
    index.preload(files, std::chrono::seconds(20), [&] { again = true; });
    EXPECT_TRUE(again);
    EXPECT_EQ(reader.total(), 30);
}
