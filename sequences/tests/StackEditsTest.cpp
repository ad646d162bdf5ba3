// SPDX-License-Identifier: LicenseRef-Proprietary
#include "sequences/StackEdits.h"
#include "sequences/StackEditsStore.h"

#include "diagnostics/EventLog.h"
#include "platform/AppFolders.h"
#include "platform/AtomicFile.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace corvane;
using corvane::testing::TempDir;

namespace {

using Files = std::vector<std::string>;

PhotoStack detected(Files frames, std::string cover, PhotoStack::Origin origin = PhotoStack::Origin::certain) {
    return {SequenceKind::hdr, origin, frames, frames, std::move(cover)};
}

StackEdits::Group group(Files frames, std::string cover, SequenceKind kind = SequenceKind::hdr) { return {std::move(frames), std::move(cover), kind}; }

}  // namespace

TEST(StackEdits, GroupingFewerThanTwoPhotosChangesNothing) {
    StackEdits edits;
    edits.group({"/f/a"}, "/f/a", SequenceKind::hdr);
    edits.group({"/f/a", "/f/./a"}, "/f/a", SequenceKind::hdr);
    EXPECT_TRUE(edits.empty());
}

TEST(StackEdits, RemoveAndGroup) {
    StackEdits edits;
    edits.group({"/f/c", "/f/a", "/f/b", "/f/a"}, "/f/a", SequenceKind::panorama);
    EXPECT_EQ(edits.groups, (std::vector{group({"/f/c", "/f/a", "/f/b"}, "/f/a", SequenceKind::panorama)}));

    // Removing the cover of a group of three: the later middle of the two left.
    StackEdits removedCover = edits;
    removedCover.remove({"/f/a"});
    EXPECT_EQ(removedCover.groups, (std::vector{group({"/f/c", "/f/b"}, "/f/b", SequenceKind::panorama)}));
    EXPECT_EQ(removedCover.singles, (std::set<std::string>{"/f/a"}));

    // Removing two of three drops the group.
    StackEdits removedTwo = edits;
    removedTwo.remove({"/f/a", "/f/b"});
    EXPECT_TRUE(removedTwo.groups.empty());
    EXPECT_EQ(removedTwo.singles, (std::set<std::string>{"/f/a", "/f/b"}));

    // A new group takes photos (and the cover) from an older one, which keeps its old cover, and
    // takes its photos out of the singles.
    StackEdits regroup;
    regroup.group({"/f/1", "/f/2", "/f/3", "/f/4"}, "/f/2", SequenceKind::hdr);
    regroup.remove({"/f/9"});
    regroup.group({"/f/2", "/f/9"}, "/f/x", SequenceKind::hdr);
    EXPECT_EQ(regroup.groups, (std::vector{group({"/f/1", "/f/3", "/f/4"}, "/f/2"), group({"/f/2", "/f/9"}, "/f/2")}));
    EXPECT_TRUE(regroup.singles.empty());
    const Files files = {"/f/1", "/f/2", "/f/3", "/f/4", "/f/9"};
    const auto stacks = regroup.apply({}, files);
    ASSERT_EQ(stacks.size(), 2u);
    EXPECT_EQ(stacks[0], (PhotoStack{SequenceKind::hdr, PhotoStack::Origin::manual, {"/f/1", "/f/3", "/f/4"}, {"/f/1", "/f/3", "/f/4"}, "/f/3"}));
}

TEST(StackEdits, ApplyOverADetection) {
    const Files files = {"/f/1.ARW", "/f/1.JPG", "/f/2.ARW", "/f/3.ARW", "/f/3.JPG", "/f/4.ARW", "/f/5.ARW", "/f/6.ARW", "/f/7.ARW"};
    const auto bracket = detected({"/f/1.ARW", "/f/2.ARW", "/f/3.ARW", "/f/4.ARW", "/f/5.ARW"}, "/f/3.ARW", PhotoStack::Origin::probable);
    EXPECT_EQ(StackEdits{}.apply({bracket}, files), (std::vector{bracket}));

    // Split: every frame single; the re-detected bracket is dropped.
    StackEdits split;
    split.remove(bracket.frames);
    EXPECT_TRUE(split.apply({bracket}, files).empty());

    // Grouping two of its frames (the cover among them): the bracket keeps three with its origin,
    // their twins as members, and the middle one as cover; the group follows the folder's order.
    StackEdits grouped;
    grouped.group({"/f/3.ARW", "/f/1.ARW"}, "/f/3.ARW", SequenceKind::panorama);
    const auto stacks = grouped.apply({bracket}, files);
    ASSERT_EQ(stacks.size(), 2u);
    EXPECT_EQ(stacks[0], (PhotoStack{SequenceKind::hdr, PhotoStack::Origin::probable, {"/f/2.ARW", "/f/4.ARW", "/f/5.ARW"},
                                     {"/f/2.ARW", "/f/4.ARW", "/f/5.ARW"}, "/f/4.ARW"}));
    EXPECT_EQ(stacks[1], (PhotoStack{SequenceKind::panorama, PhotoStack::Origin::manual, {"/f/1.ARW", "/f/3.ARW"},
                                     {"/f/1.ARW", "/f/1.JPG", "/f/3.ARW", "/f/3.JPG"}, "/f/3.ARW"}));

    // The bracket's cover kept when it stays among the frames.
    StackEdits other;
    other.group({"/f/1.ARW", "/f/6.ARW"}, "/f/6.ARW", SequenceKind::hdr);
    EXPECT_EQ(other.apply({bracket}, files)[0].cover, "/f/3.ARW");

    // A group whose photos left the folder but one is not shown (and stays in the edits).
    StackEdits gone;
    gone.group({"/f/6.ARW", "/f/gone.ARW"}, "/f/6.ARW", SequenceKind::hdr);
    EXPECT_EQ(gone.apply({}, files), std::vector<PhotoStack>{});
    EXPECT_EQ(gone.groups.size(), 1u);
}

TEST(StackEdits, JsonFormat) {
    StackEdits edits;
    edits.group({"/f/a", "/f/b"}, "/f/b", SequenceKind::panorama);
    edits.remove({"/f/c"});
    EXPECT_EQ(edits.encoded(), R"({"groups":[{"cover":"\/f\/b","frames":["\/f\/a","\/f\/b"],"kind":"panorama"}],"singles":["\/f\/c"]})");
    EXPECT_EQ(StackEdits::decode(edits.encoded()), edits);

    const auto noKind = StackEdits::decode(R"({"singles":[],"groups":[{"frames":["/a","/b"],"cover":"/a","extra":1}],"more":2})");
    ASSERT_TRUE(noKind);
    EXPECT_EQ(noKind->groups, (std::vector{group({"/a", "/b"}, "/a", SequenceKind::hdr)}));
    EXPECT_EQ(StackEdits::decode(R"({"singles":[],"groups":[{"frames":["/a","/b"],"cover":"/a","kind":"spiral"}]})")->groups[0].kind,
              SequenceKind::hdr);
    for (const char* damaged : {R"({"groups":[]})", R"({"singles":[]})", R"({"singles":[1],"groups":[]})",
                                R"({"singles":[],"groups":[{"frames":["/a"]}]})", R"({"singles":[],"groups":[{"cover":"/a"}]})", "[]", "{"})
        EXPECT_EQ(StackEdits::decode(damaged), std::nullopt) << damaged;
}

TEST(StackEditsStore, SavesReadsAndDeletesOneFilePerFolder) {
    const TempDir dir;
    const StackEditsStore store{dir.file("Stacks"), nullptr};
    StackEdits edits;
    edits.group({"/shoot/a", "/shoot/b"}, "/shoot/a", SequenceKind::hdr);
    ASSERT_TRUE(store.save(edits, "/shoot").ok());
    EXPECT_EQ(store.fileOf("/shoot/"), store.fileOf("/shoot/x/.."));
    EXPECT_EQ(platform::Paths::parent(store.fileOf("/shoot")), dir.file("Stacks"));
    EXPECT_EQ(store.read("/shoot/."), edits);
    EXPECT_EQ(store.read("/other"), StackEdits{});

    ASSERT_TRUE(store.save(StackEdits{}, "/shoot").ok());
    EXPECT_FALSE(platform::Files::exists(store.fileOf("/shoot")));
    EXPECT_TRUE(store.save(StackEdits{}, "/never-saved").ok());  // nothing to delete is no failure

    ASSERT_TRUE(platform::AtomicFile::write(store.fileOf("/damaged"), "{\"singles\":").ok());
    EXPECT_EQ(store.read("/damaged"), StackEdits{});

    EXPECT_EQ(StackEditsStore::standard(nullptr).directory, platform::AppFolders::dataHome() + "/Corvane Tessora/Stacks");
}

TEST(StackEditsStore, AFailedSaveIsLoggedAndReported) {
    const TempDir dir;
    const std::string logFile = dir.file("events.jsonl");
    auto log = std::make_shared<EventLog>(logFile, "Corvane Tessora", "1", 1'000'000);
    // The store's directory cannot be made: a plain file sits where it should be.
    const std::string blocked = dir.write("Stacks", "not a folder");
    const StackEditsStore store{blocked, log};
    StackEdits edits;
    edits.remove({"/shoot/a"});
    const platform::Status status = store.save(edits, "/shoot");
    EXPECT_FALSE(status.ok());
    const std::string logged = platform::Files::readAll(logFile).value_or("");
    EXPECT_NE(logged.find("\"kind\":\"error\""), std::string::npos) << logged;
    EXPECT_NE(logged.find("modifiche alle pile non salvate"), std::string::npos) << logged;
    EXPECT_NE(logged.find("\\/shoot"), std::string::npos) << logged;

    // A file that cannot be deleted when the edits become empty is a failure too: its edits would
    // come back at the next launch.
    const StackEditsStore writable{dir.file("Writable"), log};
    ASSERT_TRUE(writable.save(edits, "/shoot").ok());
    ASSERT_EQ(::chmod(dir.file("Writable").c_str(), 0500), 0);
    const bool root = ::geteuid() == 0;  // root deletes regardless of the folder's mode
    EXPECT_EQ(writable.save(StackEdits{}, "/shoot").ok(), root);
    ::chmod(dir.file("Writable").c_str(), 0700);
}
