// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/clocks/ClockProposalModel.h"
#include "platform/ManualDispatcher.h"
#include "platform/TaskPool.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>

using namespace corvane;

namespace {

// A folder of two bodies: A.NEF+A.JPG (one shot from the RAW), B.JPG, C.JPG; sub-seconds vary.
class ClockProposalModelTest : public ::testing::Test {
protected:
    // The single worker runs the analyzer away from `main`; the tests drive `main` with runUntil
    // or runFor to let the model see a finished analysis.
    ClockProposalModelTest() : pool("clocks-test", 1) {}

    std::unique_ptr<ClockProposalModel> make(bool withStore = true) {
        // The fake analyzer records its inputs and how often it ran, blocks on `gate` when one is
        // set, and always returns the same proposal for body S2 against S1, so the tests can check
        // what the model feeds in and filters out.
        auto analyzer = [this](const std::vector<ClockShot>& shots, const std::map<int, double>& focal,
                               const std::vector<std::string>& files) {
            // Atomic because the analyzer runs on the pool's thread while the test reads `runs` on
            // its own.
            ++runs;
            seenShots = shots;
            seenFocal = focal;
            seenFiles = files;
            if (gate) gate->wait();
            ClockProposal p;
            p.body = "S2";
            p.reference = "S1";
            p.estimate.offset = 3'600;
            p.estimate.confidence = ClockConfidence::high;
            // The second pair names shot 99, which no list here has, so the model's evidence
            // filtering can be checked.
            p.estimate.evidence = {{0, 2, true}, {0, 99, false}};
            return std::vector<ClockProposal>{p};
        };
        std::optional<ClockProposalStore> store;
        // With `make(false)` the model has no store, so nothing survives the model and dismissals
        // stay in memory.
        if (withStore) store = ClockProposalStore{dir.path() + "/Clock Proposals"};
        return std::make_unique<ClockProposalModel>(store, analyzer, main, &pool);
    }

    ClockProposalModel::Details details() const {
        // Paths missing from `known` give no details, so erasing an entry makes that file drop out
        // of the bodies.
        return [this](const std::string& path) -> std::optional<PhotoDetails> {
            const auto it = known.find(path);
            if (it == known.end()) return std::nullopt;
            return it->second;
        };
    }

    static PhotoDetails photo(const char* serial, int seconds, std::optional<std::string> sub = std::nullopt) {
        PhotoDetails d;
        d.cameraSerial = serial;
        d.model = "Model";
        // Every capture time is a fixed base plus `seconds`, and the expected shot times are
        // `seconds` plus the sub-second fraction: 10 with "5" gives 10.5.
        d.captureDate = platform::TimePoint(std::chrono::seconds(978'307'200 + seconds));
        d.subseconds = std::move(sub);
        return d;
    }

    void waitForAnalysis(ClockProposalModel& model) {
        // Fails the test when the dispatcher's run gives up before the model stops analyzing.
        ASSERT_TRUE(main.runUntil([&] { return !model.analyzing(); }));
    }

    corvane::testing::TempDir dir;
    platform::ManualDispatcher main;
    std::string folder = "/photos/shoot";
    std::vector<std::string> files = {"/photos/shoot/A.JPG", "/photos/shoot/A.NEF", "/photos/shoot/B.JPG",
                                      "/photos/shoot/C.JPG", "/photos/shoot/D.JPG"};
    // A.JPG carries a different time (99) and no sub-seconds, but as the RAW's twin it never
    // reaches the analyzer. C's "5a" and D's empty sub-seconds add nothing. D's lower-case "s2" is
    // a body of its own.
    std::map<std::string, PhotoDetails> known = {
        {"/photos/shoot/A.NEF", photo("S1", 10, "5")},
        {"/photos/shoot/A.JPG", photo("S1", 99)},
        {"/photos/shoot/B.JPG", photo("S1", 20, "05")},
        {"/photos/shoot/C.JPG", photo("S2", 30, "5a")},
        {"/photos/shoot/D.JPG", photo("s2", 40, "")},
    };
    std::atomic<int> runs{0};
    std::vector<ClockShot> seenShots;
    std::map<int, double> seenFocal;
    std::vector<std::string> seenFiles;
    // Null means the analyzer returns at once.
    std::shared_future<void> const* gate = nullptr;
    platform::TaskPool pool;  // last: joins before the fields its tasks use go
};

TEST_F(ClockProposalModelTest, ShotsComeFromRawsWithSubsecondsAndKeysKeepTheirCase) {
    auto model = make();
    model->load(folder, files);
    // The focal length is set after load but before refresh, and it arrives keyed by C.JPG's index
    // (2) in the analysed list.
    known["/photos/shoot/C.JPG"].focalLength35 = 85;
    model->refresh(details());
    EXPECT_TRUE(model->analyzing());
    waitForAnalysis(*model);
    // Sorted by path: A.NEF, B.JPG, C.JPG, D.JPG (A.JPG is the RAW's twin).
    ASSERT_EQ(seenFiles, (std::vector<std::string>{"/photos/shoot/A.NEF", "/photos/shoot/B.JPG",
                                                   "/photos/shoot/C.JPG", "/photos/shoot/D.JPG"}));
    // Traced: A.NEF 10 + .5 = 10.5, B 20 + .05 = 20.05, C "5a" is not read as digits so 30, D ""
    // gives 40.
    ASSERT_EQ(seenShots.size(), 4u);
    EXPECT_DOUBLE_EQ(seenShots[0].time, 10.5);
    EXPECT_DOUBLE_EQ(seenShots[1].time, 20.05);
    EXPECT_DOUBLE_EQ(seenShots[2].time, 30);
    EXPECT_DOUBLE_EQ(seenShots[3].time, 40);
    EXPECT_EQ(seenFocal, (std::map<int, double>{{2, 85.0}}));
    ASSERT_EQ(model->bodies().size(), 3u) << "S1, S2 and s2 are three bodies";
    EXPECT_EQ(model->bodies()[0].key, "S1");
    // S1 counts 2 (A.NEF and B.JPG): the twin A.JPG is not counted.
    EXPECT_EQ(model->bodies()[0].count, 2);
    ASSERT_EQ(model->proposals().size(), 1u);
    // Evidence outside the analysed list is left out.
    EXPECT_EQ(model->evidence("S2"),
              (std::vector<std::pair<std::string, std::string>>{{"/photos/shoot/A.NEF", "/photos/shoot/C.JPG"}}));
    EXPECT_TRUE(model->evidence("s2").empty());
}

TEST_F(ClockProposalModelTest, SavedResultIsReusedAndIgnoredBodiesSurviveAChangedFileList) {
    {
        auto model = make();
        model->load(folder, files);
        model->refresh(details());
        waitForAnalysis(*model);
        model->dismiss("S2");
    }
    auto model = make();
    model->load(folder, files);
    // Same folder and same file list, so the saved result comes back on load and refresh does not
    // run the analyzer again (`runs` stays 1).
    EXPECT_EQ(model->proposals().size(), 1u) << "restored at once";
    model->refresh(details());
    EXPECT_FALSE(model->analyzing());
    EXPECT_EQ(runs, 1);

    // A photo more: another fingerprint; the ignored body stays, the rest is analysed again.
    files.push_back("/photos/shoot/E.JPG");
    // E.JPG has no details, yet the changed list alone discards the saved proposals while keeping
    // the dismissal.
    model->load(folder, files);
    EXPECT_TRUE(model->proposals().empty());
    EXPECT_EQ(model->dismissed(), std::set<std::string>{"S2"});
    EXPECT_TRUE(model->evidence("S2").empty());
    model->refresh(details());
    waitForAnalysis(*model);
    EXPECT_EQ(runs, 2);
    // A dismissed body still gets its evidence once the new result lands.
    EXPECT_FALSE(model->evidence("S2").empty());
}

TEST_F(ClockProposalModelTest, OneBodyNoAnalysisAndALateResultForAnotherFolderIsDropped) {
    auto model = make(false);
    known.erase("/photos/shoot/C.JPG");
    known.erase("/photos/shoot/D.JPG");
    model->load(folder, files);
    // Only S1 has details left, so there is nothing to compare and refresh starts no analysis.
    model->refresh(details());
    EXPECT_EQ(model->bodies().size(), 1u);
    EXPECT_FALSE(model->analyzing());

    known["/photos/shoot/C.JPG"] = photo("S2", 30);
    std::promise<void> release;
    std::shared_future<void> opened = release.get_future().share();
    gate = &opened;
    model->refresh(details());
    EXPECT_TRUE(model->analyzing());
    // Loading another folder ends analyzing at once, while the worker is still blocked on the
    // gate.
    model->load("/photos/other", {"/photos/other/X.JPG"});
    EXPECT_FALSE(model->analyzing());
    release.set_value();
    // Gives the released worker's result time to reach `main`; the model must drop it because it
    // belongs to the old folder.
    main.runFor(std::chrono::milliseconds(50));
    EXPECT_TRUE(model->proposals().empty());
    EXPECT_EQ(model->folder(), "/photos/other");
}

TEST_F(ClockProposalModelTest, LoadingTheSameFolderAgainChangesNothing) {
    auto model = make();
    std::promise<void> release;
    std::shared_future<void> opened = release.get_future().share();
    gate = &opened;
    model->load(folder, files);
    model->refresh(details());
    // "/photos/shoot/." is taken as the same folder, so the running analysis goes on and its
    // result is kept.
    model->load(folder + "/.", files);
    EXPECT_TRUE(model->analyzing());
    release.set_value();
    waitForAnalysis(*model);
    EXPECT_EQ(model->proposals().size(), 1u);
}

TEST_F(ClockProposalModelTest, IgnoringWithoutAStoreStaysInMemory) {
    auto model = make(false);
    model->dismiss("X");
    EXPECT_EQ(model->dismissed(), std::set<std::string>{"X"});
}

TEST(ClockPrimaryFiles, RawTwinWinsAndLoneJpegsStay) {
    // The RAW wins over 1.jpg even though the extensions differ in case. 2.JPG has no twin and
    // stays. The expected list keeps 3.tif and drops 3.heic.
    EXPECT_EQ(ClockProposalModel::primaryFiles({"/a/1.jpg", "/a/1.CR3", "/a/2.JPG", "/a/3.tif", "/a/3.heic"}),
              (std::vector<std::string>{"/a/1.CR3", "/a/2.JPG", "/a/3.tif"}));
}

}  // namespace
