// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/stacks/StackKeywordSync.h"

#include "CorvaneTessora/cull/SidecarSync.h"
#include "CullCore/CullStore.h"
#include "diagnostics/EventLog.h"
#include "platform/AtomicFile.h"
#include "platform/Files.h"
#include "platform/ManualDispatcher.h"
#include "platform/Settings.h"
#include "sidecars/SidecarKeywords.h"
#include "testsupport/QtApplication.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

using namespace corvane;
using namespace std::chrono_literals;
using corvane::testing::TempDir;

namespace {

using Plan = StackKeywordSync::Plan;
using Changes = StackKeywordSync::Changes;
// Short names for the two kinds used throughout the tests.
constexpr SequenceKind hdr = SequenceKind::hdr;
constexpr SequenceKind pano = SequenceKind::panorama;

// A stack whose frames and members are the same list, covered by its first frame; an empty list is
// not allowed, because `front()` needs a frame.
PhotoStack stack(SequenceKind kind, std::vector<std::string> frames) {
    PhotoStack s;
    s.kind = kind;
    s.frames = frames;
    s.members = frames;
    s.cover = frames.front();
    return s;
}

// The expected keyword of a number, built by the code under test.
std::string hdrKeyword(int n) { return StackKeywordSync::stackKeyword(hdr, n); }
std::string panoKeyword(int n) { return StackKeywordSync::stackKeyword(pano, n); }

}  // namespace

TEST(StackKeywordSyncPlan, KeywordsAreTheRootKindAndAtLeastFourDigits) {
    EXPECT_EQ(StackKeywordSync::stackKeyword(hdr, 1), "Corvane|HDR|HDR-0001");
    EXPECT_EQ(StackKeywordSync::stackKeyword(pano, 12), "Corvane|Pano|PANO-0012");
    // Five digits stay five digits: the width is a minimum, not a cut.
    EXPECT_EQ(StackKeywordSync::stackKeyword(hdr, 10000), "Corvane|HDR|HDR-10000");
    struct Row {
        const char* keyword;
        SequenceKind kind;
        std::optional<std::int64_t> number;
    };
    // Rows cover a number of the wrong kind, no digits, trailing letters, a leading space, a
    // number past the 64-bit range, another root, and a root differing only in case.
    for (const Row& row : std::initializer_list<Row>{
             {"Corvane|HDR|HDR-0007", hdr, 7},
             {"Corvane|HDR|HDR-12345", hdr, 12345},
             {"Corvane|HDR|HDR-0007", pano, std::nullopt},
             {"Corvane|Pano|PANO-0002", pano, 2},
             {"Corvane|HDR|HDR-", hdr, std::nullopt},
             {"Corvane|HDR|HDR-7a", hdr, std::nullopt},
             {"Corvane|HDR|HDR- 7", hdr, std::nullopt},
             {"Corvane|HDR|HDR-99999999999999999999", hdr, std::nullopt},
             {"Other|HDR|HDR-0001", hdr, std::nullopt},
             {"corvane|HDR|HDR-0001", hdr, std::nullopt},
         }) {
        SCOPED_TRACE(row.keyword);
        EXPECT_EQ(StackKeywordSync::keywordNumber(row.keyword, row.kind), row.number);
    }
}

// The stacks are given out of order. Each kind counts on its own: the two brackets take 1 and 2,
// the panorama takes 1, and the record's next numbers become 3 and 2.
TEST(StackKeywordSyncPlan, NewStacksTakeTheNextNumberOfTheirKind) {
    const Plan plan = StackKeywordSync::plan(
        {stack(pano, {"/s/c1.NEF", "/s/c2.NEF"}), stack(hdr, {"/s/a1.CR2", "/s/a2.CR2", "/s/a3.CR2"}),
         stack(hdr, {"/s/b1.ARW", "/s/b2.ARW"})},
        {});
    EXPECT_EQ(plan.record.next, (std::map<std::string, std::int64_t>{{"hdr", 3}, {"panorama", 2}}));
    const Changes expected = {{"/s/a1.CR2", hdrKeyword(1)}, {"/s/a2.CR2", hdrKeyword(1)}, {"/s/a3.CR2", hdrKeyword(1)},
                              {"/s/b1.ARW", hdrKeyword(2)}, {"/s/b2.ARW", hdrKeyword(2)}, {"/s/c1.NEF", panoKeyword(1)},
                              {"/s/c2.NEF", panoKeyword(1)}};
    EXPECT_EQ(plan.changes, expected);
    // Every keyword sent is also what the record lists for that file.
    for (const auto& [file, keyword] : expected) EXPECT_EQ(plan.record.written.at(file), *keyword);

    // The same stacks again: nothing to send, the record stays.
    EXPECT_EQ(StackKeywordSync::plan({stack(hdr, {"/s/b1.ARW", "/s/b2.ARW"}), stack(hdr, {"/s/a1.CR2", "/s/a2.CR2", "/s/a3.CR2"}),
                                      stack(pano, {"/s/c1.NEF", "/s/c2.NEF"})},
                                     plan.record),
              (Plan{plan.record, {}}));
}

// m's frames carry HDR-0001, so m keeps it although a is listed first; a takes the next free
// number, 2, and next becomes 3.
TEST(StackKeywordSyncPlan, AStackKeepsItsNumberWhenOthersComeBeforeIt) {
    const Plan first = StackKeywordSync::plan({stack(hdr, {"/s/m1.NEF", "/s/m2.NEF"})}, {});
    const Plan second = StackKeywordSync::plan({stack(hdr, {"/s/a1.NEF", "/s/a2.NEF"}), stack(hdr, {"/s/m1.NEF", "/s/m2.NEF"})},
                                               first.record);
    EXPECT_EQ(second.changes, (Changes{{"/s/a1.NEF", hdrKeyword(2)}, {"/s/a2.NEF", hdrKeyword(2)}}));
    EXPECT_EQ(second.record.written.at("/s/m1.NEF"), hdrKeyword(1));
    EXPECT_EQ(second.record.next.at("hdr"), 3);
}

// Before: a is 1, b is 2, c is 3, and the next number is 4.
TEST(StackKeywordSyncPlan, AMergedStackKeepsTheMajorityKeywordAndASplitOneGivesTheSecondPartANewNumber) {
    const Plan before = StackKeywordSync::plan(
        {stack(hdr, {"/s/a1.NEF", "/s/a2.NEF"}), stack(hdr, {"/s/b1.NEF", "/s/b2.NEF", "/s/b3.NEF"}), stack(hdr, {"/s/c1.NEF", "/s/c2.NEF"})},
        {});
    // a (HDR-0001) and b (HDR-0002) merged: b's three frames outvote a's two.
    const Plan merged = StackKeywordSync::plan(
        {stack(hdr, {"/s/a1.NEF", "/s/a2.NEF", "/s/b1.NEF", "/s/b2.NEF", "/s/b3.NEF"}), stack(hdr, {"/s/c1.NEF", "/s/c2.NEF"})},
        before.record);
    // Only a's frames change, to HDR-0002; c is untouched.
    EXPECT_EQ(merged.changes, (Changes{{"/s/a1.NEF", hdrKeyword(2)}, {"/s/a2.NEF", hdrKeyword(2)}}));
    // a and c merged, two votes each: the keyword that sorts first wins.
    const Plan tie = StackKeywordSync::plan({stack(hdr, {"/s/a1.NEF", "/s/a2.NEF", "/s/c1.NEF", "/s/c2.NEF"})}, before.record);
    // b's frames left every stack and lose their keyword; c's frames take HDR-0001, which sorts
    // before HDR-0003.
    EXPECT_EQ(tie.changes, (Changes{{"/s/b1.NEF", std::nullopt},
                                    {"/s/b2.NEF", std::nullopt},
                                    {"/s/b3.NEF", std::nullopt},
                                    {"/s/c1.NEF", hdrKeyword(1)},
                                    {"/s/c2.NEF", hdrKeyword(1)}}));

    // b split in two: the part whose first frame comes first keeps HDR-0002, the other takes 4.
    const Plan split = StackKeywordSync::plan({stack(hdr, {"/s/a1.NEF", "/s/a2.NEF"}), stack(hdr, {"/s/b2.NEF", "/s/b3.NEF"}),
                                               stack(hdr, {"/s/b1.NEF", "/s/x.NEF"}), stack(hdr, {"/s/c1.NEF", "/s/c2.NEF"})},
                                              before.record);
    // Both parts vote for 2. The part holding b1 keeps it, so the new frame x gets 2, while b2 and
    // b3 move to the next number, 4.
    EXPECT_EQ(split.changes, (Changes{{"/s/b2.NEF", hdrKeyword(4)}, {"/s/b3.NEF", hdrKeyword(4)}, {"/s/x.NEF", hdrKeyword(2)}}));
    EXPECT_EQ(split.record.next.at("hdr"), 5);
}

// Undoing a split or a merge brings the stacks back as they were: each takes back the keyword its
// frames carried, not a new number.
TEST(StackKeywordSyncPlan, AStackThatComesBackTakesItsKeywordBack) {
    const std::vector<std::string> a = {"/s/a1.NEF", "/s/a2.NEF", "/s/a3.NEF"}, b = {"/s/b1.NEF", "/s/b2.NEF"};
    const Plan before = StackKeywordSync::plan({stack(hdr, a), stack(hdr, b)}, {});
    ASSERT_EQ(before.record.written.at("/s/a1.NEF"), hdrKeyword(1));

    // Split a (its frames leave every stack), then undo: HDR-0001 again, no number used up.
    const Plan split = StackKeywordSync::plan({stack(hdr, b)}, before.record);
    // After the split, a's frames are cleared, and the record keeps what they carried so it can
    // give it back.
    EXPECT_EQ(split.changes.at("/s/a1.NEF"), std::nullopt);
    const Plan undone = StackKeywordSync::plan({stack(hdr, a), stack(hdr, b)}, split.record);
    EXPECT_EQ(undone.changes, (Changes{{"/s/a1.NEF", hdrKeyword(1)}, {"/s/a2.NEF", hdrKeyword(1)}, {"/s/a3.NEF", hdrKeyword(1)}}));
    EXPECT_EQ(undone.record.written, before.record.written);
    EXPECT_EQ(undone.record.next, before.record.next);
    // Once given back, the kept keywords are dropped from the record.
    EXPECT_TRUE(undone.record.previous.empty());
    // The round trip through the file keeps what the frames carried before.
    EXPECT_EQ(StackKeywordRecord::decode(split.record.encoded()), split.record);

    // Merge a and b (a's three frames outvote b's two: b's frames take HDR-0001), then undo: b
    // takes HDR-0002 back.
    std::vector<std::string> both = a;
    both.insert(both.end(), b.begin(), b.end());
    const Plan merged = StackKeywordSync::plan({stack(hdr, both)}, before.record);
    // Only b's two frames change; a's three keep HDR-0001.
    EXPECT_EQ(merged.changes, (Changes{{"/s/b1.NEF", hdrKeyword(1)}, {"/s/b2.NEF", hdrKeyword(1)}}));
    const Plan unmerged = StackKeywordSync::plan({stack(hdr, a), stack(hdr, b)}, merged.record);
    EXPECT_EQ(unmerged.changes, (Changes{{"/s/b1.NEF", hdrKeyword(2)}, {"/s/b2.NEF", hdrKeyword(2)}}));
    // b gets 2 back from what its frames carried, so no new number is used.
    EXPECT_EQ(unmerged.record.next.at("hdr"), 3);

    // A keyword another stack still carries is not taken back: one keyword, one stack.
    const Plan moved = StackKeywordSync::plan({stack(hdr, {"/s/a1.NEF", "/s/a2.NEF"}), stack(hdr, b)}, before.record);
    // a3 left a and once carried HDR-0001, but a1 and a2 still carry it, so the stack {a3, z}
    // takes the next free number, 3.
    const Plan other = StackKeywordSync::plan({stack(hdr, {"/s/a1.NEF", "/s/a2.NEF"}), stack(hdr, {"/s/a3.NEF", "/s/z.NEF"}),
                                               stack(hdr, b)},
                                              moved.record);
    EXPECT_EQ(other.record.written.at("/s/a3.NEF"), hdrKeyword(3));
}

// Only RAW frames get keywords: JPG, jpg, HEIC and dng frames get none, while the extension case
// does not matter for CR3 and orf. The first stack has no such frame and uses no number, so the
// second takes 1.
TEST(StackKeywordSyncPlan, OnlyRawFramesCarryKeywordsAndAStackWithoutThemUsesNoNumber) {
    const Plan plan = StackKeywordSync::plan({stack(hdr, {"/s/a.JPG", "/s/b.HEIC", "/s/c.jpg"}),
                                              stack(hdr, {"/s/d.JPG", "/s/e.CR3", "/s/f.dng", "/s/g.orf"})},
                                             {});
    EXPECT_EQ(plan.changes, (Changes{{"/s/e.CR3", hdrKeyword(1)}, {"/s/g.orf", hdrKeyword(1)}}));
    EXPECT_EQ(plan.record.next, (std::map<std::string, std::int64_t>{{"hdr", 2}}));
}

// Before: the bracket is HDR-0001 and the panorama PANO-0001.
TEST(StackKeywordSyncPlan, PhotosLeavingEveryStackLoseTheirKeywordAndNoStacksClearsTheRecordButKeepsTheNumbers) {
    const Plan before = StackKeywordSync::plan({stack(hdr, {"/s/a1.NEF", "/s/a2.NEF", "/s/a3.NEF"}), stack(pano, {"/s/p1.NEF", "/s/p2.NEF"})}, {});
    const Plan shrunk = StackKeywordSync::plan({stack(hdr, {"/s/a1.NEF", "/s/a2.NEF"})}, before.record);
    // a3 left the bracket and the whole panorama is gone: three removals, and no change for a1 and
    // a2.
    EXPECT_EQ(shrunk.changes, (Changes{{"/s/a3.NEF", std::nullopt}, {"/s/p1.NEF", std::nullopt}, {"/s/p2.NEF", std::nullopt}}));

    const Plan cleared = StackKeywordSync::plan({}, before.record);
    EXPECT_TRUE(cleared.record.written.empty());
    EXPECT_EQ(cleared.record.next, before.record.next);
    // All five files written before are cleared.
    EXPECT_EQ(cleared.changes.size(), 5u);
    for (const auto& [file, keyword] : cleared.changes) EXPECT_EQ(keyword, std::nullopt) << file;
    // The numbers already used are not given out again.
    EXPECT_EQ(StackKeywordSync::plan({stack(hdr, {"/s/z1.NEF", "/s/z2.NEF"})}, cleared.record).record.written.at("/s/z1.NEF"),
              hdrKeyword(2));
}

// The record lists one bracket keyword (7), two panorama keywords, and two keywords of the
// program's root without a number.
TEST(StackKeywordSyncPlan, NewNumbersGoPastTheHighestWrittenAndOnlyOwnKeywordsOfTheKindVote) {
    StackKeywordRecord record;
    record.next = {{"hdr", 3}, {"panorama", 9}};
    record.written = {{"/s/a1.NEF", hdrKeyword(7)},
                      {"/s/b1.NEF", panoKeyword(1)},
                      {"/s/b2.NEF", panoKeyword(1)},
                      {"/s/c1.NEF", "Corvane|HDR|HDR-x"},
                      {"/s/c2.NEF", "Corvane|HDR|HDR-x"}};
    // b's frames had a panorama keyword and c's one without a number: neither votes for a bracket.
    const Plan plan = StackKeywordSync::plan({stack(hdr, {"/s/b1.NEF", "/s/b2.NEF"}), stack(hdr, {"/s/c1.NEF", "/s/c2.NEF"}),
                                              stack(pano, {"/s/d1.NEF", "/s/d2.NEF"})},
                                             record);
    // Neither stack has a vote. New bracket numbers go past the highest written (7) rather than
    // the stored next (3): b gets 8 and c gets 9.
    EXPECT_EQ(plan.record.written.at("/s/b1.NEF"), hdrKeyword(8));
    EXPECT_EQ(plan.record.written.at("/s/c1.NEF"), hdrKeyword(9));
    EXPECT_EQ(plan.record.written.at("/s/d1.NEF"), panoKeyword(9));  // the stored next is higher than any written
    // a1 is in no stack now and loses its keyword.
    EXPECT_EQ(plan.changes.at("/s/a1.NEF"), std::nullopt);
    EXPECT_EQ(plan.record.next, (std::map<std::string, std::int64_t>{{"hdr", 10}, {"panorama", 10}}));
}

namespace {

// The sync on a real sidecar sync and writer, over RAW files in a temporary folder.
class StackKeywordSyncTest : public ::testing::Test {
protected:
    // The Qt application is created before any of the members below.
    StackKeywordSyncTest() { corvane::testing::application(); }

    std::string photo(const std::string& name) { return dir.write("shoot/" + name, "raw bytes"); }
    std::string folder() const { return dir.path() + "/shoot"; }
    std::unique_ptr<StackKeywordSync> make(std::optional<StackKeywordSync::Store> with) {
        return std::make_unique<StackKeywordSync>(*sidecars, std::move(with), settings, &log);
    }
    // Asks the sidecar sync for a callback once its queue is written, and runs the manual main
    // dispatcher until that callback comes; the test fails if it never does.
    void flush() {
        bool done = false;
        sidecars->flush([&] { done = true; });
        ASSERT_TRUE(main.runUntil([&] { return done; }));
    }
    // The items of one bag in the photo's sidecar, named by its base name plus ".xmp"; empty when
    // there is no sidecar.
    std::vector<std::string> bag(const std::string& property, const std::string& photoName) {
        const std::string base = photoName.substr(0, photoName.rfind('.'));
        const auto text = platform::Files::readAll(folder() + "/" + base + ".xmp");
        return text ? SidecarKeywords::bagItems(property, *text) : std::vector<std::string>{};
    }
    // The error events of the log, one JSON object per line.
    std::vector<nlohmann::json> errors() {
        std::vector<nlohmann::json> out;
        std::ifstream in(log.file());
        for (std::string line; std::getline(in, line);)
            if (auto event = nlohmann::json::parse(line); event.value("kind", "") == "error") out.push_back(event);
        return out;
    }

    TempDir dir;
    platform::ManualDispatcher main;
    CullStore store{nullptr};
    EventLog log{dir.path() + "/events.jsonl", "Corvane Tessora", "1.0", 1'000'000};
    std::shared_ptr<platform::Settings> settings = platform::Settings::inMemory();
    // Members are built in declaration order, so the sidecar sync sees an existing store, log,
    // settings and dispatcher.
    std::unique_ptr<SidecarSync> sidecars = std::make_unique<SidecarSync>(store, log, settings, main, 0ms);
    StackKeywordSync::Store records{dir.path() + "/data/Stack Keywords"};
};

}  // namespace

// A bracket of three RAW frames plus a JPEG, written to a new record store.
TEST_F(StackKeywordSyncTest, SyncWritesTheKeywordsRemembersThemAndTakesOnlyItsOwnAway) {
    const auto sync = make(records);
    std::vector<std::string> bracket = {photo("DSC01.ARW"), photo("DSC02.ARW"), photo("DSC03.ARW")};
    const std::string jpeg = photo("DSC04.JPG");
    // A catalogue already keyworded the second frame.
    dir.write("shoot/DSC02.xmp",
              "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
              "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
              "xmlns:lr=\"http://ns.adobe.com/lightroom/1.0/\"><dc:subject><rdf:Bag><rdf:li>Venezia</rdf:li></rdf:Bag></dc:subject>"
              "<lr:hierarchicalSubject><rdf:Bag><rdf:li>Places|Venezia</rdf:li></rdf:Bag></lr:hierarchicalSubject>"
              "</rdf:Description></rdf:RDF></x:xmpmeta>\n");
    sync->sync(folder(), {stack(hdr, {bracket[0], bracket[1], bracket[2], jpeg})});
    flush();
    for (const char* name : {"DSC01.ARW", "DSC02.ARW", "DSC03.ARW"}) {
        SCOPED_TRACE(name);
        const auto hierarchical = bag("lr:hierarchicalSubject", name);
        EXPECT_NE(std::find(hierarchical.begin(), hierarchical.end(), "Corvane|HDR|HDR-0001"), hierarchical.end());
        const auto flat = bag("dc:subject", name);
        // The flat subject list carries the keyword's last part.
        EXPECT_NE(std::find(flat.begin(), flat.end(), "HDR-0001"), flat.end());
    }
    // The JPEG gets no sidecar at all.
    EXPECT_FALSE(platform::Files::attributes(folder() + "/DSC04.xmp"));
    const auto record = records.load(folder());
    ASSERT_TRUE(record);
    EXPECT_EQ(record->written.size(), 3u);
    // The JPEG uses no number, so one bracket leaves the next at 2.
    EXPECT_EQ(record->next.at("hdr"), 2);

    // The removal: a sync with no stacks. The catalogue's keywords stay.
    sync->sync(folder(), {});
    flush();
    EXPECT_EQ(bag("lr:hierarchicalSubject", "DSC01.ARW"), std::vector<std::string>{});
    EXPECT_EQ(bag("lr:hierarchicalSubject", "DSC02.ARW"), std::vector<std::string>{"Places|Venezia"});
    EXPECT_EQ(bag("dc:subject", "DSC02.ARW"), std::vector<std::string>{"Venezia"});
    const auto removed = records.load(folder());
    ASSERT_TRUE(removed);
    EXPECT_TRUE(removed->written.empty());
    EXPECT_EQ(removed->next, (std::map<std::string, std::int64_t>{{"hdr", 2}}));
    // Remembered, so the stack gets the same keyword if the user writes the keywords again.
    EXPECT_EQ(removed->previous.size(), 3u);
    EXPECT_TRUE(errors().empty());
}

// The record file is overwritten with JSON cut short, and is then read as an empty record.
TEST_F(StackKeywordSyncTest, ADamagedRecordCountsAsEmpty) {
    const auto sync = make(records);
    const std::string a = photo("A.NEF"), b = photo("B.NEF");
    sync->sync(folder(), {stack(hdr, {a, b})});
    flush();
    ASSERT_TRUE(platform::AtomicFile::write(records.fileOf(folder()), "{\"written\": {").ok());
    // The keywords already in the sidecars are unknown now: nothing votes for them, nothing removes them.
    sync->sync(folder(), {});
    flush();
    EXPECT_EQ(bag("lr:hierarchicalSubject", "A.NEF"), std::vector<std::string>{"Corvane|HDR|HDR-0001"});
    // Numbering starts over from 1, so the stack takes HDR-0001 again, the same keyword A still
    // carries. The new record lists it.
    sync->sync(folder(), {stack(hdr, {b, a})});
    flush();
    EXPECT_EQ(bag("lr:hierarchicalSubject", "B.NEF"), std::vector<std::string>{"Corvane|HDR|HDR-0001"});
    EXPECT_EQ(records.load(folder())->written.at(a), "Corvane|HDR|HDR-0001");
}

TEST_F(StackKeywordSyncTest, TheOptionIsStoredAsABooleanAndTurningItOnSyncsTheShownFolder) {
    const std::string a = photo("A.NEF"), b = photo("B.NEF");
    auto sync = make(records);
    // The option is off by default.
    EXPECT_FALSE(sync->enabled());
    int asked = 0, told = 0;
    sync->current = [&]() -> std::optional<StackKeywordSync::Shown> {
        ++asked;
        return StackKeywordSync::Shown{folder(), {stack(hdr, {a, b})}};
    };
    QObject::connect(sync.get(), &StackKeywordSync::enabledChanged, [&](bool) { ++told; });
    // While off, the shown folder is not even asked for.
    sync->syncCurrent();  // off: nothing asked, nothing written
    EXPECT_EQ(asked, 0);

    // Turning it on stores the setting, signals once, asks for the shown folder once and syncs it.
    sync->setEnabled(true);
    EXPECT_EQ(settings->boolean(StackKeywordSync::settingsKey), true);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(asked, 1);
    flush();
    EXPECT_EQ(bag("lr:hierarchicalSubject", "B.NEF"), std::vector<std::string>{"Corvane|HDR|HDR-0001"});

    sync->setEnabled(true);  // the same value: nothing
    EXPECT_EQ(told, 1);
    EXPECT_EQ(asked, 1);
    sync->setEnabled(false);  // off leaves the keywords
    flush();
    EXPECT_EQ(settings->boolean(StackKeywordSync::settingsKey), false);
    EXPECT_EQ(bag("lr:hierarchicalSubject", "B.NEF"), std::vector<std::string>{"Corvane|HDR|HDR-0001"});

    // Read back at creation; anything but a Boolean reads as off.
    settings->setBoolean(StackKeywordSync::settingsKey, true);
    // Each new instance reads the stored value when it is created.
    EXPECT_TRUE(make(records)->enabled());
    settings->setString(StackKeywordSync::settingsKey, "true");
    EXPECT_FALSE(make(records)->enabled());
    // Nothing shown: turning it on sends nothing.
    sync->current = [] { return std::optional<StackKeywordSync::Shown>{}; };
    sync->setEnabled(true);
    EXPECT_FALSE(sidecars->sending());
}

TEST_F(StackKeywordSyncTest, ARecordThatCannotBeSavedIsLoggedAndReportedOnceUntilASaveWorks) {
    // A plain file stands where the record folder should be, so every save fails.
    const std::string blocked = dir.write("data/Stack Keywords", "a file where the folder should be");
    auto sync = make(StackKeywordSync::Store{blocked});
    std::vector<QString> reports;
    sync->onFailure = [&](const QString& message) { reports.push_back(message); };
    const std::string a = photo("A.NEF"), b = photo("B.NEF"), c = photo("C.NEF");
    sync->sync(folder(), {stack(hdr, {a, b})});
    flush();
    // The keywords still reach the sidecars.
    EXPECT_EQ(bag("lr:hierarchicalSubject", "A.NEF"), std::vector<std::string>{"Corvane|HDR|HDR-0001"});
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].contains(QString::fromStdString(folder())));
    auto logged = errors();
    ASSERT_EQ(logged.size(), 1u);
    // The log line carries the error text and the folder.
    EXPECT_NE(logged[0].dump().find("parole chiave delle pile non registrate"), std::string::npos);
    EXPECT_NE(logged[0].dump().find("/shoot"), std::string::npos);

    // Each failure is logged; the user is not told again while nothing has been saved.
    sync->sync(folder(), {stack(hdr, {b, c})});
    EXPECT_EQ(errors().size(), 2u);
    EXPECT_EQ(reports.size(), 1u);
    // Once a save works again, the next failure is reported again.
    ASSERT_TRUE(platform::Files::remove(blocked).ok());
    sync->sync(folder(), {stack(hdr, {a, c})});
    ASSERT_TRUE(records.load(folder()));
    // The record and the folder the last save made are removed, so the path can be blocked again.
    ASSERT_TRUE(platform::Files::remove(records.fileOf(folder())).ok());
    ASSERT_TRUE(platform::Files::remove(blocked).ok());
    dir.write("data/Stack Keywords", "blocked again");
    sync->sync(folder(), {stack(hdr, {a, b, c})});
    EXPECT_EQ(reports.size(), 2u);
    EXPECT_EQ(errors().size(), 3u);
}

// The record lists only keywords that reached the sidecars. A frame whose keyword list can't be
// written (here one running past its description's end) is reported as not written and left out of
// the record, so the next sync sends it again; a frame whose lists sit in a second description, as
// exiftool and Photoshop write them, gets its keyword like any other.
TEST_F(StackKeywordSyncTest, TheRecordListsOnlyKeywordsThatReachedTheSidecars) {
    const auto sync = make(records);
    const std::string a = photo("A.NEF"), b = photo("B.NEF"), c = photo("C.NEF");
    const std::string head = "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF>\n"
                             "<rdf:Description rdf:about=\"\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" xmp:Rating=\"2\"/>\n"
                             "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
                             "xmlns:lr=\"http://ns.adobe.com/lightroom/1.0/\">\n";
    const std::string flat = "<dc:subject><rdf:Bag><rdf:li>Rome</rdf:li></rdf:Bag></dc:subject>\n";
    const std::string tail = "</rdf:Description></rdf:RDF></x:xmpmeta>\n";
    dir.write("shoot/B.xmp", head + flat + tail);
    // C's hierarchical list opens inside the description but ends after the document's end.
    const std::string damaged = head + flat + "<lr:hierarchicalSubject>\n" + tail +
                                "<rdf:Bag><rdf:li>Trip</rdf:li></rdf:Bag></lr:hierarchicalSubject>\n";
    dir.write("shoot/C.xmp", damaged);

    sync->sync(folder(), {stack(hdr, {a, b, c})});
    flush();
    const std::string keyword = "Corvane|HDR|HDR-0001";
    EXPECT_EQ(bag("lr:hierarchicalSubject", "B.NEF"), std::vector<std::string>{keyword});
    // The catalogue's flat keyword is kept and the new one is appended.
    EXPECT_EQ(bag("dc:subject", "B.NEF"), (std::vector<std::string>{"Rome", "HDR-0001"}));
    // The write to C failed and left the file as it was; C is then missing from the record.
    EXPECT_EQ(platform::Files::readAll(folder() + "/C.xmp"), damaged);
    EXPECT_EQ(sidecars->failed(), 1);
    auto record = records.load(folder());
    ASSERT_TRUE(record);
    EXPECT_EQ(record->written, (std::map<std::string, std::string>{{a, keyword}, {b, keyword}}));

    // Mended, the next sync sends the keyword again and the record lists it.
    dir.write("shoot/C.xmp", head + flat + tail);
    sync->sync(folder(), {stack(hdr, {a, b, c})});
    flush();
    EXPECT_EQ(bag("lr:hierarchicalSubject", "C.NEF"), std::vector<std::string>{keyword});
    EXPECT_EQ(records.load(folder())->written.size(), 3u);

    // A removal that can't get in leaves the keyword listed, so that a later sync takes it away.
    dir.write("shoot/C.xmp", damaged.substr(0, damaged.find("<rdf:li>Trip")) + "<rdf:li>" + keyword +
                                 "</rdf:li></rdf:Bag></lr:hierarchicalSubject>\n");
    sync->sync(folder(), {});
    flush();
    EXPECT_EQ(sidecars->failed(), 1) << "C, written in between, is owed again";
    // Only C stays listed, as its keyword is still in the sidecar; B's removal went through.
    EXPECT_EQ(records.load(folder())->written, (std::map<std::string, std::string>{{c, keyword}}));
    EXPECT_EQ(bag("lr:hierarchicalSubject", "B.NEF"), std::vector<std::string>{});
}
