// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/grid/InspectorModel.h"
#include "platform/ManualDispatcher.h"
#include "platform/Settings.h"
#include "testsupport/QtApplication.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>

using namespace corvane;
using namespace std::chrono_literals;

namespace {

// An image of one grey value, so each photo's histogram differs.
platform::Image grey(std::uint8_t value, int side = 40) {
    // Every byte gets the same value, so a 40 × 40 image puts all 1600 pixels into one luma bin,
    // as the histogram tests expect.
    platform::Image image = platform::Image::allocate(side, side);
    std::memset(image.data(), value, static_cast<std::size_t>(image.byteCount()));
    return image;
}

// The model on a main thread whose clock the test moves, with background jobs held until the
// test lets them run, and a reader that records what it was asked for.
class InspectorModelTest : public ::testing::Test {
protected:
    // The reader logs each path it is asked for, fails for any path containing "broken", and puts
    // the path in the model field so a test can tell whose details were published. Background jobs
    // go to the deque instead of running.
    std::unique_ptr<InspectorModel> make() {
        return std::make_unique<InspectorModel>(
            [this](const std::string& path) -> std::optional<PhotoDetails> {
                reads.push_back(path);
                if (path.find("broken") != std::string::npos) return std::nullopt;
                PhotoDetails details;
                details.model = path;
                return details;
            },
            InspectorModel::defaultSettle, main, settings, [this](std::function<void()> job) { jobs.push_back(std::move(job)); });
    }
    // Runs the background jobs, then what they handed to the main thread.
    void finishJobs() {
        // Jobs run in the order queued; a job queued by main-thread work during this call waits
        // for the next call, which is why settling calls this twice.
        while (!jobs.empty()) {
            auto job = std::move(jobs.front());
            jobs.pop_front();
            job();
        }
        main.runPending();
    }
    // Lets the photo settle and its read and histogram finish.
    void settleAndFinish() {
        // Passing the settle time fires the timer that queues the read. The first round runs the
        // read and delivers its details, which can queue the histogram job; the second round runs
        // that job.
        main.advance(InspectorModel::defaultSettle);
        finishJobs();
        finishJobs();
    }
    InspectorModel::ImageSource imageOf(std::uint8_t value) {
        // Each call is counted so a test can tell whether the model asked its image source at all.
        return [this, value] {
            ++imageCalls;
            return std::optional<platform::Image>(grey(value));
        };
    }
    static std::optional<platform::Image> noImage() { return std::nullopt; }

    // Members start in the order declared, so this comma expression sets up the Qt application
    // before any model object is made.
    bool applicationReady = (corvane::testing::application(), true);
    // Manual time lets advance() alone decide when the settle timer fires.
    platform::ManualDispatcher main{platform::ManualDispatcher::Time::manual};
    std::shared_ptr<platform::Settings> settings = platform::Settings::inMemory();
    std::deque<std::function<void()>> jobs;
    std::vector<std::string> reads;
    int imageCalls = 0;
};

std::optional<std::string> modelOf(const InspectorModel& model) {
    // Gives the path whose details are published, or nothing when there are none.
    return model.details() ? model.details()->model : std::nullopt;
}

}  // namespace

TEST_F(InspectorModelTest, OnlyThePhotoLeftActiveForTheSettleTimeIsRead) {
    auto model = make();
    model->show("/s/a.jpg", imageOf(10));
    settleAndFinish();
    ASSERT_EQ(modelOf(*model), "/s/a.jpg");

    // Arrow keys held: each photo stays 50 ms, shorter than the settle time.
    for (const char* file : {"/s/b.jpg", "/s/c.jpg", "/s/d.jpg"}) {
        model->show(file, imageOf(20));
        // Each show starts the settle wait over, so 50 ms per photo never reaches a read.
        main.advance(50ms);
        finishJobs();
        EXPECT_EQ(modelOf(*model), "/s/a.jpg") << "the last published details stay meanwhile";
    }
    EXPECT_EQ(model->file(), "/s/d.jpg");
    // d has now been active for 80 ms, past the settle time, so its read is queued.
    main.advance(30ms);
    finishJobs();
    finishJobs();
    // b and c were passed over without a read.
    EXPECT_EQ(reads, (std::vector<std::string>{"/s/a.jpg", "/s/d.jpg"}));
    EXPECT_EQ(modelOf(*model), "/s/d.jpg");
    EXPECT_EQ(model->histogramFile(), "/s/d.jpg");
    EXPECT_FALSE(model->isReading());
}

TEST_F(InspectorModelTest, TheSameFileAgainKeepsEverythingEvenTheImageSource) {
    auto model = make();
    model->show("/s/a.jpg", [] { return noImage(); });
    // 80 ms pass in all since the first show, enough to settle because the repeat does not restart
    // the wait.
    main.advance(40ms);
    model->show("/s/a.jpg", imageOf(30));  // neither restarts the settle nor takes this image
    main.advance(40ms);
    finishJobs();
    EXPECT_EQ(reads.size(), 1u);
    // The first source, which returns nothing and is not counted, stays in use, so no image comes
    // and no histogram is made.
    EXPECT_EQ(imageCalls, 0);
    EXPECT_FALSE(model->histogram());
    EXPECT_FALSE(model->histogramFile());
}

TEST_F(InspectorModelTest, NoFileClearsAtOnceAndDropsWhatIsRunning) {
    auto model = make();
    model->show("/s/a.jpg", imageOf(10));
    settleAndFinish();
    ASSERT_TRUE(model->histogram());
    model->show("/s/b.jpg", imageOf(20));
    main.advance(InspectorModel::defaultSettle);  // b's read is on its way
    // Clearing needs no settle wait, and the image source given with no file is not used.
    model->show(std::nullopt, imageOf(30));
    EXPECT_FALSE(model->file());
    EXPECT_FALSE(model->details());
    EXPECT_FALSE(model->histogram());
    EXPECT_FALSE(model->histogramFile());
    finishJobs();
    finishJobs();
    EXPECT_FALSE(model->details()) << "b's read came back after b stopped being active";
}

TEST_F(InspectorModelTest, AReadFinishingAfterThePhotoChangedIsDropped) {
    auto model = make();
    model->show("/s/a.jpg", imageOf(10));
    main.advance(InspectorModel::defaultSettle);
    // The single queued job is a's read; b's show comes before it runs.
    ASSERT_EQ(jobs.size(), 1u);  // a's read started
    model->show("/s/b.jpg", imageOf(20));
    // a's read finishes while b is active, so its details are discarded.
    finishJobs();
    EXPECT_FALSE(model->details());
    settleAndFinish();
    EXPECT_EQ(modelOf(*model), "/s/b.jpg");
}

TEST_F(InspectorModelTest, AnUnreadablePhotoHasNoDetails) {
    auto model = make();
    model->show("/s/a.jpg", imageOf(10));
    settleAndFinish();
    model->show("/s/broken.jpg", imageOf(20));
    settleAndFinish();
    EXPECT_FALSE(model->details());
    EXPECT_EQ(model->histogramFile(), "/s/broken.jpg") << "the histogram does not need metadata";
}

TEST_F(InspectorModelTest, TheHistogramComesFromTheFirstImageAndOnlyOncePerPhoto) {
    auto model = make();
    model->show("/s/a.jpg", imageOf(10));
    settleAndFinish();
    const auto first = model->histogram();
    ASSERT_TRUE(first);
    // a's grey value of 10 fills 40 × 40 = 1600 pixels of luma bin 10.
    EXPECT_EQ(first->luma[10], 40 * 40);

    // b has no image yet when its details arrive: a's histogram goes, b's comes with the viewer's image.
    bool drawn = false;
    // This source gives nothing until drawn is set, standing in for a viewer that has not yet
    // drawn b.
    model->show("/s/b.jpg", [&]() -> std::optional<platform::Image> {
        if (!drawn) return std::nullopt;
        return grey(200);
    });
    settleAndFinish();
    EXPECT_EQ(modelOf(*model), "/s/b.jpg");
    EXPECT_FALSE(model->histogram());
    EXPECT_FALSE(model->histogramFile());
    drawn = true;
    // True means a histogram for the active photo is queued or on its way.
    EXPECT_TRUE(model->requestHistogram());
    EXPECT_TRUE(model->requestHistogram()) << "already being computed";
    EXPECT_EQ(model->computing(), "/s/b.jpg");
    finishJobs();
    ASSERT_TRUE(model->histogram());
    EXPECT_EQ(model->histogram()->luma[200], 40 * 40);
    EXPECT_FALSE(model->computing());

    // A larger image of the same photo later changes nothing.
    EXPECT_FALSE(model->requestHistogram());
    EXPECT_TRUE(jobs.empty());
}

TEST_F(InspectorModelTest, BackToAPhotoWhoseHistogramWasClearedMakesItAgain) {
    auto model = make();
    model->show("/s/a.jpg", imageOf(10));
    settleAndFinish();
    model->show("/s/b.jpg", [] { return noImage(); });
    settleAndFinish();
    // b's empty image source cleared a's histogram, so going back must compute it again.
    ASSERT_FALSE(model->histogram());
    model->show("/s/a.jpg", imageOf(10));
    settleAndFinish();
    ASSERT_TRUE(model->histogram());
    EXPECT_EQ(model->histogram()->luma[10], 40 * 40);
    EXPECT_EQ(model->histogramFile(), "/s/a.jpg");
}

TEST_F(InspectorModelTest, BackToAPhotoWhoseHistogramIsStillShownKeepsItWithoutRecomputing) {
    auto model = make();
    model->show("/s/a.jpg", imageOf(10));
    settleAndFinish();
    ASSERT_EQ(imageCalls, 1);
    model->show("/s/b.jpg", imageOf(20));
    // 30 ms is shorter than the settle time, so b is never read and a's histogram stays.
    main.advance(30ms);
    model->show("/s/a.jpg", imageOf(10));
    settleAndFinish();
    // The image source is not asked again, since a's histogram is still the one held.
    EXPECT_EQ(imageCalls, 1);
    EXPECT_EQ(model->histogramFile(), "/s/a.jpg");
    EXPECT_EQ(model->histogram()->luma[10], 40 * 40);
}

TEST_F(InspectorModelTest, AnImageWithoutPixelsGivesNoHistogramForThatPhoto) {
    auto model = make();
    model->show("/s/a.jpg", [] { return std::optional<platform::Image>(platform::Image()); });
    settleAndFinish();
    EXPECT_FALSE(model->histogram());
    // The photo is recorded as done even without a histogram, so no retry follows.
    EXPECT_EQ(model->histogramFile(), "/s/a.jpg");
    EXPECT_FALSE(model->requestHistogram());
}

TEST_F(InspectorModelTest, AHistogramOfAPhotoLeftBehindIsDropped) {
    auto model = make();
    model->show("/s/a.jpg", imageOf(10));
    main.advance(InspectorModel::defaultSettle);
    finishJobs();  // the read is back and the histogram job waits
    ASSERT_EQ(jobs.size(), 1u);
    // Leaving a before its waiting histogram job runs means the job's result is discarded.
    model->show("/s/b.jpg", imageOf(20));
    finishJobs();
    EXPECT_FALSE(model->histogramFile());
    EXPECT_FALSE(model->computing());
}

TEST_F(InspectorModelTest, ShownFlagStartsShownUnlessStoredFalseAndIsAlwaysWritten) {
    EXPECT_TRUE(make()->isShown());
    settings->setString(InspectorModel::shownKey, "no");
    // Only a stored boolean false hides the inspector.
    EXPECT_TRUE(make()->isShown()) << "a value of another type counts as absent";
    settings->setBoolean(InspectorModel::shownKey, false);
    auto model = make();
    EXPECT_FALSE(model->isShown());

    int told = 0;
    QObject::connect(model.get(), &InspectorModel::isShownChanged, [&] { ++told; });
    // A string under the key checks that setShown writes the boolean even when the value does not
    // change.
    settings->setString(InspectorModel::shownKey, "tampered");
    model->setShown(false);
    EXPECT_EQ(told, 0);
    EXPECT_EQ(settings->boolean(InspectorModel::shownKey), false) << "the same value is written again";
    model->setShown(true);
    // The change signal fires only when the flag actually changes.
    EXPECT_EQ(told, 1);
    EXPECT_EQ(settings->boolean(InspectorModel::shownKey), true);
}

TEST_F(InspectorModelTest, ResultsArrivingAfterTheModelIsGoneAreDropped) {
    auto model = make();
    model->show("/s/a.jpg", imageOf(10));
    main.advance(InspectorModel::defaultSettle);
    // The model is destroyed while its read is still queued; the test needs the read to run and
    // post without the dead model being used.
    model.reset();
    finishJobs();  // the read runs and posts to a model that is no more
    EXPECT_EQ(reads.size(), 1u);
}
