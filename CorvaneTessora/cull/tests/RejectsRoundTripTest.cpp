// SPDX-License-Identifier: LicenseRef-Proprietary
// Setting rejects aside with the sidecar sync wired in as the application wires it: however often a
// move is undone, redone or restored, in the same run or a later one, every file ends byte for byte
// where the last step put it, and no sidecar is written in its set-aside place or on its way back.
#include "CorvaneTessora/cull/DiscardModel.h"
#include "CorvaneTessora/cull/SidecarSync.h"

#include "CullCore/CullAction.h"
#include "CullCore/CullDiary.h"
#include "CullCore/CullStore.h"
#include "MediaPreview/PhotoFolder.h"
#include "diagnostics/EventLog.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/ManualDispatcher.h"
#include "platform/Settings.h"
#include "platform/Sha256.h"
#include "sidecars/SidecarKeywords.h"
#include "sidecars/SidecarMarks.h"
#include "testsupport/QtApplication.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>

using namespace corvane;
using namespace std::chrono_literals;

namespace {

// A sidecar another program wrote, with a keyword for the client.
constexpr const char* clientSidecar =
    "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
    "<rdf:Description rdf:about=\"\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" "
    "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" xmp:Rating=\"2\">"
    "<dc:subject><rdf:Bag><rdf:li>Cliente Rossi</rdf:li></rdf:Bag></dc:subject>"
    "</rdf:Description></rdf:RDF></x:xmpmeta>\n";

// A sidecar that holds a reject with 3 stars and a red label, as an earlier run or a catalogue left it.
constexpr const char* rejectedSidecar =
    "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
    "<rdf:Description rdf:about=\"\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" "
    "xmlns:xmpDM=\"http://ns.adobe.com/xmp/1.0/DynamicMedia/\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
    "xmp:Rating=\"3\" xmp:Label=\"Red\" xmpDM:pick=\"-1\" xmpDM:good=\"False\" "
    "xmp:MetadataDate=\"2024-05-01T10:00:00Z\">"
    "<dc:subject><rdf:Bag><rdf:li>Cliente Rossi</rdf:li></rdf:Bag></dc:subject>"
    "</rdf:Description></rdf:RDF></x:xmpmeta>\n";

// One that holds a reject and nothing else.
constexpr const char* rejectOnlySidecar =
    "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
    "<rdf:Description rdf:about=\"\" xmlns:xmpDM=\"http://ns.adobe.com/xmp/1.0/DynamicMedia/\" "
    "xmpDM:pick=\"-1\" xmpDM:good=\"False\"/></rdf:RDF></x:xmpmeta>\n";

// One that holds a green label, as a catalogue left it.
constexpr const char* greenSidecar =
    "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
    "<rdf:Description rdf:about=\"\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" xmp:Label=\"Green\"/>"
    "</rdf:RDF></x:xmpmeta>\n";

// One that holds another program's develop settings beside a rating.
constexpr const char* developedSidecar =
    "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
    " <rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
    "  <rdf:Description rdf:about=\"\"\n"
    "    xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\"\n"
    "    xmlns:crs=\"http://ns.adobe.com/camera-raw-settings/1.0/\"\n"
    "    xmp:Rating=\"2\"\n"
    "    crs:Exposure2012=\"+0.35\"\n"
    "    crs:Contrast2012=\"+12\"/>\n"
    " </rdf:RDF>\n"
    "</x:xmpmeta>\n";

// Path under the test folder -> SHA-256 of every file below it.
using TreeDigest = std::map<std::string, std::string>;

// The list of photos whose sidecars still owe their marks, which outlives a run.
constexpr const char* unwrittenList = "Unwritten Sidecars.json";

// What one run of the application holds, wired as the application wires it: the store on the
// diary, the sidecar sync, and the rejects model on the journal. A restart is a new run on the
// same files.
struct AppRun {
    AppRun(const std::string& folder, DiscardMover::Trash trash, platform::Dispatcher& main,
           std::vector<std::pair<QString, QString>>& reports)
        : diary(std::make_shared<CullDiary>(folder + "/diario.jsonl")),
          store(diary),
          log(folder + "/events.jsonl", "Corvane Tessora", "1.0", 1'000'000),
          sync(store, log, settings, main, 0ms),
          hearing(store.onChange([this](const CullChange& change) { sync.marksChanged(change); })),
          model(store, std::make_shared<DiscardJournal>(folder + "/spostamenti.jsonl"), std::move(trash), settings, main) {
        sync.keepUnwrittenIn(UnwrittenSidecarsFile{folder + "/" + unwrittenList});
        model.ask = [](const DiscardQuestion&) { return DiscardAnswer{}; };
        model.report = [&reports](const QString& title, const QString& message) { reports.emplace_back(title, message); };
        model.beforePlan = [this](std::function<void()> done) { sync.flush(std::move(done)); };
        model.beforeMove = [this](const std::vector<std::string>& files, std::function<void()> done) {
            sync.suspend(files, std::move(done));
        };
        model.afterMove = [this](const std::vector<std::string>& files, const std::vector<std::string>& home,
                                 std::function<void()> done) { sync.resume(files, home, std::move(done)); };
        sync.onAdopted = [this](const std::unordered_set<std::string>&) { ++adoptions; };
        sync.setAsidePlaces = [journal = model.journal()] { return journal->setAsidePlaces(); };
        sync.writer().setOnReplaced([journal = model.journal()](const std::string& photo, const std::string& sidecar) {
            journal->recordWrite(photo, sidecar);
        });
    }

    std::shared_ptr<platform::Settings> settings = platform::Settings::inMemory();
    std::shared_ptr<CullDiary> diary;
    CullStore store;
    EventLog log;
    SidecarSync sync;
    platform::Subscription hearing;
    DiscardModel model;
    int adoptions = 0;
};

struct RoundTrip : ::testing::TestWithParam<DiscardChoice> {
    RoundTrip() { corvane::testing::application(); }

    corvane::testing::TempDir dir;
    std::string shoot = dir.path() + "/shoot";
    // Laid out as a trash on another disk, so that the files in it are known as trashed.
    std::string trash = dir.path() + "/.Trash-" + std::to_string(::getuid()) + "/files";
    platform::ManualDispatcher main;
    std::vector<std::pair<QString, QString>> reports;
    std::unique_ptr<AppRun> run;
    // Told of each file moved into the trash, on the move's own thread, before the next one moves.
    std::function<void(const std::string& file)> onTrashed;

    void SetUp() override { start(); }

    // A new run on the same diary and journal, once the last one has written everything it owed.
    void start() {
        if (run) settle();
        run.reset();
        DiscardMover::Trash toFolder;
        toFolder.move = [this](const std::string& file, std::string& place) {
            (void)platform::Files::createDirectories(trash);
            place = trash + "/" + file.substr(file.rfind('/') + 1);
            const platform::Status moved = platform::Files::rename(file, place);
            if (onTrashed) onTrashed(file);
            return moved;
        };
        run = std::make_unique<AppRun>(dir.path(), toFolder, main, reports);
        bool loaded = false;
        run->store.loadDiary(main, [&] { loaded = true; });
        ASSERT_TRUE(main.runUntil([&] { return loaded; }));
        run->sync.marksLoaded();
        settle();
    }

    // Every job done and every sidecar write made, those that a write sends along included.
    void settle() {
        bool idle = false;
        run->model.waitUntilIdle([&] { idle = true; });
        ASSERT_TRUE(main.runUntil([&] { return idle; }));
        do {
            bool flushed = false;
            run->sync.flush([&] { flushed = true; });
            ASSERT_TRUE(main.runUntil([&] { return flushed; }));
        } while (run->sync.sending());
    }

    // Lists the folder again, as the application does after every move and restore: its sidecars
    // are read, and the photos whose sidecars owe their marks are sent again or, gone, forgotten.
    void relist() {
        bool read = false;
        run->sync.readSidecars(PhotoFolder::open(shoot, false)->files, shoot, [&] { read = true; });
        ASSERT_TRUE(main.runUntil([&] { return read; }));
        settle();
    }

    // Shows the folder again, as the application does after a move: its sidecars are read and the
    // marks of photos the user left alone are adopted.
    void showAndAdopt() {
        const int before = run->adoptions;
        run->sync.readSidecars(PhotoFolder::open(shoot, false)->files, shoot);
        ASSERT_TRUE(main.runUntil([&] { return run->adoptions > before; })) << "nothing adopted";
    }

    void moveRejects() {
        bool moved = false;
        run->model.prepare({shoot, false}, [&](std::vector<DiscardGroup> groups, int) {
            ASSERT_FALSE(groups.empty());
            run->model.move(GetParam(), std::move(groups), shoot, [&] { moved = true; });
        });
        ASSERT_TRUE(main.runUntil([&] { return moved; }));
        settle();
    }

    // Moves the rejects, and gives `photo` blue by its key once the move holds its writes back.
    void moveRejectsMarkingBlue(const std::string& photo) {
        bool marked = false;
        SidecarSync& sync = run->sync;
        CullStore& store = run->store;
        const auto usual = run->model.beforeMove;
        run->model.beforeMove = [&](const std::vector<std::string>& files, std::function<void()> done) {
            sync.suspend(files, [&, done] {
                if (!marked) {
                    ASSERT_TRUE(store.apply(CullAction::toggleColor(LabelColor::blue), {photo}).has_value());
                }
                marked = true;
                done();
            });
        };
        moveRejects();
        run->model.beforeMove = usual;
        ASSERT_TRUE(marked);
        ASSERT_FALSE(platform::Files::exists(photo));
    }

    void restoreMoved() {
        bool restored = false;
        run->model.restoreMoved(shoot, [&] { restored = true; });
        ASSERT_TRUE(main.runUntil([&] { return restored; }));
        settle();
    }

    // Brings the last move back by an undo, or the folder's moves by Restore Moved Rejects, then
    // lists the folder again, as the application does.
    void bringBack(bool byUndo) {
        if (byUndo) {
            run->model.undo();
            settle();
        } else {
            restoreMoved();
        }
        relist();
    }

    // The groups the quit question would offer to set aside.
    std::size_t groupsToSetAside() {
        std::optional<std::size_t> count;
        run->model.prepare({shoot, false}, [&](std::vector<DiscardGroup> groups, int) { count = groups.size(); });
        EXPECT_TRUE(main.runUntil([&] { return count.has_value(); }));
        return count.value_or(0);
    }

    TreeDigest digest() const {
        TreeDigest files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path())) {
            const std::string path = entry.path().string();
            // The journal, the diary and the log only grow; the list of unwritten photos (and the
            // temporary file it is saved through) is the program's.
            if (!entry.is_regular_file() || path.ends_with(".jsonl") || path.find(unwrittenList) != std::string::npos)
                continue;
            files[path.substr(dir.path().size() + 1)] = platform::Sha256::hex(platform::Sha256::of(*platform::Files::readAll(path)));
        }
        return files;
    }
};

}  // namespace

TEST_P(RoundTrip, UndoAndRedoLeaveEveryFileAsTheLastStepPutIt) {
    const std::string raw = dir.write("shoot/DSC_0001.NEF", "raw bytes of the rejected photo");
    dir.write("shoot/DSC_0001.JPG", "its JPEG twin");
    dir.write("shoot/DSC_0001.xmp", clientSidecar);
    dir.write("shoot/DSC_0002.NEF", "a photo that stays");
    // Rejected by key beside one read from a sidecar whose marks the store has no say in.
    const std::string adopted = dir.write("shoot/DSC_0003.NEF", "raw bytes of a photo rejected elsewhere");
    dir.write("shoot/DSC_0003.xmp", rejectedSidecar);
    showAndAdopt();
    ASSERT_TRUE(run->store.apply(CullAction::setFlag(Flag::reject), {raw}).has_value());
    settle();
    const auto sidecar = platform::Files::readAll(shoot + "/DSC_0001.xmp");
    ASSERT_EQ(SidecarMarks::read(*sidecar)->flag, Flag::reject);
    ASSERT_NE(sidecar->find("Cliente Rossi"), std::string::npos);
    ASSERT_EQ(run->store.marks(adopted), Marks(3, LabelColor::red, Flag::reject));
    const TreeDigest before = digest();

    moveRejects();
    const TreeDigest setAside = digest();
    ASSERT_FALSE(platform::Files::exists(raw));
    ASSERT_FALSE(platform::Files::exists(adopted));
    ASSERT_EQ(setAside.size(), before.size());  // moved, none written, none lost

    for (int round = 0; round < 2; ++round) {
        run->model.undo();
        settle();
        EXPECT_EQ(digest(), before) << "undo " << round + 1;
        run->model.redo();
        settle();
        EXPECT_EQ(digest(), setAside) << "redo " << round + 1;
    }
    run->model.undo();
    settle();
    EXPECT_EQ(digest(), before);
    EXPECT_TRUE(reports.empty()) << reports.front().second.toStdString();
    EXPECT_EQ(run->sync.failed(), 0);
    EXPECT_FALSE(platform::Files::exists(shoot + "/_Scartate"));
}

TEST_P(RoundTrip, RestoredInALaterRunTheRejectsComeBackWithTheirMarks) {
    // Marked in an earlier run and quit with the rejects left in place: the marks are in the
    // sidecars only, and this run has not seen them yet.
    const std::string first = dir.write("shoot/DSC_0001.NEF", "raw bytes of the first reject");
    dir.write("shoot/DSC_0001.JPG", "its JPEG twin");
    dir.write("shoot/DSC_0001.xmp", rejectedSidecar);
    const std::string second = dir.write("shoot/DSC_0002.NEF", "raw bytes of the second reject");
    dir.write("shoot/DSC_0002.xmp", rejectOnlySidecar);
    dir.write("shoot/DSC_0003.NEF", "a photo that stays");
    showAndAdopt();
    ASSERT_EQ(run->store.counts({first, second}).rejected, 2);
    const TreeDigest before = digest();
    moveRejects();
    ASSERT_FALSE(platform::Files::exists(first));

    start();
    EXPECT_EQ(run->store.marks(first), Marks::empty());  // adopted marks are not in the diary
    bool restored = false;
    run->model.restoreMoved(shoot, [&] { restored = true; });
    ASSERT_TRUE(main.runUntil([&] { return restored; }));
    settle();
    EXPECT_EQ(digest(), before) << "every file, its sidecar included, comes back as it was set aside";
    EXPECT_EQ(run->sync.writer().writes(), 0);

    // The folder shown again reads them: the screen, the counts and the quit question agree with
    // the sidecars.
    showAndAdopt();
    EXPECT_EQ(run->store.marks(first), Marks(3, LabelColor::red, Flag::reject));
    EXPECT_EQ(run->store.marks(second), Marks(0, std::nullopt, Flag::reject));
    EXPECT_EQ(groupsToSetAside(), 2u);
    settle();
    EXPECT_EQ(digest(), before);
    EXPECT_TRUE(reports.empty()) << reports.front().second.toStdString();
}

// The user gives a photo its mark while a move holds it, at any moment of the move: once the
// photo is back, its sidecar says that mark, whether it comes back in the same run or after a
// restart. Until then the status bar does not call it written, and nothing is written into a file
// set aside. A photo whose marks only came from its sidecar comes back byte for byte.
TEST_P(RoundTrip, AMarkGivenWhileAMoveHoldsThePhotoReachesItsSidecarOnceItIsBack) {
    enum class Moment {
        beforeTheHold,  // the move's job has begun, the sidecar writes are not held back yet
        holding,        // the hold asked for, maybe not in place yet
        held,           // held back, nothing moved yet
        midway,         // the photo has left its place, the move goes on
        moved,          // every file set aside, the writes still held back
        released,       // the writes released, the folder not listed again yet
    };
    struct Row {
        Moment moment;
        std::string name;  // without its extension
    };
    const Row rows[] = {
        {Moment::beforeTheHold, "IMG_0001"}, {Moment::holding, "IMG_0002"}, {Moment::held, "IMG_0003"},
        {Moment::midway, "IMG_0004"},        {Moment::moved, "IMG_0005"},   {Moment::released, "IMG_0006"},
    };
    const Marks blueReject(0, LabelColor::blue, Flag::reject);

    for (const bool restart : {false, true}) {
        SCOPED_TRACE(restart ? "restored after a restart" : "restored in the same run");
        const std::string folder = restart ? "later" : "same";
        shoot = dir.path() + "/" + folder;
        const auto raw = [&](const Row& row) { return platform::Paths::standardize(shoot + "/" + row.name + ".CR2"); };
        for (const Row& row : rows) {
            dir.write(folder + "/" + row.name + ".CR2", "raw bytes of " + row.name);
            dir.write(folder + "/" + row.name + ".xmp", greenSidecar);
        }
        // Rejected elsewhere: its marks are its sidecar's only.
        const std::string adopted = dir.write(folder + "/DSC_0009.NEF", "raw bytes of DSC_0009");
        dir.write(folder + "/DSC_0009.xmp", rejectOnlySidecar);
        dir.write(folder + "/DSC_0010.NEF", "a photo that stays");
        relist();
        std::vector<std::string> photos;
        for (const Row& row : rows) photos.push_back(raw(row));
        ASSERT_TRUE(run->store.apply(CullAction::setFlag(Flag::reject), photos).has_value());
        settle();
        const TreeDigest before = digest();

        // Each photo is given blue, by its key, at its moment of the move (not of the restore, which
        // goes through the same steps).
        bool moving = true;
        const auto at = [&](Moment moment) {
            if (!moving) return;
            for (const Row& row : rows) {
                if (row.moment != moment) continue;
                ASSERT_TRUE(run->store.apply(CullAction::toggleColor(LabelColor::blue), {raw(row)}).has_value());
            }
        };
        TreeDigest setAside;
        SidecarSync& sync = run->sync;
        run->model.beforeMove = [&](const std::vector<std::string>& files, std::function<void()> done) {
            at(Moment::beforeTheHold);
            sync.suspend(files, [&, done] {
                at(Moment::held);
                done();
            });
            at(Moment::holding);
        };
        run->model.afterMove = [&](const std::vector<std::string>& files, const std::vector<std::string>& home,
                                   std::function<void()> done) {
            // A move into _Scartate is not stopped halfway: its midway comes once every file has moved.
            if (GetParam() == DiscardChoice::subfolder) at(Moment::midway);
            if (moving) setAside = digest();
            at(Moment::moved);
            sync.resume(files, home, [&, done] {
                at(Moment::released);
                done();
            });
        };
        // A move into the trash waits, its photo gone from its place, while that photo is marked.
        onTrashed = [&](const std::string& file) {
            if (platform::Paths::fileName(file) != "IMG_0004.CR2") return;
            std::promise<void> marked;
            main.post([&] {
                at(Moment::midway);
                marked.set_value();
            });
            marked.get_future().wait();
        };
        moveRejects();
        moving = false;
        onTrashed = nullptr;
        relist();
        for (const Row& row : rows) ASSERT_FALSE(platform::Files::exists(raw(row))) << row.name;
        EXPECT_EQ(digest(), setAside) << "nothing is written into a file set aside, nor in its place";
        const auto owed = [&] {
            for (const Row& row : rows) {
                if (row.moment == Moment::beforeTheHold) continue;  // written before the hold, it went with the photo
                EXPECT_TRUE(run->sync.unwritten().contains(raw(row))) << row.name;
            }
            EXPECT_NE(run->sync.statusText(), QStringLiteral("XMP: all written"));
        };
        owed();
        if (restart) {
            start();
            relist();
            owed();
            EXPECT_EQ(digest(), setAside);
        }

        bool restored = false;
        run->model.restoreMoved(shoot, [&] { restored = true; });
        ASSERT_TRUE(main.runUntil([&] { return restored; }));
        settle();
        relist();
        const std::vector<DiaryEntry> diary = run->diary->load();
        for (const Row& row : rows) {
            const auto sidecar = platform::Files::readAll(shoot + "/" + row.name + ".xmp");
            ASSERT_TRUE(sidecar) << row.name;
            EXPECT_EQ(SidecarMarks::read(*sidecar), blueReject) << row.name;
            EXPECT_EQ(SidecarMarks::label(*sidecar), "Blue") << row.name;
            EXPECT_EQ(run->store.marks(raw(row)), blueReject) << row.name;
            // Its diary line names the file as a reject's line does, so that after a restart the
            // reject is still known to be this file.
            const auto last = std::find_if(diary.rbegin(), diary.rend(), [&](const DiaryEntry& entry) {
                return entry.path == raw(row) && entry.kind == DiaryEntry::Kind::marks;
            });
            ASSERT_NE(last, diary.rend()) << row.name;
            EXPECT_EQ(last->marks, blueReject) << row.name;
            EXPECT_EQ(last->identity, FileIdentity::ofFile(raw(row))) << row.name;
            EXPECT_EQ(run->store.isRejectVerified(raw(row)), std::optional(true)) << row.name;
        }
        // Every file comes back as it was set aside, but the sidecars that did not say their mark.
        const TreeDigest after = digest();
        const std::string aside =
            GetParam() == DiscardChoice::subfolder ? folder + "/_Scartate/" : trash.substr(dir.path().size() + 1) + "/";
        for (const Row& row : rows) EXPECT_EQ(after.at(folder + "/" + row.name + ".CR2"), setAside.at(aside + row.name + ".CR2"));
        EXPECT_EQ(after.at(folder + "/IMG_0001.xmp"), setAside.at(aside + "IMG_0001.xmp")) << "it already said blue";
        for (const char* name : {"DSC_0009.NEF", "DSC_0009.xmp"})
            EXPECT_EQ(after.at(folder + "/" + name), setAside.at(aside + name)) << name << ": its marks are its sidecar's";
        EXPECT_EQ(after.at(folder + "/DSC_0009.xmp"), before.at(folder + "/DSC_0009.xmp"));
        EXPECT_EQ(run->store.marks(adopted), Marks(0, std::nullopt, Flag::reject));
        EXPECT_EQ(run->sync.failed(), 0);
        EXPECT_EQ(run->sync.statusText(), QStringLiteral("XMP: all written"));
        EXPECT_TRUE(reports.empty()) << reports.front().second.toStdString();
    }
}


// A mark given while the move ran is written into the photo's sidecar at home when Undo brings it
// back; Redo then sets aside that sidecar as the program wrote it. Undone again, restored, or
// restored after a restart, it comes home whole, develop settings and mark, and nothing is left
// set aside.
TEST_P(RoundTrip, AMoveRedoneAfterItsOwedMarkWasWrittenComesBackWhole) {
    enum class Back { undo, restore, restoreAfterRestart };
    for (const Back back : {Back::undo, Back::restore, Back::restoreAfterRestart}) {
        const std::string folder = "shoot-" + std::to_string(int(back));
        SCOPED_TRACE(folder);
        shoot = dir.path() + "/" + folder;
        const std::string raw = dir.write(folder + "/IMG_0002.CR2", "raw bytes of IMG_0002");
        dir.write(folder + "/IMG_0002.xmp", developedSidecar);
        const std::string other = dir.write(folder + "/IMG_0003.CR2", "raw bytes of IMG_0003");
        dir.write(folder + "/IMG_0003.xmp", greenSidecar);
        dir.write(folder + "/DSC_0010.NEF", "a photo that stays");
        relist();
        ASSERT_TRUE(run->store.apply(CullAction::setFlag(Flag::reject), {raw, other}).has_value());
        settle();
        moveRejectsMarkingBlue(raw);
        relist();

        run->model.undo();
        settle();
        relist();
        const auto written = platform::Files::readAll(shoot + "/IMG_0002.xmp");
        ASSERT_TRUE(written);
        ASSERT_EQ(SidecarMarks::label(*written), "Blue");
        const TreeDigest home = digest();

        run->model.redo();
        settle();
        relist();
        ASSERT_FALSE(platform::Files::exists(raw));
        switch (back) {
        case Back::undo: run->model.undo(); break;
        case Back::restoreAfterRestart: start(); [[fallthrough]];
        case Back::restore: restoreMoved(); break;
        }
        settle();
        relist();
        EXPECT_EQ(digest(), home) << "every file back as it was set aside";
        const auto sidecar = platform::Files::readAll(shoot + "/IMG_0002.xmp");
        ASSERT_TRUE(sidecar);
        EXPECT_EQ(SidecarMarks::label(*sidecar), "Blue");
        EXPECT_EQ(SidecarMarks::read(*sidecar), run->store.marks(raw));
        EXPECT_NE(sidecar->find("crs:Exposure2012=\"+0.35\""), std::string::npos) << *sidecar;
        EXPECT_FALSE(platform::Files::exists(shoot + "/_Scartate"));
        EXPECT_FALSE(run->model.pendingFolders().contains(platform::Paths::standardize(shoot)));
        EXPECT_EQ(run->sync.statusText(), QStringLiteral("XMP: all written"));
        EXPECT_TRUE(reports.empty()) << reports.front().second.toStdString();
        reports.clear();
    }
}

// A photo owed its mark because a move set it aside, whose set-aside files are then deleted (an
// emptied _Scartate or Trash): a restore says they are gone, not that they stay, and the photo
// stops being owed, in this run and the next; a listing of its folder finds the same without a
// restore. Another photo owed while set aside stays owed as long as its files are there.
TEST_P(RoundTrip, ASetAsidePhotoWhoseFilesAreGoneStopsBeingOwed) {
    for (const bool byRestore : {true, false}) {
        const std::string folder = byRestore ? "restored" : "listed";
        SCOPED_TRACE(folder);
        shoot = dir.path() + "/" + folder;
        const std::string gone = dir.write(folder + "/IMG_0002.CR2", "raw bytes of IMG_0002");
        dir.write(folder + "/IMG_0002.xmp", greenSidecar);
        const std::string kept = dir.write(folder + "/IMG_0003.CR2", "raw bytes of IMG_0003");
        dir.write(folder + "/DSC_0010.NEF", "a photo that stays");
        relist();
        ASSERT_TRUE(run->store.apply(CullAction::setFlag(Flag::reject), {gone, kept}).has_value());
        settle();
        moveRejectsMarkingBlue(gone);
        // IMG_0003 is marked once set aside: owed too.
        ASSERT_TRUE(run->store.apply(CullAction::setStars(4), {kept}).has_value());
        settle();
        relist();
        ASSERT_TRUE(run->sync.unwritten().contains(gone));
        ASSERT_TRUE(run->sync.unwritten().contains(kept));
        ASSERT_FALSE(run->model.undoStack().empty());
        int deleted = 0;
        for (const DiscardMove& m : run->model.undoStack().back().moves)
            if (platform::Paths::fileName(m.from).starts_with("IMG_0002")) deleted += platform::Files::remove(m.to).ok();
        ASSERT_EQ(deleted, 2);

        if (byRestore) {
            restoreMoved();
            ASSERT_EQ(reports.size(), 1u);
            const std::string said = reports.front().second.toStdString();
            EXPECT_NE(said.find("2 files are no longer where they were set aside"), std::string::npos) << said;
            EXPECT_EQ(said.find("stay where"), std::string::npos) << said;
            EXPECT_EQ(run->store.marks(kept).stars, 4);
            // Nor can an undo bring them back, or say so again.
            for (const DiscardBatch& batch : run->model.undoStack())
                for (const DiscardMove& m : batch.moves)
                    EXPECT_FALSE(platform::Paths::fileName(m.from).starts_with("IMG_0002")) << m.from;
        } else {
            relist();
            EXPECT_TRUE(reports.empty());
            EXPECT_TRUE(run->sync.unwritten().contains(kept)) << "its files are still set aside";
        }
        EXPECT_FALSE(run->sync.unwritten().contains(gone));
        const auto log = platform::Files::readAll(dir.path() + "/events.jsonl");
        EXPECT_NE(log.value_or("").find("xmp non scritto dimenticato"), std::string::npos);
        if (byRestore) {
            EXPECT_EQ(run->sync.statusText(), QStringLiteral("XMP: all written"));
        }

        start();
        relist();
        EXPECT_FALSE(run->sync.unwritten().contains(gone));
        EXPECT_EQ(run->sync.unwritten().contains(kept), !byRestore);
        // Found gone by a restore, its move is over: no later restore says it again, and once
        // nothing else of the folder can come back, it has nothing left to restore.
        reports.clear();
        restoreMoved();
        relist();
        if (byRestore) {
            EXPECT_TRUE(reports.empty()) << reports.front().second.toStdString();
            EXPECT_FALSE(run->model.pendingFolders().contains(platform::Paths::standardize(shoot)));
        } else {
            ASSERT_FALSE(reports.empty());
            EXPECT_NE(reports.front().second.toStdString().find("2 files are no longer where they were set aside"),
                      std::string::npos);
        }
        EXPECT_EQ(run->sync.statusText(), QStringLiteral("XMP: all written"));
        reports.clear();
    }
}

// The photographer opens what was set aside, marks photos there and brings them back: by Undo, by
// Restore Moved Rejects, or by Restore after a restart. Every file comes back, the sidecars the
// program wrote there included (one it made for a photo without one too); at home each photo has
// the marks its last step there left, and so has its sidecar; nothing stays under the place where
// it was set aside, nor in the diary.
TEST_P(RoundTrip, MarksGivenWhereAPhotoWasSetAsideComeHomeWithIt) {
    enum class Back { undo, restore, restoreAfterRestart };
    struct Row {
        Back back;
        bool undoTheMarks;  // the marks given there undone before the photos come back
    };
    const Row rows[] = {{Back::undo, false},  {Back::restore, false}, {Back::restoreAfterRestart, false},
                        {Back::undo, true},   {Back::restore, true},  {Back::restoreAfterRestart, true}};
    int n = 0;
    for (const Row& row : rows) {
        const std::string folder = "shoot-" + std::to_string(n++);
        SCOPED_TRACE(folder + (row.undoTheMarks ? ", the marks undone" : ""));
        shoot = dir.path() + "/" + folder;
        const std::string developed = dir.write(folder + "/DSC_0001.NEF", "raw bytes of DSC_0001");
        dir.write(folder + "/DSC_0001.xmp", developedSidecar);
        const std::string bare = dir.write(folder + "/DSC_0002.NEF", "raw bytes of DSC_0002");
        const std::string jpeg = dir.write(folder + "/DSC_0003.JPG", "a JPEG without a sidecar");
        dir.write(folder + "/DSC_0010.NEF", "a photo that stays");
        relist();
        ASSERT_TRUE(run->store.apply(CullAction::setFlag(Flag::reject), {developed, bare, jpeg}).has_value());
        settle();
        // The sidecar made for the bare photo's reject goes along with it; a new one is made below.
        ASSERT_TRUE(platform::Files::remove(shoot + "/DSC_0002.xmp").ok());
        const Marks homeMarks[] = {run->store.marks(developed), run->store.marks(bare), run->store.marks(jpeg)};
        moveRejects();
        std::map<std::string, std::string> asideOf;
        for (const DiscardMove& m : run->model.undoStack().back().moves) asideOf[m.from] = m.to;
        const std::string place = platform::Paths::parent(asideOf.at(developed));

        // Opened as a folder of its own, the set-aside photos show what their sidecars say there.
        bool read = false;
        run->sync.readSidecars(PhotoFolder::open(place, false)->files, place, [&] { read = true; });
        ASSERT_TRUE(main.runUntil([&] { return read; }));
        const std::vector<std::string> there{asideOf.at(developed), asideOf.at(bare), asideOf.at(jpeg)};
        ASSERT_EQ(run->store.marks(there[0]), Marks(2, std::nullopt, Flag::reject));
        ASSERT_TRUE(run->store.apply(CullAction::setFlag(Flag::none), there).has_value());  // U
        ASSERT_TRUE(run->store.apply(CullAction::setStars(4), there).has_value());
        settle();
        ASSERT_EQ(SidecarMarks::read(*platform::Files::readAll(platform::Paths::parent(there[0]) + "/DSC_0001.xmp")),
                  Marks(4, std::nullopt, Flag::none));
        ASSERT_TRUE(platform::Files::exists(platform::Paths::parent(there[1]) + "/DSC_0002.xmp")) << "made there";
        if (row.undoTheMarks) {
            ASSERT_TRUE(run->store.undo());
            ASSERT_TRUE(run->store.undo());
            settle();
        }

        switch (row.back) {
        case Back::undo: run->model.undo(); break;
        case Back::restoreAfterRestart: start(); [[fallthrough]];
        case Back::restore: restoreMoved(); break;
        }
        settle();
        relist();
        EXPECT_TRUE(reports.empty()) << reports.front().second.toStdString();
        EXPECT_FALSE(platform::Files::exists(shoot + "/_Scartate"));
        EXPECT_TRUE(!platform::Files::exists(place) || std::filesystem::is_empty(place)) << "nothing left set aside";
        EXPECT_FALSE(run->model.pendingFolders().contains(platform::Paths::standardize(shoot)));

        const Marks given(4, std::nullopt, Flag::none);
        const std::string homes[] = {developed, bare, jpeg};
        // After a restart, marks given there and undone are marks of an earlier run, and come home
        // as they are: only a photo whose sidecar there said its reject (the RAW) is sure to be a
        // reject again.
        const int checked = row.undoTheMarks && row.back == Back::restoreAfterRestart ? 1 : 3;
        for (int i = 0; i < checked; ++i) {
            SCOPED_TRACE(homes[i]);
            EXPECT_EQ(run->store.marks(homes[i]), row.undoTheMarks ? homeMarks[i] : given);
            EXPECT_TRUE(run->store.marks(there[i]).isEmpty());
            EXPECT_FALSE(run->store.isKnown(there[i]) || run->store.isTouched(there[i]));
        }
        for (const std::string& photo : {developed, bare}) {
            const auto sidecar = platform::Files::readAll(platform::Paths::parent(photo) + "/" +
                                                          platform::Paths::baseName(platform::Paths::fileName(photo)) + ".xmp");
            ASSERT_TRUE(sidecar) << photo;
            EXPECT_EQ(SidecarMarks::read(*sidecar), run->store.marks(photo)) << photo;
        }
        EXPECT_NE(platform::Files::readAll(shoot + "/DSC_0001.xmp")->find("crs:Exposure2012=\"+0.35\""), std::string::npos);
        EXPECT_EQ(run->sync.statusText(), QStringLiteral("XMP: all written"));

        // The next run agrees, and a later move of the same photos shows their sidecars' marks there.
        start();
        for (int i = 0; i < checked; ++i) {
            EXPECT_EQ(run->store.marks(homes[i]), row.undoTheMarks ? homeMarks[i] : given) << homes[i];
            EXPECT_FALSE(run->store.isKnown(there[i])) << there[i];
        }
        reports.clear();
    }
}

// Another program changed a set-aside sidecar: the restore that finds it says so once and leaves the
// file where it is, untouched; the photo comes home with its marks. Nothing of the folder can come
// back then: no later restore, in this run or after a restart, names the file again, and the
// folder has nothing left to restore. The same when an undo finds it.
TEST_P(RoundTrip, ASetAsideFileAnotherProgramChangedIsReportedOnce) {
    for (const bool byUndo : {false, true}) {
        const std::string folder = byUndo ? "undone" : "restored";
        SCOPED_TRACE(folder);
        shoot = dir.path() + "/" + folder;
        // Named apart, as the test's trash keeps one name once.
        const std::string name = byUndo ? "DSC_0016" : "DSC_0006";
        const std::string photo = dir.write(folder + "/" + name + ".NEF", "raw bytes of " + name);
        dir.write(folder + "/" + name + ".xmp", greenSidecar);
        dir.write(folder + "/DSC_0007.NEF", "a photo that stays");
        relist();
        ASSERT_TRUE(run->store.apply(CullAction::setFlag(Flag::reject), {photo}).has_value());
        settle();
        moveRejects();
        ASSERT_FALSE(run->model.undoStack().empty());
        std::string changed;
        for (const DiscardMove& m : run->model.undoStack().back().moves)
            if (m.to.ends_with(".xmp")) changed = m.to;
        ASSERT_FALSE(changed.empty());
        const std::string foreign = std::string(greenSidecar) + "<!-- relabelled by another program -->\n";
        std::ofstream(changed, std::ios::trunc) << foreign;

        bringBack(byUndo);
        ASSERT_EQ(reports.size(), 1u);
        const std::string said = reports.front().second.toStdString();
        // (The English plural forms come from the translation tables, which this test does not load.)
        EXPECT_TRUE(said.starts_with("1 file")) << said;
        EXPECT_NE(said.find("changed since they were set aside and stay there"), std::string::npos) << said;
        EXPECT_NE(said.find("changed since it was set aside"), std::string::npos) << said;
        EXPECT_TRUE(platform::Files::exists(photo));
        EXPECT_EQ(platform::Files::readAll(changed), foreign) << "left where it is, untouched";
        EXPECT_EQ(SidecarMarks::read(platform::Files::readAll(shoot + "/" + name + ".xmp").value_or(""))->flag, Flag::reject)
            << "the photo at home keeps its marks";
        EXPECT_FALSE(run->model.pendingFolders().contains(platform::Paths::standardize(shoot)));
        EXPECT_TRUE(run->model.undoStack().empty() || run->model.undoStack().back().folder != platform::Paths::standardize(shoot));

        for (const bool restarted : {false, true}) {
            SCOPED_TRACE(restarted ? "after a restart" : "in the same run");
            if (restarted) start();
            reports.clear();
            EXPECT_FALSE(run->model.pendingFolders().contains(platform::Paths::standardize(shoot)));
            restoreMoved();
            EXPECT_TRUE(reports.empty()) << reports.front().second.toStdString();
            EXPECT_EQ(platform::Files::readAll(changed), foreign);
        }
        reports.clear();
    }
}

// Rejects set aside on one card, then another card of the same label in the reader, which the
// desktop mounts at the same place, with the same folders and names. A restore, and an undo, hold
// the rejects away with their card: nothing is said gone, and nothing is written on the other card,
// not even the marks owed to the photos of those names. Their card back, everything comes home.
using OtherCard = RoundTrip;
TEST_P(OtherCard, RejectsSetAsideOnOneCardAreAwayWhileAnotherIsInItsPlace) {
    char* real = ::realpath(dir.path().c_str(), nullptr);
    ASSERT_NE(real, nullptr);
    const std::string root = real;
    std::free(real);
    const std::string point = root + "/M";
    const std::vector<platform::MountEntry> table = {{"/", "ext4", "/dev/vda"}, {point, "vfat", "/dev/sdb1"}};
    std::string inReader = "fat:1A2B-3C4D";  // the card in the reader, as the kernel tells it
    const auto standIn = [&] {
        run->model.setDisks([&table] { return table; },
                            [&](const std::string& mountPoint, const std::optional<std::string>&) {
                                return mountPoint == point ? std::optional<std::string>(inReader) : std::nullopt;
                            });
    };
    standIn();
    shoot = point + "/DCIM/100TEST";
    const auto put = [](const std::string& path, const std::string& bytes) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    };
    // Card A: a photo rejected with 3 stars and yellow, its sidecar written, then set aside.
    const std::string photo = shoot + "/DSC_0006.NEF";
    put(photo, "card A's raw bytes of DSC_0006");
    put(shoot + "/DSC_0007.NEF", "card A's photo that stays");
    relist();
    for (const CullAction& action : {CullAction::setStars(3), CullAction::toggleColor(LabelColor::yellow),
                                     CullAction::setFlag(Flag::reject)})
        ASSERT_TRUE(run->store.apply(action, {photo}).has_value());
    settle();
    const Marks given(3, LabelColor::yellow, Flag::reject);
    ASSERT_EQ(SidecarMarks::read(platform::Files::readAll(shoot + "/DSC_0006.xmp").value_or("")), given);
    moveRejects();
    ASSERT_TRUE(platform::Files::exists(shoot + "/_Scartate/DSC_0006.NEF"));

    // Card B in the reader: photos of the same names, no sidecars.
    ASSERT_EQ(::rename(point.c_str(), (root + "/A").c_str()), 0);
    inReader = "fat:5E6F-7A8B";
    put(photo, "card B's own raw bytes of DSC_0006");
    put(shoot + "/DSC_0007.NEF", "card B's photo");
    // Card B, and card A out of the reader beside it: nothing of either may change.
    const TreeDigest onB = digest();
    relist();
    for (const bool byUndo : {false, true}) {
        SCOPED_TRACE(byUndo ? "undone" : "restored");
        reports.clear();
        bringBack(byUndo);
        ASSERT_EQ(reports.size(), 1u);
        const std::string said = reports.front().second.toStdString();
        EXPECT_NE(said.find("cannot be reached; its disk may not be connected"), std::string::npos) << said;
        EXPECT_EQ(digest(), onB) << "written on the other card";
        EXPECT_TRUE(run->model.pendingFolders().contains(platform::Paths::standardize(shoot)));
    }

    // Card A back, in a later run: everything home, with its marks.
    ASSERT_EQ(::rename(point.c_str(), (root + "/B").c_str()), 0);
    ASSERT_EQ(::rename((root + "/A").c_str(), point.c_str()), 0);
    inReader = "fat:1A2B-3C4D";
    start();
    standIn();
    reports.clear();
    restoreMoved();
    relist();
    EXPECT_TRUE(reports.empty()) << reports.front().second.toStdString();
    EXPECT_EQ(platform::Files::readAll(photo), "card A's raw bytes of DSC_0006");
    EXPECT_EQ(SidecarMarks::read(platform::Files::readAll(shoot + "/DSC_0006.xmp").value_or("")), given);
    EXPECT_FALSE(platform::Files::exists(shoot + "/_Scartate"));
    EXPECT_FALSE(run->model.pendingFolders().contains(platform::Paths::standardize(shoot)));
}

INSTANTIATE_TEST_SUITE_P(IntoScartate, OtherCard, ::testing::Values(DiscardChoice::subfolder),
                         [](const auto& info) { return std::string(toRaw(info.param)); });

INSTANTIATE_TEST_SUITE_P(IntoScartateAndTheTrash, RoundTrip,
                         ::testing::Values(DiscardChoice::subfolder, DiscardChoice::trash),
                         [](const auto& info) { return std::string(toRaw(info.param)); });
