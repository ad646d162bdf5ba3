// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/cull/SidecarSync.h"

#include "CorvaneTessora/cull/XMPLabelChoice.h"
#include "CullCore/CullDiary.h"
#include "CullCore/CullStore.h"
#include "diagnostics/EventLog.h"
#include "platform/Files.h"
#include "platform/ManualDispatcher.h"
#include "platform/Settings.h"
#include "sidecars/SidecarMarks.h"
#include "testsupport/QtApplication.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <QLocale>

#include <filesystem>
#include <fstream>
#include <map>

using namespace corvane;
using namespace std::chrono_literals;
using corvane::testing::TempDir;

namespace {

// Sets the user's locale for one test.
class ScopedLocale {
public:
    explicit ScopedLocale(QLocale::Language language) { QLocale::setDefault(QLocale(language)); }
    ~ScopedLocale() { QLocale::setDefault(previous_); }

private:
    QLocale previous_;
};

const char* sidecarWith(const char* properties) {
    static std::string text;
    text = std::string("<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
                       "<rdf:Description rdf:about=\"\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" ") +
           properties + "/></rdf:RDF></x:xmpmeta>\n";
    return text.c_str();
}

class SidecarSyncTest : public ::testing::Test {
protected:
    SidecarSyncTest() { corvane::testing::application(); }

    std::string photo(const std::string& name) { return dir.write(name, "raw bytes"); }
    std::optional<Marks> sidecarMarks(const std::string& sidecar) {
        const auto text = platform::Files::readAll(dir.path() + "/" + sidecar);
        return text ? SidecarMarks::read(*text) : std::nullopt;
    }
    std::optional<std::string> sidecarLabel(const std::string& sidecar) {
        const auto text = platform::Files::readAll(dir.path() + "/" + sidecar);
        return text ? SidecarMarks::label(*text) : std::nullopt;
    }
    void flush() {
        bool done = false;
        sync->flush([&] { done = true; });
        ASSERT_TRUE(main.runUntil([&] { return done; }));
    }
    // Flushes until the writes it saw sent nothing more (listed photos go along with every write
    // that succeeds in their folder).
    void settle() {
        do flush();
        while (sync->sending());
    }
    std::vector<nlohmann::json> events() {
        std::vector<nlohmann::json> out;
        std::ifstream in(log.file());
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }

    TempDir dir;
    platform::ManualDispatcher main;
    std::shared_ptr<CullDiary> diary = std::make_shared<CullDiary>(dir.path() + "/diario.jsonl");
    CullStore store{diary};
    EventLog log{dir.path() + "/events.jsonl", "Corvane Tessora", "1.0", 1'000'000};
    std::shared_ptr<platform::Settings> settings = platform::Settings::inMemory();
    std::unique_ptr<SidecarSync> sync = std::make_unique<SidecarSync>(store, log, settings, main, 0ms);
};

}  // namespace

TEST_F(SidecarSyncTest, LabelWordsFollowTheSettingTheFolderAndTheLanguage) {
    const std::string rossa = photo("rossa/A.CR2");
    dir.write("rossa/A.xmp", sidecarWith("xmp:Label=\"Rossa\""));
    const std::string plain = photo("plain/B.CR2");
    dir.write("plain/B.xmp", sidecarWith("xmp:Rating=\"2\""));
    const auto read = [&](const std::string& file) {
        sync->readSidecars({file});
        const auto expected = file == rossa ? std::optional(LabelProfile::lightroomItalian) : std::nullopt;
        EXPECT_TRUE(main.runUntil([&] { return sync->guessed() == expected; })) << file;
    };

    {
        ScopedLocale english(QLocale::English);
        EXPECT_EQ(sync->labelProfile(), LabelProfile::lightroomEnglish);
        read(rossa);
        EXPECT_EQ(sync->labelProfile(), LabelProfile::lightroomItalian);
        read(plain);
        EXPECT_EQ(sync->labelProfile(), LabelProfile::lightroomEnglish);
        settings->setString("xmpLabelNames", "lightroomItalian");
        EXPECT_EQ(sync->labelProfile(), LabelProfile::lightroomItalian);
    }
    {
        ScopedLocale italian(QLocale::Italian);
        settings->remove("xmpLabelNames");
        EXPECT_EQ(sync->labelProfile(), LabelProfile::lightroomItalian);
        settings->setString("xmpLabelNames", "lightroomEnglish");
        read(rossa);
        EXPECT_EQ(sync->labelProfile(), LabelProfile::lightroomEnglish);
        settings->setString("xmpLabelNames", "Lightroom");  // not one of the three: automatic
        EXPECT_EQ(sync->labelProfile(), LabelProfile::lightroomItalian);
    }
}

TEST_F(SidecarSyncTest, MarkChangesUndoAndRedoReachTheSidecars) {
    const std::string a = photo("A.CR2"), b = photo("B.NEF"), c = photo("C.ARW");
    const std::string jpeg = photo("D.JPG");
    const auto hearing = store.onChange([this](const CullChange& change) { sync->marksChanged(change); });
    settings->setString("xmpLabelNames", "lightroomItalian");
    store.apply(CullAction::setStars(3), {a});
    store.apply(CullAction::toggleColor(LabelColor::red), {b, jpeg});
    store.apply(CullAction::setFlag(Flag::reject), {c});
    EXPECT_TRUE(sync->sending());
    flush();
    EXPECT_FALSE(sync->sending());
    EXPECT_EQ(sync->pending(), 0);
    EXPECT_EQ(sidecarMarks("A.xmp"), Marks(3, std::nullopt, Flag::none));
    EXPECT_EQ(sidecarMarks("B.xmp"), Marks(0, LabelColor::red, Flag::none));
    EXPECT_EQ(sidecarLabel("B.xmp"), "Rossa");
    EXPECT_EQ(sidecarMarks("C.xmp"), Marks(0, std::nullopt, Flag::reject));
    EXPECT_FALSE(platform::Files::attributesFollowingLinks(dir.path() + "/D.xmp"));  // JPEGs get no sidecar

    // An undo sends the restored marks; undoing a first mark sends empty marks.
    store.apply(CullAction::setStars(5), {a});
    store.undo();
    store.undo();
    store.undo();
    flush();
    EXPECT_EQ(sidecarMarks("A.xmp"), Marks(3, std::nullopt, Flag::none));
    EXPECT_EQ(sidecarMarks("B.xmp").value_or(Marks()), Marks());
    EXPECT_EQ(sidecarMarks("C.xmp").value_or(Marks()), Marks());
    store.redo();
    flush();
    EXPECT_EQ(sidecarMarks("B.xmp"), Marks(0, LabelColor::red, Flag::none));
}

TEST_F(SidecarSyncTest, PendingCountsTheQueueUntilFlushed) {
    sync = std::make_unique<SidecarSync>(store, log, settings, main, 150ms);
    std::vector<std::string> files;
    for (int i = 0; i < 4; ++i) files.push_back(photo("IMG_" + std::to_string(i) + ".CR2"));
    const auto hearing = store.onChange([this](const CullChange& change) { sync->marksChanged(change); });
    for (const std::string& file : files) store.apply(CullAction::setStars(2), {file});
    ASSERT_TRUE(main.runUntil([&] { return sync->pending() == 4; }));
    EXPECT_EQ(sync->statusText(), QStringLiteral("XMP: 4 being written…"));
    flush();
    EXPECT_EQ(sync->pending(), 0);
    EXPECT_EQ(sync->statusText(), QStringLiteral("XMP: all written"));
    EXPECT_FALSE(sync->sending());
    for (int i = 0; i < 4; ++i) EXPECT_EQ(sidecarMarks("IMG_" + std::to_string(i) + ".xmp")->stars, 2);

    // A send made after a flush began is still outstanding when that flush ends.
    store.apply(CullAction::setStars(3), {files[0]});
    bool done = false;
    sync->flush([&] { done = true; });
    store.apply(CullAction::setStars(4), {files[1]});
    ASSERT_TRUE(main.runUntil([&] { return done; }));
    EXPECT_TRUE(sync->sending());
    flush();
    EXPECT_FALSE(sync->sending());
    EXPECT_EQ(sidecarMarks("IMG_1.xmp")->stars, 4);
}

TEST_F(SidecarSyncTest, SuspendedPhotosAreHeldBackUntilResumed) {
    sync = std::make_unique<SidecarSync>(store, log, settings, main, 100ms);
    const std::string a = photo("A.CR2"), b = photo("B.CR2"), c = photo("C.CR2");
    // C's marks are in its sidecar only (as after a restart, before its folder is read).
    const std::string cSidecar = sidecarWith("xmpDM:pick=\"-1\" xmp:Rating=\"2\" xmlns:xmpDM=\"http://ns.adobe.com/xmp/1.0/DynamicMedia/\"");
    dir.write("C.xmp", cSidecar);
    const auto hearing = store.onChange([this](const CullChange& change) { sync->marksChanged(change); });
    // A send still on its way when the hold is asked for is written first.
    store.apply(CullAction::setStars(1), {a});
    bool held = false;
    sync->suspend({a, b, c}, [&] { held = true; });
    ASSERT_TRUE(main.runUntil([&] { return held; }));
    EXPECT_EQ(sidecarMarks("A.xmp")->stars, 1);
    EXPECT_FALSE(sync->sending());

    store.apply(CullAction::setStars(4), {a, b});
    flush();
    EXPECT_EQ(sidecarMarks("A.xmp")->stars, 1);
    EXPECT_FALSE(sidecarMarks("B.xmp"));

    // After the move B is gone from its place and lies set aside: only A, at home, gets the marks
    // dropped during the hold; nothing is written beside the set-aside copy, whose marks are not the
    // store's, nor for C, which nobody marked while it was held.
    const std::string setAside = dir.write("_Scartate/B.CR2", "raw bytes");
    const std::string setAsideSidecar = dir.write("_Scartate/B.xmp", sidecarWith("xmp:Rating=\"3\""));
    ASSERT_EQ(std::remove(b.c_str()), 0);
    sync->resume({a, b, c, setAside, setAsideSidecar}, {a, b, c});
    EXPECT_TRUE(sync->sending());
    flush();
    EXPECT_EQ(sidecarMarks("A.xmp")->stars, 4);
    EXPECT_FALSE(sidecarMarks("B.xmp"));
    EXPECT_EQ(platform::Files::readAll(setAsideSidecar), std::string(sidecarWith("xmp:Rating=\"3\"")));
    EXPECT_EQ(platform::Files::readAll(dir.path() + "/C.xmp"), cSidecar);

    // B comes back (an undo): what it was given during the hold reaches its sidecar then.
    held = false;
    sync->suspend({b, setAside}, [&] { held = true; });
    ASSERT_TRUE(main.runUntil([&] { return held; }));
    ASSERT_TRUE(platform::Files::rename(setAside, b).ok());
    sync->resume({b, setAside}, {b});
    flush();
    EXPECT_EQ(sidecarMarks("B.xmp")->stars, 4);
    EXPECT_EQ(platform::Files::readAll(dir.path() + "/C.xmp"), cSidecar);
    EXPECT_EQ(sync->failed(), 0);
}

TEST_F(SidecarSyncTest, FolderMarksAreAdoptedOnceWithoutDiaryOrWrites) {
    const std::string a = photo("A.CR2"), b = photo("B.CR2"), c = photo("C.CR2"), d = photo("D.CR2");
    dir.write("A.xmp", sidecarWith("xmp:Rating=\"4\""));
    dir.write("B.CR2.xmp", sidecarWith("xmp:Label=\"Blue\""));
    dir.write("C.xmp", "\xff\xfe not text");
    std::vector<std::unordered_set<std::string>> adopted;
    sync->onAdopted = [&](const std::unordered_set<std::string>& paths) { adopted.push_back(paths); };
    // Marked in this run (its write is not wanted here: it would rewrite the sidecar being read).
    store.apply(CullAction::setStars(1), {b});

    const SidecarSync::Found found = SidecarSync::readExisting({a, b, c, d});
    EXPECT_EQ(found.marks.size(), 2u);
    EXPECT_EQ(found.labels, std::vector<std::string>{"Blue"});

    sync->readSidecars({a, b, c, d});
    ASSERT_TRUE(main.runUntil([&] { return !adopted.empty(); }));
    EXPECT_EQ(adopted, (std::vector<std::unordered_set<std::string>>{{a}}));
    EXPECT_EQ(store.marks(a).stars, 4);
    EXPECT_EQ(store.marks(b).stars, 1);
    EXPECT_EQ(sync->guessed(), LabelProfile::lightroomEnglish);
    flush();
    EXPECT_EQ(sync->writer().writes(), 0);
    EXPECT_EQ(diary->load().size(), 1u);
}

TEST_F(SidecarSyncTest, AFolderShownBeforeTheLastOneWasReadDropsThatRead) {
    const std::string a = photo("one/A.CR2"), b = photo("two/B.CR2");
    dir.write("one/A.xmp", sidecarWith("xmp:Rating=\"5\" xmp:Label=\"Rossa\""));
    dir.write("two/B.xmp", sidecarWith("xmp:Rating=\"2\""));
    int calls = 0;
    sync->onAdopted = [&](const std::unordered_set<std::string>&) { ++calls; };
    sync->readSidecars({a});
    sync->readSidecars({b});
    ASSERT_TRUE(main.runUntil([&] { return calls == 1; }));
    main.runFor(50ms);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(store.marks(a), Marks());
    EXPECT_EQ(store.marks(b).stars, 2);
    EXPECT_EQ(sync->guessed(), std::nullopt);
}

TEST_F(SidecarSyncTest, AFailedWriteIsCountedAndLogged) {
    const std::string a = photo("A.CR2");
    dir.write("A.xmp", "\xff\xfe not an XMP text");
    const auto hearing = store.onChange([this](const CullChange& change) { sync->marksChanged(change); });
    store.apply(CullAction::setStars(2), {a});
    flush();
    ASSERT_TRUE(main.runUntil([&] { return sync->failed() == 1; }));
    EXPECT_EQ(sync->statusText(), QStringLiteral("XMP: 1 not written"));
    const std::vector<nlohmann::json> lines = events();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["kind"], "error");
    EXPECT_EQ(lines[0]["message"], "xmp non scritto");
    EXPECT_EQ(lines[0]["details"]["file"], "A.CR2");
    EXPECT_FALSE(lines[0]["details"]["errore"].get<std::string>().empty());
    EXPECT_EQ(platform::Files::readAll(dir.path() + "/A.xmp"), "\xff\xfe not an XMP text");
}

// A sidecar cut short by a program killed while writing it: its rating is still shown, as read, but
// a mark given to the photo leaves it byte for byte as it is and is owed, the sidecar said damaged.
// The photo is tried again each time its folder is shown, and written once the sidecar is whole.
TEST_F(SidecarSyncTest, ADamagedSidecarIsOwedUntilItIsWholeAgain) {
    sync->marksLoaded();
    const std::string cut = photo("shoot/IMG_0008.CR3"), labelled = photo("shoot/IMG_0007.CR3");
    const std::string open = "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
                             "<rdf:Description rdf:about=\"\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" xmp:Rating=\"2\">";
    const std::string sidecar = dir.write("shoot/IMG_0008.xmp", open);
    dir.write("shoot/IMG_0007.xmp", sidecarWith("xmp:Label=\"Rossa\""));
    // IMG_0007's label tells when a read of the folder has been taken in; it is read with it or without it.
    const auto show = [&](bool withLabel) {
        sync->readSidecars(withLabel ? std::vector<std::string>{cut, labelled} : std::vector<std::string>{cut}, dir.path() + "/shoot");
        const auto guess = withLabel ? std::optional(LabelProfile::lightroomItalian) : std::nullopt;
        ASSERT_TRUE(main.runUntil([&] { return sync->guessed() == guess; }));
        settle();
    };
    show(true);
    EXPECT_EQ(store.marks(cut).stars, 2);

    const auto hearing = store.onChange([this](const CullChange& change) { sync->marksChanged(change); });
    store.apply(CullAction::setStars(4), {cut});
    settle();
    main.runPending();
    EXPECT_EQ(platform::Files::readAll(sidecar), open);
    EXPECT_EQ(sync->statusText(), QStringLiteral("XMP: 1 not written"));
    ASSERT_EQ(sync->unwritten().entries().size(), 1u);
    EXPECT_EQ(SidecarSync::reasonText(sync->unwritten().entries()[0].reason), QStringLiteral("its XMP file is damaged (IMG_0008.xmp)"));
    ASSERT_EQ(events().size(), 1u);
    EXPECT_EQ(events()[0]["details"]["errore"], "sidecar damaged (line 1: the file ends inside rdf:Description): IMG_0008.xmp");

    // Shown again, still cut: tried, left as it is, logged once.
    show(false);
    EXPECT_EQ(platform::Files::readAll(sidecar), open);
    EXPECT_EQ(sync->failed(), 1);
    EXPECT_EQ(events().size(), 1u);

    // Made whole again by the catalogue that cut it: the next showing writes the 4 stars.
    dir.write("shoot/IMG_0008.xmp", open + "</rdf:Description></rdf:RDF></x:xmpmeta>\n");
    show(true);
    EXPECT_EQ(sidecarMarks("shoot/IMG_0008.xmp"), Marks(4, std::nullopt, Flag::none));
    EXPECT_EQ(sync->failed(), 0);
    EXPECT_EQ(sync->statusText(), QStringLiteral("XMP: all written"));
}

// A folder that cannot take writes (a locked card, a read-only mount) is played here by a folder
// standing where each photo's sidecar goes: no sidecar can be written there until it is removed.
TEST_F(SidecarSyncTest, UnwrittenPhotosAreCountedKeptAcrossARestartAndWrittenOnceTheirFolderTakesWrites) {
    const UnwrittenSidecarsFile file{dir.path() + "/data/Unwritten Sidecars.json"};
    sync->keepUnwrittenIn(file);
    sync->marksLoaded();
    const std::string a = photo("shoot/A.NEF"), b = photo("shoot/B.NEF"), c = photo("shoot/C.NEF"), d = photo("shoot/D.NEF");
    const std::string e = photo("other/E.NEF"), f = photo("other/F.NEF");
    for (const char* blocked : {"shoot/A.xmp", "shoot/B.xmp", "shoot/C.xmp", "other/E.xmp"})
        dir.write(std::string(blocked) + "/blocked", "");
    // D's label tells when a read of the folder has been taken in.
    dir.write("shoot/D.xmp", sidecarWith("xmp:Label=\"Rossa\""));
    const auto folderRead = [&] { return main.runUntil([&] { return sync->guessed() == LabelProfile::lightroomItalian; }); };
    const auto hearing = store.onChange([this](const CullChange& change) { sync->marksChanged(change); });
    sync->readSidecars({a, b, c, d}, dir.path() + "/shoot");
    ASSERT_TRUE(folderRead());
    store.apply(CullAction::setStars(2), {a});
    flush();
    store.apply(CullAction::toggleColor(LabelColor::green), {b});
    store.apply(CullAction::setFlag(Flag::reject), {c});
    flush();
    store.apply(CullAction::setStars(4), {a});
    store.apply(CullAction::setStars(1), {e});
    flush();
    main.runPending();
    // Photos, not attempts: A failed twice; E in the other folder counts and is named with its folder.
    EXPECT_EQ(sync->failed(), 4);
    EXPECT_EQ(sync->statusText(), QStringLiteral("XMP: 4 not written"));
    const std::vector<UnwrittenSidecars::Entry> listed = sync->unwritten().entries(sync->shownFolder());
    ASSERT_EQ(listed.size(), 4u);
    EXPECT_EQ(listed[0].photo, a);
    EXPECT_EQ(listed[0].reason, "sidecar not readable: A.xmp");
    EXPECT_EQ(listed[3].photo, e);
    EXPECT_EQ(events().size(), 4u) << "A's second failure, for the reason already listed, is not logged again";

    // A quit and a new start: the list comes back from the file, nothing is said written, and the
    // photos are not sent before the store holds the diary's marks.
    sync.reset();
    sync = std::make_unique<SidecarSync>(store, log, settings, main, 0ms);
    sync->keepUnwrittenIn(file);
    EXPECT_EQ(sync->failed(), 4);
    EXPECT_EQ(sync->statusText(), QStringLiteral("XMP: 4 not written"));
    for (const char* blocked : {"shoot/A.xmp", "shoot/B.xmp", "shoot/C.xmp", "other/E.xmp"}) {
        ASSERT_TRUE(platform::Files::remove(dir.path() + "/" + blocked + "/blocked").ok());
        ASSERT_TRUE(platform::Files::remove(dir.path() + "/" + blocked).ok());
    }
    sync->readSidecars({a, b, c, d}, dir.path() + "/shoot");
    ASSERT_TRUE(folderRead());
    flush();
    EXPECT_EQ(sync->writer().writes(), 0);
    EXPECT_EQ(sync->failed(), 4);

    // The folder shown again with the marks known: its three photos are written from the store.
    sync->marksLoaded();
    settle();
    EXPECT_EQ(sidecarMarks("shoot/A.xmp"), Marks(4, std::nullopt, Flag::none));
    EXPECT_EQ(sidecarMarks("shoot/B.xmp"), Marks(0, LabelColor::green, Flag::none));
    EXPECT_EQ(sidecarMarks("shoot/C.xmp"), Marks(0, std::nullopt, Flag::reject));
    EXPECT_EQ(sync->failed(), 1);
    EXPECT_EQ(sync->statusText(), QStringLiteral("XMP: 1 not written"));

    // A later write that succeeds in the other folder takes E along.
    store.apply(CullAction::setStars(5), {f});
    settle();
    EXPECT_EQ(sidecarMarks("other/E.xmp"), Marks(1, std::nullopt, Flag::none));
    EXPECT_EQ(sync->failed(), 0);
    EXPECT_EQ(sync->statusText(), QStringLiteral("XMP: all written"));
    sync.reset();
    EXPECT_EQ(file.load().record, UnwrittenSidecars{});
    EXPECT_FALSE(file.load().damaged);
}

// Removed or renamed from a shell after the folder was listed: the mark is counted and reported not
// written with the reason, and no sidecar appears under the old name. Once the folder is listed
// again without it, nothing can ever be written for it and it is no longer owed.
TEST_F(SidecarSyncTest, APhotoThatIsGoneIsReportedNotWrittenUntilItsFolderIsListedWithoutIt) {
    sync->marksLoaded();
    const std::string removed = photo("shoot/DSC_0006.NEF"), renamed = photo("shoot/IMG_0002.CR2");
    const std::string kept = photo("shoot/DSC_0007.NEF");
    dir.write("shoot/DSC_0007.xmp", sidecarWith("xmp:Label=\"Rossa\""));
    sync->readSidecars({removed, renamed, kept}, dir.path() + "/shoot");
    ASSERT_TRUE(main.runUntil([&] { return sync->guessed() == LabelProfile::lightroomItalian; }));
    ASSERT_EQ(std::remove(removed.c_str()), 0);
    const std::string newName = dir.path() + "/shoot/IMG_0002-new.CR2";
    ASSERT_EQ(std::rename(renamed.c_str(), newName.c_str()), 0);
    const auto hearing = store.onChange([this](const CullChange& change) { sync->marksChanged(change); });
    store.apply(CullAction::setStars(3), {removed, renamed});
    flush();
    main.runPending();
    EXPECT_EQ(sync->statusText(), QStringLiteral("XMP: 2 not written"));
    for (const UnwrittenSidecars::Entry& entry : sync->unwritten().entries())
        EXPECT_EQ(SidecarSync::reasonText(entry.reason), QStringLiteral("the photo is no longer in its folder"));
    EXPECT_EQ(platform::Files::list(dir.path() + "/shoot")->size(), 3u) << "the kept photo, its sidecar, the renamed photo";

    // A write that succeeds beside them does not bring them back.
    store.apply(CullAction::setStars(1), {kept});
    settle();
    EXPECT_EQ(sync->failed(), 2);

    sync->readSidecars({newName, kept}, dir.path() + "/shoot");
    ASSERT_TRUE(main.runUntil([&] { return sync->failed() == 0; }));
    EXPECT_FALSE(platform::Files::exists(dir.path() + "/shoot/DSC_0006.xmp"));
    EXPECT_FALSE(platform::Files::exists(dir.path() + "/shoot/IMG_0002.xmp"));
}

// A photo marked while a move held it is owed until it is back; once a release or a listing of its
// folder finds it neither at its place nor where the journal says it was set aside, nothing can
// ever be written for it and it is forgotten. A folder that is not there (a card taken out) proves
// nothing, and a set-aside file still there keeps it owed.
TEST_F(SidecarSyncTest, APhotoOwedWhileSetAsideIsForgottenOnlyOnceItIsNowhere) {
    sync->marksLoaded();
    const auto hearing = store.onChange([this](const CullChange& change) { sync->marksChanged(change); });
    std::map<std::string, std::vector<std::string>> journal;  // as the moves journal would tell
    sync->setAsidePlaces = [&journal] {
        SidecarSync::SetAsidePlaces places;
        for (const auto& [from, to] : journal) places[from] = to;
        return places;
    };
    enum class After { setAside, deleted, unrecorded, folderGone };
    const struct {
        After after;
        bool forgotten;
    } rows[] = {{After::setAside, false}, {After::deleted, true}, {After::unrecorded, true}, {After::folderGone, false}};
    for (const auto& row : rows) {
        const std::string folder = "shoot" + std::to_string(int(row.after));
        SCOPED_TRACE(folder);
        const std::string a = photo(folder + "/A.CR2");
        const std::string aside = dir.path() + "/" + folder + "/_Scartate/A.CR2";
        bool held = false;
        sync->suspend({a}, [&] { held = true; });
        ASSERT_TRUE(main.runUntil([&] { return held; }));
        store.apply(CullAction::toggleColor(LabelColor::blue), {a});
        flush();  // the write reaches the writer while the hold is in place, and is dropped
        ASSERT_TRUE(platform::Files::createDirectories(dir.path() + "/" + folder + "/_Scartate").ok());
        ASSERT_TRUE(platform::Files::rename(a, aside).ok());
        if (row.after != After::unrecorded) journal[a] = {aside};
        if (row.after != After::setAside) {
            ASSERT_TRUE(platform::Files::remove(aside).ok());
        }
        if (row.after == After::folderGone) std::filesystem::remove_all(dir.path() + "/" + folder);
        bool released = false;
        sync->resume({a, aside}, {a}, [&] { released = true; });
        ASSERT_TRUE(main.runUntil([&] { return released; }));
        settle();
        EXPECT_EQ(sync->unwritten().contains(a), !row.forgotten);
    }
    // A listing of the folder finds the set-aside file deleted since.
    const std::string a = dir.path() + "/shoot0/A.CR2";
    ASSERT_TRUE(platform::Files::remove(dir.path() + "/shoot0/_Scartate/A.CR2").ok());
    bool read = false;
    sync->readSidecars({}, dir.path() + "/shoot0", [&] { read = true; });
    ASSERT_TRUE(main.runUntil([&] { return read; }));
    EXPECT_FALSE(sync->unwritten().contains(a));
    EXPECT_EQ(sync->failed(), 1) << "the photo of the folder taken out";
    int forgotten = 0;
    for (const nlohmann::json& event : events()) forgotten += event.value("message", "") == "xmp non scritto dimenticato";
    EXPECT_EQ(forgotten, 3);
}

TEST_F(SidecarSyncTest, ADamagedListIsLoggedAndStartsEmpty) {
    const UnwrittenSidecarsFile file{dir.write("data/Unwritten Sidecars.json", "{\"folders\": {\"relative\": 3}")};
    sync->keepUnwrittenIn(file);
    EXPECT_EQ(sync->failed(), 0);
    const std::vector<nlohmann::json> lines = events();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["message"], "elenco xmp non scritti illeggibile");
    EXPECT_EQ(lines[0]["details"]["file"], file.path);
}

TEST_F(SidecarSyncTest, ReportsAfterTheSyncIsGoneReachNothing) {
    sync = std::make_unique<SidecarSync>(store, log, settings, main, 50ms);
    const auto hearing = store.onChange([this](const CullChange& change) {
        if (sync) sync->marksChanged(change);
    });
    store.apply(CullAction::setStars(2), {photo("A.CR2")});
    sync->readSidecars({photo("B.CR2")});
    sync.reset();
    main.runFor(100ms);
    SUCCEED();
}

TEST(SidecarSyncText, StatusTextsAndLabelChoices) {
    EXPECT_EQ(SidecarSync::statusText(3, 2), QStringLiteral("XMP: 3 being written…"));
    EXPECT_EQ(SidecarSync::statusText(0, 2), QStringLiteral("XMP: 2 not written"));
    EXPECT_EQ(SidecarSync::statusText(0, 0), QStringLiteral("XMP: all written"));
    for (const XMPLabelChoice choice : allXMPLabelChoices) EXPECT_EQ(fromRaw<XMPLabelChoice>(toRaw(choice)), choice);
    EXPECT_EQ(fromRaw<XMPLabelChoice>("LightroomEnglish"), std::nullopt);
    EXPECT_EQ(XMPLabelChoices::title(XMPLabelChoice::lightroomItalian), QStringLiteral("Lightroom in Italian"));
}
