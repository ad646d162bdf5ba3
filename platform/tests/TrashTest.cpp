// SPDX-License-Identifier: LicenseRef-Proprietary
#include "platform/Trash.h"

#include "platform/AppFolders.h"
#include "platform/Files.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>

using namespace corvane;
using namespace corvane::platform;

namespace {

std::string commandOutput(const std::string& command) {
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    if (!pipe) return out;
    std::array<char, 4096> buffer{};
    while (const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe.get())) out.append(buffer.data(), n);
    return out;
}

bool onPath(const char* program) {
    return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
}

// The test's own data folder, so that its home trash holds only what the test put there.
struct OwnDataHome {
    explicit OwnDataHome(const std::string& folder) { ::setenv("XDG_DATA_HOME", folder.c_str(), 1); }
    ~OwnDataHome() { ::setenv("XDG_DATA_HOME", saved.c_str(), 1); }
    std::string saved = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
};

}  // namespace

TEST(Trash, MovesIntoTheHomeTrashWithAnExclusiveInfoAndAFreeName) {
    corvane::testing::TempDir dir;
    const std::string home = Trash::homeTrash();
    EXPECT_EQ(home, AppFolders::dataHome() + "/Trash");
    const std::string first = dir.write("a b%/IMG_1.CR3", "one");
    const std::string second = dir.write("other/IMG_1.CR3", "two");
    std::string firstPlace, secondPlace;
    ASSERT_TRUE(Trash::moveToTrash(first, firstPlace).ok());
    ASSERT_TRUE(Trash::moveToTrash(second, secondPlace).ok());
    EXPECT_EQ(firstPlace, home + "/files/IMG_1.CR3");
    EXPECT_EQ(secondPlace, home + "/files/IMG_1 2.CR3");
    EXPECT_EQ(Files::readAll(secondPlace), "two");
    EXPECT_FALSE(Files::exists(first));
    const std::string info = Files::readAll(home + "/info/IMG_1.CR3.trashinfo").value_or("");
    EXPECT_TRUE(info.starts_with("[Trash Info]\nPath=")) << info;
    EXPECT_NE(info.find("/a%20b%25/IMG_1.CR3\n"), std::string::npos) << info;
    EXPECT_NE(info.find("\nDeletionDate=20"), std::string::npos) << info;
    EXPECT_EQ(Trash::trashFolderOf(firstPlace), home);
    EXPECT_FALSE(Trash::trashFolderOf(dir.file("files/IMG_1.CR3")));

    // Restoring: the entry is forgotten only once the file has left the trash.
    Trash::forgetRestored(firstPlace, first);
    EXPECT_TRUE(Files::exists(home + "/info/IMG_1.CR3.trashinfo"));
    ASSERT_TRUE(Files::rename(firstPlace, first).ok());
    Trash::forgetRestored(firstPlace, first);
    EXPECT_FALSE(Files::exists(home + "/info/IMG_1.CR3.trashinfo"));
    EXPECT_TRUE(Files::exists(home + "/info/IMG_1 2.CR3.trashinfo"));

    std::string none;
    EXPECT_FALSE(Trash::moveToTrash(dir.file("absent.CR3"), none).ok());
    EXPECT_TRUE(none.empty());
}

// Choosing a place writes nothing, so the caller can record it first, with the entry it will
// write; claiming it writes exactly that entry, exclusively, and refuses a place taken meanwhile.
// A name held by an info entry without its file, or by a file without its info entry, is taken.
TEST(Trash, AChosenPlaceIsClaimedOnlyOnce) {
    corvane::testing::TempDir dir;
    OwnDataHome data(dir.path() + "/data");
    const std::string photo = dir.write("shoot/IMG_4.CR3", "four");
    const std::string infoFolder = Trash::homeTrash() + "/info";
    std::string place;
    ASSERT_TRUE(Trash::choose(photo, place).ok());
    const std::string info = infoFolder + "/" + place.substr(place.rfind('/') + 1) + ".trashinfo";
    EXPECT_EQ(place, Trash::homeTrash() + "/files/IMG_4.CR3");
    EXPECT_FALSE(Files::exists(info));
    std::string same;
    ASSERT_TRUE(Trash::choose(photo, same).ok());
    EXPECT_EQ(same, place);  // nothing taken yet

    const std::string entry = Trash::entryFor(photo);
    EXPECT_TRUE(entry.starts_with("[Trash Info]\nPath=" + dir.path() + "/shoot/IMG_4.CR3\nDeletionDate=20")) << entry;
    ASSERT_TRUE(Trash::claim(photo, place, entry).ok());
    EXPECT_EQ(Files::readAll(info), entry);
    EXPECT_EQ(Files::list(infoFolder)->size(), 1u);  // nothing but the entry
    EXPECT_EQ(Trash::claim(photo, place, entry).code, EEXIST);
    EXPECT_EQ(Files::readAll(info), entry);
    ASSERT_TRUE(Trash::choose(photo, same).ok());
    EXPECT_EQ(same, Trash::homeTrash() + "/files/IMG_4 2.CR3");  // its info takes the name
    dir.write("data/Trash/files/IMG_4 2.CR3", "another program's file, its info not written yet");
    ASSERT_TRUE(Trash::choose(photo, same).ok());
    EXPECT_EQ(same, Trash::homeTrash() + "/files/IMG_4 3.CR3");  // and so does a file
    EXPECT_EQ(Trash::claim(photo, dir.file("elsewhere/IMG_4.CR3"), entry).code, EINVAL);  // not a place in a trash

    Trash::release(place, "[Trash Info]\nPath=/another/entry\n");
    EXPECT_TRUE(Files::exists(info));
    Trash::release(place, entry);
    EXPECT_FALSE(Files::exists(info));
}

// A file that came back out of the trash takes with it only its own entry: the exact bytes its
// claim wrote, or, where those are unknown, an entry naming its former place; never an entry whose
// file is still there, and never another program's entry under that name.
TEST(Trash, OnlyTheCallersOwnEntryIsForgotten) {
    corvane::testing::TempDir dir;
    OwnDataHome data(dir.path() + "/data");
    const std::string trash = Trash::homeTrash();
    const std::string mine = "[Trash Info]\nPath=" + dir.path() + "/shoot/IMG_1.CR3\nDeletionDate=2026-12-15T06:00:00\n";
    const std::string theirs = "[Trash Info]\nPath=" + dir.path() + "/shoot/IMG_1.CR3\nDeletionDate=2026-12-15T06:00:01\n";
    struct Row {
        const char* name;
        std::string written;  // the entry under the place's name
        bool fileThere;
        bool exactBytes;  // forgotten by the bytes of the claim, else by the former place
        std::string known;  // those bytes, or the former place
        bool forgotten;
    };
    const Row rows[] = {
        {"its own bytes", mine, false, true, mine, true},
        {"another program's bytes", theirs, false, true, mine, false},
        {"a partial entry", mine.substr(0, 20), false, true, mine, false},
        {"its file still there", mine, true, true, mine, false},
        {"naming its former place", theirs, false, false, dir.path() + "/shoot/IMG_1.CR3", true},
        {"naming another place", theirs, false, false, dir.path() + "/shoot/IMG_10.CR3", false},
        {"naming it, its file there", theirs, true, false, dir.path() + "/shoot/IMG_1.CR3", false},
    };
    for (const Row& row : rows) {
        const std::string place = trash + "/files/IMG_1.CR3";
        const std::string info = dir.write("data/Trash/info/IMG_1.CR3.trashinfo", row.written);
        if (row.fileThere) dir.write("data/Trash/files/IMG_1.CR3", "a trashed file");
        if (row.exactBytes) Trash::forgetEntry(place, row.known);
        else Trash::forgetRestored(place, row.known);
        EXPECT_EQ(!Files::exists(info), row.forgotten) << row.name;
        (void)Files::remove(info);
        (void)Files::remove(place);
    }

    // What a claim cut short leaves under its temporary name goes; nothing else does.
    const std::string leftover = dir.write("data/Trash/info/.IMG_2.CR3.trashinfo.corvane-copy-a1b2c3", "[Trash");
    const std::string entry = dir.write("data/Trash/info/IMG_3.CR3.trashinfo", mine);
    const std::string hidden = dir.write("data/Trash/info/.IMG_3.CR3.trashinfo.tmp", "someone else's");
    Trash::removeLeftoverClaims(trash + "/files/IMG_9.CR3");
    EXPECT_FALSE(Files::exists(leftover));
    EXPECT_TRUE(Files::exists(entry));
    EXPECT_TRUE(Files::exists(hidden));
}

// A file on another file system goes to that file system's own trash.
TEST(Trash, AFileOnAnotherFileSystemGoesToItsTopDirectoryTrash) {
    struct stat home {}, shm {};
    (void)Files::createDirectories(AppFolders::dataHome());
    if (::stat(AppFolders::dataHome().c_str(), &home) != 0 || ::stat("/dev/shm", &shm) != 0 ||
        home.st_dev == shm.st_dev || ::access("/dev/shm", W_OK) != 0)
        GTEST_SKIP() << "no second writable file system (/dev/shm) is available";
    char pattern[] = "/dev/shm/corvane-trash-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::string photo = std::string(pattern) + "/IMG_9.NEF";
    ASSERT_TRUE(Files::createDirectories(pattern).ok());
    FILE* f = std::fopen(photo.c_str(), "w");
    ASSERT_TRUE(f);
    std::fputs("nine", f);
    std::fclose(f);
    std::string place;
    ASSERT_TRUE(Trash::moveToTrash(photo, place).ok());
    const std::string trash = "/dev/shm/.Trash-" + std::to_string(::getuid());
    EXPECT_TRUE(place.starts_with(trash + "/files/IMG_9")) << place;
    EXPECT_EQ(Trash::trashFolderOf(place), trash);
    ASSERT_TRUE(Files::rename(place, photo).ok());
    Trash::forgetRestored(place, photo);
    EXPECT_FALSE(Files::exists(trash + "/info/" + place.substr(place.rfind('/') + 1) + ".trashinfo"));
    (void)Files::remove(photo);
    ::rmdir(pattern);
}

// The desktop reads our entries: glib's own tool lists them with their original places.
TEST(Trash, TheDesktopListsTheTrashedFilesWithTheirOriginalPlaces) {
    if (!onPath("gio") || !onPath("dbus-run-session") || !Files::exists("/usr/libexec/gvfsd-trash"))
        GTEST_SKIP() << "gio, dbus-run-session or gvfs's trash backend is not installed";
    corvane::testing::TempDir dir;
    const std::string photo = dir.write("Shoot 1/IMG_7.CR3", "seven");
    std::string place;
    ASSERT_TRUE(Trash::moveToTrash(photo, place).ok());
    const std::string listing = commandOutput("dbus-run-session -- gio trash --list 2>/dev/null");
    const std::string name = place.substr(place.rfind('/') + 1);
    EXPECT_NE(listing.find("trash:///" + name + "\t" + photo + "\n"), std::string::npos) << listing;
}
