// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/rejects/DiscardJournal.h"

#include "platform/AppFolders.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <set>

using namespace corvane;
using Entry = DiscardJournal::Entry;
using Kind = DiscardJournal::Entry::Kind;

namespace {

const platform::TimePoint someTime = platform::fromSeconds(1740820502);  // 2025-03-01T09:15:02Z

Entry moved(std::string folder, std::string to, std::string from = "/f/IMG.CR3") {
    return Entry{Kind::moved, "B", std::move(folder), std::move(from), std::move(to), someTime, FileIdentity{5, 7}};
}
Entry back(std::string folder, std::string from) {
    return Entry{Kind::back, "R", std::move(folder), std::move(from), "/f/IMG.CR3", someTime, std::nullopt};
}
Entry gone(std::string folder, std::string from) {
    return Entry{Kind::gone, "R", std::move(folder), std::move(from), "/f/IMG.CR3", someTime, std::nullopt};
}
Entry changed(std::string folder, std::string from) {
    return Entry{Kind::changed, "R", std::move(folder), std::move(from), "/f/IMG.CR3", someTime, std::nullopt};
}
Entry written(std::string folder, std::string to, FileIdentity identity, std::string from = "/f/IMG.xmp") {
    return Entry{Kind::written, "W", std::move(folder), std::move(from), std::move(to), someTime, identity};
}

std::vector<std::string> targets(const std::vector<DiscardMove>& moves) {
    std::vector<std::string> out;
    for (const DiscardMove& m : moves) out.push_back(m.to);
    return out;
}

}  // namespace

TEST(DiscardJournal, LinesAreCompactSortedWithEscapedSlashes) {
    const Entry entry{Kind::moved, "E621E1F8-C36C-495A-93FC-0C247A3E6E5F", "/Shoot", "/Shoot/IMG_1.CR3",
                      "/Shoot/_Scartate/IMG_1.CR3", someTime, FileIdentity{1234, 1700000000}};
    const std::string line =
        "{\"batch\":\"E621E1F8-C36C-495A-93FC-0C247A3E6E5F\",\"folder\":\"\\/Shoot\",\"from\":\"\\/Shoot\\/IMG_1.CR3\","
        "\"identity\":{\"modified\":1700000000,\"size\":1234},\"kind\":\"moved\",\"time\":\"2025-03-01T09:15:02Z\","
        "\"to\":\"\\/Shoot\\/_Scartate\\/IMG_1.CR3\"}";
    EXPECT_EQ(DiscardJournal::encode(entry), line);
    EXPECT_EQ(DiscardJournal::decode(line), entry);
    // Other key orders, unknown keys and unescaped slashes read the same; no identity is fine.
    const auto plain = DiscardJournal::decode(
        "{\"to\":\"/a/_Scartate/x.jpg\",\"kind\":\"back\",\"extra\":1,\"time\":\"2025-03-01T09:15:02Z\","
        "\"from\":\"/a/x.jpg\",\"folder\":\"/a\",\"batch\":\"B\"}");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->kind, Kind::back);
    EXPECT_EQ(plain->to, "/a/_Scartate/x.jpg");
    EXPECT_FALSE(plain->identity);
    // A move into the trash keeps the info entry written there; a line without it, or with one
    // that is not text, still decodes, without it.
    Entry trashed = entry;
    trashed.to = "/home/u/.local/share/Trash/files/IMG_1.CR3";
    trashed.trashInfo = "[Trash Info]\nPath=/Shoot/IMG_1.CR3\nDeletionDate=2025-03-01T10:15:02\n";
    const auto trashedLine = DiscardJournal::encode(trashed);
    ASSERT_TRUE(trashedLine);
    EXPECT_TRUE(trashedLine->ends_with(
        ",\"to\":\"\\/home\\/u\\/.local\\/share\\/Trash\\/files\\/IMG_1.CR3\","
        "\"trashInfo\":\"[Trash Info]\\nPath=\\/Shoot\\/IMG_1.CR3\\nDeletionDate=2025-03-01T10:15:02\\n\"}"))
        << *trashedLine;
    EXPECT_EQ(DiscardJournal::decode(*trashedLine), trashed);
    EXPECT_EQ(DiscardJournal::replay({trashed}).at("/Shoot").front().trashInfo, trashed.trashInfo);
    const auto notText = DiscardJournal::decode(
        "{\"batch\":\"B\",\"folder\":\"/a\",\"from\":\"/a/x\",\"kind\":\"moved\",\"time\":\"2025-03-01T09:15:02Z\","
        "\"to\":\"/t/files/x\",\"trashInfo\":5}");
    ASSERT_TRUE(notText);
    EXPECT_FALSE(notText->trashInfo);
    // A move keeps the disk its place lay on, its mount point and its identity, in keys of their
    // own; one that is not text is unknown.
    Entry onDisk = entry;
    onDisk.mount = "/mnt/photos";
    onDisk.disk = "uuid:af911df0-75dc-4eb2-903f-f61bc2bc15cd";
    const auto onDiskLine = DiscardJournal::encode(onDisk);
    ASSERT_TRUE(onDiskLine);
    EXPECT_NE(onDiskLine->find("\"kind\":\"moved\",\"mount\":\"\\/mnt\\/photos\",\"time\""), std::string::npos) << *onDiskLine;
    EXPECT_NE(onDiskLine->find("\",\"disk\":\"uuid:af911df0-75dc-4eb2-903f-f61bc2bc15cd\",\"folder\""),
              std::string::npos)
        << *onDiskLine;
    EXPECT_EQ(DiscardJournal::decode(*onDiskLine), onDisk);
    const DiscardMove replayed = DiscardJournal::replay({onDisk}).at("/Shoot").front();
    EXPECT_EQ(replayed.mount, "/mnt/photos");
    EXPECT_EQ(replayed.disk, onDisk.disk);
    const auto notTextDisk = DiscardJournal::decode(
        "{\"batch\":\"B\",\"disk\":{\"uuid\":1},\"folder\":\"/a\",\"from\":\"/a/x\",\"kind\":\"moved\",\"mount\":[1],"
        "\"time\":\"2025-03-01T09:15:02Z\",\"to\":\"/a/_Scartate/x\"}");
    ASSERT_TRUE(notTextDisk);
    EXPECT_EQ(notTextDisk->mount, std::nullopt);
    EXPECT_EQ(notTextDisk->disk, std::nullopt);
    // The kinds after "moved" and "back" read back; a kind this reader does not know is skipped, as
    // an earlier reader skips those. A write says what the file is now, or nothing.
    for (const Kind kind : {Kind::gone, Kind::written, Kind::changed}) {
        const Entry later{kind, "B", "/a", "/a/x.xmp", "/a/_Scartate/x.xmp", someTime, FileIdentity{9, 1700000001}};
        EXPECT_EQ(DiscardJournal::decode(*DiscardJournal::encode(later)), later);
    }
    for (const char* bad : {"{\"kind\":\"renamed\",\"batch\":\"B\",\"folder\":\"/a\",\"from\":\"/a\",\"to\":\"/b\",\"time\":\"2025-03-01T09:15:02Z\"}",
                            "{\"kind\":\"written\",\"batch\":\"B\",\"folder\":\"/a\",\"from\":\"/a\",\"to\":\"/b\",\"time\":\"2025-03-01T09:15:02Z\"}",
                            "{\"kind\":\"moved\",\"folder\":\"/a\",\"from\":\"/a\",\"to\":\"/b\",\"time\":\"2025-03-01T09:15:02Z\"}",
                            "{\"kind\":\"moved\",\"batch\":\"B\",\"folder\":\"/a\",\"from\":\"/a\",\"to\":\"/b\",\"time\":\"yesterday\"}",
                            "{\"kind\":\"moved\",\"batch\":\"B\",\"folder\":\"/a\",\"from\":\"/a\",\"to\":\"/b\",\"time\":\"2025-03-01T09:15:02Z\",\"identity\":{\"size\":1}}",
                            "garbage", "[1]"})
        EXPECT_FALSE(DiscardJournal::decode(bad)) << bad;
}

TEST(DiscardJournal, AppendsWholeLinesAndEndsAnInterruptedOne) {
    corvane::testing::TempDir dir;
    const std::string file = dir.path() + "/Corvane Tessora/spostamenti.jsonl";
    DiscardJournal journal(file);
    ASSERT_TRUE(journal.append({}).ok());
    EXPECT_FALSE(platform::Files::exists(file));  // an empty list does not even create the file
    ASSERT_TRUE(journal.append({moved("/F", "/F/_Scartate/a")}).ok());
    const std::string first = platform::Files::readAll(file).value_or("");
    EXPECT_EQ(first.find('\n'), first.size() - 1);  // a new file gets no leading line feed
    // A write cut short, an empty line and garbage are skipped; the next line starts fresh.
    dir.write("Corvane Tessora/spostamenti.jsonl", first + "\ngarbage\n{\"kind\":\"moved\",\"bat");
    ASSERT_TRUE(journal.append({moved("/F", "/F/_Scartate/b")}).ok());
    const auto entries = journal.read();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].to, "/F/_Scartate/b");
    EXPECT_EQ(journal.syncs(), 2);
    EXPECT_EQ(DiscardJournal::standard()->file(), platform::AppFolders::dataHome() + "/Corvane Tessora/spostamenti.jsonl");
}

// A failed append is told to the caller, and a path that is not UTF-8 is never written altered.
TEST(DiscardJournal, FailuresAreReportedNotSwallowed) {
    corvane::testing::TempDir dir;
    dir.write("blocker", "a file where the journal's folder should be");
    DiscardJournal blocked(dir.path() + "/blocker/spostamenti.jsonl");
    EXPECT_FALSE(blocked.append({moved("/F", "/F/_Scartate/a")}).ok());

    DiscardJournal journal(dir.path() + "/spostamenti.jsonl");
    const platform::Status status = journal.append({moved("/F", "/F/_Scartate/ok"), moved("/F", "/F/_Scartate/\xff")});
    EXPECT_FALSE(status.ok());
    const auto entries = journal.read();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].to, "/F/_Scartate/ok");
}

TEST(DiscardJournal, ReplayKeepsWhatHasNotComeBack) {
    struct Row {
        const char* name;
        std::vector<Entry> entries;
        std::map<std::string, std::vector<std::string>> outstanding;  // folder -> set-aside paths
    };
    const Row rows[] = {
        {"back cancels", {moved("F", "T"), back("F", "T")}, {{"F", {}}}},
        {"back of another folder", {moved("F", "T"), back("G", "T")}, {{"F", {"T"}}}},
        {"moved again after back", {moved("F", "T1"), moved("F", "T2"), back("F", "T1"), moved("F", "T1", "/f/later")},
         {{"F", {"T1", "T2"}}}},
        {"taken over by another folder", {moved("F", "T"), moved("G", "T")}, {{"F", {}}, {"G", {"T"}}}},
        {"gone ends it as back does", {moved("F", "T1"), moved("F", "T2"), gone("F", "T1")}, {{"F", {"T2"}}}},
        {"gone of another folder", {moved("F", "T"), gone("G", "T")}, {{"F", {"T"}}}},
        {"changed ends it as back does", {moved("F", "T1"), moved("F", "T2"), changed("F", "T2")}, {{"F", {"T1"}}}},
        {"changed of another folder", {moved("F", "T"), changed("G", "T")}, {{"F", {"T"}}}},
        {"a write keeps the move", {moved("F", "T"), written("F", "T", {8, 9})}, {{"F", {"T"}}}},
        {"a file made there joins", {moved("F", "T"), written("F", "S", {8, 9})}, {{"F", {"T", "S"}}}},
        {"made where another folder's move is", {moved("G", "S"), written("F", "S", {8, 9})}, {{"G", {"S"}}}},
        {"made, then back", {moved("F", "T"), written("F", "S", {8, 9}), back("F", "S"), back("F", "T")}, {{"F", {}}}},
    };
    for (const Row& row : rows) {
        const auto replayed = DiscardJournal::replay(row.entries);
        std::map<std::string, std::vector<std::string>> got;
        for (const auto& [folder, moves] : replayed) got[folder] = targets(moves);
        EXPECT_EQ(got, row.outstanding) << row.name;
    }
    // A write leaves the move's place and time, and the file as written is what a restore expects.
    const auto rewritten = DiscardJournal::outstanding({moved("F", "T"), written("F", "T", {8, 9}), written("F", "S", {3, 4})});
    ASSERT_EQ(rewritten.moves.at("F").size(), 2u);
    EXPECT_EQ(rewritten.moves.at("F")[0], (DiscardMove{"/f/IMG.CR3", "T", someTime, FileIdentity{8, 9}, std::nullopt}));
    EXPECT_EQ(rewritten.moves.at("F")[1], (DiscardMove{"/f/IMG.xmp", "S", someTime, FileIdentity{3, 4}, std::nullopt}));
    EXPECT_EQ(rewritten.made, (std::map<std::string, std::set<std::string>>{{"F", {"S"}}}));
    // Moved again by a redo, a file once made there is a file like any other.
    EXPECT_TRUE(DiscardJournal::outstanding({written("F", "S", {3, 4}), back("F", "S"), moved("F", "S")}).made.empty());
    const auto again = DiscardJournal::replay({moved("F", "T1"), moved("F", "T2"), back("F", "T1"), moved("F", "T1", "/f/later")});
    EXPECT_EQ(again.at("F")[0].from, "/f/later");
    EXPECT_EQ(again.at("F")[0].identity, (FileIdentity{5, 7}));
    EXPECT_EQ(again.at("F")[0].time, someTime);
}

// The program's own write into a file set aside is recorded with what the file is now; one it made
// beside a photo set aside is recorded under the name it has at home. Writes anywhere else, and a
// write into another photo's file that lies beside it in the trash, are not the journal's business.
TEST(DiscardJournal, RecordsTheProgramsOwnWritesIntoFilesSetAside) {
    corvane::testing::TempDir dir;
    DiscardJournal journal(dir.path() + "/spostamenti.jsonl");
    const std::string shoot = dir.path() + "/shoot";
    const std::string aside = shoot + "/_Scartate";
    const auto moving = [&](const std::string& from, const std::string& to) {
        return Entry{Kind::moved, "B", shoot, from, to, someTime, FileIdentity{1, 2}, std::nullopt, "/mnt/photos", "fat:1A2B-3C4D"};
    };
    ASSERT_TRUE(journal
                    .append({moving(shoot + "/IMG_1.CR3", aside + "/IMG_1 2.CR3"),
                             moving(shoot + "/IMG_1.xmp", aside + "/IMG_1 2.xmp"),
                             moving(shoot + "/IMG_2.CR3", aside + "/IMG_2.CR3"),
                             moving(shoot + "/IMG_3.CR3", aside + "/IMG_3.CR3"),
                             moving(shoot + "/IMG_4.CR3", aside + "/IMG_3.xmp")})
                    .ok());
    dir.write("shoot/_Scartate/IMG_1 2.xmp", "patched by the program");
    dir.write("shoot/_Scartate/IMG_2.cr3.xmp", "made by the program");
    dir.write("shoot/_Scartate/IMG_3.xmp", "another photo's sidecar");
    dir.write("shoot/IMG_5.xmp", "beside a photo at home");
    EXPECT_TRUE(journal.recordWrite(aside + "/IMG_1 2.CR3", aside + "/IMG_1 2.xmp"));
    EXPECT_TRUE(journal.recordWrite(aside + "/IMG_2.CR3", aside + "/IMG_2.cr3.xmp"));
    EXPECT_FALSE(journal.recordWrite(aside + "/IMG_3.CR3", aside + "/IMG_3.xmp"));
    EXPECT_FALSE(journal.recordWrite(shoot + "/IMG_5.CR3", shoot + "/IMG_5.xmp"));
    EXPECT_FALSE(journal.recordWrite(aside + "/IMG_9.CR3", aside + "/IMG_9.xmp"));  // put there by hand

    const auto now = journal.outstanding();
    std::map<std::string, DiscardMove> byPlace;
    for (const DiscardMove& m : now.moves.at(platform::Paths::standardize(shoot))) byPlace[m.to] = m;
    ASSERT_EQ(byPlace.size(), 6u);
    EXPECT_EQ(byPlace.at(aside + "/IMG_1 2.xmp").identity, FileIdentity::ofFile(aside + "/IMG_1 2.xmp"));
    EXPECT_EQ(byPlace.at(aside + "/IMG_1 2.xmp").from, shoot + "/IMG_1.xmp");
    EXPECT_EQ(byPlace.at(aside + "/IMG_2.cr3.xmp").from, shoot + "/IMG_2.CR3.xmp");
    EXPECT_EQ(byPlace.at(aside + "/IMG_2.cr3.xmp").identity, FileIdentity::ofFile(aside + "/IMG_2.cr3.xmp"));
    EXPECT_EQ(byPlace.at(aside + "/IMG_2.cr3.xmp").mount, "/mnt/photos") << "a file made there lies on its photo's disk";
    EXPECT_EQ(byPlace.at(aside + "/IMG_2.cr3.xmp").disk, "fat:1A2B-3C4D");
    EXPECT_EQ(byPlace.at(aside + "/IMG_3.xmp").identity, (FileIdentity{1, 2}));
    EXPECT_EQ(now.made.at(platform::Paths::standardize(shoot)), (std::set<std::string>{aside + "/IMG_2.cr3.xmp"}));
}

// What a journal object folded is kept while the file ends where it folded it up to: its own
// appends join it, and lines another writer appended, or a file put in its place, are read anew.
TEST(DiscardJournal, AReplayKeptBetweenReadsFollowsTheFile) {
    corvane::testing::TempDir dir;
    const std::string file = dir.path() + "/spostamenti.jsonl";
    DiscardJournal journal(file);
    DiscardJournal other(file);
    ASSERT_TRUE(journal.append({moved("/F", "/F/_Scartate/a")}).ok());
    EXPECT_EQ(targets(journal.replay().at("/F")), (std::vector<std::string>{"/F/_Scartate/a"}));
    ASSERT_TRUE(journal.append({moved("/F", "/F/_Scartate/b"), back("/F", "/F/_Scartate/a")}).ok());
    ASSERT_TRUE(other.append({moved("/F", "/F/_Scartate/c")}).ok());
    EXPECT_EQ(targets(journal.replay().at("/F")), (std::vector<std::string>{"/F/_Scartate/b", "/F/_Scartate/c"}));
    EXPECT_EQ(journal.outstanding(), DiscardJournal(file).outstanding());
    ASSERT_TRUE(journal.append({written("/F", "/F/_Scartate/d", {3, 4})}).ok());
    EXPECT_EQ(journal.outstanding(), DiscardJournal::outstanding(DiscardJournal(file).read()));
    dir.write("spostamenti.jsonl", *DiscardJournal::encode(moved("/G", "/G/_Scartate/e")) + "\n");
    EXPECT_EQ(journal.replay(), (std::map<std::string, std::vector<DiscardMove>>{
                                    {"/G", {DiscardMove{"/f/IMG.CR3", "/G/_Scartate/e", someTime, FileIdentity{5, 7}, std::nullopt}}}}));
}
