// SPDX-License-Identifier: LicenseRef-Proprietary
// A process setting rejects aside can die at any moment: this test kills a child that keeps moving
// a folder's rejects into "_Scartate" and the Trash and back, 200 times, and checks after each kill
// that every file is in its place or recorded in the journal where it went, and that the restore
// brings everything back.
#include "CorvaneTessora/rejects/DiscardMover.h"

#include "platform/Files.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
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
        // Once the child has started writing, at a random moment of its work.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!platform::Files::exists(journalFile) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::microseconds(100));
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
