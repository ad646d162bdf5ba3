// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/rejects/DiscardMover.h"

#include "platform/FileMoves.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Trash.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>

using namespace corvane;
using platform::Files::exists;
using platform::Files::readAll;

namespace {

// A trash of the test's own: a folder, with a hook to fail or disturb a given move.
struct FakeTrash {
    explicit FakeTrash(std::string folder) : folder(std::move(folder)) {}
    std::string folder;
    int moves = 0;
    std::function<platform::Status(int index, const std::string& file)> before = [](int, const std::string&) {
        return platform::Status::success();
    };
    std::vector<std::string> cameBack;

    DiscardMover::Trash trash() {
        return {[this](const std::string& file, std::string& place) {
                    platform::Status status = before(moves++, file);
                    if (!status.ok()) return status;
                    place = folder + "/" + std::to_string(moves) + "-" + platform::Paths::fileName(file);
                    (void)platform::Files::createDirectories(folder);
                    return platform::FileMoves::moveNoReplace(file, place);
                },
                [this](const DiscardMove& m, bool) { cameBack.push_back(m.to); }};
    }
};

// Where each move went (the journal keeps times in whole seconds).
std::vector<std::pair<std::string, std::string>> places(const std::vector<DiscardMove>& moves) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const DiscardMove& m : moves) out.emplace_back(m.from, m.to);
    return out;
}

DiscardGroup groupOf(const corvane::testing::TempDir& dir, std::initializer_list<const char*> names) {
    DiscardGroup group;
    for (const char* name : names) group.files.push_back(dir.write(name, std::string("content of ") + name));
    return group;
}

struct MoverTest : ::testing::Test {
    corvane::testing::TempDir dir;
    std::shared_ptr<DiscardJournal> journal = std::make_shared<DiscardJournal>(dir.path() + "/journal/spostamenti.jsonl");
    FakeTrash trash{dir.path() + "/trash"};
    DiscardMover mover{journal, trash.trash()};
    std::string scartate() const { return dir.path() + "/shoot/_Scartate"; }
};

}  // namespace

TEST_F(MoverTest, AGroupMovesWholeUnderOneFreeNumberAndComesBack) {
    const DiscardGroup group = groupOf(dir, {"shoot/IMG_1.CR3", "shoot/IMG_1.JPG", "shoot/IMG_1.xmp"});
    dir.write("shoot/_Scartate/IMG_1.JPG", "an older reject");
    const auto result = mover.move({group}, DiscardDestination::subfolder, dir.path() + "/shoot");
    EXPECT_TRUE(result.failures.empty());
    EXPECT_FALSE(result.journalProblem);
    ASSERT_EQ(result.batch.moves.size(), 3u);
    EXPECT_EQ(result.batch.moves[0].to, scartate() + "/IMG_1 2.CR3");
    EXPECT_EQ(result.batch.moves[2].to, scartate() + "/IMG_1 2.xmp");
    EXPECT_EQ(readAll(scartate() + "/IMG_1 2.JPG"), "content of shoot/IMG_1.JPG");
    EXPECT_EQ(readAll(scartate() + "/IMG_1.JPG"), "an older reject");
    EXPECT_EQ(places(mover.outstanding(dir.path() + "/shoot")), places(result.batch.moves));

    const auto restored = mover.restore(mover.outstanding(dir.path() + "/shoot"), "R", dir.path() + "/shoot", true);
    EXPECT_EQ(places(restored.restored), places(result.batch.moves));
    EXPECT_TRUE(restored.failures.empty());
    for (const std::string& file : group.files) EXPECT_TRUE(exists(file)) << file;
    EXPECT_TRUE(mover.outstanding(dir.path() + "/shoot").empty());
    EXPECT_TRUE(exists(scartate()));  // still holds the older reject
}

TEST_F(MoverTest, AFailedGroupIsPutBackAndLeavesNoTrace) {
    const DiscardGroup group = groupOf(dir, {"shoot/IMG_1.CR3", "shoot/IMG_1.JPG", "shoot/IMG_1.xmp"});
    const DiscardGroup other = groupOf(dir, {"shoot/IMG_2.CR3"});
    trash.before = [](int index, const std::string& file) {
        if (index == 2) {
            errno = EACCES;
            return platform::Status::fromErrno(file);
        }
        return platform::Status::success();
    };
    const auto result = mover.move({group, other}, DiscardDestination::trash, dir.path() + "/shoot");
    ASSERT_EQ(result.failures.size(), 1u);
    EXPECT_EQ(result.failures[0].file, group.files[0]);
    EXPECT_TRUE(result.stranded.empty());
    ASSERT_EQ(result.batch.moves.size(), 1u);
    EXPECT_EQ(result.batch.moves[0].from, other.files[0]);
    for (const std::string& file : group.files) EXPECT_TRUE(exists(file)) << file;
    EXPECT_EQ(mover.outstanding(dir.path() + "/shoot").size(), 1u);
    EXPECT_EQ(trash.cameBack.size(), 2u);  // the trash forgets what came back out of it

    // A "_Scartate" that cannot be made (a file of that name) fails its group, named by its first file.
    corvane::testing::TempDir second;
    const DiscardGroup three = groupOf(second, {"IMG_3.CR3", "IMG_3.JPG"});
    second.write("_Scartate", "not a folder");
    const auto blocked = mover.move({three}, DiscardDestination::subfolder, second.path());
    EXPECT_TRUE(blocked.batch.moves.empty());
    ASSERT_EQ(blocked.failures.size(), 1u);
    EXPECT_EQ(blocked.failures[0].file, three.files[0]);
    for (const std::string& file : three.files) EXPECT_TRUE(exists(file)) << file;
}

// The fault: a group whose rollback fails leaves files set aside; they must be journaled and in
// the batch, so that Restore finds them, and the result must say so.
TEST_F(MoverTest, FilesARollbackCannotPutBackStayRestorable) {
    const DiscardGroup group = groupOf(dir, {"shoot/IMG_1.CR3", "shoot/IMG_1.JPG", "shoot/IMG_1.xmp"});
    trash.before = [&](int index, const std::string& file) {
        if (index == 2) {
            // Meanwhile another program puts a new file where the first one was.
            dir.write("shoot/IMG_1.CR3", "a new photo");
            errno = EIO;
            return platform::Status::fromErrno(file);
        }
        return platform::Status::success();
    };
    const auto result = mover.move({group}, DiscardDestination::trash, dir.path() + "/shoot");
    ASSERT_EQ(result.failures.size(), 2u);  // the group, and the file that could not come back
    EXPECT_EQ(result.failures[1].file, group.files[0]);
    ASSERT_EQ(result.stranded.size(), 1u);
    EXPECT_EQ(result.stranded[0].from, group.files[0]);
    EXPECT_EQ(result.batch.moves, result.stranded);
    EXPECT_EQ(readAll(group.files[1]), "content of shoot/IMG_1.JPG");
    EXPECT_EQ(places(mover.outstanding(dir.path() + "/shoot")), places(result.stranded));
    EXPECT_EQ(readAll(result.stranded[0].to), "content of shoot/IMG_1.CR3");
}

// The fault: a trash that cannot tell where a file went makes the move fail, never a move recorded
// with its former place.
TEST_F(MoverTest, ATrashWithoutAPlaceFailsTheMove) {
    const DiscardGroup group = groupOf(dir, {"shoot/IMG_1.CR3"});
    DiscardMover blind(journal, {[](const std::string&, std::string&) { return platform::Status::success(); }, {}});
    const auto result = blind.move({group}, DiscardDestination::trash, dir.path() + "/shoot");
    EXPECT_TRUE(result.batch.moves.empty());
    ASSERT_EQ(result.failures.size(), 1u);
    EXPECT_TRUE(journal->read().empty());
}

// The fault: a journal that cannot be written is told; a name that is not UTF-8 is refused.
TEST_F(MoverTest, JournalProblemsAreToldAndUnjournalableNamesRefused) {
    dir.write("blocker", "");
    DiscardMover unjournaled(std::make_shared<DiscardJournal>(dir.path() + "/blocker/spostamenti.jsonl"), trash.trash());
    const DiscardGroup group = groupOf(dir, {"shoot/IMG_1.CR3"});
    const auto result = unjournaled.move({group}, DiscardDestination::subfolder, dir.path() + "/shoot");
    EXPECT_EQ(result.batch.moves.size(), 1u);
    EXPECT_TRUE(result.journalProblem);
    const auto restored = unjournaled.restore(result.batch.moves, "R", dir.path() + "/shoot", true);
    EXPECT_EQ(restored.restored.size(), 1u);
    EXPECT_TRUE(restored.journalProblem);

    const DiscardGroup odd = groupOf(dir, {"shoot/IMG_\xe8.CR3"});
    const auto refused = mover.move({odd}, DiscardDestination::subfolder, dir.path() + "/shoot");
    EXPECT_TRUE(refused.batch.moves.empty());
    ASSERT_EQ(refused.failures.size(), 1u);
    EXPECT_NE(refused.failures[0].message.find("UTF-8"), std::string::npos);
    EXPECT_TRUE(exists(odd.files[0]));
}

TEST_F(MoverTest, RestoreChecksThePlaceAndTheFile) {
    const DiscardGroup one = groupOf(dir, {"shoot/IMG_1.CR3", "shoot/IMG_1.xmp"});
    const DiscardGroup two = groupOf(dir, {"shoot/IMG_2.CR3"});
    const DiscardGroup three = groupOf(dir, {"shoot/IMG_3.CR3"});
    const auto result = mover.move({one, two, three}, DiscardDestination::subfolder, dir.path() + "/shoot");
    ASSERT_EQ(result.batch.moves.size(), 4u);
    dir.write("shoot/img_1.jpg", "a new photo of the same name");   // the place of group one is taken
    dir.write("shoot/_Scartate/IMG_2.CR3", "changed since");        // the set-aside file changed
    std::vector<DiscardMove> moves = result.batch.moves;
    moves[3].identity.reset();                                       // without identity: no check
    dir.write("shoot/_Scartate/IMG_3.CR3", "changed, but unchecked");
    const auto restored = mover.restore(moves, "R", dir.path() + "/shoot", true);
    ASSERT_EQ(restored.failures.size(), 3u);
    EXPECT_EQ(restored.failures[0].file, moves[2].from);
    EXPECT_NE(restored.failures[0].message.find("_Scartate/IMG_2.CR3”: changed since it was set aside"), std::string::npos);
    EXPECT_NE(restored.failures[1].message.find(strerror(EEXIST)), std::string::npos);
    EXPECT_EQ(restored.restored, (std::vector<DiscardMove>{moves[3]}));
    EXPECT_TRUE(exists(dir.path() + "/shoot/_Scartate/IMG_1.xmp"));
    // The changed file stays where it is, no longer outstanding; group one may come back later.
    EXPECT_EQ(places(mover.outstanding(dir.path() + "/shoot")), places({moves[0], moves[1]}));
}

TEST_F(MoverTest, SidecarsInTheWay) {
    const DiscardGroup group = groupOf(dir, {"shoot/IMG_1.CR3", "shoot/IMG_1.xmp"});
    const auto result = mover.move({group}, DiscardDestination::subfolder, dir.path() + "/shoot");
    const std::string foreign = "<x:xmpmeta x:xmptk=\"Adobe XMP Core\"/>";
    dir.write("shoot/IMG_1.xmp", foreign);
    const auto restored = mover.restore(result.batch.moves, "R", dir.path() + "/shoot", true);
    EXPECT_TRUE(restored.failures.empty());
    EXPECT_EQ(restored.setAside, (std::vector<std::string>{dir.path() + "/shoot/IMG_1 2.xmp"}));
    EXPECT_EQ(readAll(dir.path() + "/shoot/IMG_1 2.xmp"), foreign);
    EXPECT_EQ(readAll(dir.path() + "/shoot/IMG_1.xmp"), "content of shoot/IMG_1.xmp");
    EXPECT_FALSE(exists(scartate()));  // emptied, so removed

    // Our own sidecar, written after the move, goes to the Trash without a word.
    const auto again = mover.move({group}, DiscardDestination::subfolder, dir.path() + "/shoot");
    dir.write("shoot/_Scartate/.DS_Store", "");
    dir.write("shoot/IMG_1.xmp", "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\" x:xmptk=\"Corvane Tessora\">");
    std::vector<DiscardMove> moves = again.batch.moves;
    if (!platform::FileMoves::birthTime(dir.path() + "/shoot/IMG_1.xmp")) GTEST_SKIP() << "no creation times here";
    const auto back = mover.restore(moves, "R", dir.path() + "/shoot", true);
    EXPECT_TRUE(back.failures.empty());
    EXPECT_TRUE(back.setAside.empty());
    EXPECT_EQ(trash.moves, 1);
    EXPECT_EQ(readAll(dir.path() + "/shoot/IMG_1.xmp"), "content of shoot/IMG_1.xmp");
    EXPECT_FALSE(exists(scartate()));  // held only .DS_Store: removed with it
}

TEST_F(MoverTest, RedoFailsOnlyTakenPlacesAndTrashBatchesRemoveNoFolder) {
    const DiscardGroup one = groupOf(dir, {"shoot/IMG_1.CR3"});
    const DiscardGroup two = groupOf(dir, {"shoot/IMG_2.CR3"});
    const auto first = mover.move({one, two}, DiscardDestination::subfolder, dir.path() + "/shoot");
    const auto undone = mover.restore(first.batch.moves, "U", dir.path() + "/shoot", true);
    ASSERT_EQ(undone.restored.size(), 2u);
    dir.write("shoot/_Scartate/IMG_2.CR3", "taken");
    const auto redone = mover.redo(first.batch);
    ASSERT_EQ(redone.failures.size(), 1u);
    EXPECT_EQ(redone.failures[0].file, two.files[0]);
    ASSERT_EQ(redone.batch.moves.size(), 1u);
    EXPECT_NE(redone.batch.id, first.batch.id);
    EXPECT_EQ(readAll(dir.path() + "/shoot/_Scartate/IMG_2.CR3"), "taken");

    const auto trashed = mover.move({two}, DiscardDestination::trash, dir.path() + "/shoot");
    ASSERT_EQ(trashed.batch.moves.size(), 1u);
    EXPECT_TRUE(trashed.batch.moves[0].to.starts_with(trash.folder));
    (void)platform::Files::remove(dir.path() + "/shoot/_Scartate/IMG_2.CR3");
    const auto back = mover.restore(trashed.batch.moves, "R", dir.path() + "/shoot", true);
    EXPECT_EQ(back.restored.size(), 1u);
    EXPECT_TRUE(exists(trash.folder));
}

// A file changed at home between an undo and its redo (the program writing a mark owed since the
// move into its sidecar) is set aside as it is then: the redone batch and its journal lines carry
// that file's identity, so undoing the redo, or restoring it from the journal, brings it back.
TEST_F(MoverTest, ARedoRecordsEachFileAsItIsWhenItMoves) {
    const DiscardGroup group = groupOf(dir, {"shoot/IMG_1.CR3", "shoot/IMG_1.xmp"});
    const std::string folder = dir.path() + "/shoot";
    const auto first = mover.move({group}, DiscardDestination::subfolder, folder);
    ASSERT_EQ(mover.restore(first.batch.moves, "U", folder, true).restored.size(), 2u);
    dir.write("shoot/IMG_1.xmp", "the sidecar with a mark written since, longer than before");
    const std::optional<FileIdentity> written = FileIdentity::ofFile(group.files[1]);

    for (const bool fromJournal : {false, true}) {
        SCOPED_TRACE(fromJournal ? "restored from the journal" : "undone");
        const auto redone = mover.redo(first.batch);
        ASSERT_TRUE(redone.failures.empty());
        ASSERT_EQ(redone.batch.moves.size(), 2u);
        EXPECT_EQ(redone.batch.moves[1].identity, written);
        const std::vector<DiscardMove> outstanding = mover.outstanding(folder);
        ASSERT_EQ(outstanding.size(), 2u);
        EXPECT_EQ(outstanding[1].identity, written);
        const auto back = mover.restore(fromJournal ? outstanding : redone.batch.moves, "R", folder, true);
        EXPECT_TRUE(back.failures.empty()) << back.failures.front().message;
        EXPECT_EQ(readAll(group.files[1]), "the sidecar with a mark written since, longer than before");
        EXPECT_FALSE(exists(scartate()));
        EXPECT_TRUE(mover.outstanding(folder).empty());
    }
}

// The program's own writes into files set aside (a photo marked where it was set aside) are
// expected as written when they come back, by an undo of the batch in memory as by a restore from
// the journal; a sidecar it made there beside a photo set aside without one comes home with it. A
// change by another program after the program's write still keeps the file where it is.
TEST_F(MoverTest, WhatTheProgramWroteWhereFilesWereSetAsideComesBackWithThem) {
    const std::string folder = dir.path() + "/shoot";
    const DiscardGroup one = groupOf(dir, {"shoot/IMG_1.CR3", "shoot/IMG_1.xmp"});
    const DiscardGroup two = groupOf(dir, {"shoot/IMG_2.CR3"});
    const DiscardGroup three = groupOf(dir, {"shoot/IMG_3.CR3", "shoot/IMG_3.xmp"});
    for (const bool fromJournal : {false, true}) {
        SCOPED_TRACE(fromJournal ? "restored from the journal" : "undone");
        const auto moved = mover.move({one, two, three}, DiscardDestination::subfolder, folder);
        ASSERT_EQ(moved.batch.moves.size(), 5u);
        dir.write("shoot/_Scartate/IMG_1.xmp", "the sidecar with the marks given where it was set aside");
        ASSERT_TRUE(journal->recordWrite(scartate() + "/IMG_1.CR3", scartate() + "/IMG_1.xmp"));
        dir.write("shoot/_Scartate/IMG_2.xmp", "a sidecar made where the photo was set aside");
        ASSERT_TRUE(journal->recordWrite(scartate() + "/IMG_2.CR3", scartate() + "/IMG_2.xmp"));
        dir.write("shoot/_Scartate/IMG_3.xmp", "written by the program");
        ASSERT_TRUE(journal->recordWrite(scartate() + "/IMG_3.CR3", scartate() + "/IMG_3.xmp"));
        dir.write("shoot/_Scartate/IMG_3.xmp", "then changed by another program, a little longer");

        const auto back = mover.restore(fromJournal ? mover.outstanding(folder) : moved.batch.moves, "R", folder, true);
        ASSERT_EQ(back.failures.size(), 1u);
        EXPECT_EQ(back.failures[0].reason, DiscardMover::Failure::Reason::changed);
        EXPECT_EQ(back.failures[0].file, three.files[1]);
        EXPECT_EQ(readAll(one.files[1]), "the sidecar with the marks given where it was set aside");
        EXPECT_EQ(readAll(folder + "/IMG_2.xmp"), "a sidecar made where the photo was set aside");
        EXPECT_EQ(back.restored.size(), 5u) << "the made sidecar counts among what came back";
        EXPECT_EQ(places(back.changed), places({moved.batch.moves[4]}));
        EXPECT_TRUE(mover.outstanding(folder).empty()) << "a changed file is left to the user, once told";
        EXPECT_EQ(readAll(scartate() + "/IMG_3.xmp"), "then changed by another program, a little longer");

        // The rest of that group is home and in its way: moved back by hand, as the report asks.
        ASSERT_TRUE(platform::Files::rename(scartate() + "/IMG_3.xmp", three.files[1]).ok());
        ASSERT_TRUE(platform::Files::remove(folder + "/IMG_2.xmp").ok());
        dir.write("shoot/IMG_1.xmp", "content of shoot/IMG_1.xmp");
        dir.write("shoot/IMG_3.xmp", "content of shoot/IMG_3.xmp");
    }
}

// What did not come back is told by what became of it. A file deleted where it was set aside (or a
// Trash emptied) is gone, and a file another program changed there stays there for the user:
// journaled so, neither is outstanding any more, and no later restore reports it. One whose folder
// and the folder above are missing too (a card taken out) stays outstanding until the card is back.
TEST_F(MoverTest, ARestoreTellsGoneChangedAndUnreachableFilesApart) {
    using Reason = DiscardMover::Failure::Reason;
    const DiscardGroup one = groupOf(dir, {"shoot/IMG_1.CR3", "shoot/IMG_1.xmp"});
    const DiscardGroup two = groupOf(dir, {"shoot/IMG_2.CR3"});
    const std::string folder = dir.path() + "/shoot";
    const auto moved = mover.move({one, two}, DiscardDestination::subfolder, folder);
    ASSERT_EQ(moved.batch.moves.size(), 3u);
    ASSERT_TRUE(platform::Files::remove(moved.batch.moves[0].to).ok());
    dir.write("shoot/_Scartate/IMG_2.CR3", "changed while set aside");

    const auto back = mover.restore(moved.batch.moves, "R", folder, true);
    ASSERT_EQ(back.failures.size(), 2u);
    EXPECT_EQ(back.failures[0].reason, Reason::changed) << "a changed file stays set aside";
    EXPECT_EQ(back.failures[0].place, moved.batch.moves[2].to);
    EXPECT_EQ(back.failures[1].reason, Reason::gone);
    EXPECT_EQ(back.failures[1].file, one.files[0]);
    EXPECT_EQ(back.failures[1].place, moved.batch.moves[0].to);
    EXPECT_NE(back.failures[1].message.find("_Scartate/IMG_1.CR3”: no longer where it was set aside"), std::string::npos)
        << back.failures[1].message;
    EXPECT_EQ(back.restored, (std::vector<DiscardMove>{moved.batch.moves[1]}));
    EXPECT_EQ(back.gone, (std::vector<DiscardMove>{moved.batch.moves[0]}));
    EXPECT_EQ(back.changed, (std::vector<DiscardMove>{moved.batch.moves[2]}));
    EXPECT_TRUE(mover.outstanding(folder).empty());
    EXPECT_EQ(readAll(moved.batch.moves[2].to), "changed while set aside") << "left where it is, untouched";
    const auto again = mover.restore(moved.batch.moves, "S", folder, true);
    ASSERT_EQ(again.failures.size(), 2u) << "an undo of the batch still finds what it finds";
    EXPECT_TRUE(mover.outstanding(folder).empty());
    const auto lines = journal->read();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const DiscardJournal::Entry& e) { return e.kind == DiscardJournal::Entry::Kind::changed; }),
              2);

    // On a card taken out, neither where the files were set aside nor the folder above is there.
    const DiscardGroup three = groupOf(dir, {"card/DCIM/IMG_3.CR3", "card/DCIM/IMG_3.xmp"});
    const std::string onCard = dir.path() + "/card/DCIM";
    const auto carded = mover.move({three}, DiscardDestination::subfolder, onCard);
    ASSERT_EQ(carded.batch.moves.size(), 2u);
    ASSERT_EQ(::rename((dir.path() + "/card").c_str(), (dir.path() + "/card-away").c_str()), 0);
    const auto away = mover.restore(carded.batch.moves, "T", onCard, true);
    ASSERT_EQ(away.failures.size(), 2u);
    for (const DiscardMover::Failure& failure : away.failures) EXPECT_EQ(failure.reason, Reason::unreachable);
    EXPECT_TRUE(away.gone.empty());
    EXPECT_EQ(mover.outstanding(onCard).size(), 2u);
    ASSERT_EQ(::rename((dir.path() + "/card-away").c_str(), (dir.path() + "/card").c_str()), 0);
    const auto home = mover.restore(mover.outstanding(onCard), "V", onCard, true);
    EXPECT_TRUE(home.failures.empty());
    EXPECT_EQ(readAll(three.files[0]), "content of card/DCIM/IMG_3.CR3");
    EXPECT_TRUE(mover.outstanding(onCard).empty());
}

// A shoot at the top of a disk: unmounted, the disk leaves its mount point behind as an empty folder
// of the disk above, which looks just like the shoot folder with "_Scartate" deleted. Only the mount
// table tells them apart: while no disk is mounted there, its files set aside are away, not gone,
// by a restore from the journal as by an undo of the batch, and they come home once it is back. On
// a disk that is there, a deleted "_Scartate" is gone as ever. A move journaled before the disk was
// recorded proves nothing by an empty folder.
TEST_F(MoverTest, AFileSetAsideOnADiskThatIsNotMountedIsAwayNotGone) {
    using Reason = DiscardMover::Failure::Reason;
    const std::string disk = dir.path() + "/M";
    std::vector<platform::MountEntry> table = {{"/", "ext4", "/dev/sda2"}};
    char* real = ::realpath(dir.path().c_str(), nullptr);
    ASSERT_NE(real, nullptr);
    const std::string mountPoint = std::string(real) + "/M";
    std::free(real);
    DiscardMover onDisk{journal, trash.trash(), [&table] { return table; }};
    auto mount = [&](bool mounted) {
        if (mounted) {
            ASSERT_EQ(::rmdir(disk.c_str()), 0);
            ASSERT_EQ(::rename((disk + "-away").c_str(), disk.c_str()), 0);
            table.push_back({mountPoint, "ext4", "/dev/sdb1"});
        } else {
            ASSERT_EQ(::rename(disk.c_str(), (disk + "-away").c_str()), 0);
            ASSERT_EQ(::mkdir(disk.c_str(), 0755), 0);  // the mount point stays, empty
            table.pop_back();
        }
    };
    const DiscardGroup one = groupOf(dir, {"M/DSC_0006.NEF", "M/DSC_0006.xmp"});
    const DiscardGroup two = groupOf(dir, {"M/DSC_0008.NEF"});
    dir.write("M/DSC_0007.NEF", "a photo that stays");
    table.push_back({mountPoint, "ext4", "/dev/sdb1"});
    const auto moved = onDisk.move({one, two}, DiscardDestination::subfolder, disk);
    ASSERT_EQ(moved.batch.moves.size(), 3u);
    for (const DiscardMove& m : moved.batch.moves) EXPECT_EQ(m.mount, mountPoint) << m.to;
    EXPECT_EQ(places(onDisk.outstanding(disk)), places(moved.batch.moves));
    for (const DiscardMove& m : onDisk.outstanding(disk)) EXPECT_EQ(m.mount, mountPoint) << "journaled with its disk";

    mount(false);
    for (const bool fromJournal : {true, false}) {
        SCOPED_TRACE(fromJournal ? "restored from the journal" : "undone");
        const auto away = onDisk.restore(fromJournal ? onDisk.outstanding(disk) : moved.batch.moves, "R", disk, true);
        ASSERT_EQ(away.failures.size(), 3u);
        for (const DiscardMover::Failure& failure : away.failures) EXPECT_EQ(failure.reason, Reason::unreachable);
        EXPECT_TRUE(away.gone.empty());
        EXPECT_EQ(onDisk.outstanding(disk).size(), 3u);
    }
    mount(true);
    const auto home = onDisk.restore(onDisk.outstanding(disk), "S", disk, true);
    EXPECT_TRUE(home.failures.empty());
    for (const std::string& file : one.files) EXPECT_EQ(readAll(file), "content of " + file.substr(dir.path().size() + 1));
    EXPECT_FALSE(exists(disk + "/_Scartate"));
    EXPECT_TRUE(onDisk.outstanding(disk).empty());

    // On the disk that is there, "_Scartate" deleted: gone, said once.
    const auto again = onDisk.move({two}, DiscardDestination::subfolder, disk);
    ASSERT_EQ(again.batch.moves.size(), 1u);
    ASSERT_TRUE(platform::Files::remove(again.batch.moves[0].to).ok());
    ASSERT_TRUE(platform::Files::remove(disk + "/_Scartate").ok());
    const auto gone = onDisk.restore(onDisk.outstanding(disk), "T", disk, true);
    ASSERT_EQ(gone.failures.size(), 1u);
    EXPECT_EQ(gone.failures[0].reason, Reason::gone);
    EXPECT_TRUE(onDisk.outstanding(disk).empty());

    // Journaled without its disk: an empty folder where the shoot was may be a mount point.
    const std::string old = dir.path() + "/old";
    dir.write("old/DSC_0009.NEF", "an old reject");
    DiscardMove unrecorded{old + "/DSC_0009.NEF", old + "/_Scartate/DSC_0009.NEF", platform::Clock::now(), std::nullopt};
    ASSERT_TRUE(platform::Files::createDirectories(old + "/_Scartate").ok());
    ASSERT_TRUE(platform::Files::rename(unrecorded.from, unrecorded.to).ok());
    ASSERT_TRUE(platform::Files::rename(old + "/_Scartate/DSC_0009.NEF", dir.path() + "/DSC_0009.NEF").ok());
    ASSERT_TRUE(platform::Files::remove(old + "/_Scartate").ok());
    EXPECT_EQ(onDisk.restore({unrecorded}, "U", old, true).failures.at(0).reason, Reason::unreachable);
    dir.write("old/DSC_0010.NEF", "a photo that stays");
    EXPECT_EQ(onDisk.restore({unrecorded}, "V", old, true).failures.at(0).reason, Reason::gone);
}

namespace {

// Writes `bytes` to `path`, its folders made.
void put(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Every file under `folder`, by its path there, with its bytes.
std::map<std::string, std::string> tree(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) files[entry.path().string().substr(folder.size())] = readAll(entry.path().string()).value_or("");
    return files;
}

}  // namespace

// Memory cards of one camera share a label, so the desktop mounts each at the same place, and they
// share folders and often names. Another card found where rejects were set aside holds nothing of
// them, whatever lies there under their names: they are away with their card, into "_Scartate" as
// into a trash on the card, nothing is said gone and nothing is written on the other card, and
// once their card is back every file comes home. Where the cards cannot be told apart (no
// identity recorded, none readable now) the disk at the mount point counts as theirs, as before.
TEST(MoverDisks, AnotherDiskAtTheMountPointIsNotTheOneTheRejectsWereSetAsideOn) {
    struct Row {
        const char* what;
        std::optional<std::string> recorded;  // the identity read as the files were set aside
        std::optional<std::string> now;       // the identity read at the restore
        bool away;                            // held away with their disk
    };
    const Row rows[] = {
        {"the same disk", "uuid:aaaa", "uuid:aaaa", false},
        {"another disk at the mount point", "uuid:aaaa", "uuid:bbbb", true},
        {"no identity recorded", std::nullopt, "uuid:bbbb", false},
        {"no identity readable now", "uuid:aaaa", std::nullopt, false},
    };
    for (const DiscardDestination destination : {DiscardDestination::subfolder, DiscardDestination::trash})
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.what) + ", " + std::string(toRaw(destination)));
            corvane::testing::TempDir dir;
            char* real = ::realpath(dir.path().c_str(), nullptr);
            ASSERT_NE(real, nullptr);
            const std::string root = real;
            std::free(real);
            const std::string point = root + "/M";
            const std::string shoot = point + "/DCIM/100TEST";
            const std::vector<platform::MountEntry> table = {{"/", "ext4", "/dev/vda"}, {point, "ext4", "/dev/loop0"}};
            std::optional<std::string> identity = row.recorded;
            auto journal = std::make_shared<DiscardJournal>(root + "/journal/spostamenti.jsonl");
            FakeTrash trash{point + "/.Trash-0/files"};  // the card's own trash
            DiscardMover mover{journal, trash.trash(), [&table] { return table; },
                               [&](const std::string& mountPoint, const std::optional<std::string>&) {
                                   return mountPoint == point ? identity : std::nullopt;
                               }};
            // Card A at M: two groups set aside, a photo left at home.
            for (const char* name : {"DSC_0006.NEF", "DSC_0006.xmp", "DSC_0007.NEF", "DSC_0008.NEF"})
                put(shoot + "/" + name, std::string("A's ") + name);
            const DiscardGroup one{{shoot + "/DSC_0006.NEF", shoot + "/DSC_0006.xmp"}};
            const DiscardGroup two{{shoot + "/DSC_0008.NEF"}};
            const auto moved = mover.move({one, two}, destination, shoot);
            ASSERT_EQ(moved.batch.moves.size(), 3u);
            for (const DiscardMove& m : mover.outstanding(shoot)) {
                EXPECT_EQ(m.mount, point) << m.to;
                EXPECT_EQ(m.disk, row.recorded) << m.to;
            }
            // Card A out, card B in at M: the same names at home, another file at one of A's places.
            ASSERT_EQ(::rename(point.c_str(), (root + "/A").c_str()), 0);
            for (const char* name : {"DSC_0006.NEF", "DSC_0006.xmp", "DSC_0007.NEF", "DSC_0008.NEF"})
                put(shoot + "/" + name, std::string("card B's ") + name);
            put(moved.batch.moves.back().to, "B's own reject");
            const auto onB = tree(point);
            identity = row.now;

            if (!row.away) {
                // Judged by what lies at the mount point: A's files are not there, so gone.
                const auto restored = mover.restore(mover.outstanding(shoot), "R", shoot, true);
                EXPECT_EQ(restored.gone.size(), 2u);
                continue;
            }
            for (const bool fromJournal : {true, false}) {
                SCOPED_TRACE(fromJournal ? "restored from the journal" : "undone");
                const auto restored =
                    mover.restore(fromJournal ? mover.outstanding(shoot) : moved.batch.moves, "R", shoot, true);
                ASSERT_EQ(restored.failures.size(), 3u);
                for (const DiscardMover::Failure& failure : restored.failures)
                    EXPECT_EQ(failure.reason, DiscardMover::Failure::Reason::unreachable) << failure.message;
                EXPECT_TRUE(restored.restored.empty());
                EXPECT_TRUE(restored.gone.empty());
                EXPECT_TRUE(restored.changed.empty());
                EXPECT_EQ(places(mover.outstanding(shoot)), places(moved.batch.moves));
                EXPECT_EQ(tree(point), onB) << "the restore wrote on the other card";
            }
            // Card A back at M.
            ASSERT_EQ(::rename(point.c_str(), (root + "/B").c_str()), 0);
            ASSERT_EQ(::rename((root + "/A").c_str(), point.c_str()), 0);
            identity = row.recorded;
            const auto home = mover.restore(mover.outstanding(shoot), "S", shoot, true);
            EXPECT_TRUE(home.failures.empty()) << home.failures.front().message;
            EXPECT_EQ(home.restored.size(), 3u);
            for (const std::string& file : {one.files[0], one.files[1], two.files[0]})
                EXPECT_EQ(readAll(file), "A's " + platform::Paths::fileName(file));
            EXPECT_FALSE(exists(shoot + "/_Scartate"));
            EXPECT_TRUE(mover.outstanding(shoot).empty());
        }
}

namespace {

// The desktop's trash in a data folder of the test's own, for the tests that look inside it.
struct OwnDataHome {
    explicit OwnDataHome(const std::string& folder) {
        if (const char* data = std::getenv("XDG_DATA_HOME")) saved = data;
        ::setenv("XDG_DATA_HOME", folder.c_str(), 1);
    }
    ~OwnDataHome() { ::setenv("XDG_DATA_HOME", saved.c_str(), 1); }
    std::string saved;
};

void setModified(const std::string& path, std::time_t seconds) {
    const timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

}  // namespace

// A copy across file systems cut short by a crash leaves the file both in its place and where it
// was set aside, one holding the first part of the other. Restore finishes such a copy and keeps
// the whole file in its place; a file that only looks like a part of another stays untouched.
TEST_F(MoverTest, RestoreFinishesACopyCutShortAndNothingElse) {
    const std::string whole = "the whole photo, byte by byte";
    struct Row {
        const char* what;
        std::string inPlace;    // at the former place
        std::string setAside;   // at the set-aside place
        bool finished;          // the copy is finished: the whole photo ends in its place alone
    };
    const Row rows[] = {
        {"a copy back, cut short", whole.substr(0, 9), whole, true},
        {"a copy back, cut short before its first byte", "", whole, true},
        {"a copy out, cut short", whole, whole.substr(0, 12), true},
        {"a whole copy, its original not removed yet", whole, whole, true},
        {"another photo in the place", "another photo", whole, false},
        {"a part of a set-aside file changed since", whole.substr(0, 9), whole + " retouched", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        corvane::testing::TempDir shoot;
        // The photo as it was moved: its identity is its size and modification time.
        const std::string from = shoot.write("IMG_1.CR3", whole);
        setModified(from, 1'600'000'000);
        const auto identity = FileIdentity::ofFile(from);
        const std::string to = shoot.write("_Scartate/IMG_1.CR3", row.setAside);
        shoot.write("IMG_1.CR3", row.inPlace);
        setModified(from, 1'600'000'000);
        setModified(to, 1'600'000'000);
        const DiscardMove move{from, to, platform::Clock::now(), identity};
        const auto restored = mover.restore({move}, "R", shoot.path(), true);
        if (row.finished) {
            EXPECT_TRUE(restored.failures.empty()) << restored.failures.front().message;
            EXPECT_EQ(restored.restored.size(), 1u);
            EXPECT_EQ(readAll(from), whole);
            EXPECT_FALSE(exists(to));
            EXPECT_FALSE(exists(shoot.path() + "/_Scartate"));
        } else {
            ASSERT_EQ(restored.failures.size(), 1u);
            EXPECT_NE(restored.failures[0].message.find(strerror(EEXIST)), std::string::npos);
            EXPECT_EQ(readAll(from), row.inPlace);
            EXPECT_EQ(readAll(to), row.setAside);
        }
    }
}

// The temporary copies a crash leaves beside the places of a restore's moves are removed by it.
TEST_F(MoverTest, RestoreRemovesTheTemporaryCopiesOfUnfinishedMoves) {
    const DiscardGroup group = groupOf(dir, {"shoot/IMG_1.CR3"});
    const auto result = mover.move({group}, DiscardDestination::subfolder, dir.path() + "/shoot");
    ASSERT_EQ(result.batch.moves.size(), 1u);
    const std::string beside = dir.write("shoot/.IMG_1.CR3.corvane-copy-a1B2c3", "content of");
    const std::string inTheDiscard = dir.write("shoot/_Scartate/.IMG_1.CR3.corvane-copy-Zz9y8x", "content");
    const std::string someoneElses = dir.write("shoot/.IMG_1.CR3.tmp", "not ours");
    EXPECT_TRUE(platform::FileMoves::isLeftoverCopy(".IMG_1.CR3.corvane-copy-a1B2c3"));
    const auto restored = mover.restore(result.batch.moves, "U", dir.path() + "/shoot", true);
    EXPECT_TRUE(restored.failures.empty());
    EXPECT_FALSE(exists(beside));
    EXPECT_FALSE(exists(inTheDiscard));
    EXPECT_FALSE(exists(scartate()));
    EXPECT_TRUE(exists(someoneElses));
}

// A place in the trash is in the journal, with the info entry that will be written there, before
// anything is written into the trash, so a crash between the entry and the move leaves an entry
// that recovery finds and removes; an entry it cannot prove is the one it wrote stays.
TEST_F(MoverTest, TrashPlacesAreJournaledBeforeTheirInfoAndRecoveryRemovesOnlyItsOwn) {
    OwnDataHome data(dir.path() + "/data");
    DiscardMover::Trash desktop = DiscardMover::desktopTrash();
    int claims = 0;
    DiscardMover::Trash watched = desktop;
    watched.claim = [&](const std::string& file, const std::string& place, const std::string& entry) {
        ++claims;
        bool journaled = false;
        for (const DiscardJournal::Entry& line : journal->read())
            journaled |= line.to == place && line.from == file && line.trashInfo == entry;
        EXPECT_TRUE(journaled) << place << " is claimed before it is journaled with its entry";
        return desktop.claim(file, place, entry);
    };
    DiscardMover watchedMover(journal, watched);
    const DiscardGroup group = groupOf(dir, {"shoot/IMG_1.CR3", "shoot/IMG_1.JPG"});
    const auto moved = watchedMover.move({group}, DiscardDestination::trash, dir.path() + "/shoot");
    ASSERT_EQ(moved.batch.moves.size(), 2u);
    const auto undone = watchedMover.restore(moved.batch.moves, "U", dir.path() + "/shoot", true);
    ASSERT_EQ(undone.restored.size(), 2u);
    DiscardBatch again = moved.batch;
    again.moves = undone.restored;
    EXPECT_EQ(watchedMover.redo(again).batch.moves.size(), 2u);
    EXPECT_EQ(claims, 4);
    (void)watchedMover.restore(watchedMover.outstanding(dir.path() + "/shoot"), "R", dir.path() + "/shoot", true);
    const std::string infoFolder = platform::Trash::homeTrash() + "/info";
    EXPECT_TRUE(platform::Files::list(infoFolder)->empty());

    // The states a crash leaves after a place is journaled: claimed (its entry written) or not yet,
    // and then perhaps taken by another program, whose entry is not ours to remove.
    const std::string shoot = dir.path() + "/shoot";
    auto journaledPlace = [&](const std::string& photo, bool recordEntry, std::string& entry) {
        std::string place;
        EXPECT_TRUE(desktop.choose(photo, place, entry).ok());
        DiscardJournal::Entry line{DiscardJournal::Entry::Kind::moved, "B", shoot, photo, place, platform::Clock::now(),
                                   FileIdentity::ofFile(photo)};
        if (recordEntry) line.trashInfo = entry;
        EXPECT_TRUE(journal->append({line}).ok());
        return place;
    };
    auto infoOf = [&](const std::string& place) {
        return infoFolder + "/" + platform::Paths::fileName(place) + ".trashinfo";
    };
    std::string ourEntry, unclaimedEntry, unrecordedEntry;
    const std::string claimed = journaledPlace(group.files[0], true, ourEntry);
    ASSERT_TRUE(desktop.claim(group.files[0], claimed, ourEntry).ok());
    const std::string taken = journaledPlace(group.files[1], true, unclaimedEntry);
    const std::string theirs = "[Trash Info]\nPath=/elsewhere/IMG_1.JPG\nDeletionDate=2026-12-14T10:00:00\n";
    dir.write("data/Trash/info/" + platform::Paths::fileName(taken) + ".trashinfo", theirs);
    const std::string photo3 = dir.write("shoot/IMG_3.CR3", "content of shoot/IMG_3.CR3");
    const std::string unrecorded = journaledPlace(photo3, false, unrecordedEntry);
    ASSERT_TRUE(desktop.claim(photo3, unrecorded, unrecordedEntry).ok());
    // An entry naming a file of the folder, long ago, without its file: another program's.
    const std::string stale = dir.write("data/Trash/info/IMG_9.CR3.trashinfo",
                                        "[Trash Info]\nPath=" + shoot + "/IMG_9.CR3\nDeletionDate=2026-12-14T10:00:00\n");
    setModified(stale, 1'600'000'000);

    DiscardMover restarted(journal, desktop);
    const auto recovered = restarted.restore(restarted.outstanding(shoot), "R", shoot, true);
    EXPECT_TRUE(recovered.failures.empty());
    EXPECT_FALSE(exists(infoOf(claimed)));
    EXPECT_EQ(readAll(infoOf(taken)), theirs);
    // A line without the entry (as lines written before entries were recorded): the entry stays,
    // since nothing proves it is the one written.
    EXPECT_TRUE(exists(infoOf(unrecorded)));
    EXPECT_TRUE(exists(stale));
    EXPECT_TRUE(platform::Files::list(platform::Trash::homeTrash() + "/files")->empty());
    EXPECT_EQ(readAll(group.files[0]), "content of shoot/IMG_1.CR3");

    const auto setAsideAgain = restarted.move({group}, DiscardDestination::trash, shoot);
    EXPECT_EQ(restarted.restore(setAsideAgain.batch.moves, "U", shoot, true).restored.size(), 2u);
    EXPECT_TRUE(exists(stale));
    EXPECT_EQ(readAll(infoOf(taken)), theirs);

    // A move recorded without its entry whose file the restore takes out of the trash itself: the
    // entry naming the file's former place goes with it.
    DiscardMove old{photo3, "", platform::Clock::now(), FileIdentity::ofFile(photo3), std::nullopt};
    ASSERT_TRUE(platform::Trash::moveToTrash(photo3, old.to).ok());
    EXPECT_EQ(restarted.restore({old}, "U", shoot, true).restored.size(), 1u);
    EXPECT_FALSE(exists(infoOf(old.to)));
}

// Places in the trash are chosen ahead without being taken, so a redo may be given one place for
// two files (IMG_1.CR3 becomes "IMG_1 2.CR3" when the trash holds an IMG_1.CR3, and a file may
// carry that name itself): each file must still get a place of its own, and the journal both.
TEST_F(MoverTest, RedoGivesEachFileItsOwnPlaceInTheTrash) {
    OwnDataHome data(dir.path() + "/data");
    DiscardMover desktopMover(journal, DiscardMover::desktopTrash());
    const DiscardGroup one = groupOf(dir, {"shoot/IMG_1.CR3"});
    const DiscardGroup two = groupOf(dir, {"shoot/IMG_1 2.CR3"});
    const auto moved = desktopMover.move({one, two}, DiscardDestination::trash, dir.path() + "/shoot");
    ASSERT_EQ(moved.batch.moves.size(), 2u);
    const auto undone = desktopMover.restore(moved.batch.moves, "U", dir.path() + "/shoot", true);
    ASSERT_EQ(undone.restored.size(), 2u);
    std::string elsewhere;
    ASSERT_TRUE(platform::Trash::moveToTrash(dir.write("other/IMG_1.CR3", "another folder's"), elsewhere).ok());

    DiscardBatch again = moved.batch;
    again.moves = undone.restored;
    const auto redone = desktopMover.redo(again);
    EXPECT_TRUE(redone.failures.empty()) << redone.failures.front().message;
    ASSERT_EQ(redone.batch.moves.size(), 2u);
    EXPECT_NE(redone.batch.moves[0].to, redone.batch.moves[1].to);
    const auto outstanding = desktopMover.outstanding(dir.path() + "/shoot");
    EXPECT_EQ(outstanding.size(), 2u);
    const auto back = desktopMover.restore(outstanding, "R", dir.path() + "/shoot", true);
    EXPECT_TRUE(back.failures.empty());
    EXPECT_EQ(readAll(one.files[0]), "content of shoot/IMG_1.CR3");
    EXPECT_EQ(readAll(two.files[0]), "content of shoot/IMG_1 2.CR3");
    EXPECT_EQ(readAll(elsewhere), "another folder's");
}
