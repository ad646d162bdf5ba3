// SPDX-License-Identifier: LicenseRef-Proprietary
#include "sidecars/SidecarWriter.h"

#include "platform/Files.h"
#include "platform/ManualDispatcher.h"
#include "platform/Paths.h"
#include "platform/XmpToolkit.h"
#include "sidecars/FailureReason.h"
#include "sidecars/SidecarKeywords.h"
#include "sidecars/SidecarMarks.h"
#include "sidecars/SidecarPatch.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <cstdio>
#include <thread>

using namespace corvane;
using namespace std::chrono_literals;
using corvane::testing::TempDir;

namespace {

const Marks threeRed(3, LabelColor::red, Flag::none);

// A writer with recorded callbacks, driven by a manual main thread.
class WriterTest : public ::testing::Test {
protected:
    void make(std::chrono::milliseconds delay, LabelProfile profile = LabelProfile::lightroomEnglish) {
        writer = std::make_unique<SidecarWriter>(profile, delay, main);
        hearing.push_back(writer->onPending([this](std::size_t n) { pending.push_back(n); }));
        hearing.push_back(writer->onFailure([this](const SidecarWriter::Failure& f) { failures.push_back(f); }));
    }

    void flush() {
        bool done = false;
        writer->flush([&] { done = true; });
        ASSERT_TRUE(main.runUntil([&] { return done; }));
        main.runPending();
    }

    // Makes the requests while the writer is held inside a pass writing a photo of its own: they
    // all wait for that pass and land together in the next one, however slowly this thread makes
    // them. (Without the hold a pass may begin between two of them.) Counts that write in `held`.
    void whileHeld(const std::function<void()>& requests) {
        std::mutex mutex;
        std::condition_variable changed;
        bool inside = false, open = false;
        const std::string gate = platform::Paths::standardize(dir.write("held/GATE.NEF", "raw"));
        writer->setOnReplaced([&](const std::string& photo, const std::string&) {
            if (photo != gate) return;
            std::unique_lock lock(mutex);
            inside = true;
            changed.notify_all();
            changed.wait(lock, [&] { return open; });
        });
        writer->queueMarks(gate, threeRed);
        {
            std::unique_lock lock(mutex);
            changed.wait(lock, [&] { return inside; });
        }
        requests();
        {
            std::lock_guard lock(mutex);
            open = true;
        }
        changed.notify_all();
        flush();
        writer->setOnReplaced({});
        ++held;
    }

    std::string read(const std::string& path) { return platform::Files::readAll(path).value_or("<missing>"); }

    std::vector<std::string> hiddenTemporaries() {
        std::vector<std::string> found;
        for (const std::string& name : platform::Files::list(dir.path()).value_or(std::vector<std::string>{}))
            if (name.find(".corvane-") != std::string::npos) found.push_back(name);
        return found;
    }

    TempDir dir;
    platform::ManualDispatcher main;
    std::vector<std::size_t> pending;
    std::vector<SidecarWriter::Failure> failures;
    std::unique_ptr<SidecarWriter> writer;
    std::vector<platform::Subscription> hearing;
    int held = 0;  // writes of the photos `whileHeld` holds the writer with
};

}  // namespace

TEST_F(WriterTest, BurstBecomesOneWriteOfTheLatestMarks) {
    make(600ms);
    const std::string photo = dir.write("IMG_1.CR3", "raw");
    writer->queueMarks(photo, Marks(1, std::nullopt, Flag::none));
    writer->queueMarks(photo, Marks(2, std::nullopt, Flag::none));
    writer->queueMarks(photo, Marks(4, LabelColor::blue, Flag::pick));
    main.runFor(50ms);
    EXPECT_FALSE(platform::Files::exists(dir.path() + "/IMG_1.xmp"));  // still waiting for the delay
    flush();
    EXPECT_EQ(pending, (std::vector<std::size_t>{1, 1, 1, 0}));
    EXPECT_EQ(writer->writes(), 1);
    EXPECT_EQ(writer->pendingCount(), 0u);
    EXPECT_EQ(SidecarMarks::read(read(dir.path() + "/IMG_1.xmp")), Marks(4, LabelColor::blue, Flag::pick));
    EXPECT_TRUE(failures.empty());
}

TEST_F(WriterTest, MarksAndKeywordOfOnePhotoShareOneWrite) {
    make(50ms);
    const std::string photo = dir.write("IMG_2.NEF", "raw");
    whileHeld([&] {
        writer->queueMarks(photo, threeRed);
        writer->queueKeyword(photo, std::string("Corvane|HDR|HDR-0007"));
    });
    EXPECT_EQ(writer->writes() - held, 1);
    const std::string text = read(dir.path() + "/IMG_2.xmp");
    EXPECT_EQ(SidecarMarks::read(text), threeRed);
    EXPECT_EQ(SidecarKeywords::current(text), "Corvane|HDR|HDR-0007");
}

TEST_F(WriterTest, PhotosWithoutSidecarsAreIgnoredSilently) {
    make(0ms);
    writer->queueMarks(dir.write("IMG_3.JPG", "jpeg"), threeRed);
    writer->queueKeyword(dir.path() + "/IMG_3.DNG", std::string("Corvane|HDR|HDR-0001"));
    flush();
    EXPECT_TRUE(pending.empty());
    EXPECT_EQ(writer->writes(), 0);
    EXPECT_TRUE(failures.empty());
    EXPECT_EQ(platform::Files::list(dir.path())->size(), 1u);
}

// A photo removed, renamed or carried off with its whole folder after it was marked gets no sidecar
// where it used to be, and its marks are reported not written; the others are told written.
TEST_F(WriterTest, APhotoThatIsGoneIsReportedNotWrittenAndGetsNoSidecar) {
    make(0ms);
    std::vector<std::string> written;
    hearing.push_back(writer->onWritten([&](const std::string& photo) { written.push_back(photo); }));
    const std::string removed = dir.write("shoot/DSC_0006.NEF", "raw");
    const std::string renamed = dir.write("shoot/IMG_0002.CR2", "raw");
    const std::string kept = dir.write("shoot/DSC_0007.NEF", "raw");
    const std::string carried = dir.write("card/DSC_0100.NEF", "raw");
    const std::string unstacked = dir.write("shoot/DSC_0008.NEF", "raw");
    ASSERT_EQ(std::remove(removed.c_str()), 0);
    ASSERT_EQ(std::remove(unstacked.c_str()), 0);
    ASSERT_EQ(std::rename(renamed.c_str(), (dir.path() + "/shoot/IMG_0002b.CR2").c_str()), 0);
    ASSERT_EQ(std::rename((dir.path() + "/card").c_str(), (dir.path() + "/card-moved").c_str()), 0);
    for (const std::string& photo : {removed, renamed, kept, carried}) writer->queueMarks(photo, threeRed);
    // A keyword change that did not get in is told with the failure, for the record of keywords.
    writer->queueKeyword(unstacked, std::string("Corvane|HDR|HDR-0001"));
    flush();

    const std::string gone = SidecarWriter::photoGone;
    EXPECT_EQ(failures, (std::vector<SidecarWriter::Failure>{{removed, gone},
                                                             {renamed, gone},
                                                             {carried, gone},
                                                             {unstacked, gone, std::optional<std::string>("Corvane|HDR|HDR-0001")}}));
    EXPECT_EQ(written, std::vector<std::string>{kept});
    EXPECT_EQ(writer->writes(), 1);
    EXPECT_EQ(platform::Files::list(dir.path() + "/shoot").value_or(std::vector<std::string>{}).size(), 3u)
        << "only the kept photo's new sidecar beside the two photos";
    EXPECT_FALSE(platform::Files::exists(dir.path() + "/card"));
    EXPECT_EQ(platform::Files::list(dir.path() + "/card-moved")->size(), 1u);
}

TEST_F(WriterTest, NothingToSayCreatesNoFileAndMatchingMarksTouchNothing) {
    make(0ms, LabelProfile::lightroomItalian);
    const std::string bare = dir.write("IMG_4.ARW", "raw");
    writer->queueMarks(bare, Marks());
    writer->queueKeyword(dir.write("IMG_5.ARW", "raw"), std::nullopt);
    flush();
    EXPECT_EQ(platform::Files::list(dir.path())->size(), 2u);

    // A sidecar that already says 3 stars and red keeps its English label and its date.
    const std::string existing =
        "<x:xmpmeta><rdf:RDF><rdf:Description rdf:about=\"\" xmp:Rating=\"3\" xmp:Label=\"Red\" "
        "photoshop:LabelColor=\"red\" xmp:MetadataDate=\"2020-01-01T00:00:00Z\"/></rdf:RDF></x:xmpmeta>";
    const std::string sidecar = dir.write("IMG_6.xmp", existing);
    const std::string photo = dir.write("IMG_6.RAF", "raw");
    const auto before = platform::Files::attributes(sidecar);
    writer->queueMarks(photo, threeRed);
    flush();
    EXPECT_EQ(read(sidecar), existing);
    EXPECT_EQ(platform::Files::attributes(sidecar)->inode, before->inode);
    EXPECT_EQ(writer->writes(), 0);
}

TEST_F(WriterTest, NewSidecarsStartFromTheTemplate) {
    make(0ms);
    const std::string stars = dir.write("DSC_7.ORF", "raw");
    const std::string keyword = dir.write("DSC_8.orf", "raw");
    writer->queueMarks(stars, Marks(2, std::nullopt, Flag::none));
    writer->queueKeyword(keyword, std::string("Corvane|Pano|PANO-0001"));
    flush();
    EXPECT_EQ(writer->writes(), 2);
    const std::string first = read(dir.path() + "/DSC_7.xmp");
    EXPECT_TRUE(first.starts_with(SidecarPatch::packetTemplate.substr(0, SidecarPatch::packetTemplate.find("    xmlns:photoshop"))));
    EXPECT_EQ(SidecarMarks::read(first), Marks(2, std::nullopt, Flag::none));
    const std::string second = read(dir.path() + "/DSC_8.xmp");
    EXPECT_EQ(SidecarMarks::read(second), std::nullopt);  // only the bags and the date
    EXPECT_TRUE(SidecarMarks::property("xmp:MetadataDate", second));
    EXPECT_EQ(SidecarKeywords::bagItems("dc:subject", second), (std::vector<std::string>{"PANO-0001"}));

    // The default mode of a new file; an existing sidecar keeps its own mode.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(platform::Files::attributes(dir.path() + "/DSC_7.xmp")->mode, 0644u & ~mask);
    ASSERT_EQ(::chmod((dir.path() + "/DSC_7.xmp").c_str(), 0444), 0);
    writer->queueMarks(stars, Marks(5, std::nullopt, Flag::none));
    flush();
    EXPECT_EQ(SidecarMarks::read(read(dir.path() + "/DSC_7.xmp"))->stars, 5);
    EXPECT_EQ(platform::Files::attributes(dir.path() + "/DSC_7.xmp")->mode, 0444u);
    EXPECT_TRUE(hiddenTemporaries().empty());
}

TEST_F(WriterTest, SuspendWaitsForThePassThenDropsHeldChanges) {
    make(150ms);
    const std::string photo = dir.write("IMG_9.CR2", "raw");
    writer->queueMarks(photo, Marks(1, std::nullopt, Flag::none));
    bool held = false;
    writer->suspend({photo}, [&] { held = true; });
    ASSERT_TRUE(main.runUntil([&] { return held; }));
    // The change queued before the hold was written before the hold began.
    EXPECT_EQ(SidecarMarks::read(read(dir.path() + "/IMG_9.xmp"))->stars, 1);

    writer->queueMarks(photo, Marks(3, std::nullopt, Flag::none));
    flush();
    writer->resume({photo});
    flush();
    EXPECT_EQ(SidecarMarks::read(read(dir.path() + "/IMG_9.xmp"))->stars, 1);  // dropped, not postponed
    writer->queueMarks(photo, Marks(4, std::nullopt, Flag::none));
    flush();
    EXPECT_EQ(SidecarMarks::read(read(dir.path() + "/IMG_9.xmp"))->stars, 4);
    EXPECT_EQ(writer->writes(), 2);
}

// A change dropped while its photo was held for a move is owed to the photo: made up once the photo
// is at home again, however many releases that takes, and only then; a later change takes its place.
TEST_F(WriterTest, AChangeDroppedDuringAHoldIsMadeUpOnceThePhotoIsHome) {
    make(50ms);
    const std::string away = dir.write("IMG_11.CR2", "raw");
    const std::string stays = dir.write("IMG_12.CR2", "raw");
    const std::string stacked = dir.write("IMG_13.CR2", "raw");
    const auto stars = [&](const std::string& sidecar) { return SidecarMarks::read(read(dir.path() + "/" + sidecar)); };
    const auto hold = [&](const std::vector<std::string>& photos) {
        bool held = false;
        writer->suspend(photos, [&] { held = true; });
        ASSERT_TRUE(main.runUntil([&] { return held; }));
    };

    hold({away, stays, stacked});
    writer->queueMarks(away, Marks(3, std::nullopt, Flag::none));
    writer->queueMarks(stays, Marks(2, std::nullopt, Flag::none));
    writer->queueKeyword(stacked, std::string("Corvane|HDR|HDR-0002"));
    flush();
    EXPECT_EQ(writer->writes(), 0);
    // One photo moved away, the other two are at home: they get what they were owed.
    const std::string setAside = dir.write("_Scartate/IMG_11.CR2", "raw");
    ASSERT_EQ(std::remove(away.c_str()), 0);
    writer->resume({away, stays, stacked, setAside}, {away, stays, stacked});
    flush();
    EXPECT_EQ(stars("IMG_12.xmp"), Marks(2, std::nullopt, Flag::none));
    EXPECT_EQ(SidecarKeywords::current(read(dir.path() + "/IMG_13.xmp")), "Corvane|HDR|HDR-0002");
    EXPECT_FALSE(platform::Files::exists(dir.path() + "/IMG_11.xmp"));
    EXPECT_FALSE(platform::Files::exists(dir.path() + "/_Scartate/IMG_11.xmp"));
    EXPECT_TRUE(failures.empty());  // owed, not failed
    EXPECT_EQ(writer->writes(), 2);

    // It comes back: the owed change follows; a second release owes nothing more.
    hold({away, setAside});
    ASSERT_TRUE(platform::Files::rename(setAside, away).ok());
    writer->resume({away, setAside}, {away});
    flush();
    EXPECT_EQ(stars("IMG_11.xmp"), Marks(3, std::nullopt, Flag::none));
    writer->resume({away}, {away});
    flush();
    EXPECT_EQ(writer->writes(), 3);

    // A change made after the drop replaces it, whether written before the release or still
    // waiting when it comes.
    hold({stays});
    writer->queueMarks(stays, Marks(5, std::nullopt, Flag::none));
    flush();
    writer->resume({stays});
    writer->queueMarks(stays, Marks(1, std::nullopt, Flag::none));
    flush();
    writer->resume({stays}, {stays});
    flush();
    EXPECT_EQ(stars("IMG_12.xmp"), Marks(1, std::nullopt, Flag::none));
    hold({stays});
    writer->queueMarks(stays, Marks(5, std::nullopt, Flag::none));
    flush();
    writer->queueMarks(stays, Marks(4, std::nullopt, Flag::none));
    writer->resume({stays}, {stays});
    flush();
    EXPECT_EQ(stars("IMG_12.xmp"), Marks(4, std::nullopt, Flag::none));
    EXPECT_TRUE(failures.empty());
}

TEST_F(WriterTest, ProfileAppliesToWritesDrainedAfterIt) {
    make(100ms);
    const std::string photo = dir.write("IMG_10.PEF", "raw");
    writer->queueMarks(photo, Marks(0, LabelColor::yellow, Flag::none));
    writer->setProfile(LabelProfile::lightroomItalian);
    flush();
    EXPECT_EQ(SidecarMarks::label(read(dir.path() + "/IMG_10.xmp")), "Gialla");
}

TEST_F(WriterTest, FailuresAreReportedAndThePassGoesOn) {
    make(0ms);
    const std::string broken = dir.write("A.NEF", "raw");
    dir.write("A.xmp", "<x:xmpmeta>no description</x:xmpmeta>");
    const std::string binary = dir.write("B.NEF", "raw");
    dir.write("B.xmp", "<rdf:Description \xFF\xFE/>");
    const std::string good = dir.write("C.NEF", "raw");
    // A sidecar name that fits the file system, while the temporary name beside it cannot.
    const std::string longBase(240, 'L');
    const std::string tooLong = dir.write(longBase + ".NEF", "raw");
    writer->queueMarks(broken, threeRed);
    writer->queueMarks(binary, threeRed);
    writer->queueMarks(tooLong, threeRed);
    writer->queueMarks(good, threeRed);
    flush();
    const std::vector<SidecarWriter::Failure> expected = {
        {broken, "not an XMP sidecar: A.xmp"},
        {binary, "sidecar not readable: B.xmp"},
        {tooLong, "File name too long"},  // the system's words in English, whatever the locale
    };
    EXPECT_EQ(failures, expected);
    EXPECT_EQ(writer->failures(), expected);
    EXPECT_EQ(writer->writes(), 1);
    EXPECT_EQ(SidecarMarks::read(read(dir.path() + "/C.xmp")), threeRed);
    EXPECT_EQ(read(dir.path() + "/A.xmp"), "<x:xmpmeta>no description</x:xmpmeta>");
    EXPECT_FALSE(platform::Files::exists(dir.path() + "/" + longBase + ".xmp"));
    EXPECT_TRUE(hiddenTemporaries().empty());
}

// A sidecar is written only where readers will find what was written; otherwise it is reported
// as not written, with the reason and the keyword change that did not get in.
TEST_F(WriterTest, WhatReadersWouldNotSeeIsReportedNotWritten) {
    make(0ms);
    const std::string head = "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF>\n<rdf:Description rdf:about=\"\" "
                             "xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" xmlns:lr=\"l\" xmlns:dc=\"d\">\n";
    const std::string tail = "</rdf:Description></rdf:RDF></x:xmpmeta>\n";
    // Words in an element's text are no rating: the stars go into the start tag.
    const std::string stray = dir.write("A.NEF", "raw");
    const std::string strayText = head + "<dc:description>xmp:Rating=\"2\"</dc:description>\n" + tail;
    dir.write("A.xmp", strayText);
    // A label held as a list would still be read: nothing is written, the keyword neither.
    const std::string listed = dir.write("B.NEF", "raw");
    const std::string listedText = head + "<xmp:Label><rdf:Alt><rdf:li>Blue</rdf:li></rdf:Alt></xmp:Label>\n" + tail;
    dir.write("B.xmp", listedText);
    // A keyword list with no bag to take the keyword: the marks go in, the list stays as it was.
    const std::string damaged = dir.write("C.NEF", "raw");
    const std::string list = "<lr:hierarchicalSubject><rdf:Seq><rdf:li>Trip</rdf:li></rdf:Seq></lr:hierarchicalSubject>\n";
    dir.write("C.xmp", head + list + tail);
    const std::optional<std::string> keyword = "Corvane|HDR|HDR-0001";

    whileHeld([&] {
        writer->queueMarks(stray, threeRed);
        writer->queueMarks(listed, threeRed);
        writer->queueKeyword(listed, keyword);
        writer->queueMarks(damaged, threeRed);
        writer->queueKeyword(damaged, keyword);
    });
    const std::vector<SidecarWriter::Failure> expected = {
        {listed, "marks held in a form that can't be rewritten (xmp:Label): B.xmp", keyword},
        {damaged, "keyword list damaged (lr:hierarchicalSubject): C.xmp", keyword},
    };
    EXPECT_EQ(writer->failures(), expected);
    EXPECT_EQ(writer->writes() - held, 2);

    const std::string a = read(dir.path() + "/A.xmp");
    EXPECT_NE(a.find("<dc:description>xmp:Rating=\"2\"</dc:description>"), std::string::npos);
    EXPECT_LT(a.find("xmp:Rating=\"3\""), a.find('>', a.find("<rdf:Description")));
    EXPECT_EQ(SidecarMarks::read(a), threeRed);
    EXPECT_EQ(read(dir.path() + "/B.xmp"), listedText);
    const std::string c = read(dir.path() + "/C.xmp");
    EXPECT_EQ(SidecarMarks::read(c), threeRed);
    EXPECT_EQ(SidecarKeywords::current(c), std::nullopt);
    EXPECT_NE(c.find(list + tail), std::string::npos);
}

// A sidecar cut short (a catalogue killed while writing it) or otherwise broken is no XML a reader
// takes: whatever seems to be in it, nothing reads it, and a patch would leave it as broken. It is
// left byte for byte as it is and the photo is reported not written, its sidecar damaged, even when
// the marks asked for are those it seems to hold. A whole sidecar using a prefix it never declares
// is taken, as readers take it.
TEST_F(WriterTest, ADamagedSidecarIsLeftAsItIsAndReportedNotWritten) {
    make(0ms);
    std::vector<std::string> written;
    hearing.push_back(writer->onWritten([&](const std::string& photo) { written.push_back(photo); }));
    const std::string head = "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
                             "<rdf:Description rdf:about=\"\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" xmp:Rating=\"2\"";
    const std::optional<std::optional<std::string>> keyword = std::optional<std::string>("Corvane|HDR|HDR-0001");
    struct Row {
        std::string name;
        std::string text;
        Marks marks;
        std::optional<std::optional<std::string>> keyword;
        const char* said;
    };
    const Row rows[] = {
        // Cut right after the description's start tag, 4 stars pressed: the case met on a card.
        {"IMG_0008", head + ">", Marks(4, std::nullopt, Flag::none), std::nullopt, "line 1: the file ends inside rdf:Description"},
        // An element left open; the 2 stars it seems to hold asked again.
        {"IMG_0009", head + ">\n<dc:title>\n</rdf:Description></rdf:RDF></x:xmpmeta>\n", Marks(2, std::nullopt, Flag::none),
         std::nullopt, "line 3: an end tag of rdf:Description inside dc:title"},
        {"IMG_0010", head + "/></rdf:RDF></x:xmp>\n", Marks(1, LabelColor::red, Flag::pick), keyword,
         "line 1: an end tag of x:xmp inside x:xmpmeta"},
        // A keyword list running past its description.
        {"IMG_0011", head + ">\n<lr:hierarchicalSubject>\n</rdf:Description></rdf:RDF></x:xmpmeta>\n<rdf:Bag><rdf:li>Trip</rdf:li></rdf:Bag></lr:hierarchicalSubject>",
         Marks(3, std::nullopt, Flag::none), keyword, "line 3: an end tag of rdf:Description inside lr:hierarchicalSubject"},
        {"IMG_0012", head.substr(0, head.size() - 1), Marks(5, std::nullopt, Flag::reject), std::nullopt,
         "line 1: the value of xmp:Rating never closed"},
    };
    std::vector<SidecarWriter::Failure> expected;
    for (const Row& row : rows) {
        const std::string photo = dir.write(row.name + ".CR3", "raw");
        dir.write(row.name + ".xmp", row.text);
        writer->queueMarks(photo, row.marks);
        if (row.keyword) writer->queueKeyword(photo, *row.keyword);
        expected.push_back({photo, "sidecar damaged (" + std::string(row.said) + "): " + row.name + ".xmp", row.keyword});
    }
    const std::string undeclared = dir.write("IMG_0013.CR3", "raw");
    dir.write("IMG_0013.xmp", "<x:xmpmeta><rdf:RDF><rdf:Description rdf:about=\"\" xmp:Rating=\"2\"/></rdf:RDF></x:xmpmeta>\n");
    writer->queueMarks(undeclared, Marks(4, LabelColor::green, Flag::none));
    flush();

    // A photo's marks and keyword are written in one pass, or in two when the pass began between
    // the two requests: the last failure of each photo tells the whole of it either way.
    const auto byPhoto = [](std::vector<SidecarWriter::Failure> list) {
        std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.photo < b.photo; });
        return list;
    };
    EXPECT_EQ(byPhoto(writer->failures()), byPhoto(expected));
    for (const Row& row : rows) EXPECT_EQ(read(dir.path() + "/" + row.name + ".xmp"), row.text) << row.name;
    EXPECT_EQ(written, std::vector<std::string>{undeclared});
    EXPECT_EQ(writer->writes(), 1);
    EXPECT_EQ(SidecarMarks::read(read(dir.path() + "/IMG_0013.xmp")), Marks(4, LabelColor::green, Flag::none));
    EXPECT_TRUE(hiddenTemporaries().empty());
}

// The edits find tags by their text, and XML hides what a CDATA section holds: an edit there that
// would break a whole sidecar is not written, and the photo is reported not written.
TEST_F(WriterTest, AnEditThatWouldBreakTheSidecarIsNotWritten) {
    make(0ms);
    const std::string photo = dir.write("IMG_1.NEF", "raw");
    const std::string text =
        "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
        "<rdf:Description rdf:about=\"\" xmlns:lr=\"http://ns.adobe.com/lightroom/1.0/\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\">\n"
        " <dc:description><![CDATA[Tags such as <dc:subject> ]]></dc:description>\n"
        " <dc:subject><rdf:Bag><rdf:li>HDR-0001</rdf:li></rdf:Bag></dc:subject>\n"
        " <lr:hierarchicalSubject><rdf:Bag><rdf:li>Corvane|HDR|HDR-0001</rdf:li></rdf:Bag></lr:hierarchicalSubject>\n"
        "</rdf:Description></rdf:RDF></x:xmpmeta>\n";
    dir.write("IMG_1.xmp", text);
    writer->queueKeyword(photo, std::nullopt);
    flush();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].photo, photo);
    EXPECT_TRUE(failures[0].message.starts_with("patched sidecar not well-formed (line ")) << failures[0].message;
    EXPECT_TRUE(failures[0].message.ends_with("): IMG_1.xmp")) << failures[0].message;
    EXPECT_EQ(failures[0].keyword, std::optional<std::optional<std::string>>(std::optional<std::string>()));
    EXPECT_EQ(read(dir.path() + "/IMG_1.xmp"), text);
    EXPECT_EQ(writer->writes(), 0);
}

// A sidecar the XMP toolkit reads (and so every catalogue built on it) is never replaced by one it
// refuses: the marks and the keyword go where the sidecar holds them, whatever blanks its tags hold;
// a patch the toolkit would still refuse, or read without the marks, is not written and the photo
// is reported not written, its sidecar byte for byte as it was.
TEST_F(WriterTest, ASidecarCataloguesReadIsNeverPatchedIntoOneTheyRefuse) {
    make(0ms);
    std::vector<std::string> written;
    hearing.push_back(writer->onWritten([&](const std::string& photo) { written.push_back(photo); }));
    const std::string xmpNs = "http://ns.adobe.com/xap/1.0/";
    const std::string lrNs = "http://ns.adobe.com/lightroom/1.0/";
    const std::string rdf = "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n <rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n";
    const std::string end = " </rdf:RDF>\n</x:xmpmeta>\n";
    const auto toolkit = [&](const std::string& text) {
        return platform::XmpToolkit::read(text, {{xmpNs, "Rating"}, {lrNs, "hierarchicalSubject"}});
    };
    using Values = std::vector<std::vector<std::string>>;

    // The rating an element, the description's end tag with a blank before ">".
    const std::string rated = dir.write("IMG_1.CR2", "raw");
    dir.write("IMG_1.xmp", rdf + "  <rdf:Description rdf:about=\"\"\n    xmlns:xmp=\"" + xmpNs + "\">\n"
                           "   <xmp:Rating>2</xmp:Rating>\n  </rdf:Description >\n" + end);
    writer->queueMarks(rated, Marks(4, std::nullopt, Flag::none));
    // The keyword list with a blank in its start tag.
    const std::string stacked = dir.write("IMG_2.CR2", "raw");
    dir.write("IMG_2.xmp", rdf + "  <rdf:Description rdf:about=\"\" xmlns:lr=\"" + lrNs + "\">\n"
                           "   <lr:hierarchicalSubject >\n    <rdf:Bag>\n     <rdf:li>Trip|Rome</rdf:li>\n    </rdf:Bag>\n"
                           "   </lr:hierarchicalSubject>\n  </rdf:Description>\n" + end);
    writer->queueKeyword(stacked, "Corvane|HDR|HDR-0001");
    // The XMP namespace bound to two prefixes, the rating held under the one the patch does not
    // take for it: a second rating would be the same property twice.
    const std::string twice = dir.write("IMG_3.CR2", "raw");
    const std::string twiceText = "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n <rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\""
                                  " xmlns:xmp=\"" + xmpNs + "\">\n  <rdf:Description rdf:about=\"\" xmlns:xap=\"" + xmpNs +
                                  "\" xap:Rating=\"2\"/>\n" + end;
    dir.write("IMG_3.xmp", twiceText);
    ASSERT_EQ(toolkit(twiceText), (Values{{"2"}, {}}));
    writer->queueMarks(twice, Marks(4, std::nullopt, Flag::none));
    flush();

    EXPECT_EQ(toolkit(read(dir.path() + "/IMG_1.xmp")), (Values{{"4"}, {}}));
    EXPECT_NE(read(dir.path() + "/IMG_1.xmp").find("   <xmp:Rating>4</xmp:Rating>\n  </rdf:Description >"), std::string::npos);
    EXPECT_EQ(toolkit(read(dir.path() + "/IMG_2.xmp")), (Values{{}, {"Trip|Rome", "Corvane|HDR|HDR-0001"}}));
    EXPECT_EQ(read(dir.path() + "/IMG_3.xmp"), twiceText);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].photo, twice);
    EXPECT_EQ(FailureReason::of(failures[0].message), (FailureReason{FailureReason::Kind::patchRefused, "IMG_3.xmp"}))
        << failures[0].message;
    EXPECT_EQ(written, (std::vector<std::string>{rated, stacked}));
    EXPECT_EQ(writer->writes(), 2);
}

TEST_F(WriterTest, TheFailureListKeepsTheLatestFailureOfEachPhoto) {
    make(0ms);
    const std::string a = dir.write("A.NEF", "raw");
    dir.write("A.xmp", "<x:xmpmeta>no description</x:xmpmeta>");
    const std::string b = dir.write("B.NEF", "raw");
    dir.write("B.xmp", "<x:xmpmeta>no description</x:xmpmeta>");
    writer->queueMarks(a, threeRed);
    writer->queueMarks(b, threeRed);
    flush();
    dir.write("A.xmp", "<rdf:Description \xFF\xFE/>");
    writer->queueMarks(a, Marks(1, std::nullopt, Flag::none));
    flush();
    EXPECT_EQ(writer->failures(), (std::vector<SidecarWriter::Failure>{{b, "not an XMP sidecar: B.xmp"}, {a, "sidecar not readable: A.xmp"}}));
    EXPECT_EQ(failures.size(), 3u) << "each failure is still reported as it happens";
}

TEST_F(WriterTest, UnwritableFolderGivesTheSystemsReason) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    make(0ms);
    const std::string photo = dir.write("locked/D.NEF", "raw");
    ASSERT_EQ(::chmod((dir.path() + "/locked").c_str(), 0555), 0);
    writer->queueMarks(photo, threeRed);
    flush();
    ::chmod((dir.path() + "/locked").c_str(), 0755);
    EXPECT_EQ(failures, (std::vector<SidecarWriter::Failure>{{photo, "Permission denied"}}));
}

// An empty or blank sidecar (a catalogue that died while creating it) says nothing: the marks are
// written into the template in its place, instead of failing on every write for ever.
TEST_F(WriterTest, AnEmptySidecarIsWrittenAsIfAbsent) {
    make(0ms);
    const std::pair<const char*, const char*> sidecars[] = {{"E1", ""}, {"E2", " \r\n\t\n"}};
    for (const auto& [base, content] : sidecars) {
        const std::string photo = dir.write(std::string(base) + ".NEF", "raw");
        dir.write(std::string(base) + ".xmp", content);
        writer->queueMarks(photo, Marks(2, std::nullopt, Flag::pick));
    }
    // Nothing to write leaves a blank sidecar as it is.
    const std::string untouched = dir.write("E3.xmp", " \n");
    writer->queueMarks(dir.write("E3.NEF", "raw"), Marks());
    flush();
    EXPECT_TRUE(failures.empty());
    EXPECT_EQ(writer->writes(), 2);
    for (const auto& [base, content] : sidecars) {
        const std::string text = read(dir.path() + "/" + base + ".xmp");
        EXPECT_TRUE(text.starts_with(SidecarPatch::packetTemplate.substr(0, 40))) << base;
        EXPECT_EQ(SidecarMarks::read(text), Marks(2, std::nullopt, Flag::pick)) << base;
    }
    EXPECT_EQ(read(untouched), " \n");
}
