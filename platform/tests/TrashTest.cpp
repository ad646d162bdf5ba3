// SPDX-License-Identifier: LicenseRef-Proprietary
#include "platform/Trash.h"

#include "platform/AppFolders.h"
#include "platform/Files.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>
#include <fcntl.h>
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
    Trash::forgetRestored(firstPlace);
    EXPECT_TRUE(Files::exists(home + "/info/IMG_1.CR3.trashinfo"));
    ASSERT_TRUE(Files::rename(firstPlace, first).ok());
    Trash::forgetRestored(firstPlace);
    EXPECT_FALSE(Files::exists(home + "/info/IMG_1.CR3.trashinfo"));
    EXPECT_TRUE(Files::exists(home + "/info/IMG_1 2.CR3.trashinfo"));

    std::string none;
    EXPECT_FALSE(Trash::moveToTrash(dir.file("absent.CR3"), none).ok());
    EXPECT_TRUE(none.empty());
}

// Choosing a place writes nothing, so the caller can record it first; claiming it writes the info
// exclusively and refuses a place taken meanwhile.
TEST(Trash, AChosenPlaceIsClaimedOnlyOnce) {
    corvane::testing::TempDir dir;
    const std::string photo = dir.write("shoot/IMG_4.CR3", "four");
    std::string place;
    ASSERT_TRUE(Trash::choose(photo, place).ok());
    const std::string info = Trash::homeTrash() + "/info/" + place.substr(place.rfind('/') + 1) + ".trashinfo";
    EXPECT_TRUE(place.starts_with(Trash::homeTrash() + "/files/IMG_4")) << place;
    EXPECT_FALSE(Files::exists(info));
    std::string same;
    ASSERT_TRUE(Trash::choose(photo, same).ok());
    EXPECT_EQ(same, place);  // nothing taken yet

    ASSERT_TRUE(Trash::claim(photo, place).ok());
    EXPECT_NE(Files::readAll(info).value_or("").find("/shoot/IMG_4.CR3\n"), std::string::npos);
    EXPECT_EQ(Trash::claim(photo, place).code, EEXIST);
    ASSERT_TRUE(Trash::choose(photo, same).ok());
    EXPECT_NE(same, place);  // its info takes the name
    EXPECT_EQ(Trash::claim(photo, dir.file("elsewhere/IMG_4.CR3")).code, EINVAL);  // not a place in a trash

    Trash::release(place);
    EXPECT_FALSE(Files::exists(info));
}

// Info entries claimed by a process that died before its file moved are removed for the folder a
// recovery looks after; nothing younger, nothing of another folder, nothing whose file is there.
TEST(Trash, OrphanInfoEntriesOfAFolderAreForgotten) {
    corvane::testing::TempDir dir;
    const std::string trash = dir.path() + "/Trash";
    const std::string shoot = dir.path() + "/Shoot 1";
    auto entry = [&](const std::string& name, const std::string& original, bool old, bool withFile) {
        const std::string info = dir.write("Trash/info/" + name + ".trashinfo",
                                           "[Trash Info]\nPath=" + original + "\nDeletionDate=2026-12-14T10:00:00\n");
        if (withFile) dir.write("Trash/files/" + name, "a trashed file");
        if (old) {
            const timespec times[2] = {{1'600'000'000, 0}, {1'600'000'000, 0}};
            EXPECT_EQ(::utimensat(AT_FDCWD, info.c_str(), times, 0), 0);
        }
        return info;
    };
    const std::string orphan = entry("IMG_1.CR3", dir.path() + "/Shoot%201/IMG_1.CR3", true, false);
    const std::string young = entry("IMG_2.CR3", dir.path() + "/Shoot%201/IMG_2.CR3", false, false);
    const std::string otherFolder = entry("IMG_3.CR3", dir.path() + "/Shoot%202/IMG_3.CR3", true, false);
    const std::string deeper = entry("IMG_4.CR3", dir.path() + "/Shoot%201/sub/IMG_4.CR3", true, false);
    const std::string withItsFile = entry("IMG_5.CR3", dir.path() + "/Shoot%201/IMG_5.CR3", true, true);
    Trash::forgetOrphans(trash, shoot, std::chrono::seconds(10));
    EXPECT_FALSE(Files::exists(orphan));
    for (const std::string& kept : {young, otherFolder, deeper, withItsFile}) EXPECT_TRUE(Files::exists(kept)) << kept;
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
    Trash::forgetRestored(place);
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
