// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CullCore/CullDiary.h"
#include "CullCore/CullStore.h"
#include "platform/Files.h"
#include "platform/ManualDispatcher.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <fstream>
#include <map>
#include <random>
#include <set>

using namespace corvane;
using corvane::testing::TempDir;

namespace {

const Marks pick(0, std::nullopt, Flag::pick);
const Marks reject(0, std::nullopt, Flag::reject);

Marks withColor(LabelColor c) { return Marks(0, c, Flag::none); }

class CullStoreTest : public ::testing::Test {
protected:
    // A store with a diary in the test's folder; `lines()` reads back what the diary holds.
    TempDir dir;
    std::shared_ptr<CullDiary> diary = std::make_shared<CullDiary>(dir.path() + "/diario.jsonl");
    CullStore store{diary};
    std::vector<CullChange> heard;
    platform::Subscription hearing;

    void SetUp() override {
        hearing = store.onChange([this](const CullChange& change) { heard.push_back(change); });
    }
    std::vector<DiaryEntry> lines() { return diary->load(); }
    std::string photo(const std::string& name) { return dir.path() + "/" + name; }
    std::string realPhoto(const std::string& name, const std::string& bytes = "raw bytes") {
        return dir.write(name, bytes);
    }
};

}  // namespace

TEST_F(CullStoreTest, AColourOverSeveralPhotosIsOneGroupToggle) {
    const auto a = photo("a.NEF"), b = photo("b.NEF"), c = photo("c.NEF");
    store.apply(CullAction::toggleColor(LabelColor::red), {a, b});
    store.apply(CullAction::toggleColor(LabelColor::blue), {c});
    const auto set = store.apply(CullAction::toggleColor(LabelColor::red), {a, b, c});
    ASSERT_TRUE(set);
    ASSERT_EQ(set->items.size(), 1u);  // only the blue one changes
    EXPECT_EQ(set->items[0], (CullChange::Item{c, withColor(LabelColor::blue), withColor(LabelColor::red)}));
    const auto cleared = store.apply(CullAction::toggleColor(LabelColor::red), {a, b, c});
    ASSERT_TRUE(cleared);
    EXPECT_EQ(cleared->items.size(), 3u);
    EXPECT_TRUE(store.marks(a).isEmpty());

    // Unmarked photos all get the colour; a photo named twice counts once.
    const auto fresh = store.apply(CullAction::toggleColor(LabelColor::green), {photo("d"), photo("e"), photo("./d")});
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->items.size(), 2u);
}

TEST_F(CullStoreTest, NoChangeMeansNoStepNoLineNoCall) {
    const auto a = photo("a.NEF");
    EXPECT_EQ(store.apply(CullAction::setStars(9), {a})->items[0].after.stars, 5);
    store.apply(CullAction::setStars(3), {a});
    store.undo();
    ASSERT_EQ(store.redoCount(), 1u);
    EXPECT_EQ(store.marks(a).stars, 5);
    EXPECT_FALSE(store.apply(CullAction::setStars(5), {a}));
    EXPECT_FALSE(store.apply(CullAction::setFlag(Flag::none), {photo("unmarked")}));
    EXPECT_EQ(store.redoCount(), 1u);  // left as it was
    EXPECT_EQ(heard.size(), 3u);
    EXPECT_EQ(lines().size(), 3u);
}

TEST_F(CullStoreTest, UnflaggingAPickRemovesItAndRecordsAnUnmarking) {
    const auto a = photo("a.NEF");
    store.apply(CullAction::setFlag(Flag::pick), {a});
    store.apply(CullAction::setFlag(Flag::none), {a});
    EXPECT_TRUE(store.marks(a).isEmpty());
    EXPECT_EQ(store.counts({a}).kept, 0);
    const auto written = lines();
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written[1].marks, Marks());
    EXPECT_NE(written[1].encode().find(R"("marks":{"flag":0,"stars":0})"), std::string::npos);
}

TEST_F(CullStoreTest, ApplyUndoRedoWriteThreeBatchesAndKeepOneStep) {
    const auto a = photo("a.NEF"), b = photo("b.NEF");
    const auto change = store.apply(CullAction::setStars(2), {a, b});
    const auto inverse = store.undo();
    EXPECT_EQ(inverse, change->inverted());
    EXPECT_EQ(store.redo(), change);
    EXPECT_EQ(store.undoCount(), 1u);
    EXPECT_EQ(store.redoCount(), 0u);
    EXPECT_FALSE(store.redo());
    EXPECT_EQ(lines().size(), 6u);  // two photos in each of three commits
    EXPECT_EQ(heard.size(), 3u);
    EXPECT_EQ(store.marks(b).stars, 2);
    store.clearRedo();
    EXPECT_TRUE(store.canUndo());
}

TEST_F(CullStoreTest, RejectIdentitiesFollowTheFile) {
    const auto a = realPhoto("a.NEF");
    store.apply(CullAction::setFlag(Flag::reject), {a});
    EXPECT_EQ(store.isRejectVerified(a), true);
    EXPECT_EQ(lines().back().identity, FileIdentity::ofFile(a));

    store.undo();  // it was unmarked before
    EXPECT_FALSE(store.rejectIdentity(a));
    EXPECT_EQ(store.isRejectVerified(a), std::nullopt);

    dir.write("a.NEF", "other bytes of another length");
    store.redo();  // takes the identity again, from the file as it is now
    EXPECT_EQ(store.rejectIdentity(a), FileIdentity::ofFile(a));
    EXPECT_EQ(store.isRejectVerified(a), true);

    // Changed size, changed modification second, gone.
    dir.write("a.NEF", "x");
    EXPECT_EQ(store.isRejectVerified(a), false);
    store.apply(CullAction::setFlag(Flag::none), {a});
    store.apply(CullAction::setFlag(Flag::reject), {a});
    const struct timespec later[2] = {{2'000'000'000, 0}, {2'000'000'000, 0}};
    ::utimensat(AT_FDCWD, a.c_str(), later, 0);
    EXPECT_EQ(store.isRejectVerified(a), false);
    std::remove(a.c_str());
    EXPECT_EQ(store.isRejectVerified(a), false);

    // Marked again while a move has taken its file away: still the file rejected, in the store and
    // in the diary line that the next run replays.
    const auto b = realPhoto("b.NEF");
    store.apply(CullAction::setFlag(Flag::reject), {b});
    const auto rejected = FileIdentity::ofFile(b);
    ASSERT_TRUE(rejected);
    ASSERT_EQ(std::rename(b.c_str(), (b + ".away").c_str()), 0);
    store.apply(CullAction::toggleColor(LabelColor::blue), {b});
    EXPECT_EQ(store.rejectIdentity(b), rejected);
    EXPECT_EQ(lines().back().identity, rejected);
    ASSERT_EQ(std::rename((b + ".away").c_str(), b.c_str()), 0);
    EXPECT_EQ(store.isRejectVerified(b), true);
}

TEST_F(CullStoreTest, RejectVerificationAnswersNothingWithoutAReject) {
    const auto a = realPhoto("a.NEF"), b = realPhoto("b.NEF");
    store.apply(CullAction::setFlag(Flag::pick), {a});
    EXPECT_EQ(store.isRejectVerified(a), std::nullopt);
    EXPECT_EQ(store.isRejectVerified(photo("never")), std::nullopt);
    store.adopt({{b, reject}});
    EXPECT_EQ(store.marks(b), reject);
    EXPECT_EQ(store.isRejectVerified(b), std::nullopt);
    // A reject whose file cannot be read is kept without identity.
    const auto missing = photo("missing.NEF");
    store.apply(CullAction::setFlag(Flag::reject), {missing});
    EXPECT_EQ(store.isRejectVerified(missing), std::nullopt);
    EXPECT_FALSE(lines().back().identity);
}

TEST_F(CullStoreTest, ViewedOnceWritesOneLine) {
    const auto a = photo("a.NEF");
    store.markViewed(a);
    store.markViewed(a);
    EXPECT_TRUE(store.isViewed(a));
    EXPECT_EQ(lines().size(), 1u);
    EXPECT_TRUE(heard.empty());
}

TEST_F(CullStoreTest, CountsAndRejectedPaths) {
    const auto a = photo("Zeta.NEF"), b = photo("b.NEF"), c = photo("c.NEF"), d = photo("d.NEF");
    store.apply(CullAction::setStars(5), {a});
    store.apply(CullAction::setFlag(Flag::reject), {a});
    store.apply(CullAction::setFlag(Flag::pick), {b});
    store.apply(CullAction::toggleColor(LabelColor::blue), {c});
    store.markViewed(d);
    EXPECT_EQ(store.counts({a, b, c, d}), (CullCounts{1, 4, 2, 1}));
    EXPECT_EQ(store.counts({d, d}), (CullCounts{2, 2, 0, 0}));
    store.apply(CullAction::setFlag(Flag::reject), {photo("alpha.NEF")});
    EXPECT_EQ(store.rejectedPaths(), (std::vector<std::string>{a, photo("alpha.NEF")}));  // "Z" sorts before "a"
}

TEST_F(CullStoreTest, ReplayTakesTheLastLineOfEachPathButNotOverThisRun) {
    const std::string p = "/shoot/DSC_1.NEF", q = "/shoot/DSC_2.NEF", v = "/shoot/DSC_3.NEF";
    const auto t = platform::TimePoint(std::chrono::seconds(1714558830));
    diary->append({
        {DiaryEntry::Kind::marks, p, pick, t, std::nullopt},
        {DiaryEntry::Kind::marks, p, reject, t, FileIdentity{10, 20}},
        {DiaryEntry::Kind::marks, p, Marks(2, std::nullopt, Flag::none), t, std::nullopt},
        {DiaryEntry::Kind::marks, q, reject, t, FileIdentity{10, 20}},
        {DiaryEntry::Kind::viewed, v, std::nullopt, t, std::nullopt},
    });
    store.apply(CullAction::setStars(4), {q});  // marked before the replay finished
    platform::ManualDispatcher main;
    bool done = false;
    store.loadDiary(main, [&] { done = true; });
    ASSERT_TRUE(main.runUntil([&] { return done; }));
    EXPECT_EQ(store.marks(p), Marks(2, std::nullopt, Flag::none));
    EXPECT_FALSE(store.rejectIdentity(p));
    EXPECT_TRUE(store.isKnown(p));
    EXPECT_EQ(store.marks(q).stars, 4);  // the user's marks stay
    EXPECT_TRUE(store.isViewed(v));
    EXPECT_EQ(heard.size(), 1u);  // the replay calls nobody
    EXPECT_EQ(store.undoCount(), 1u);
}

TEST_F(CullStoreTest, AReplayedRejectKeepsItsIdentity) {
    const auto a = realPhoto("a.NEF");
    const auto identity = *FileIdentity::ofFile(a);
    diary->append({{DiaryEntry::Kind::marks, a, reject, platform::Clock::now(), identity}});
    CullStore fresh(diary);
    platform::ManualDispatcher main;
    bool done = false;
    fresh.loadDiary(main, [&] { done = true; });
    ASSERT_TRUE(main.runUntil([&] { return done; }));
    EXPECT_EQ(fresh.isRejectVerified(a), true);
}

TEST_F(CullStoreTest, AdoptionTakesSidecarMarksOnlyForPhotosTheUserLeftAlone) {
    const std::string known = "/s/known.NEF", marked = "/s/marked.NEF", fresh = "/s/fresh.NEF", same = "/s/same.NEF";
    store.replay({{DiaryEntry::Kind::marks, known, Marks(), platform::Clock::now(), std::nullopt}});
    store.apply(CullAction::setStars(1), {marked});
    const auto first = store.adopt({{known, pick}, {marked, pick}, {fresh, pick}, {same, pick}, {"/s/empty.NEF", Marks()}});
    EXPECT_EQ(first, (std::unordered_set<std::string>{fresh, same}));
    EXPECT_TRUE(store.marks(known).isEmpty());  // an unmarking in the diary is stronger than the sidecar
    EXPECT_EQ(store.marks(marked).stars, 1);
    const auto second = store.adopt({{same, pick}});
    EXPECT_TRUE(second.empty());  // already equal: not taken again
    EXPECT_FALSE(store.isTouched(fresh));
    EXPECT_EQ(lines().size(), 1u);  // adoption writes nothing
}

// A photo back at its place from where a move set it aside takes along the marks given to it
// there (in this run or an earlier one), and their undo steps; its set-aside path is forgotten, in
// the diary too, so that one set aside there again is read from its sidecar. Marks merely read
// from its sidecar there are dropped, and its marks at its place stay.
TEST_F(CullStoreTest, APhotoBackHomeTakesTheMarksGivenWhereItWasSetAside) {
    const auto home = realPhoto("shoot/IMG_1.CR3");
    const auto aside = photo("shoot/_Scartate/IMG_1.CR3");
    const auto adoptedHome = realPhoto("shoot/IMG_2.CR3");
    const auto adoptedAside = photo("shoot/_Scartate/IMG_2.CR3");
    const auto earlierHome = realPhoto("shoot/IMG_3.CR3");
    const auto earlierAside = photo("shoot/_Scartate/IMG_3.CR3");
    const auto t = platform::Clock::now();
    // Given there in an earlier run: the diary holds them.
    diary->append({{DiaryEntry::Kind::marks, earlierAside, Marks(2, std::nullopt, Flag::none), t, std::nullopt}});
    platform::ManualDispatcher main;
    bool loaded = false;
    store.loadDiary(main, [&] { loaded = true; });
    ASSERT_TRUE(main.runUntil([&] { return loaded; }));
    store.apply(CullAction::setFlag(Flag::reject), {home, adoptedHome, earlierHome});
    store.adopt({{aside, reject}, {adoptedAside, reject}});
    store.apply(CullAction::setFlag(Flag::none), {aside});
    store.apply(CullAction::setStars(4), {aside});
    heard.clear();

    const auto changed = store.carryHome({{aside, home}, {adoptedAside, adoptedHome}, {earlierAside, earlierHome},
                                          {photo("shoot/_Scartate/IMG_1.xmp"), photo("shoot/IMG_1.xmp")}});
    EXPECT_EQ(changed, (std::vector<std::string>{home, earlierHome}));
    EXPECT_EQ(store.marks(home), Marks(4, std::nullopt, Flag::none));
    EXPECT_EQ(store.marks(earlierHome), Marks(2, std::nullopt, Flag::none));
    EXPECT_EQ(store.marks(adoptedHome), reject);
    EXPECT_FALSE(store.isRejectVerified(home));
    EXPECT_EQ(store.isRejectVerified(adoptedHome), true);
    for (const auto& gone : {aside, adoptedAside, earlierAside}) {
        EXPECT_TRUE(store.marks(gone).isEmpty()) << gone;
        EXPECT_FALSE(store.isKnown(gone) || store.isTouched(gone)) << gone;
    }
    EXPECT_TRUE(heard.empty()) << "no mark was given";
    EXPECT_TRUE(store.rejectedPaths() == (std::vector<std::string>{adoptedHome}));

    // Set aside there again, it shows what its sidecar says.
    EXPECT_EQ(store.adopt({{aside, reject}}), (std::unordered_set<std::string>{aside}));
    store.carryHome({{aside, home}});
    // The undo steps given there now change it at its place: 4 stars off, then the reject back.
    ASSERT_TRUE(store.undo());
    EXPECT_EQ(store.marks(home), Marks::empty());
    EXPECT_TRUE(store.marks(aside).isEmpty());
    ASSERT_TRUE(store.undo());
    EXPECT_EQ(store.marks(home), reject);
    EXPECT_EQ(store.isRejectVerified(home), true);
    ASSERT_TRUE(store.redo());
    EXPECT_EQ(store.marks(home), Marks::empty());

    // The next run reads the same from the diary.
    CullStore next(diary);
    bool read = false;
    next.loadDiary(main, [&] { read = true; });
    ASSERT_TRUE(main.runUntil([&] { return read; }));
    EXPECT_EQ(next.marks(earlierHome), Marks(2, std::nullopt, Flag::none));
    EXPECT_TRUE(next.isKnown(earlierHome));
    EXPECT_EQ(next.marks(home), Marks::empty());
    for (const auto& gone : {aside, earlierAside}) {
        EXPECT_FALSE(next.isKnown(gone)) << gone;
        EXPECT_TRUE(next.marks(gone).isEmpty()) << gone;
    }
}

// Marks given where a photo was set aside and all undone again leave it as it was there: a JPEG,
// which has no sidecar to say its reject there, comes home rejected still. A redo then gives it
// the marks that step gave, now at its place.
TEST_F(CullStoreTest, MarksGivenWhereAPhotoWasSetAsideAndUndoneLeaveItsMarksAtHome) {
    store.replay(std::vector<DiaryEntry>{});
    const auto home = realPhoto("shoot/IMG_4.JPG");
    const auto aside = photo("shoot/_Scartate/IMG_4.JPG");
    store.apply(CullAction::setFlag(Flag::reject), {home});
    store.apply(CullAction::setStars(4), {aside});
    ASSERT_TRUE(store.undo());
    EXPECT_TRUE(store.carryHome({{aside, home}}).empty());
    EXPECT_EQ(store.marks(home), reject);
    EXPECT_EQ(store.isRejectVerified(home), true);
    EXPECT_FALSE(store.isTouched(aside));
    ASSERT_TRUE(store.redo());
    EXPECT_EQ(store.marks(home), Marks(4, std::nullopt, Flag::none));
    EXPECT_TRUE(store.marks(aside).isEmpty());
}

// A restore right at launch, before the diary is read, waits for it: marks given where a photo
// was set aside in an earlier run come home all the same.
TEST_F(CullStoreTest, APhotoBackBeforeTheDiaryIsReadTakesItsMarksOnceItIs) {
    const auto home = realPhoto("shoot/IMG_1.CR3");
    const auto aside = photo("shoot/_Scartate/IMG_1.CR3");
    diary->append({{DiaryEntry::Kind::marks, home, reject, platform::Clock::now(), FileIdentity::ofFile(home)},
                   {DiaryEntry::Kind::marks, aside, Marks(3, LabelColor::green, Flag::none), platform::Clock::now(),
                    std::nullopt}});
    EXPECT_TRUE(store.carryHome({{aside, home}}).empty());
    platform::ManualDispatcher main;
    bool loaded = false;
    store.loadDiary(main, [&] { loaded = true; });
    ASSERT_TRUE(main.runUntil([&] { return loaded; }));
    EXPECT_EQ(store.marks(home), Marks(3, LabelColor::green, Flag::none));
    EXPECT_FALSE(store.isKnown(aside));
    EXPECT_TRUE(store.marks(aside).isEmpty());
}

TEST(CullStoreWithoutDiary, WorksInMemory) {
    CullStore store;
    platform::ManualDispatcher main;
    bool done = false;
    store.loadDiary(main, [&] { done = true; });
    EXPECT_TRUE(done);  // returns at once
    store.apply(CullAction::setFlag(Flag::pick), {"/a"});
    store.markViewed("/a");
    EXPECT_EQ(store.counts({"/a"}), (CullCounts{1, 1, 1, 0}));
    EXPECT_TRUE(store.undo());
    EXPECT_EQ(store.adopt({{"/b", pick}}).size(), 1u);
}

// A diary of many megabytes, read in several pieces, replays exactly as its lines say: the last
// marks line of each path, its identity only when that line is a reject carrying one, every view.
TEST_F(CullStoreTest, ALongDiaryReplaysLineByLine) {
    std::mt19937 random(7);
    std::map<std::string, std::pair<Marks, std::optional<FileIdentity>>> last;
    std::set<std::string> viewed;
    const auto t = platform::TimePoint(std::chrono::seconds(1714558830));
    for (int batch = 0; batch < 12; ++batch) {
        std::vector<DiaryEntry> entries;
        for (int i = 0; i < 2500; ++i) {
            const std::string path = "/Shoots/2024-05-" + std::to_string(random() % 10) + " Città/DSC_" +
                                     std::to_string(random() % 300) + ".NEF";
            if (random() % 4 == 0) {
                entries.push_back({DiaryEntry::Kind::viewed, path, std::nullopt, t, std::nullopt});
                viewed.insert(path);
                continue;
            }
            const Marks marks(random() % 6, std::nullopt, static_cast<Flag>(static_cast<int>(random() % 3) - 1));
            const std::optional<FileIdentity> identity =
                random() % 2 ? std::optional<FileIdentity>(FileIdentity{i, batch}) : std::nullopt;
            entries.push_back({DiaryEntry::Kind::marks, path, marks, t, identity});
            last[path] = {marks, marks.flag == Flag::reject ? identity : std::nullopt};
        }
        diary->append(std::move(entries));
    }
    CullStore fresh(diary);
    platform::ManualDispatcher main;
    bool done = false;
    fresh.loadDiary(main, [&] { done = true; });
    ASSERT_TRUE(main.runUntil([&] { return done; }));
    ASSERT_GT(platform::Files::attributes(diary->file()).value_or(platform::Files::Attributes{}).size, 2 << 20);
    for (const auto& [path, expected] : last) {
        EXPECT_EQ(fresh.marks(path), expected.first) << path;
        EXPECT_EQ(fresh.rejectIdentity(path), expected.second) << path;
        EXPECT_TRUE(fresh.isKnown(path)) << path;
    }
    for (const auto& path : viewed) EXPECT_TRUE(fresh.isViewed(path)) << path;
    EXPECT_FALSE(fresh.isViewed("/Shoots/none.NEF"));
}
