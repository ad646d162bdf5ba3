// SPDX-License-Identifier: LicenseRef-Proprietary
// A process setting rejects aside can die at any moment: these tests kill a child that keeps moving
// a folder's rejects into "_Scartate" and the Trash and back, and check after each kill that every
// file is in its place or recorded in the journal where it went, and that the restore brings
// everything back. The second does it across two file systems, where moves are copies.
#include "CorvaneTessora/rejects/DiscardMover.h"

#include "platform/AtomicFile.h"
#include "platform/FileMoves.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Sha256.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <thread>

using namespace corvane;

namespace {

std::vector<std::string> photosOf(const std::string& folder) {
    std::vector<std::string> photos;
    for (const std::string& name : platform::Files::list(folder).value_or(std::vector<std::string>{}))
        if (name.ends_with(".CR3") || name.ends_with(".JPG")) photos.push_back(folder + "/" + name);
    return photos;
}

// The child: moves the folder's rejects into "_Scartate" or the Trash and back until it is killed.
// A forked copy of this process (no new program to load), so that 200 rounds stay quick; it does
// only file work and never returns into the test framework.
pid_t startMover(const std::string& folder, const std::string& journal) {
    const pid_t child = ::fork();
    if (child != 0) return child;
    try {
        DiscardMover mover(std::make_shared<DiscardJournal>(journal), DiscardMover::desktopTrash());
        for (int i = 0;; ++i) {
            const auto groups = discardGroups(photosOf(folder), [](const std::string&) { return Marks::empty(); });
            const auto moved = mover.move(groups, i % 2 ? DiscardDestination::trash : DiscardDestination::subfolder, folder);
            (void)mover.restore(moved.batch.moves, "U", folder, true);
        }
    } catch (...) {
    }
    ::_exit(1);
}

}  // namespace

TEST(DiscardKill, EveryFileIsInItsPlaceOrJournaledWhereItWent) {
    // On a memory file system where there is one, so that 200 rounds of synced journal appends
    // stay quick; the trash of the round lies there too.
    corvane::testing::TempDir temporary;
    std::string base = temporary.path();
    char pattern[] = "/dev/shm/corvane-kill-XXXXXX";
    if (::access("/dev/shm", W_OK) == 0 && ::mkdtemp(pattern)) base = pattern;
    struct Cleanup {
        std::string base, temporary, data;
        ~Cleanup() {
            if (base != temporary) std::filesystem::remove_all(base);
            ::setenv("XDG_DATA_HOME", data.c_str(), 1);
        }
    } cleanup{base, temporary.path(), std::getenv("XDG_DATA_HOME")};
    ::setenv("XDG_DATA_HOME", (base + "/data").c_str(), 1);
    const std::string folder = base + "/shoot";
    const std::string journalFile = base + "/spostamenti.jsonl";
    auto write = [&](const std::string& name, const std::string& content) {
        (void)platform::Files::createDirectories(folder);
        std::FILE* f = std::fopen((folder + "/" + name).c_str(), "w");
        std::fputs(content.c_str(), f);
        std::fclose(f);
        return content;
    };
    std::map<std::string, std::string> contents;  // original path -> content
    for (int i = 1; i <= 4; ++i)
        for (const char* extension : {".CR3", ".JPG", ".xmp"}) {
            const std::string name = "IMG_" + std::to_string(i) + extension;
            contents[folder + "/" + name] = write(name, "content of " + name);
        }

    std::mt19937 random(17);
    int interrupted = 0;
    for (int kill = 0; kill < 200; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        const pid_t child = startMover(folder, journalFile);
        ASSERT_GT(child, 0);
        // Once the child has started writing, however long it takes to start, at a random moment of
        // its work.
        while (!platform::Files::exists(journalFile)) std::this_thread::sleep_for(std::chrono::microseconds(100));
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 4000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself";

        DiscardMover mover(std::make_shared<DiscardJournal>(journalFile), DiscardMover::desktopTrash());
        const auto outstanding = mover.outstanding(folder);
        std::map<std::string, std::string> recorded;  // original path -> recorded place
        for (const DiscardMove& m : outstanding) recorded[m.from] = m.to;
        for (const auto& [path, content] : contents) {
            if (platform::Files::readAll(path) == content) continue;
            ++interrupted;
            const auto place = recorded.find(path);
            ASSERT_NE(place, recorded.end()) << path << " is neither in its place nor journaled";
            ASSERT_EQ(platform::Files::readAll(place->second), content) << path << " is not where the journal says";
        }
        const auto restored = mover.restore(outstanding, "R", folder, true);
        ASSERT_TRUE(restored.failures.empty()) << restored.failures.front().message;
        for (const auto& [path, content] : contents) ASSERT_EQ(platform::Files::readAll(path), content) << path;
        // At most an empty "_Scartate" stays, made just before a kill.
        const bool discardFolder = platform::Files::exists(folder + "/_Scartate");
        if (discardFolder) ASSERT_TRUE(platform::Files::list(folder + "/_Scartate")->empty());
        ASSERT_EQ(platform::Files::list(folder)->size(), contents.size() + (discardFolder ? 1 : 0));
        // Everything is back: the next round starts a journal of its own, so replaying stays quick.
        ASSERT_TRUE(platform::Files::remove(journalFile).ok());
    }
    // Some kills landed while files were away.
    EXPECT_GT(interrupted, 0);
}

namespace {

// Two memory file systems of the test's own, mounted for its run: the photos on one, the user's
// data folder (the home trash, the journal) on the other. Needs root; unmounted at the end.
struct TwoFileSystems {
    corvane::testing::TempDir temporary;
    std::string photos = temporary.path() + "/photos";
    std::string data = temporary.path() + "/data";
    std::string savedData = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    std::vector<std::string> mounted;

    std::string mount() {
        if (::geteuid() != 0) return "mounting two memory file systems needs root";
        for (const std::string& point : {photos, data}) {
            if (!platform::Files::createDirectories(point).ok()) return "cannot make " + point;
            if (::mount("tessora-kill", point.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=128m,mode=0755") != 0)
                return "cannot mount a memory file system: " + std::string(std::strerror(errno));
            mounted.push_back(point);
        }
        ::setenv("XDG_DATA_HOME", data.c_str(), 1);
        return {};
    }
    // Without mounting: the two folders on the temporary folder's own file system.
    std::string oneFileSystem() {
        for (const std::string& point : {photos, data})
            if (!platform::Files::createDirectories(point).ok()) return "cannot make " + point;
        ::setenv("XDG_DATA_HOME", data.c_str(), 1);
        return {};
    }
    ~TwoFileSystems() {
        ::setenv("XDG_DATA_HOME", savedData.c_str(), 1);
        for (const std::string& point : mounted) ::umount2(point.c_str(), MNT_DETACH);
    }
};

// Bytes that differ from file to file and from place to place, so a part of one is never taken
// for another.
std::string photoBytes(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random() & 0xff);
    return bytes;
}

// Every regular file under the folder, by its path relative to it.
std::map<std::string, std::string> filesBelow(const std::string& folder) {
    std::map<std::string, std::string> found;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (error) break;
        if (it->is_regular_file()) found[std::filesystem::relative(it->path(), folder).string()] = it->path().string();
    }
    return found;
}

// The child of the tests below: sets the folder's rejects aside, undoes, redoes and restores,
// over and over, into the Trash and, unless `trashOnly`, now and then into "_Scartate".
[[noreturn]] void moveUntilKilled(const std::string& folder, const std::string& journal, bool trashOnly = false) {
    try {
        DiscardMover mover(std::make_shared<DiscardJournal>(journal), DiscardMover::desktopTrash());
        for (int i = 0;; ++i) {
            const auto groups = discardGroups(photosOf(folder), [](const std::string&) { return Marks::empty(); });
            const auto destination =
                i % 3 == 2 && !trashOnly ? DiscardDestination::subfolder : DiscardDestination::trash;
            const auto moved = mover.move(groups, destination, folder);
            const auto undone = mover.restore(moved.batch.moves, "U", folder, true);
            DiscardBatch again = moved.batch;
            again.moves = undone.restored;
            (void)mover.redo(again);
            (void)mover.restore(mover.outstanding(folder), "R", folder, true);
        }
    } catch (...) {
    }
    ::_exit(1);
}

[[noreturn]] void recoverUntilKilled(const std::string& folder, const std::string& journal) {
    try {
        DiscardMover mover(std::make_shared<DiscardJournal>(journal), DiscardMover::desktopTrash());
        (void)mover.restore(mover.outstanding(folder), "R", folder, true);
    } catch (...) {
    }
    ::_exit(0);
}

// Kills the work a moment `at` after it started, or, given `started`, after that file appeared
// (the work's first step, however slow the disk).
template <typename Work>
void killAtRandom(Work work, std::chrono::microseconds at, const std::string& started = {}) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) work();
    while (!started.empty() && !platform::Files::exists(started)) std::this_thread::sleep_for(std::chrono::microseconds(100));
    std::this_thread::sleep_for(at);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
}

}  // namespace

// The Trash of a removable or memory volume may be unusable, so rejects go to the home trash on
// another file system by copying, and come back the same way. A process killed at any moment of a
// move, an undo, a redo or a restore, or of the recovery itself, leaves nothing lost, no part of a
// photo under a photo's name, and, once recovered, every group whole in its place with no copy,
// temporary file or trash entry left behind.
TEST(DiscardKill, AcrossFileSystemsRecoveryLeavesEveryPhotoWholeInItsPlace) {
    TwoFileSystems systems;
    if (const std::string problem = systems.mount(); !problem.empty())
        GTEST_SKIP() << "no second file system for the copying moves: " << problem;
    // The photos' own volume has no usable trash: the home trash, on the other one, takes a copy.
    {
        std::FILE* blocker = std::fopen((systems.photos + "/.Trash-" + std::to_string(::getuid())).c_str(), "w");
        ASSERT_TRUE(blocker);
        std::fclose(blocker);
    }
    const std::string folder = systems.photos + "/shoot";
    const std::string journalFile = systems.data + "/spostamenti.jsonl";
    ASSERT_TRUE(platform::Files::createDirectories(folder).ok());
    std::map<std::string, std::string> contents;  // original path -> content
    unsigned seed = 1;
    for (int i = 1; i <= 3; ++i)
        for (const auto& [extension, size] : {std::pair{".CR3", 1'500'000}, {".JPG", 400'000}, {".xmp", 3'000}}) {
            const std::string path = folder + "/IMG_" + std::to_string(i) + extension;
            contents[path] = photoBytes(static_cast<std::size_t>(size), seed++);
            ASSERT_TRUE(platform::AtomicFile::write(path, contents[path]).ok());
        }
    const std::string trash = systems.data + "/Trash";
    std::set<std::string> wholeContents;
    for (const auto& [path, content] : contents) wholeContents.insert(content);

    std::mt19937 random(38);
    int away = 0, caughtCopying = 0;
    for (int round = 0; round < 100; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        killAtRandom([&] { moveUntilKilled(folder, journalFile); },
                     std::chrono::microseconds(500 + random() % 40'000));
        // Whatever the moment of the kill, every file under a photo's name, in its folder, in
        // "_Scartate" or in the trash, is one whole photo: a copy in progress has a temporary name.
        for (const auto& [relative, path] : filesBelow(systems.temporary.path())) {
            const std::string name = platform::Paths::fileName(path);
            if (platform::FileMoves::isLeftoverCopy(name)) {
                ++caughtCopying;
                continue;
            }
            if (name.ends_with(".trashinfo") || name.starts_with(".Trash-") || path == journalFile) continue;
            const auto bytes = platform::Files::readAll(path);
            ASSERT_TRUE(bytes && wholeContents.contains(*bytes)) << relative << " is not a whole photo";
        }
        for (const auto& [path, content] : contents)
            if (platform::Files::readAll(path) != content) ++away;
        // Now and then the recovery itself is killed too, before the one that runs to its end.
        if (round % 3 == 1)
            killAtRandom([&] { recoverUntilKilled(folder, journalFile); },
                         std::chrono::microseconds(random() % 8'000));

        DiscardMover mover(std::make_shared<DiscardJournal>(journalFile), DiscardMover::desktopTrash());
        const auto restored = mover.restore(mover.outstanding(folder), "R", folder, true);
        ASSERT_TRUE(restored.failures.empty())
            << restored.failures.front().file << ": " << restored.failures.front().message;
        ASSERT_TRUE(mover.outstanding(folder).empty());
        for (const auto& [path, content] : contents)
            ASSERT_TRUE(platform::Files::readAll(path) == content) << path << " is not whole in its place";
        // Nothing else in the photos' volume (an emptied "_Scartate" made just before a kill aside),
        // and nothing in the trash: no copy, no temporary file, no info entry without its file.
        for (const auto& [relative, path] : filesBelow(systems.photos)) {
            if (relative.starts_with(".Trash-")) continue;
            ASSERT_TRUE(contents.contains(path)) << "left behind: " << path;
        }
        for (const char* part : {"/files", "/info"}) {
            const auto left = filesBelow(trash + part);
            ASSERT_TRUE(left.empty()) << "left in the trash: " << left.begin()->first;
        }
        // Everything is back: the next round starts a journal of its own (none when the kill came
        // before the first line).
        (void)platform::Files::remove(journalFile);
    }
    RecordProperty("filesFoundAway", away);
    RecordProperty("copiesCaughtInProgress", caughtCopying);
    // The kills landed while files were away, and in the middle of copies.
    EXPECT_GT(away, 0);
    EXPECT_GT(caughtCopying, 0);
}

namespace {

// Where the rejects' trash lies: the home trash on the photos' own file system, the home trash on
// another one (reached by copying, the photos' volume having no usable trash), or the volume's own.
enum class TrashLayout { homeBeside, homeElsewhere, volume };

std::string digestOf(const std::string& bytes) { return platform::Sha256::hex(platform::Sha256::of(bytes)); }

// The digests of every regular file under the folder whose size is one of `sizes`.
std::set<std::string> digestsBelow(const std::string& folder, const std::set<std::uintmax_t>& sizes) {
    std::set<std::string> found;
    for (const auto& [relative, path] : filesBelow(folder)) {
        std::error_code error;
        if (!sizes.contains(std::filesystem::file_size(path, error)) || error) continue;
        if (const auto bytes = platform::Files::readAll(path)) found.insert(digestOf(*bytes));
    }
    return found;
}

}  // namespace

// Another program's entries in the trash the rejects go to, there before the first move: an info
// entry without its file, long ago reserving the name of one reject (IMG_0004.JPG), and a file
// without an info entry under the name of another (IMG_0002.CR3). Kills at any moment of a move,
// an undo, a redo, the recovery and the recovery of that recovery never touch them, never lose or
// cut a photo, and the last recovery leaves the trash as it found it.
TEST(DiscardKill, RecoveryLeavesAnotherProgramsTrashEntriesAlone) {
    unsigned seed = std::random_device{}();
    if (const char* given = std::getenv("CORVANE_KILL_SEED"))
        seed = static_cast<unsigned>(std::strtoul(given, nullptr, 10));
    std::cout << "[ SEED     ] CORVANE_KILL_SEED=" << seed << std::endl;
    RecordProperty("seed", std::to_string(seed));
    SCOPED_TRACE("CORVANE_KILL_SEED=" + std::to_string(seed));
    std::mt19937 random(seed);
    int away = 0;
    std::vector<std::string> skipped;
    const std::pair<TrashLayout, const char*> layouts[] = {{TrashLayout::homeBeside, "home trash beside the photos"},
                                                           {TrashLayout::homeElsewhere, "home trash elsewhere"},
                                                           {TrashLayout::volume, "the volume's own trash"}};
    for (const auto& [layout, layoutName] : layouts) {
        SCOPED_TRACE(layoutName);
        TwoFileSystems systems;
        if (const std::string problem = systems.mount(); !problem.empty()) {
            // The home trash beside the photos needs no file system of its own.
            if (layout != TrashLayout::homeBeside) {
                skipped.push_back(std::string(layoutName) + " (" + problem + ")");
                continue;
            }
            ASSERT_EQ(systems.oneFileSystem(), "");
        }
        const std::string uid = std::to_string(::getuid());
        const std::string volume = layout == TrashLayout::homeBeside ? systems.data : systems.photos;
        const std::string folder = volume + "/shoot";
        const std::string trash = layout == TrashLayout::volume ? volume + "/.Trash-" + uid : systems.data + "/Trash";
        const std::string journalFile = systems.data + "/spostamenti.jsonl";
        if (layout == TrashLayout::homeElsewhere) {
            std::FILE* blocker = std::fopen((volume + "/.Trash-" + uid).c_str(), "w");
            ASSERT_TRUE(blocker);
            std::fclose(blocker);
        }
        ASSERT_TRUE(platform::Files::createDirectories(folder).ok());
        std::map<std::string, std::string> contents;  // original path -> content
        std::set<std::uintmax_t> sizes;
        unsigned bytesSeed = 1;
        for (int i = 1; i <= 4; ++i)
            for (const auto& [extension, size] : {std::pair{".CR3", 150'000}, {".JPG", 50'000}, {".xmp", 3'000}}) {
                const std::string path = folder + "/IMG_000" + std::to_string(i) + extension;
                contents[path] = photoBytes(static_cast<std::size_t>(size) + i, bytesSeed++);
                sizes.insert(contents[path].size());
                ASSERT_TRUE(platform::AtomicFile::write(path, contents[path]).ok());
            }
        ASSERT_TRUE(platform::Files::createDirectories(trash + "/files", 0700).ok());
        ASSERT_TRUE(platform::Files::createDirectories(trash + "/info", 0700).ok());
        const std::map<std::string, std::string> foreign = {
            {trash + "/info/IMG_0004.JPG.trashinfo",
             "[Trash Info]\nPath=" + folder + "/IMG_0004.JPG\nDeletionDate=2026-11-30T08:00:00\n"},
            {trash + "/files/IMG_0002.CR3", "another program's file, its info not written yet"},
        };
        for (const auto& [path, bytes] : foreign) {
            ASSERT_TRUE(platform::AtomicFile::write(path, bytes).ok());
            const timespec longAgo[2] = {{1'700'000'000, 0}, {1'700'000'000, 0}};
            ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), longAgo, 0), 0);
        }
        auto check = [&](const char* when) {
            for (const auto& [path, bytes] : foreign)
                ASSERT_EQ(platform::Files::readAll(path), bytes) << path << " changed " << when;
            const auto digests = digestsBelow(systems.temporary.path(), sizes);
            for (const auto& [path, content] : contents)
                ASSERT_TRUE(digests.contains(digestOf(content))) << path << " is nowhere whole " << when;
        };

        for (int round = 0; round < 20; ++round) {
            SCOPED_TRACE("round " + std::to_string(round));
            killAtRandom([&] { moveUntilKilled(folder, journalFile, true); },
                         std::chrono::microseconds(random() % 8'000), journalFile);
            ASSERT_NO_FATAL_FAILURE(check("by the killed move"));
            for (const auto& [path, content] : contents)
                if (platform::Files::readAll(path) != content) ++away;
            // The recovery killed, and now and then the recovery of that recovery too.
            const int killedRecoveries = static_cast<int>(random() % 3);
            for (int recovery = 0; recovery < killedRecoveries; ++recovery) {
                killAtRandom([&] { recoverUntilKilled(folder, journalFile); },
                             std::chrono::microseconds(random() % 3'000));
                ASSERT_NO_FATAL_FAILURE(check("by a killed recovery"));
            }

            DiscardMover mover(std::make_shared<DiscardJournal>(journalFile), DiscardMover::desktopTrash());
            const auto restored = mover.restore(mover.outstanding(folder), "R", folder, true);
            ASSERT_TRUE(restored.failures.empty())
                << restored.failures.front().file << ": " << restored.failures.front().message;
            ASSERT_TRUE(mover.outstanding(folder).empty());
            ASSERT_NO_FATAL_FAILURE(check("by the recovery"));
            for (const auto& [path, content] : contents)
                ASSERT_TRUE(platform::Files::readAll(path) == content) << path << " is not whole in its place";
            // The trash holds what it held before: no entry of ours, no temporary file.
            std::set<std::string> left;
            for (const auto& [relative, path] : filesBelow(trash)) left.insert(path);
            std::set<std::string> before;
            for (const auto& [path, bytes] : foreign) before.insert(path);
            ASSERT_EQ(left, before);
            (void)platform::Files::remove(journalFile);
        }
    }
    RecordProperty("filesFoundAway", away);
    EXPECT_GT(away, 0);  // the kills landed while files were away
    for (const std::string& layout : skipped) std::cout << "[ SKIPPED  ] " << layout << std::endl;
}
